// A 12-stanza song at 1920x1080 in Liberation Sans: the fitting pass, the stanza layout, a
// whole open (from the list to the title screen drawn on the projection), and a stanza step
// (from the key to the stanza drawn on the projection).
#include "acesso_ao_vivo.h"
#include "live/ControleAoVivo.h"
#include "live/estrofes.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "songs/PainelLouvor.h"
#include "songs/ajuste_fonte.h"
#include "themes/ColunaTemas.h"
#include "themes/modelo_temas.h"
#include "util/arquivo_texto.h"
#include "util/dialogos.h"
#include "util/sorteio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "../tests/songs/ajuste_referencia.h"
#include "cancao.h"
#include "palco.h"
#include "principal.h"
#include "sem_dialogos.h"

using namespace quelvana;

namespace {
QString Cancao() {
    return CancaoDeDozeEstrofes();
}
} // namespace

static void BM_Ajuste(benchmark::State& state) {
    const QString texto = Cancao();
    const Medidor m = MedidorDaProjecao(QStringLiteral("Liberation Sans"), true);
    ParametrosAjuste p;
    p.larguraTela = 1920;
    p.alturaTela = 1080;
    for (auto _ : state)
        benchmark::DoNotOptimize(AjustaLouvor(texto, m, p));
}
BENCHMARK(BM_Ajuste)->Unit(benchmark::kMillisecond);

// The longest real hymns' shape: the fitting breaks nearly every line at every size tried.
// Argument 0: the pass as first written (rescanning the song after every break), kept in the
// tests as the reference; 1: the pass the program uses.
static void BM_AjusteHinoLongo(benchmark::State& state) {
    const QString texto = HinoLongo();
    const Medidor m = MedidorDaProjecao(QStringLiteral("Liberation Sans"), true);
    ParametrosAjuste p;
    p.larguraTela = 1920;
    p.alturaTela = 1080;
    int medidas = 0;
    auto passo = [&](const ParametrosAjuste& pp) {
        return state.range(0) == 0 ? referencia::AjustaLouvorReferencia(texto, m, pp)
                                   : AjustaLouvor(texto, m, pp);
    };
    for (auto _ : state) {
        // As the song panel opens it: letters too small start it again in the stanza-cutting
        // mode.
        ResultadoAjuste r = passo(p);
        medidas = r.medidas;
        if (r.fim == ResultadoAjuste::Fim::ReiniciarEditando) {
            ParametrosAjuste editando = p;
            editando.EditaArquivo = true;
            r = passo(editando);
            medidas += r.medidas;
        }
        benchmark::DoNotOptimize(r);
    }
    state.counters["medidas"] = medidas;
}
BENCHMARK(BM_AjusteHinoLongo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_AjustarEstrofes(benchmark::State& state) {
    ParametrosAjuste p;
    p.larguraTela = 1920;
    p.alturaTela = 1080;
    const ResultadoAjuste r =
        AjustaLouvor(Cancao(), MedidorDaProjecao(QStringLiteral("Liberation Sans"), true), p);
    const double linha = AlturaDaLinha(QStringLiteral("Liberation Sans"), 9, true) * kTwipsPorPixel;
    const MedidorPrevia mede = [linha](const QString& t) { return (t.count(u'\n') + 1) * linha; };
    for (auto _ : state)
        benchmark::DoNotOptimize(AjustarEstrofes(r.texto, mede, 2363, false, {}));
}
BENCHMARK(BM_AjustarEstrofes)->Unit(benchmark::kMillisecond);

// Arg 0: a 12-stanza song; 1: the longest hymn's shape (7 stanzas of 8 lines), opened before or
// fitted ahead when it was selected (its result kept); 2: such a hymn never fitted before, a
// new one each time (its lines never measured): the title shows at once, the stanzas are fitted
// on the worker (waited for outside the timing).
static void BM_AbrirAteOTitulo(benchmark::State& state) {
    Palco p;
    if (state.range(0) == 1 && !GravaTexto(p.arquivo, HinoLongo(), Codificacao::Windows1252))
        qFatal("The benchmark could not write its hymn");
    p.Abre();
    quint32 semente = 1;
    for (auto _ : state) {
        if (state.range(0) == 2) {
            state.PauseTiming();
            p.EsperaEstrofes();
            if (!GravaTexto(p.arquivo, HinoLongo(++semente), Codificacao::Windows1252))
                qFatal("The benchmark could not write its hymn");
            state.ResumeTiming();
        }
        p.painel.ListMusicasDuploClique(p.arquivo, false, -1);
        if (!p.projecao.TituloVisivel()) state.SkipWithError("no title on screen");
        benchmark::DoNotOptimize(p.projecao.UltimoTexto().size());
    }
    p.EsperaEstrofes();
}
BENCHMARK(BM_AbrirAteOTitulo)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// From the open to the first stanza drawn on the projection: the song opened, its first stanza
// key pressed at once, the scroll's ten steps (their waits left out). Arg 1: the long hymn
// fitted ahead; 2: a long hymn never fitted before, the key waiting for the worker's fit.
static void BM_AbrirAtePrimeiraEstrofe(benchmark::State& state) {
    Palco p;
    if (!GravaTexto(p.arquivo, HinoLongo(), Codificacao::Windows1252))
        qFatal("The benchmark could not write its hymn");
    p.Abre();
    AcessoAoVivo(p.aoVivo).UsaRelogio([] {
        static qint64 agora = 0;
        return agora += 5000; // no quick-press tip
    });
    quint32 semente = 1;
    for (auto _ : state) {
        if (state.range(0) == 2) {
            state.PauseTiming();
            if (!GravaTexto(p.arquivo, HinoLongo(++semente), Codificacao::Windows1252))
                qFatal("The benchmark could not write its hymn");
            state.ResumeTiming();
        }
        p.painel.ListMusicasDuploClique(p.arquivo, false, -1);
        p.aoVivo.Navega(Verbo::Proxima);
        p.EsperaEstrofes();
        AcessoAoVivo(p.aoVivo).Rola();
        if (p.aoVivo.Situacao().estrofeAtual != 1) state.SkipWithError("no stanza projected");
        benchmark::DoNotOptimize(p.projecao.TextoProjetado().size());
    }
}
BENCHMARK(BM_AbrirAtePrimeiraEstrofe)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One stanza key: the click it stands for, the ten scroll steps (their 10 ms waits left out) and
// the stanza handed to the projection window and drawn there.
static void BM_PassoDaEstrofe(benchmark::State& state) {
    Palco p;
    p.Abre();
    qint64 agora = 0;
    AcessoAoVivo(p.aoVivo).UsaRelogio([&agora] { return agora += 5000; }); // no quick-press tip
    int sentido = +1;
    for (auto _ : state) {
        if (p.aoVivo.Situacao().estrofeAtual >= p.aoVivo.Situacao().estrofes.size()) sentido = -1;
        if (p.aoVivo.Situacao().estrofeAtual <= 1) sentido = +1;
        p.aoVivo.Navega(sentido > 0 ? Verbo::Proxima : Verbo::Anterior);
        AcessoAoVivo(p.aoVivo).Rola();
        benchmark::DoNotOptimize(p.projecao.TextoProjetado().size());
    }
}
BENCHMARK(BM_PassoDaEstrofe)->Unit(benchmark::kMillisecond);

// Only the projection step's own work: the stanza handed over and drawn.
static void BM_ProjetaEstrofe(benchmark::State& state) {
    Palco p;
    p.Abre();
    p.aoVivo.Navega(Verbo::Proxima);
    AcessoAoVivo(p.aoVivo).Rola();
    if (p.aoVivo.Situacao().estrofeAtual != 1) state.SkipWithError("no stanza projected");
    for (auto _ : state) {
        p.aoVivo.Redesenha(Redesenho::Forcado);
        benchmark::DoNotOptimize(p.projecao.TextoProjetado().size());
    }
}
BENCHMARK(BM_ProjetaEstrofe)->Unit(benchmark::kMillisecond);

// A theme tile double-clicked while a stanza is on the projection: the picture read, stretched
// to the projection, the song fitted again when typeface or capitals change, and the stanza
// drawn in the new look. Cycles over the picture themes of the sample pictures; the argument
// says whether the themes' pictures are still to be read (0) or were read before (1).
static void BM_AplicaTema(benchmark::State& state) {
    Palco p;
    for (int i = 0; i < 16; ++i)
        QFile::copy(QStringLiteral(QUELVANA_DADOS_FONTE "/Imagens/%1.jpg").arg(i),
                    p.dir.path() + QStringLiteral("/Imagens/%1.jpg").arg(i));
    clsRegistryAccess registro(p.dir.path() + QStringLiteral("/r.reg"));
    ArquivoConfig config(p.dir.path());
    Ajustes ajustes(registro, config);
    FonteAleatoriaRelogio sorte;
    bool carga = true;
    ModeloTemas temas(ajustes, p.dir.path(), p.indices, sorte,
                      [&p] { return p.projecao.TamanhoDoFundo(); });
    QObject::connect(&temas, &ModeloTemas::mostraTema, &p.projecao, &FrmQuelvana::SetTema);
    QObject::connect(&temas, &ModeloTemas::mostraFundo, &p.projecao, &FrmQuelvana::SetFundoTema);
    ColunaTemas coluna(temas, carga, p.dialogos);
    coluna.carregaObjetos(16);
    temas.Carrega();
    p.temas = temas.Tabela();
    // Wired as the operator window wires them.
    QObject::connect(&temas, &ModeloTemas::temaAplicado, &p.aoVivo,
                     [&p] { p.aoVivo.Reajusta(true); });
    QObject::connect(&p.aoVivo, &ControleAoVivo::pedeReajuste, &p.painel, &PainelLouvor::Reajusta);
    QObject::connect(&temas, &ModeloTemas::fundoChegou, &p.aoVivo,
                     [&p] { p.aoVivo.Redesenha(Redesenho::Fundo); });
    p.Abre();
    p.aoVivo.Navega(Verbo::Proxima);
    AcessoAoVivo(p.aoVivo).Rola();
    const QList<int> figuras = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    if (state.range(0) == 1)
        for (int t : figuras)
            temas.Figura(t);
    int k = 0;
    for (auto _ : state) {
        const int t = figuras[k++ % figuras.size()];
        if (state.range(0) == 0) {
            state.PauseTiming();
            temas.Carrega(); // forget the decoded pictures
            state.ResumeTiming();
        }
        temas.Aplica(t);
        benchmark::DoNotOptimize(p.projecao.TextoProjetado().size());
    }
}
BENCHMARK(BM_AplicaTema)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QUELVANA_BENCH_MAIN(QApplication)
