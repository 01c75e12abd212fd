// The Bible with the whole Bíblia Livre (beside the checkout, never copied into it): a reference
// typed with completion and parsed, a verse looked up in a loaded version, the first lookup in a
// version not loaded yet (its memory as a counter), a verse step from the key to the verse drawn
// on a 1920x1080 projection, and a whole Bible imported from Zefania XML.
#include "app/ligacao_ao_vivo.h"
#include "bible/PainelBiblia.h"
#include "bible/acervo_biblias.h"
#include "bible/caixa_referencia.h"
#include "bible/importa_biblia.h"
#include "bible/livros.h"
#include "live/ControleAoVivo.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "songs/estado_musica.h"
#include "util/dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include "principal.h"
#include "sem_dialogos.h"

using namespace quelvana;

namespace {
const QString kBiblias = QStringLiteral(QUELVANA_BIBLIAS);

// A program folder whose "Biblia" links to the BLIVRE files.
struct Pasta {
    QTemporaryDir dir;
    clsRegistryAccess registro{dir.path() + QStringLiteral("/r.reg")};
    ArquivoConfig config{dir.path()};
    Ajustes ajustes{registro, config};
    Pasta() {
        QDir(dir.path()).mkpath(QStringLiteral("Biblia"));
        for (const char* n : {"Velho_BLIVRE.txt", "Novo_BLIVRE.txt"})
            QFile::link(kBiblias + u'/' + QLatin1String(n),
                        dir.path() + QStringLiteral("/Biblia/") + QLatin1String(n));
    }
};

bool TemBiblia(benchmark::State& state) {
    if (QFile::exists(kBiblias + QStringLiteral("/Velho_BLIVRE.txt"))) return true;
    state.SkipWithError("no BLIVRE beside the checkout");
    return false;
}

const QStringList kReferencias{
    QStringLiteral("Gênesis 3:16"),     QStringLiteral("Salmos 119:105"),
    QStringLiteral("Isaías 53:5"),      QStringLiteral("Malaquias 4:6"),
    QStringLiteral("João 3:16"),        QStringLiteral("I Corintios 13:4"),
    QStringLiteral("Apocalipse 22:21"), QStringLiteral("Lamentações 3:22")};
} // namespace

// Typing "joa3 16" key by key (the box's rules, completion included) and parsing the result.
static void BM_DigitaEInterpreta(benchmark::State& state) {
    const QString teclas = QStringLiteral("joa3 16");
    for (auto _ : state) {
        CaixaReferencia caixa;
        QString texto;
        for (QChar c : teclas) {
            caixa.TeclaAntes(c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()),
                             QString(c), texto, false);
            texto = caixa.Mudou(texto + c);
        }
        benchmark::DoNotOptimize(trata(texto));
    }
}
BENCHMARK(BM_DigitaEInterpreta)->Unit(benchmark::kMicrosecond);

static void BM_BuscaVersiculo(benchmark::State& state) {
    if (!TemBiblia(state)) return;
    Pasta p;
    AcervoBiblias acervo(p.dir.path(), p.ajustes);
    acervo.CarregaLivros();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(acervo.TextoDaReferencia(kReferencias[i++ % kReferencias.size()]));
}
BENCHMARK(BM_BuscaVersiculo)->Unit(benchmark::kMicrosecond);

// The start-up scan and the first lookup: both files read and indexed.
static void BM_PrimeiraBusca(benchmark::State& state) {
    if (!TemBiblia(state)) return;
    Pasta p;
    double bytes = 0;
    for (auto _ : state) {
        AcervoBiblias acervo(p.dir.path(), p.ajustes);
        acervo.CarregaLivros();
        benchmark::DoNotOptimize(acervo.TextoDaReferencia(QStringLiteral("Apocalipse 22:21")));
        bytes = double(acervo.Versao(1)->BytesEmMemoria());
    }
    const double arquivos =
        double(QFileInfo(kBiblias + QStringLiteral("/Velho_BLIVRE.txt")).size() +
               QFileInfo(kBiblias + QStringLiteral("/Novo_BLIVRE.txt")).size());
    state.counters["memoria_MB"] = bytes / 1e6;
    state.counters["memoria_sobre_arquivos"] = bytes / arquivos;
}
BENCHMARK(BM_PrimeiraBusca)->Unit(benchmark::kMillisecond);

// One verse step: the key's action, the passage fitted, the preview laid out and the verse drawn
// on the projection in theme 1 (outline, shadow, fade).
static void BM_PassoDoVersiculo(benchmark::State& state) {
    if (!TemBiblia(state)) return;
    Pasta p;
    AcervoBiblias acervo(p.dir.path(), p.ajustes);
    acervo.CarregaLivros();
    EstadoAoVivo aoVivoEstado;
    EstadoProjecao projecaoEstado;
    IndicesTema indices;
    indices.TemaAtual = 1;
    EstadoMusica musica;
    SemDialogos dialogos;
    TabelaTemas temas = TemasPadrao();
    temas[1].FontName = QStringLiteral("Liberation Sans");
    FrmQuelvana projecao{&projecaoEstado};
    projecao.resize(1920, 1080);
    projecao.show();
    projecao.Maximiza();
    projecao.resize(1920, 1080);
    projecao.SetTema(temas[1]);
    ControleAoVivo aoVivo{aoVivoEstado, projecaoEstado};
    LigaAoVivoAProjecao(aoVivo.Modelo(), projecao);
    aoVivo.show();
    PainelBiblia painel(acervo, p.ajustes, musica, aoVivo, temas, indices, dialogos);
    painel.List1DblClick(QStringLiteral("Salmos 119:1"));
    int sentido = 0;
    for (auto _ : state) {
        const int v = painel.ReferenciaAtual().section(u':', 1).toInt();
        if (v >= 176) sentido = 1;
        if (v <= 1) sentido = 0;
        painel.PassoDoVersiculo(sentido);
        benchmark::DoNotOptimize(projecao.UltimoTexto().size());
    }
}
BENCHMARK(BM_PassoDoVersiculo)->Unit(benchmark::kMillisecond);

// The whole BLIVRE written as Zefania XML once, then read and written as a version.
static void BM_ImportaZefania(benchmark::State& state) {
    if (!TemBiblia(state)) return;
    Pasta p;
    AcervoBiblias acervo(p.dir.path(), p.ajustes);
    acervo.CarregaLivros();
    const VersaoBiblia* v = acervo.Versao(1);
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("XMLBIBLE"));
    w.writeAttribute(QStringLiteral("biblename"), QStringLiteral("Bíblia Livre"));
    for (int livro = 1; livro <= kNumLivros; ++livro) {
        w.writeStartElement(QStringLiteral("BIBLEBOOK"));
        w.writeAttribute(QStringLiteral("bnumber"), QString::number(livro));
        for (int c = 1; c <= v->NumCapitulos(livro); ++c) {
            w.writeStartElement(QStringLiteral("CHAPTER"));
            w.writeAttribute(QStringLiteral("cnumber"), QString::number(c));
            const QStringList l = v->Capitulo(livro, c);
            for (int n = 1; n < l.size() - 1; ++n) {
                w.writeStartElement(QStringLiteral("VERS"));
                w.writeAttribute(QStringLiteral("vnumber"), QString::number(n));
                w.writeCharacters(l[n].section(u' ', 1));
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndDocument();
    QTemporaryDir destino;
    for (auto _ : state) {
        const BibliaLida b = LeBibliaXmlDeBytes(xml);
        benchmark::DoNotOptimize(GravaVersao(destino.path(), QStringLiteral("BLZ"), b).ok);
    }
    state.counters["xml_MB"] = xml.size() / 1e6;
}
BENCHMARK(BM_ImportaZefania)->Unit(benchmark::kMillisecond);

QUELVANA_BENCH_MAIN(QApplication)
