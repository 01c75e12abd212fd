#pragma once
// Drawing projected text into a picture that already holds the background: the text with its
// outline (four diagonal one-pixel copies) and its shadow, in the theme's colours. Pure
// functions over a QImage, so the finished frame can be checked pixel by pixel.
#include "tema_visual.h"

#include <QImage>
#include <QRect>

namespace quelvana {

// The colours and offsets of one drawing, as the theme asks for them.
struct CoresDesenho {
    QColor cor; // text
    QColor sombra;
    QColor borda;
    bool comSombra = false;
    bool comBorda = false;
    int dx = 2, dy = 1; // base of the shadow offsets
    // A sample drawn smaller than the projection (the theme dialog's, the editor's): the
    // shadow's offset and the outline's one-pixel width shrink with it, or the text looks
    // doubled. 1 on the projection itself.
    double escala = 1.0;
    // Shadow offset: (dx + 2, dy + 4) with an outline, (dx + 1, dy + 1) without.
    QPoint DeslocamentoSombra() const {
        return comBorda ? QPoint(dx + 2, dy + 4) : QPoint(dx + 1, dy + 1);
    }
};
// Black text becomes RGB(20,20,20); near-black text gets the small offsets and a white outline
// turns light grey RGB(220,220,220).
CoresDesenho CoresDoTema(const TemaVisual& tema);
// The theme's colours as stored, for printing line by line.
CoresDesenho CoresGuardadas(const TemaVisual& tema);

// What to write where.
struct TextoDesenho {
    QString texto; // lines separated by CR LF
    QString fonte;
    double tamanho = 72; // points
    bool negrito = true;
    bool centralizado = true; // false: lines start at the rectangle's left and wrap at words
    QRect retangulo;          // RetanguloTexto: left, top, right edge, bottom edge
};

// The composite drawing into `imagem` (96 DPI, holding the background). False when the
// picture cannot be drawn into.
bool DesenhaComposto(QImage& imagem, const TextoDesenho& t, const CoresDesenho& c);

// One printed line at (x, y): shadow at (+2, +3), outline at the four diagonals, then the text.
bool ImprimeLinha(QImage& imagem, const QString& linha, const QString& fonte, double tamanho,
                  bool negrito, QPointF pos, const CoresDesenho& c);

// The bytes the rasterised glyphs kept for drawing hold now (bounded by a budget of 8 MB).
qsizetype BytesEmCacheDeGlifos();

// The lines as drawn: split at CR LF and, when not centred, wrapped at word boundaries to fit
// `largura` pixels.
QStringList LinhasParaDesenho(const QString& texto, const QString& fonte, double tamanho,
                              bool negrito, bool centralizado, double largura);

// Blends `origem` over `destino` with constant opacity nivel/255 (both the same size).
void Mistura(QImage& destino, const QImage& origem, int nivel);

// An RGB32 frame at 96 DPI.
QImage NovoQuadro(QSize tamanho, QColor fundo = Qt::black);

} // namespace quelvana
