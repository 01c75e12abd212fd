// A 12-stanza song at 1920x1080 in Liberation Sans: the fitting pass, the stanza layout, and a
// whole open (from the list to the title screen drawn on the projection).
#include "app/estado_programa.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "songs/PainelLouvor.h"
#include "songs/ajuste_fonte.h"
#include "songs/estrofes.h"
#include "themes/ColunaTemas.h"
#include "util/arquivo_texto.h"
#include "util/dialogos.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include "principal.h"

using namespace quelvana;

namespace {
QString Cancao() {
    QStringList estrofes;
    for (int e = 0; e < 12; ++e) {
        estrofes.append(QStringLiteral("Grande é o Senhor e mui digno de louvor %1\r\n"
                                       "Na cidade do nosso Deus, no seu santo monte\r\n"
                                       "Alegria de toda a terra é o monte Sião\r\n"
                                       "Cantai ao Senhor um cântico novo")
                            .arg(e + 1));
    }
    return estrofes.join(QStringLiteral("\r\n\r\n"));
}
class SemDialogos : public Dialogos {
    void Mensagem(const QString&, IconeMensagem) override {}
    bool Pergunta(const QString&) override { return false; }
    QString EscolheArquivo(const QString&, const QString&) override { return {}; }
    bool AbreNoSistema(const QString&) override { return false; }
};
} // namespace

static void BM_Ajuste(benchmark::State& state) {
    const QString texto = Cancao();
    const Medidor m = MedidorDaProjecao(QStringLiteral("Liberation Sans"), true);
    ParametrosAjuste p;
    p.larguraTela = 1920;
    p.alturaTela = 1080;
    for (auto _ : state) benchmark::DoNotOptimize(AjustaLouvor(texto, m, p));
}
BENCHMARK(BM_Ajuste)->Unit(benchmark::kMillisecond);

static void BM_AjustarEstrofes(benchmark::State& state) {
    ParametrosAjuste p;
    p.larguraTela = 1920;
    p.alturaTela = 1080;
    const ResultadoAjuste r = AjustaLouvor(Cancao(), MedidorDaProjecao(QStringLiteral("Liberation Sans"), true), p);
    const double linha = AlturaDaLinha(QStringLiteral("Liberation Sans"), 9, true) * kTwipsPorPixel;
    const MedidorPrevia mede = [linha](const QString& t) { return (t.count(u'\n') + 1) * linha; };
    for (auto _ : state) benchmark::DoNotOptimize(AjustarEstrofes(r.texto, mede, 2363, false, {}));
}
BENCHMARK(BM_AjustarEstrofes)->Unit(benchmark::kMillisecond);

static void BM_AbrirAteOTitulo(benchmark::State& state) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Musicas"));
    const QString arquivo = dir.path() + QStringLiteral("/Musicas/Grande é o Senhor (Coral).txt");
    GravaTexto(arquivo, Cancao(), Codificacao::Windows1252);
    EstadoPrograma estado;
    estado.PastaPrograma = dir.path();
    estado.VersaoWindows = QStringLiteral("6.1");
    estado.TemaAtual = 1;
    EstadoMusica musica;
    clsRegistryAccess registro(dir.path() + QStringLiteral("/r.reg"));
    ArquivoConfig config(dir.path());
    Ajustes ajustes(registro, config);
    SemDialogos dialogos;
    FrmQuelvana projecao(&estado);
    projecao.resize(1920, 1080);
    projecao.show();
    ColunaTemas temas(ajustes, dir.path());
    projecao.SetTema(temas.Temas[1]);
    QListWidget lista;
    lista.setProperty("Tag", dir.path() + QStringLiteral("/Musicas"));
    PainelLouvor painel(estado, musica, projecao, temas, dialogos, &lista);
    for (auto _ : state) {
        painel.ListMusicasDuploClique(arquivo, false, -1);
        benchmark::DoNotOptimize(projecao.FadeAnswerPictureBox->Figura().constBits());
    }
}
BENCHMARK(BM_AbrirAteOTitulo)->Unit(benchmark::kMillisecond);

QUELVANA_BENCH_MAIN(QApplication)
