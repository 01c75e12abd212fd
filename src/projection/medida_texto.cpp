#include "medida_texto.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace quelvana {

const QPaintDevice* DispositivoDeMedida() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &img;
}

QFontMetricsF MetricasDeMedida(const QString& fonte, double tamanho, bool negrito) {
    return QFontMetricsF(FonteBloco(fonte, tamanho, negrito),
                         const_cast<QPaintDevice*>(DispositivoDeMedida()));
}

namespace {
QFontMetricsF Metricas(const QString& fonte, double tamanho, bool negrito) {
    return MetricasDeMedida(fonte, tamanho, negrito);
}
} // namespace

QFont FonteBloco(const QString& fonte, double tamanho, bool negrito, double dpiDispositivo) {
    QFont f(fonte);
    const double pontos = tamanho > 0 ? tamanho : 1.0;
    f.setPointSizeF(pontos * 96.0 / (dpiDispositivo > 0 ? dpiDispositivo : 96.0));
    f.setBold(negrito);
    f.setKerning(true);
    return f;
}

QStringList LinhasDoBloco(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.split(u'\n');
}

double AlturaDaLinha(const QString& fonte, double tamanho, bool negrito) {
    return Metricas(fonte, tamanho, negrito).lineSpacing();
}

MedidaTexto MedeTexto(Superficie superficie, const QString& texto, const QString& fonte,
                      double tamanho, bool negrito) {
    const QFontMetricsF fm = Metricas(fonte, tamanho, negrito);
    MedidaTexto m;
    const QStringList linhas = LinhasDoBloco(texto);
    for (const QString& l : linhas)
        m.largura = std::max(m.largura, fm.horizontalAdvance(l));
    m.altura = linhas.size() * fm.lineSpacing();
    if (superficie == Superficie::Operador) {
        m.largura *= kTwipsPorPixel;
        m.altura *= kTwipsPorPixel;
    }
    return m;
}

void DesenhaLinhas(QPainter& p, const QString& texto, const QString& fonte, double tamanho,
                   bool negrito, int alinhamento, double esquerda, double topo, double largura,
                   double dpiDispositivo) {
    const QFontMetricsF fm = Metricas(fonte, tamanho, negrito);
    p.setFont(FonteBloco(fonte, tamanho, negrito, dpiDispositivo));
    const QStringList linhas = LinhasDoBloco(texto);
    double y = topo;
    for (const QString& l : linhas) {
        double x = esquerda;
        if (alinhamento == 2) x += (largura - fm.horizontalAdvance(l)) / 2.0;
        p.drawText(QPointF(x, y + fm.ascent()), l);
        y += fm.lineSpacing();
    }
}

} // namespace quelvana
