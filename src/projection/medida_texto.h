#pragma once
// Measuring and laying out text blocks. Measuring and drawing share one layout (lines split at
// CR LF, each line as wide as its advance, line height = the font's line spacing, no wrapping,
// no mnemonics), so text placed by these numbers is drawn exactly there.
// Font sizes are points; a point is 96/72 pixels on every surface, whatever the screen's DPI.
#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QPaintDevice;

namespace quelvana {

enum class Superficie { Projecao, Operador }; // pixels / twips (15 twips = 1 pixel)

constexpr double kTwipsPorPixel = 15.0;
inline int PixelsDeTwips(double twips) {
    return static_cast<int>(twips / kTwipsPorPixel + 0.5);
}
inline int TwipsDePixels(double px) {
    return static_cast<int>(px * kTwipsPorPixel + 0.5);
}

// The font for drawing on a device of `dpiDispositivo` so that it has the size it has at 96 DPI.
QFont FonteBloco(const QString& fonte, double tamanho, bool negrito, double dpiDispositivo = 96.0);

struct MedidaTexto {
    double largura = 0; // widest line
    double altura = 0;  // lines x line height
};

MedidaTexto MedeTexto(Superficie superficie, const QString& texto, const QString& fonte,
                      double tamanho, bool negrito);

QStringList LinhasDoBloco(const QString& texto);
// The 96 DPI device every measurement and every layout for drawing uses, whatever the screen's
// DPI, and the metrics of a font on it.
const QPaintDevice* DispositivoDeMedida();
QFontMetricsF MetricasDeMedida(const QString& fonte, double tamanho, bool negrito);
double AlturaDaLinha(const QString& fonte, double tamanho, bool negrito);

// Draws `texto` with its first line's top at `topo`. `centralizado`: each line centred
// between `esquerda` and `esquerda + largura`; otherwise lines start at `esquerda`. The painter's
// device must have the DPI given (96 for the program's own images).
void DesenhaLinhas(QPainter& p, const QString& texto, const QString& fonte, double tamanho,
                   bool negrito, bool centralizado, double esquerda, double topo, double largura,
                   double dpiDispositivo = 96.0);

} // namespace quelvana
