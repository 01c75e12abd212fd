// The lyrics window's readers on pages of 200 KB (a real result or lyric page is 100-300 KB
// of markup around a few kilobytes of text), the accent repair on 10 KB, and one keystroke in
// the lyrics box with its fit preview, and the import of 1,000 OpenLyrics files.
#include "library/importa_musicas.h"
#include "library/paginas_letras.h"
#include "songs/MiniaturaLetra.h"
#include "util/arquivo_texto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "cancao.h"
#include "principal.h"
#include "sem_dialogos.h"

using namespace quelvana;

namespace {
// The two differ only in the flag. The result list and the artist's songs are read with the first,
// the article page with the second.
const SiteDeLetras kPrimeiro{true, QStringLiteral("letras.mus.br")};
const SiteDeLetras kSegundo{false, QStringLiteral("letras.mus.br")};

// Markup that holds none of the readers' markers, as pages carry scripts and styles.
QString Enchimento(int bytes) {
    // Whole blocks are added and the surplus cut, so the length is exact, though the last tag may
    // be left open. It counts QString characters: the "á" is one here and two bytes in UTF-8.
    QString r;
    while (r.size() < bytes)
        r += QStringLiteral("<div class=\"menu-item\"><script>var x = {a: 1, b: [2, 3]};</script>"
                            "<span style=\"color: #333\">texto qualquer da página</span></div>\n");
    return r.left(bytes);
}

// Twenty results, each after 9,000 characters of filler, and 20,000 more at the end make 200,000
// besides the results' own markup. The call to arg applies to the result's literal alone and fills
// both of its %1.
QString PaginaDeResultados() {
    QString r = QStringLiteral("<title>hino - Pesquisa Google</title>");
    for (int i = 0; i < 20; ++i)
        r += Enchimento(9000) +
             QStringLiteral("<div class=\"g\"><a href=\"/url?q=https://www.letras.com.br/"
                            "cantor/hino-%1/&amp;sa=U&amp;ved=0\"><h3>Hino %1 | Cantor | "
                            "Letras.com.br - LETRAS</div></a></div>")
                 .arg(i);
    return r + Enchimento(20000);
}

// replace() changes the string in place, hence the copy. The line ends become single "\n", which
// the second site's page relies on when it turns them into tags.
QString Letra() {
    return QString(CancaoDeDozeEstrofes()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Reads UTF-8 bytes as if they were Windows-1252: "ã" is the bytes C3 A3 and turns into "Ã£".
// Plain ASCII, and so the markup, would come through unchanged.
QString Estragado(const QString& t) {
    return DecodificaWindows1252(t.toUtf8());
}
} // namespace

static void BM_ExtraiResultados(benchmark::State& state) {
    const QString pagina = PaginaDeResultados();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtraiResultados(pagina, kPrimeiro).Quantidade);
    state.counters["KB"] = pagina.size() / 1024.0;
}
BENCHMARK(BM_ExtraiResultados)->Unit(benchmark::kMillisecond);

static void BM_LetraPrimeiroSite(benchmark::State& state) {
    // The lyrics sit in the :lyrics attribute after 150,000 characters of filler, with another
    // 50,000 behind them. Only the lyrics are damaged, not the markup around them.
    const QString pagina =
        Enchimento(150000) + QStringLiteral("<print-component :lyrics='\"") + Estragado(Letra()) +
        QStringLiteral("\"' :song=\"{}\"></print-component>") + Enchimento(50000);
    for (auto _ : state)
        benchmark::DoNotOptimize(LimpaLetrasComBr(pagina).size());
    state.counters["KB"] = pagina.size() / 1024.0;
}
BENCHMARK(BM_LetraPrimeiroSite)->Unit(benchmark::kMillisecond);

static void BM_LetraSegundoSite(benchmark::State& state) {
    QString letra = Letra();
    // Blank lines must be replaced before single line ends; the other way round no "\n\n" would be
    // left to make a paragraph. "a\n\nb\nc" becomes "a</p><p>b<br/>c", and the page below adds the
    // outer <p> and </p>.
    letra.replace(QStringLiteral("\n\n"), QStringLiteral("</p><p>"))
        .replace(u'\n', QStringLiteral("<br/>"));
    const QString pagina =
        Enchimento(150000) + QStringLiteral("<div id=\"an-above-above\"></div><article><p>") +
        Estragado(letra) + QStringLiteral("</p></article></div>") + Enchimento(50000);
    for (auto _ : state)
        benchmark::DoNotOptimize(Limpa(pagina, kSegundo).size());
    state.counters["KB"] = pagina.size() / 1024.0;
}
BENCHMARK(BM_LetraSegundoSite)->Unit(benchmark::kMillisecond);

static void BM_MusicasDoArtista(benchmark::State& state) {
    // The filler alone comes to 2,000 + 300 x 500 = 152,000 characters; the 300 song items bring
    // the rest.
    QString pagina = Enchimento(2000);
    for (int i = 0; i < 300; ++i)
        pagina += QStringLiteral("<li class=\"col-12 item-quick-menu\">\n<a href=\"https://"
                                 "www.letras.com.br/c/h%1/\" class=\"song-name\"><span class="
                                 "\"lyric-name title-default weight-normal\">\nHino %1</span>"
                                 "</a></li>\n")
                      .arg(i) +
                  Enchimento(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtraiMusicasArtista(pagina, kPrimeiro).Quantidade);
    state.counters["KB"] = pagina.size() / 1024.0;
}
BENCHMARK(BM_MusicasDoArtista)->Unit(benchmark::kMillisecond);

// 10 KB of lyrics whose accents arrived as two characters each, and 10 KB that is right.
static void BM_CorrigeAcentos(benchmark::State& state) {
    QString texto;
    while (texto.size() < 10240)
        texto += Letra();
    // Cut first and damaged afterwards, so both arguments hold the same lyrics. The damaged text
    // is therefore longer than 10,240 characters, by at least one for each accented letter.
    texto = texto.left(10240);
    if (state.range(0) == 1) texto = Estragado(texto);
    for (auto _ : state)
        benchmark::DoNotOptimize(CorrigeAcentos(texto).size());
}
BENCHMARK(BM_CorrigeAcentos)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One character typed in the lyrics box of the lyrics window: fitting and miniature.
static void BM_TeclaNaBusca(benchmark::State& state) {
    // The dialogs, the box and the projection are declared before the miniature that is given
    // them, so they are destroyed after it.
    SemDialogos d;
    QPlainTextEdit caixa;
    ProjecaoDoEditor p;
    MiniaturaLetra mini(p, d, &caixa, MiniaturaLetra::Uso::Busca, nullptr);
    // Connected before the text is set, so the first text already reaches Atualiza. Both objects
    // live in one thread, so the slot runs inside each edit and its work falls within the timing.
    QObject::connect(&caixa, &QPlainTextEdit::textChanged, &mini, &MiniaturaLetra::Atualiza);
    caixa.setPlainText(Letra());
    // textCursor() returns a copy; moving it has no effect on the box until setTextCursor. The
    // typing happens in the middle of the lyrics.
    QTextCursor c = caixa.textCursor();
    c.setPosition(caixa.toPlainText().size() / 2);
    caixa.setTextCursor(c);
    // Insertion and deletion take turns, so the text never grows by more than one character,
    // however many passes run.
    bool poe = true;
    for (auto _ : state) {
        if (poe)
            caixa.insertPlainText(QStringLiteral("a"));
        else
            caixa.textCursor().deletePreviousChar();
        poe = !poe;
        benchmark::DoNotOptimize(mini.Miniatura().constBits());
    }
}
BENCHMARK(BM_TeclaNaBusca)->Unit(benchmark::kMillisecond);

// 1,000 OpenLyrics files of a 12-stanza song with a verse order, imported into an empty folder.
static void BM_ImportaOpenLyrics(benchmark::State& state) {
    QTemporaryDir d;
    QDir().mkpath(d.path() + QStringLiteral("/origem"));
    const QStringList estrofes = QString(CancaoDeDozeEstrofes()).split(QStringLiteral("\r\n\r\n"));
    QString versos, ordem;
    for (int i = 0; i < estrofes.size(); ++i) {
        // Escaping comes before the line breaks are put in; otherwise the <br/> tags would be
        // escaped too and read as text. The names v1, v2 and so on must match those collected in
        // ordem.
        versos += QStringLiteral("<verse name=\"v%1\"><lines>").arg(i + 1) +
                  QString(estrofes[i])
                      .toHtmlEscaped()
                      .replace(QStringLiteral("\r\n"), QStringLiteral("<br/>")) +
                  QStringLiteral("</lines></verse>\n");
        ordem += QStringLiteral("v%1 ").arg(i + 1);
    }
    QStringList arquivos;
    for (int i = 0; i < 1000; ++i) {
        const QString c = d.path() + QStringLiteral("/origem/%1.xml").arg(i);
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        // arg fills the title's %1 before the order and the verses are joined on, so nothing in
        // the lyrics can be taken for a place marker. The file is closed when f leaves scope, at
        // the end of each turn.
        f.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<song xmlns=\""
                                "http://openlyrics.info/namespace/2009/song\"><properties><titles>"
                                "<title>Canção %1</title></titles><verseOrder>")
                     .arg(i) +
                 ordem + QStringLiteral("</verseOrder></properties><lyrics>") + versos +
                 QStringLiteral("</lyrics></song>"))
                    .toUtf8());
        arquivos.append(c);
    }
    // Numbers the destination folders, so each pass imports into an empty one and meets no songs
    // from the pass before.
    int rodada = 0;
    for (auto _ : state) {
        const QString destino = d.path() + QStringLiteral("/destino%1").arg(rodada++);
        QDir().mkpath(destino);
        const ResumoImportacao r = ImportaMusicas(arquivos, destino, nullptr);
        // An import that drops files would look faster than it is; it ends as an error instead.
        if (r.importadas.size() != 1000) state.SkipWithError("not all imported");
    }
}
// The count is fixed because each pass handles 1,000 files and leaves its folder on disk until d
// is destroyed.
BENCHMARK(BM_ImportaOpenLyrics)->Unit(benchmark::kMillisecond)->Iterations(3);

QUELVANA_BENCH_MAIN(QApplication)
