#pragma once
// The look a theme gives the projection: background and text colours, outline, shadow, fade
// and capitals. The themes subsystem keeps sixteen of them; the drawing reads one.
#include <QColor>
#include <QImage>
#include <QString>

namespace quelvana {

// A colour as stored: red + 256 x green + 65536 x blue.
using CorRef = qint32;
constexpr CorRef Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
inline QColor ParaQColor(CorRef c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

struct TemaVisual {
    QString Tipo = QStringLiteral("CorDeFundo"); // "Imagem" or "CorDeFundo"
    QString ArquivoImagem;
    QString FontName = QStringLiteral("Arial");
    bool FontBold = true;
    CorRef FontCor = Rgb(255, 255, 255);
    bool FontSombra = true;
    CorRef FontCorSombra = Rgb(0, 0, 0);
    bool FontBorda = true;
    CorRef FontCorBorda = Rgb(0, 0, 0);
    CorRef CordeFundo = Rgb(0, 0, 0);
    bool Efeito = true;
    bool Maiusculas = true;

    // Anything but "CorDeFundo" is a picture theme.
    bool EhImagem() const { return Tipo != QLatin1String("CorDeFundo"); }
    bool operator==(const TemaVisual&) const = default;
};

// The background a theme gives the projection.
struct FundoTema {
    bool imagem = false;    // Tipo "Imagem"
    QImage figura;          // the picture held by Image3 (and Image2)
    QColor cor = Qt::black; // CordeFundo
    QImage esticada;        // prepared ahead: the colour with the picture at the window's size
};

} // namespace quelvana
