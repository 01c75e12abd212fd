#include "medida_texto.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>

#include <atomic>
#include <bit>
#include <mutex>

namespace quelvana {

// A one-pixel image serves as the reference device: 3780 dots per metre is about 96 DPI. It is
// static, so the returned pointer stays valid between calls.
const QPaintDevice* DispositivoDeMedida() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &img;
}

namespace {
// Measuring at a size Qt has not loaded recently costs a font match (about a millisecond), and
// fitting a song tries dozens of sizes: the sizes used last keep their fonts loaded (per thread:
// a font's metrics are not to be shared between threads), and the widths measured last are
// remembered for every thread (the worker fitting a selected song ahead and the user-interface
// thread opening it share them). Both are cleared when fonts are installed or removed.
constexpr int kFontesGuardadas = 48;
constexpr qsizetype kOrcamentoMedidas = 4 * 1024 * 1024; // bytes of remembered texts
struct FontesDaThread {
    QHash<QString, QFontMetricsF> metricas;
    QList<QString> usadas; // most recent last
    int geracao = 0;
    void limpa() {
        metricas.clear();
        usadas.clear();
    }
};
struct MedidasGuardadas {
    std::mutex trava;
    QHash<QString, MedidaTexto> medidas;
    qsizetype bytes = 0;
    int geracao = 0;
};
// Bumped when fonts are installed or removed: every cache starts again at its next use.
std::atomic<int> geracaoDasFontes{0};

void LigaAsFontes();

FontesDaThread& Fontes() {
    LigaAsFontes();
    // Never destroyed: fonts must not be released after the application that loaded them.
    static thread_local FontesDaThread* fontes = new FontesDaThread;
    const int agora = geracaoDasFontes.load();
    if (fontes->geracao != agora) {
        fontes->limpa();
        fontes->geracao = agora;
    }
    return *fontes;
}

MedidasGuardadas& Medidas() {
    static MedidasGuardadas* medidas = new MedidasGuardadas; // used until the very end
    return *medidas;
}

void LigaAsFontes() {
    static const bool ligado = [] {
        if (qGuiApp) {
            const auto muda = [] { geracaoDasFontes.fetch_add(1); };
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, muda);
            // The fonts go with the application: released now, while it still exists.
            QObject::connect(qGuiApp, &QObject::destroyed, [muda] {
                Fontes().limpa();
                muda();
            });
        }
        return true;
    }();
    Q_UNUSED(ligado);
}
QString ChaveDaFonte(const QString& fonte, double tamanho, bool negrito) {
    // The size's own bits: writing a double out in decimals costs more than the measuring it
    // saves, and the fitting pass makes thousands of keys.
    return fonte + u'\x1f' + QString::number(std::bit_cast<quint64>(tamanho), 36) +
           (negrito ? u'b' : u'n');
}
} // namespace

QFontMetricsF MetricasDeMedida(const QString& fonte, double tamanho, bool negrito) {
    FontesDaThread& c = Fontes();
    const QString chave = ChaveDaFonte(fonte, tamanho, negrito);
    auto it = c.metricas.constFind(chave);
    if (it != c.metricas.constEnd()) {
        if (c.usadas.last() != chave) {
            c.usadas.removeOne(chave);
            c.usadas.append(chave);
        }
        return *it;
    }
    const QFontMetricsF fm(FonteBloco(fonte, tamanho, negrito),
                           const_cast<QPaintDevice*>(DispositivoDeMedida()));
    if (c.usadas.size() >= kFontesGuardadas) c.metricas.remove(c.usadas.takeFirst());
    c.metricas.insert(chave, fm);
    c.usadas.append(chave);
    return fm;
}

QFont FonteBloco(const QString& fonte, double tamanho, bool negrito, double dpiDispositivo) {
    QFont f(fonte);
    const double pontos = tamanho > 0 ? tamanho : 1.0;
    // Qt turns points into pixels with the device's DPI, so the size is scaled the other way: 72
    // points is 96 pixels at 96 DPI, and at 192 DPI it becomes 36 points, again 96 pixels. Sizes
    // of zero or less become 1 point, as Qt rejects them.
    f.setPointSizeF(pontos * 96.0 / (dpiDispositivo > 0 ? dpiDispositivo : 96.0));
    f.setBold(negrito);
    f.setKerning(true);
    return f;
}

// Empty text yields one empty line, so an empty block still has the height of a line; a trailing
// line break adds another.
QStringList LinhasDoBloco(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.split(u'\n');
}

double AlturaDaLinha(const QString& fonte, double tamanho, bool negrito) {
    return MetricasDeMedida(fonte, tamanho, negrito).lineSpacing();
}

MedidaTexto MedeTexto(Superficie superficie, const QString& texto, const QString& fonte,
                      double tamanho, bool negrito) {
    MedidasGuardadas& c = Medidas();
    const QString chave = ChaveDaFonte(fonte, tamanho, negrito) + u'\x1f' + texto;
    const int geracao = geracaoDasFontes.load();
    MedidaTexto m;
    bool achada = false;
    {
        const std::lock_guard trava(c.trava);
        if (c.geracao != geracao) {
            c.medidas.clear();
            c.bytes = 0;
            c.geracao = geracao;
        }
        auto it = c.medidas.constFind(chave);
        achada = it != c.medidas.constEnd();
        if (achada) m = *it;
    }
    if (!achada) { // measured outside the lock: another thread measures meanwhile
        const QFontMetricsF fm = MetricasDeMedida(fonte, tamanho, negrito);
        const QStringList linhas = LinhasDoBloco(texto);
        for (const QString& l : linhas)
            m.largura = std::max(m.largura, fm.horizontalAdvance(l));
        m.altura = linhas.size() * fm.lineSpacing();
        const std::lock_guard trava(c.trava);
        if (c.geracao == geracao) {
            if (c.bytes > kOrcamentoMedidas) {
                c.medidas.clear();
                c.bytes = 0;
            }
            c.medidas.insert(chave, m);
            c.bytes += chave.size() * 2 + qsizetype(sizeof(MedidaTexto)) + 32;
        }
    }
    if (superficie == Superficie::Operador) {
        m.largura *= kTwipsPorPixel;
        m.altura *= kTwipsPorPixel;
    }
    return m;
}

void DesenhaLinhas(QPainter& p, const QString& texto, const QString& fonte, double tamanho,
                   bool negrito, bool centralizado, double esquerda, double topo, double largura,
                   double dpiDispositivo) {
    const QFontMetricsF fm = MetricasDeMedida(fonte, tamanho, negrito);
    p.setFont(FonteBloco(fonte, tamanho, negrito, dpiDispositivo));
    const QStringList linhas = LinhasDoBloco(texto);
    double y = topo;
    for (const QString& l : linhas) {
        double x = esquerda;
        // A 300 pixel line in a width of 400 starts 50 pixels in; a line wider than largura starts
        // left of esquerda.
        if (centralizado) x += (largura - fm.horizontalAdvance(l)) / 2.0;
        // drawText takes the baseline, so the ascent is added to the line's top. The pen is the
        // caller's to set.
        p.drawText(QPointF(x, y + fm.ascent()), l);
        y += fm.lineSpacing();
    }
}

} // namespace quelvana
