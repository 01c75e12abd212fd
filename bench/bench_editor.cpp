// The song editor on a 12-stanza song at 1920x1080 in Liberation Sans: one keystroke (the
// whole fitting pass and the miniature drawn again), opening the editor on the song, and the
// import of a 700-hymn hymnal.
#include "library/importa_hinario.h"
#include "songs/FrmEditar.h"
#include "util/arquivo_texto.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include "cancao.h"
#include "principal.h"
#include "sem_dialogos.h"

using namespace quelvana;

namespace {
// Gives the song with bare \n line ends. BM_AbrirOEditor turns them back into \r\n before filling
// the editor.
QString Cancao() {
    return CancaoDeDozeEstrofes().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
// Only the font is set. The other fields keep their defaults, so a change to those defaults
// changes what both editor benchmarks measure.
ProjecaoDoEditor Projecao() {
    ProjecaoDoEditor p;
    p.tema.FontName = QStringLiteral("Liberation Sans");
    return p;
}
} // namespace

// One character typed in the middle of the song: fitting, stanza at the caret, miniature.
static void BM_TeclaNoEditor(benchmark::State& state) {
    SemDialogos d;
    FrmEditar e(Projecao(), d);
    e.Preenche(QStringLiteral("Grande é o Senhor"), {}, Cancao());
    // Nothing here shows the window, so the load step is called by hand, after the fields are
    // filled.
    e.Form_Load();
    auto* letra = e.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    auto* mini = e.findChild<MiniaturaLetra*>(QStringLiteral("Mini"));
    QTextCursor c = letra->textCursor();
    c.setPosition(letra->toPlainText().size() / 2);
    // textCursor() returns a copy, so the move to the middle takes effect only once the cursor is
    // set back.
    letra->setTextCursor(c);
    // Alternates typing and deleting, so the song is never more than one character longer than at
    // the start, however many iterations run. The time reported is the mean of both.
    bool poe = true;
    for (auto _ : state) {
        if (poe)
            letra->insertPlainText(QStringLiteral("a"));
        else
            letra->textCursor().deletePreviousChar();
        poe = !poe;
        benchmark::DoNotOptimize(mini->Miniatura().constBits());
    }
}
BENCHMARK(BM_TeclaNoEditor)->Unit(benchmark::kMillisecond);

static void BM_AbrirOEditor(benchmark::State& state) {
    SemDialogos d;
    const QString letra = QString(Cancao()).replace(u'\n', QStringLiteral("\r\n"));
    for (auto _ : state) {
        // A new editor for each iteration: its construction and destruction are timed too.
        FrmEditar e(Projecao(), d);
        e.Edita(ModoEditor::Editar, {});
        e.Preenche(QStringLiteral("Grande é o Senhor"), QStringLiteral("Coral"), letra);
        e.Form_Load();
        benchmark::DoNotOptimize(
            e.findChild<MiniaturaLetra*>(QStringLiteral("Mini"))->TamanhoDaFonte());
    }
}
BENCHMARK(BM_AbrirOEditor)->Unit(benchmark::kMillisecond);

// Builds 700 hymns of 19 lines each (a title, four stanzas of a marker and three lines, a two-line
// chorus), 13,300 lines in all, and times only their import.
static void BM_ImportaHinario700(benchmark::State& state) {
    QTemporaryDir dir;
    QString texto;
    for (int n = 1; n <= 700; ++n) {
        // One arg() fills both places: n = 7 gives "7 - Hino número 7".
        texto += QStringLiteral("%1 - Hino número %1\r\n").arg(n);
        for (int e = 1; e <= 4; ++e)
            texto += QStringLiteral("[%1]\r\nGRANDE É O SENHOR E MUI DIGNO DE LOUVOR,\r\n"
                                    "Na cidade do nosso Deus;\r\nNo seu santo monte.\r\n")
                         .arg(e);
        texto += QStringLiteral("[côro]\r\nAleluia, aleluia\r\n");
    }
    const QString origem = dir.path() + QStringLiteral("/hinario.txt");
    // A failed write ends the program, so no time is reported for an import without its source.
    if (!GravaTexto(origem, texto, Codificacao::Windows1252))
        qFatal("The benchmark could not write its hymnal");
    const QString destino = dir.path() + QStringLiteral("/Cantor");
    for (auto _ : state) {
        state.PauseTiming();
        // Each import must start with an empty folder, or it would meet the hymns of the iteration
        // before. The clock is stopped meanwhile.
        QDir(destino).removeRecursively();
        QDir().mkpath(destino);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ImportaHinario(origem, destino).hinos);
    }
}
BENCHMARK(BM_ImportaHinario700)->Unit(benchmark::kMillisecond);

QUELVANA_BENCH_MAIN(QApplication)
