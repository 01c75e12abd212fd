#include "desenho.h"

#include "medida_texto.h"
#include "quadro_reciclado.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>

#include <cmath>
#include <vector>

namespace quelvana {

CoresDesenho CoresDoTema(const TemaVisual& tema) {
    CoresDesenho c;
    CorRef cor = tema.FontCor;
    CorRef borda = tema.FontCorBorda;
    if (cor == 0) cor = Rgb(20, 20, 20);
    if (cor == Rgb(20, 20, 20)) {
        c.dx = 1;
        c.dy = 0;
        if (borda == Rgb(255, 255, 255)) borda = Rgb(220, 220, 220);
    }
    c.cor = ParaQColor(cor);
    c.sombra = ParaQColor(tema.FontCorSombra);
    c.borda = ParaQColor(borda);
    c.comSombra = tema.FontSombra;
    c.comBorda = tema.FontBorda;
    return c;
}

CoresDesenho CoresGuardadas(const TemaVisual& tema) {
    CoresDesenho c;
    c.cor = ParaQColor(tema.FontCor);
    c.sombra = ParaQColor(tema.FontCorSombra);
    c.borda = ParaQColor(tema.FontCorBorda);
    c.comSombra = tema.FontSombra;
    c.comBorda = tema.FontBorda;
    return c;
}

QImage NovoQuadro(QSize tamanho, QColor fundo) {
    QImage img = QuadroReciclado(tamanho);
    if (img.isNull()) return img;
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(fundo);
    return img;
}

QStringList LinhasParaDesenho(const QString& texto, const QString& fonte, double tamanho,
                              bool negrito, bool centralizado, double largura) {
    const QStringList linhas = LinhasDoBloco(texto);
    if (centralizado) return linhas;
    const QFontMetricsF fm = MetricasDeMedida(fonte, tamanho, negrito);
    QStringList r;
    for (const QString& linha : linhas) {
        // Spaces at a line's end take no room on the screen (the fitting leaves one there).
        qsizetype fim = linha.size();
        while (fim > 0 && linha[fim - 1] == u' ')
            --fim;
        if (fm.horizontalAdvance(linha.left(fim)) <= largura) {
            r.append(linha);
            continue;
        }
        // Wrap at spaces; a single word wider than the space stays whole on its own line.
        QString atual;
        for (const QString& palavra : linha.split(u' ', Qt::SkipEmptyParts)) {
            const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
            if (!atual.isEmpty() && fm.horizontalAdvance(tentativa) > largura) {
                r.append(atual);
                atual = palavra;
            } else {
                atual = tentativa;
            }
        }
        r.append(atual);
    }
    return r;
}

namespace {
// A blend of `cor` over `fundo` with coverage a (0..255).
inline QRgb Mistura1(QRgb fundo, QRgb cor, int a) {
    if (a <= 0) return fundo;
    if (a >= 255) return cor;
    const int b = 255 - a;
    const int r = (qRed(cor) * a + qRed(fundo) * b + 127) / 255;
    const int g = (qGreen(cor) * a + qGreen(fundo) * b + 127) / 255;
    const int bl = (qBlue(cor) * a + qBlue(fundo) * b + 127) / 255;
    return qRgb(r, g, bl);
}
} // namespace

namespace {
// Rasterised glyphs, kept across drawings: Qt's own cache stops at 64 pixels, and projected text
// is far larger, so without this every frame would rasterise every glyph again.
struct Glifo {
    QImage alfa;   // Format_Alpha8
    QPoint origem; // top-left relative to the glyph's origin on the baseline
};
QHash<QString, Glifo>& CacheDeGlifos() {
    static QHash<QString, Glifo> cache;
    return cache;
}
// The cache is bounded by the bytes its glyphs hold, not by their number: at projection sizes
// one glyph is tens of kilobytes. 8 MB keep the glyphs of several songs (a song's stanzas are
// drawn at one size, its title at another); past it they are rasterised again (a few ms).
constexpr qsizetype kOrcamentoGlifos = 8 * 1024 * 1024;
qsizetype& BytesDeGlifos() {
    static qsizetype bytes = 0;
    return bytes;
}
const Glifo& GlifoDe(const QRawFont& fonte, quint32 indice) {
    QHash<QString, Glifo>& cache = CacheDeGlifos();
    const QString chave = fonte.familyName() + u'|' + fonte.styleName() + u'|' +
                          QString::number(fonte.pixelSize(), 'f', 3) + u'|' +
                          QString::number(fonte.weight()) + u'|' + QString::number(indice);
    auto it = cache.constFind(chave);
    if (it != cache.constEnd()) return *it;
    if (BytesDeGlifos() > kOrcamentoGlifos) {
        cache.clear();
        BytesDeGlifos() = 0;
    }
    Glifo g;
    g.alfa = fonte.alphaMapForGlyph(indice, QRawFont::PixelAntialiasing);
    if (g.alfa.format() != QImage::Format_Alpha8 && !g.alfa.isNull())
        g.alfa = g.alfa.convertToFormat(QImage::Format_Alpha8);
    const QRectF br = fonte.boundingRect(indice);
    g.origem = QPoint(qFloor(br.left() + 0.5), qFloor(br.top() + 0.5));
    BytesDeGlifos() += g.alfa.sizeInBytes() + chave.size() * 2;
    return *cache.insert(chave, g);
}

// Lays one line out as Qt would draw it and stamps its glyphs' coverage into `alfa` (a byte
// plane `aw` wide with a margin of `B`), with the line's top-left at `topo`.
void CarimbaLinha(std::vector<uchar>& alfa, int aw, int B, int mw, int mh, const QString& texto,
                  const QFont& f, QPointF topo) {
    if (texto.isEmpty()) return;
    // Laid out on the measuring device, not the screen, so the line is as wide as measured.
    QTextLayout layout(texto, f, DispositivoDeMedida());
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(opcao);
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    layout.endLayout();
    if (!linha.isValid()) return;
    const double base = topo.y() + linha.ascent();
    for (const QGlyphRun& run : linha.glyphRuns()) {
        const QRawFont fonte = run.rawFont();
        const QList<quint32> indices = run.glyphIndexes();
        const QList<QPointF> posicoes = run.positions();
        for (qsizetype k = 0; k < indices.size(); ++k) {
            const Glifo& g = GlifoDe(fonte, indices[k]);
            if (g.alfa.isNull()) continue;
            const int gx = qRound(topo.x() + posicoes[k].x()) + g.origem.x();
            const int gy = qRound(base + posicoes[k].y() - linha.ascent()) + g.origem.y();
            for (int yy = 0; yy < g.alfa.height(); ++yy) {
                const int my = gy + yy;
                if (my < -B || my >= mh + B) continue;
                const uchar* org = g.alfa.constScanLine(yy);
                uchar* dst = alfa.data() + static_cast<size_t>(my + B) * aw + B;
                for (int xx = 0; xx < g.alfa.width(); ++xx) {
                    const int mx = gx + xx;
                    if (mx < -B || mx >= mw + B || !org[xx]) continue;
                    // Overlapping glyphs combine as painting one over the other does.
                    const int a = dst[mx];
                    dst[mx] = static_cast<uchar>(a + (org[xx] * (255 - a) + 127) / 255);
                }
            }
        }
    }
}
} // namespace

// The text is rasterised once into a coverage mask; the shadow, the four outline copies and the
// text are then laid over the picture from that one mask. Large glyphs are not cached by Qt, so
// this draws the glyphs once instead of six times. The four outline copies share one colour,
// so they blend in one step with the combined coverage 1 - (1-a1)(1-a2)(1-a3)(1-a4), which is
// exactly what four blends in a row give.
qsizetype BytesEmCacheDeGlifos() {
    return BytesDeGlifos();
}

bool DesenhaComposto(QImage& imagem, const TextoDesenho& t, const CoresDesenho& c) {
    if (imagem.isNull() || imagem.format() != QImage::Format_RGB32) {
        if (imagem.isNull()) return false;
        imagem = imagem.convertToFormat(QImage::Format_RGB32);
    }
    const QFont f = FonteBloco(t.fonte, t.tamanho, t.negrito, 96);
    const QFontMetricsF fm(f, &imagem);
    const QRect& r = t.retangulo;
    const double largura = r.right() - r.left();
    const QStringList linhas =
        LinhasParaDesenho(t.texto, t.fonte, t.tamanho, t.negrito, t.centralizado, largura);

    // The mask covers the text rectangle plus room for glyphs that reach past their advance.
    const int folga = static_cast<int>(std::ceil(fm.height() * 0.5)) + 2;
    const double alturaTexto = linhas.size() * fm.lineSpacing();
    const QRect area =
        QRect(r.left() - folga, r.top() - folga, static_cast<int>(std::ceil(largura)) + 2 * folga,
              static_cast<int>(std::ceil(alturaTexto)) + 2 * folga)
            .intersected(imagem.rect().adjusted(-8, -8, 8, 8));
    if (area.isEmpty() || linhas.isEmpty()) return true;
    // The coverage as bytes with a border of zeros, so the offset reads need no bounds checks.
    constexpr int B = 8;
    const int mw = area.width(), mh = area.height();
    const int aw = mw + 2 * B;
    // Kept between drawings: a fresh buffer of megabytes at every stanza costs page faults.
    thread_local std::vector<uchar> alfa;
    alfa.assign(static_cast<size_t>(aw) * (mh + 2 * B), 0);
    double y = r.top() - area.top();
    for (const QString& l : linhas) {
        double x = r.left() - area.left();
        if (t.centralizado) x += (largura - fm.horizontalAdvance(l)) / 2.0;
        CarimbaLinha(alfa, aw, B, mw, mh, l, f, QPointF(x, y));
        y += fm.lineSpacing();
    }
    // The inked part of the mask: only there (and next to it) does anything change.
    int yMin = mh, yMax = -1, xMin = mw, xMax = -1;
    for (int yy = 0; yy < mh; ++yy) {
        const uchar* linha = alfa.data() + static_cast<size_t>(yy + B) * aw + B;
        int x0 = 0;
        while (x0 < mw && !linha[x0])
            ++x0;
        if (x0 == mw) continue;
        int x1 = mw - 1;
        while (!linha[x1])
            --x1;
        yMin = std::min(yMin, yy);
        yMax = yy;
        xMin = std::min(xMin, x0);
        xMax = std::max(xMax, x1);
    }
    if (yMax < 0) return true;
    // At a sample's scale the shadow moves by its scaled offset (none when that rounds to
    // nothing: it would lie under the text) and the outline, thinner than a pixel, is faint.
    const double escala = std::clamp(c.escala, 0.0, 1.0);
    const QPoint base = c.DeslocamentoSombra();
    const QPoint ds = c.comSombra ? QPoint(static_cast<int>(std::lround(base.x() * escala)),
                                           static_cast<int>(std::lround(base.y() * escala)))
                                  : QPoint();
    const bool comSombra = c.comSombra && !ds.isNull();
    const int pesoBorda = static_cast<int>(std::lround(256 * escala));
    // A shadow less than a pixel away is a fringe: as faint as it is near.
    const int pesoSombra =
        comSombra ? static_cast<int>(std::lround(
                        std::min(256.0, 256.0 * std::hypot(base.x() * escala, base.y() * escala) /
                                            std::hypot(double(ds.x()), double(ds.y())))))
                  : 0;
    const QRgb corT = c.cor.rgb(), corS = c.sombra.rgb(), corB = c.borda.rgb();
    const int dS = ds.y() * aw + ds.x();
    const QRect destino =
        QRect(area.left() + xMin - 1, area.top() + yMin - 1, xMax - xMin + 3 + std::max(0, ds.x()),
              yMax - yMin + 3 + std::max(0, ds.y()))
            .intersected(imagem.rect());
    for (int y = destino.top(); y <= destino.bottom(); ++y) {
        QRgb* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        const uchar* m =
            alfa.data() + static_cast<size_t>(y - area.top() + B) * aw + B - area.left();
        for (int x = destino.left(); x <= destino.right(); ++x) {
            const uchar* p = m + x;
            const int aS = comSombra ? p[-dS] * pesoSombra >> 8 : 0;
            int aB = 0;
            if (c.comBorda) {
                const int a1 = p[aw + 1], a2 = p[-aw + 1], a3 = p[-aw - 1], a4 = p[aw - 1];
                if (a1 | a2 | a3 | a4) {
                    // 255 * (1 - product of (1 - ai/255)).
                    const qint64 resto = qint64(255 - a1) * (255 - a2) * (255 - a3) * (255 - a4);
                    aB = 255 -
                         static_cast<int>((resto + 255LL * 255 * 255 / 2) / (255LL * 255 * 255));
                    if (pesoBorda < 256) aB = aB * pesoBorda >> 8;
                }
            }
            const int aT = p[0];
            if (!(aS | aB | aT)) continue;
            QRgb px = linha[x];
            px = Mistura1(px, corS, aS);
            // With shadow and outline the text is drawn over its shadow first, then the
            // outline, then the text again on top.
            if (comSombra && c.comBorda) px = Mistura1(px, corT, aT);
            px = Mistura1(px, corB, aB);
            px = Mistura1(px, corT, aT);
            linha[x] = px;
        }
    }
    return true;
}

bool ImprimeLinha(QImage& imagem, const QString& linha, const QString& fonte, double tamanho,
                  bool negrito, QPointF pos, const CoresDesenho& c) {
    if (imagem.isNull()) return false;
    QPainter p(&imagem);
    if (!p.isActive()) return false;
    const QFont f = FonteBloco(fonte, tamanho, negrito, 96);
    p.setFont(f);
    const QFontMetricsF fm(f, &imagem);
    auto imprime = [&](QPointF d, const QColor& cor) {
        p.setPen(cor);
        p.drawText(pos + d + QPointF(0, fm.ascent()), linha);
    };
    if (c.comSombra) imprime({2, 3}, c.sombra);
    if (c.comBorda) {
        for (QPointF d : {QPointF(-1, -1), QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1)})
            imprime(d, c.borda);
    }
    imprime({0, 0}, c.cor);
    return true;
}

void Mistura(QImage& destino, const QImage& origem, int nivel) {
    if (destino.isNull() || origem.isNull()) return;
    const QImage fonte =
        origem.size() == destino.size()
            ? origem
            : origem.scaled(destino.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&destino);
    p.setOpacity(std::clamp(nivel, 0, 255) / 255.0);
    p.drawImage(0, 0, fonte);
}

} // namespace quelvana
