// An announcement page from a hostile server, cleaned and laid out as the window does it: deep
// nesting that once overflowed Qt's layout or froze it for seconds, and a page of many elements.
#include "update/pagina_comunicado.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>

#include "principal.h"

using namespace quelvana;

namespace {
QString Pagina(int caso) {
    switch (caso) {
    case 0: // 3,000 nested tables (a 99 KB page)
        return QString(QStringLiteral("<table><tr><td>")).repeated(3000) + u'x' +
               QString(QStringLiteral("</td></tr></table>")).repeated(3000);
    case 1: // 20,000 nested lists
        return QString(QStringLiteral("<ul><li>a")).repeated(20000);
    default: // an ordinary page as long as a fetch allows (1 MB)
        return QString(QStringLiteral("<p>Culto de <b>Natal</b> às 19h, <a id=\"https://e.org\" "
                                      "href=\"#\">inscreva-se</a></p>"))
            .repeated(12000)
            .left(kMaiorPaginaComunicado);
    }
}
} // namespace

static void BM_LimpaEDispoe(benchmark::State& state) {
    const QString html = Pagina(int(state.range(0)));
    for (auto _ : state) {
        DocumentoComunicado d;
        d.setHtml(LimpaPaginaComunicado(html, QUrl(QStringLiteral("http://h/c.html"))));
        d.setTextWidth(620);
        benchmark::DoNotOptimize(d.documentLayout()->documentSize());
    }
}
BENCHMARK(BM_LimpaEDispoe)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

QUELVANA_BENCH_MAIN(QGuiApplication)
