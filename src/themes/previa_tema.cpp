/*
 * Paints a theme sample at reduced size: background colour, then picture, then one line of text
 * centred by height. The type size is searched for on the final text, and the drawing is handed to
 * the projection's own routines with a matching scale. Fitting the sample's rectangle into its
 * area is a separate step for the caller.
 */
#include "previa_tema.h"

#include "projection/desenho.h"
#include "projection/medida_texto.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quelvana {

QRect GeometriaDaPrevia(QSize area, QSize projecao) {
    if (area.isEmpty() || projecao.isEmpty()) return {};
    double w = 0.9 * area.width();
    double h = w * projecao.height() / projecao.width();
    // Width is tried first: a 400x200 area and a 1920x1080 projection give 360x202.5, above the
    // 180 allowed, so the result is 320x180 at (40, 10).
    if (h > 0.9 * area.height()) {
        h = 0.9 * area.height();
        w = h * projecao.width() / projecao.height();
    }
    const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    return QRect((area.width() - iw) / 2, (area.height() - ih) / 2, iw, ih);
}

double TamanhoDaPrevia(const QString& texto, const QString& fonte, bool negrito, int largura) {
    const QImage dpi = NovoQuadro(QSize(1, 1));
    double tamanho = 38;
    // Steps down from 38 until the text is narrower than 70% of the width, under 224 for 320; at 1
    // it stops even if the text is still too wide.
    while (tamanho > 1 &&
           QFontMetricsF(FonteBloco(fonte, tamanho, negrito, 96), &dpi).horizontalAdvance(texto) >=
               0.7 * largura)
        tamanho -= 1;
    return tamanho;
}

QImage DesenhaPrevia(QSize tamanho, const TemaVisual& tema, const QImage& figura,
                     std::optional<QColor> fundo, const QString& texto, int larguraProjecao) {
    QImage quadro = NovoQuadro(tamanho, fundo.value_or(ParaQColor(tema.CordeFundo)));
    if (quadro.isNull()) return quadro;
    // A colour passed in `fundo` hides the picture as well as replacing the theme's colour.
    if (!fundo && tema.EhImagem() && !figura.isNull()) {
        QPainter p(&quadro);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(quadro.rect(), figura);
    }
    // Capitals come before measuring, since they change the text's width.
    const QString t = tema.Maiusculas ? texto.toUpper() : texto;
    TextoDesenho d;
    d.texto = t;
    d.fonte = tema.FontName;
    d.negrito = tema.FontBold;
    d.tamanho = TamanhoDaPrevia(t, d.fonte, d.negrito, tamanho.width());
    d.centralizado = true;
    const double alturaTexto =
        QFontMetricsF(FonteBloco(d.fonte, d.tamanho, d.negrito, 96), &quadro).height();
    const int topo = static_cast<int>(std::lround(tamanho.height() / 2.0 - alturaTexto / 2.0));
    d.retangulo = QRect(QPoint(0, topo), QPoint(tamanho.width(), tamanho.height()));
    CoresDesenho cores = CoresDoTema(tema);
    // A 320-wide sample of a 1920-wide projection gets 1/6; the minimum of 1 prevents division by
    // zero.
    cores.escala = double(tamanho.width()) / std::max(1, larguraProjecao);
    DesenhaComposto(quadro, d, cores);
    return quadro;
}

} // namespace quelvana
