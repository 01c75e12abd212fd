#include "desenho.h"

#include "medida_texto.h"

#include <QFontMetricsF>
#include <QPainter>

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

QImage NovoQuadro(QSize tamanho, QColor fundo) {
    QImage img(tamanho.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(fundo);
    return img;
}

QStringList LinhasParaDesenho(const QString& texto, const QString& fonte, double tamanho,
                              bool negrito, bool centralizado, double largura) {
    const QStringList linhas = LinhasDoBloco(texto);
    if (centralizado) return linhas;
    const QFontMetricsF fm(FonteBloco(fonte, tamanho, negrito, 96));
    QStringList r;
    for (const QString& linha : linhas) {
        if (fm.horizontalAdvance(linha) <= largura) {
            r.append(linha);
            continue;
        }
        // Wrap at spaces; a single word wider than the space stays whole on its own line.
        QString atual;
        for (const QString& palavra : linha.split(u' ')) {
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
// Draws the prepared lines with their top-left at `origem`, centred in `largura` or not.
void Escreve(QPainter& p, const QStringList& linhas, const QFontMetricsF& fm, QPointF origem,
             bool centralizado, double largura, const QColor& cor) {
    p.setPen(cor);
    double y = origem.y() + fm.ascent();
    for (const QString& l : linhas) {
        double x = origem.x();
        if (centralizado) x += (largura - fm.horizontalAdvance(l)) / 2.0;
        p.drawText(QPointF(x, y), l);
        y += fm.lineSpacing();
    }
}
} // namespace

bool DesenhaComposto(QImage& imagem, const TextoDesenho& t, const CoresDesenho& c) {
    if (imagem.isNull()) return false;
    QPainter p(&imagem);
    if (!p.isActive()) return false;
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = FonteBloco(t.fonte, t.tamanho, t.negrito, 96);
    p.setFont(f);
    const QFontMetricsF fm(f, &imagem);
    const QRect& r = t.retangulo;
    const double largura = r.right() - r.left();
    const QStringList linhas =
        LinhasParaDesenho(t.texto, t.fonte, t.tamanho, t.negrito, t.centralizado, largura);
    const QPointF o(r.left(), r.top());
    auto escreve = [&](QPointF desloc, const QColor& cor) {
        Escreve(p, linhas, fm, o + desloc, t.centralizado, largura, cor);
    };
    if (c.comSombra) escreve(c.DeslocamentoSombra(), c.sombra);
    if (c.comBorda) {
        for (QPointF d : {QPointF(-1, -1), QPointF(-1, 1), QPointF(1, 1), QPointF(1, -1)})
            escreve(d, c.borda);
    }
    escreve({0, 0}, c.cor);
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
    const QImage fonte = origem.size() == destino.size()
                             ? origem
                             : origem.scaled(destino.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&destino);
    p.setOpacity(std::clamp(nivel, 0, 255) / 255.0);
    p.drawImage(0, 0, fonte);
}

} // namespace quelvana
