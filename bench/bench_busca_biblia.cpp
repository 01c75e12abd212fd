// Finding verses by their words and reading SWORD modules: the index of the whole Bíblia Livre
// built (its memory as counters), queries of one to three words and a phrase over it, one verse
// read from the KJV module, the module list of a library of ten modules, and the version menu
// opened with them.
#include "app/ligacao_ao_vivo.h"
#include "bible/PainelBiblia.h"
#include "bible/acervo_biblias.h"
#include "bible/indice_palavras.h"
#include "bible/modulo_sword.h"
#include "bible/versao_biblia.h"
#include "live/ControleAoVivo.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "songs/estado_musica.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <malloc.h>

#include <optional>

#include "principal.h"
#include "sem_dialogos.h"

using namespace quelvana;

namespace {
// QUELVANA_BIBLIAS comes from the build as a string literal. The two files under it are read by
// Blivre() and linked into a temporary folder by BM_MenuComDezModulos.
const QString kBiblias = QStringLiteral(QUELVANA_BIBLIAS);
const QString kKjv = QStringLiteral("/usr/share/sword/mods.d/engKJV2006eb.conf");

// Loads the two testaments on the first call and hands the same object to later callers, so the
// cost of reading stays out of their timings. A failed load is remembered too: each later caller
// gets its own state marked as skipped and a null pointer, and must return at once. The pointer
// stays good until the program exits.
const VersaoBiblia* Blivre(benchmark::State& state) {
    static VersaoBiblia v;
    // The && stops at the first failure, so the New Testament is not read when the Old one could
    // not be.
    static const bool lida =
        v.Carrega(VersaoBiblia::Testamento::Velho, kBiblias + "/Velho_BLIVRE.txt") &&
        v.Carrega(VersaoBiblia::Testamento::Novo, kBiblias + "/Novo_BLIVRE.txt");
    if (!lida) state.SkipWithError("no BLIVRE beside the checkout");
    return lida ? &v : nullptr;
}

// The KJV module of the system's library (the benchmark is skipped without it).
std::optional<InfoModuloSword> Kjv(benchmark::State& state) {
    // The list lives until the loop ends and the function returns on the first match, so the entry
    // can be moved out instead of copied.
    for (InfoModuloSword& m : ModulosSwordInstalados({QStringLiteral("/usr/share/sword")}))
        if (m.abreviacao == u"KJV") return std::move(m);
    state.SkipWithError("sword-text-kjv is not installed");
    return std::nullopt;
}

// A SWORD library of ten Bible modules, all reading the KJV's files.
struct DezModulos {
    QTemporaryDir dir;
    // Stays false on any early return below, so a caller must test it before using the folder.
    bool ok = false;
    DezModulos() {
        QFile kjv(kKjv);
        if (!kjv.open(QIODevice::ReadOnly)) return;
        const QByteArray conf = kjv.readAll();
        QDir(dir.path()).mkpath(QStringLiteral("mods.d"));
        // The ten .conf copies differ from the original in name and abbreviation only. Their data
        // path still points below the library's own root, and this link makes it lead to the
        // system's files.
        QFile::link(QStringLiteral("/usr/share/sword/modules"), dir.path() + "/modules");
        for (int i = 0; i < 10; ++i) {
            QByteArray c = conf;
            // Each copy needs a section name and an abbreviation of its own to count as a separate
            // module: for i = 3 they become [Modulo3] and M3.
            c.replace("[engKJV2006eb]", "[Modulo" + QByteArray::number(i) + "]");
            c.replace("Abbreviation=KJV", "Abbreviation=M" + QByteArray::number(i));
            QFile f(dir.path() + QStringLiteral("/mods.d/m%1.conf").arg(i));
            if (!f.open(QIODevice::WriteOnly) || f.write(c) != c.size()) return;
        }
        ok = true;
    }
};
} // namespace

// Times the index being built and also freed, since each iteration drops its index before the next
// begins. The two counters keep the values of the last iteration.
static void BM_IndiceDaBiblia(benchmark::State& state) {
    const VersaoBiblia* v = Blivre(state);
    if (!v) return;
    qsizetype bytes = 0;
    double heap = 0;
    for (auto _ : state) {
        // The heap figure is the growth of malloc's bytes in use while the index is alive, to set
        // beside the size the index reports for itself.
        const std::size_t antes = mallinfo2().uordblks;
        auto indice = IndicePalavras::Constroi(*v);
        heap = double(mallinfo2().uordblks - antes);
        bytes = indice->BytesEmMemoria();
        benchmark::DoNotOptimize(indice.get());
    }
    state.counters["indice_MB"] = double(bytes) / 1e6;
    state.counters["heap_MB"] = heap / 1e6;
}
BENCHMARK(BM_IndiceDaBiblia)->Unit(benchmark::kMillisecond);

static void BM_BuscaPalavras(benchmark::State& state) {
    const VersaoBiblia* v = Blivre(state);
    if (!v) return;
    // Static because the library calls this function again for each argument and while it settles
    // the iteration count; the index is built once, before the timed loop.
    static const auto indice = IndicePalavras::Constroi(*v);
    static const QStringList consultas{
        QStringLiteral("mostarda"),         QStringLiteral("graos de mostarda"),
        QStringLiteral("senhor deus"),      QStringLiteral("amor paciente benigno"),
        QStringLiteral("\"no princípio\""), QStringLiteral("\"e disse deus\" luz")};
    // The argument is an index into the list above, so DenseRange(0, 5) below must grow with it.
    const QString& q = consultas[state.range(0)];
    std::size_t achados = 0;
    for (auto _ : state) {
        // The query is parsed inside the loop, so its parsing is part of the time.
        const AchadosBiblia r = indice->Busca(LeConsulta(q));
        achados = r.achados.size();
        benchmark::DoNotOptimize(r.achados.data());
    }
    // Without the label the report would show only the argument, such as /3, and not the words
    // searched.
    state.SetLabel(q.toStdString());
    state.counters["achados"] = double(achados);
}
BENCHMARK(BM_BuscaPalavras)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

static void BM_VersiculoSword(benchmark::State& state) {
    const auto kjv = Kjv(state);
    if (!kjv) return;
    const auto m = ModuloSword::Abre(*kjv, nullptr);
    // Verses far apart, so each read decompresses its own block.
    const int livros[] = {1, 19, 23, 40, 43, 45, 66};
    int i = 0;
    for (auto _ : state) {
        // The 7 is the length of livros: the eighth read starts again at book 1.
        const int livro = livros[i++ % 7];
        benchmark::DoNotOptimize(m->Versiculo(livro, 3, 16).size());
    }
}
BENCHMARK(BM_VersiculoSword)->Unit(benchmark::kMicrosecond);

// The index of the KJV module: every verse read through libsword and its markup rendered.
static void BM_IndiceDoModulo(benchmark::State& state) {
    const auto kjv = Kjv(state);
    if (!kjv) return;
    for (auto _ : state) {
        // Opened inside the loop, so the figure covers opening the module as well as indexing it.
        const auto m = ModuloSword::Abre(*kjv, nullptr);
        benchmark::DoNotOptimize(IndicePalavras::Constroi(*m).get());
    }
}
BENCHMARK(BM_IndiceDoModulo)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_ListaDezModulos(benchmark::State& state) {
    DezModulos d;
    if (!d.ok) {
        state.SkipWithError("sword-text-kjv is not installed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ModulosSwordInstalados({d.dir.path()}).size());
}
BENCHMARK(BM_ListaDezModulos)->Unit(benchmark::kMillisecond);

// "Alterar": the version menu built and shown, with the program's version and ten modules.
static void BM_MenuComDezModulos(benchmark::State& state) {
    DezModulos d;
    // Blivre() marks the state as skipped by itself when it fails, so only the missing modules
    // need a message here. The pointer it returns is not kept: the panel reads the files linked
    // below.
    if (!d.ok || !Blivre(state)) {
        if (!d.ok) state.SkipWithError("sword-text-kjv is not installed");
        return;
    }
    QTemporaryDir pasta;
    QDir(pasta.path()).mkpath(QStringLiteral("Biblia"));
    for (const char* n : {"Velho_BLIVRE.txt", "Novo_BLIVRE.txt"})
        QFile::link(kBiblias + u'/' + QLatin1String(n),
                    pasta.path() + QStringLiteral("/Biblia/") + QLatin1String(n));
    clsRegistryAccess registro{pasta.path() + QStringLiteral("/r.reg")};
    ArquivoConfig config{pasta.path()};
    // The settings sit in the temporary folder with the rest and vanish with it.
    Ajustes ajustes{registro, config};
    AcervoBiblias acervo(pasta.path(), ajustes, {d.dir.path()});
    EstadoAoVivo aoVivoEstado;
    EstadoProjecao projecaoEstado;
    IndicesTema indices;
    EstadoMusica musica;
    SemDialogos dialogos;
    TabelaTemas temas = TemasPadrao();
    FrmQuelvana projecao{&projecaoEstado};
    ControleAoVivo aoVivo{aoVivoEstado, projecaoEstado};
    LigaAoVivoAProjecao(aoVivo.Modelo(), projecao);
    PainelBiblia painel(acervo, ajustes, musica, aoVivo, temas, indices, dialogos);
    painel.CarregaLivros();
    // Found by object name: if the menu were renamed, findChild would give null and the loop would
    // crash.
    QMenu* menu = painel.findChild<QMenu*>(QStringLiteral("mn_versoes"));
    for (auto _ : state) {
        painel.AbreMenuVersoes(QPoint(10, 10));
        benchmark::DoNotOptimize(menu->actions().size());
        // Closes the popup so that the next iteration opens it anew; the hiding is timed with the
        // opening.
        menu->hide();
    }
    state.counters["itens"] = double(menu->actions().size());
}
BENCHMARK(BM_MenuComDezModulos)->Unit(benchmark::kMillisecond);

// The panel and its menu are widgets, which need a QApplication; a QGuiApplication would not do.
QUELVANA_BENCH_MAIN(QApplication)
