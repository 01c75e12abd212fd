#include "acesso_ao_vivo.h"
#include "app/ligacao_ao_vivo.h"
#include "bancada_comum.h"
#include "dialogos_teste.h"
#include "filho.h"
#include "live/ControleAoVivo.h"
#include "live/PreviaLouvor.h"
#include "projection/FrmQuelvana.h"
#include "songs/PainelLouvor.h"
#include "songs/ajuste_fonte.h"
#include "songs/letra.h"
#include "themes/tema.h"
#include "util/arquivo_texto.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace quelvana;

namespace {
QString L(const char* s) {
    return QString::fromUtf8(s).replace(QLatin1String("|"), QLatin1String("\r\n"));
}
// A long hymn (7 stanzas of 8 lines) whose letters come out too small at 1920 x 1080: it is
// fitted twice, the second time cutting its stanzas. `palavra` makes each one another text.
QString HinoLongo(const QString& palavra = QStringLiteral("louvor")) {
    QStringList estrofes;
    for (int e = 1; e <= 7; ++e) {
        QStringList linhas;
        for (int l = 1; l <= 8; ++l)
            linhas << QStringLiteral("Cantamos a estrofe %1 na linha %2 do %3 eterno")
                          .arg(e)
                          .arg(l)
                          .arg(palavra);
        estrofes << linhas.join(QStringLiteral("\r\n"));
    }
    return estrofes.join(QStringLiteral("\r\n\r\n"));
}
QString UmaLinha(QString t) {
    return t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}
} // namespace

// The song panel feeding the live controller over a 1920 x 1080 projection, theme 14 (plain
// colour, no capitals).
// The themes as a song sees them: drawn from a list the test gives, shown on the projection.
struct TrocaDeTemaTeste : TrocaDeTema {
    std::function<void(int)> mostra;
    QList<int> sorteio;
    QList<int> mostrados;
    int previsto = -1;
    int TemaDaNovaMusica() override { return sorteio.isEmpty() ? -1 : sorteio.takeFirst(); }
    int TemaPrevistoDaNovaMusica() const override { return previsto; }
    void MostraTemaDaMusica(int t) override {
        mostrados.append(t);
        mostra(t);
    }
};

struct Bancada {
    QTemporaryDir dir;
    EstadoAoVivo aoVivoEstado;
    EstadoProjecao projecaoEstado;
    IndicesTema indices;
    EstadoMusica musica;
    DialogosTeste dialogos;
    TabelaTemas temas = TemasPadrao();
    FrmQuelvana projecao{&projecaoEstado};
    ControleAoVivo aoVivo{aoVivoEstado, projecaoEstado};
    PainelLouvor painel{dir.path(), musica, aoVivo, temas, indices, dialogos};
    qint64 agora = 0;
    TrocaDeTemaTeste troca;

    Bancada() {
        LigaAoVivoAProjecao(aoVivo.Modelo(), projecao);
        indices.TemaAtual = 14;
        for (const char* p : {"Musicas", "Harpa"})
            QDir(dir.path()).mkpath(QString::fromLatin1(p));
        MostraComoProjetor(projecao);
        projecao.SetTema(temas[14]);
        aoVivo.show();
        AcessoAoVivo(aoVivo).UsaRelogio([this] { return agora; });
        troca.mostra = [this](int t) {
            indices.TemaAtual = t;
            projecao.SetTema(temas[t]);
        };
        painel.UsaTrocaDeTema(&troca);
    }
    QString Musica(const QString& nome, const QString& texto, const char* pasta = "Musicas") {
        const QString a = dir.path() + u'/' + QLatin1String(pasta) + u'/' + nome;
        [&] { QVERIFY(GravaTexto(a, texto, Codificacao::Windows1252)); }();
        return a;
    }
    void Rola() { AcessoAoVivo(aoVivo).Rola(); }
    QString Projetado() const { return projecao.TextoProjetado(); }
    // Jump button n (from 1) of the hymn on the preview.
    QPushButton* Botao(int n) {
        return aoVivo.findChild<QPushButton*>(QStringLiteral("CmdHarpa%1").arg(n));
    }
    double Topo() { return aoVivo.Previa().Bloco().Top(); }
    // A press and release on the preview block (twips on the block), moving it by `dy` between.
    void Arrasta(double y, double dy) {
        AcessoAoVivo(aoVivo).Pressiona(y);
        if (dy != 0) AcessoAoVivo(aoVivo).Move(y + dy);
        AcessoAoVivo(aoVivo).Solta(y);
        Rola();
    }
    // The pixel of the preview widget over the point `Y` (twips) of the column.
    QPoint NaPrevia(double Y) {
        const BlocoTexto& b = aoVivo.Previa().Bloco();
        return QPoint(PixelsDeTwips(b.Left() + 300), PixelsDeTwips(b.Top() + Y));
    }
};

class TstLouvor : public QObject {
    Q_OBJECT
private slots:
    void titulo_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("singer left out") << "Grande é o Senhor (Coral).txt"
                                         << "GRANDE É O SENHOR";
        QTest::newRow("bracket at position 2 kept") << "A (b).txt"
                                                    << "A (B)";
    }
    void titulo() {
        QFETCH(QString, arquivo);
        QFETCH(QString, titulo);
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(arquivo, L("Uma linha|outra linha")), true, -1);
        QCOMPARE(b.aoVivo.Situacao().modo, ModoExibicao::Titulo);
        QCOMPARE(b.Projetado(), titulo);
        QVERIFY(b.projecao.TituloVisivel());
        // The title takes at most 70 % of the projection's width.
        while (b.projecao.FadeEmCurso())
            Dispara(b.projecao, QStringLiteral("TimerAlfaIn"));
        const QImage tela = b.projecao.grab().toImage();
        int esquerda = tela.width(), direita = 0;
        const QRgb fundo = tela.pixel(2, 2);
        for (int y = 0; y < tela.height(); y += 2)
            for (int x = 0; x < tela.width(); ++x)
                if (tela.pixel(x, y) != fundo)
                    esquerda = std::min(esquerda, x), direita = std::max(direita, x);
        QVERIFY(direita > esquerda);
        QVERIFY(direita - esquerda <= 0.7 * 1920 + 8);
        QVERIFY(b.aoVivo.findChild<QLabel*>(QStringLiteral("PicAviso"))->isVisible());
    }

    // The song's item carries its title screen: the title verb brings it back over a stanza,
    // and the next stanza after it is the first.
    void tituloPeloVerbo() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("Curta.txt"), L("Um||Dois")), true,
                                        -1);
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        QCOMPARE(b.aoVivo.Situacao().modo, ModoExibicao::Louvor);
        QVERIFY(!b.projecao.TituloVisivel());
        b.aoVivo.Navega(Verbo::Titulo);
        QCOMPARE(b.aoVivo.Situacao().modo, ModoExibicao::Titulo);
        QCOMPARE(b.Projetado(), QStringLiteral("CURTA"));
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        QCOMPARE(b.aoVivo.Situacao().modo, ModoExibicao::Louvor);
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 1);
        QCOMPARE(b.Projetado(), QStringLiteral("Um"));
    }

    void tituloEnorme() {
        Bancada b;
        // File names stop at 255 bytes; the title routine itself takes any text.
        b.painel.ListMusicasDuploClique(
            b.Musica(QStringLiteral("Curta.txt"), QStringLiteral("Letra")), true, -1);
        const QString longo = QString(300, u'x').replace(7, 1, u' ');
        const BlocoTexto t = b.painel.BlocoDoTitulo(longo + QStringLiteral(".txt"));
        QCOMPARE(t.Caption(), longo.toUpper());
        QVERIFY(t.FontSize() >= 1);
    }

    void arquivosVaziosPerguntam() {
        Bancada b;
        for (const char* conteudo : {"   ", "\r\n\r\n  \r\n"}) {
            b.painel.ListMusicasDuploClique(
                b.Musica(QStringLiteral("vazia.txt"), QString::fromLatin1(conteudo)), true, -1);
            QCOMPARE(b.dialogos.perguntas.last(),
                     QStringLiteral("O arquivo está vazio.\r\n\r\nDeseja baixar a letra desta "
                                    "música na internet?"));
        }
        QVERIFY(b.musica.MusicaAtual.isEmpty());
        QVERIFY(!b.painel.ListMusicasDuploClique(
            b.dir.path() + QStringLiteral("/Musicas/nao-existe.txt"), true, -1));
        QVERIFY(b.dialogos.perguntas.last().startsWith(
            QStringLiteral("Arquivo não encontrado.\r\n\r\n")));
    }

    void hinoPerdeOTituloCoro() {
        Bancada b;
        const QString h = b.Musica(
            QStringLiteral("7 - Hino.txt"),
            L("1. Vem, Senhor|Jesus||Coro|CORO DE LOUVOR|CANTAI||2. Outra|estrofe"), "Harpa");
        b.painel.ListMusicasDuploClique(h, true, -1);
        QVERIFY(b.musica.EhHinario);
        QCOMPARE(b.musica.PrimeiraLinhaCoro, QStringLiteral("CORO DE LOUVOR"));
        QCOMPARE(b.aoVivo.Situacao().estrofes.size(), 3);
        QCOMPARE(b.aoVivo.Situacao().estrofes[1].Texto.split(kCrLf).first(),
                 QStringLiteral("CORO DE LOUVOR"));
        // Jump buttons 1, C, 2, stacked below the template's place; C scrolls to the chorus
        // and projects it.
        QCOMPARE(b.aoVivo.Situacao().botoesHinario, 3);
        QCOMPARE(b.Botao(2)->text(), QStringLiteral("C"));
        QCOMPARE(b.Botao(1)->geometry(), GeometriaBotaoHinario(1));
        QVERIFY(b.Botao(1)->y() >= PixelsDeTwips(195 + 495));
        QVERIFY(b.Botao(2)->y() > b.Botao(1)->y());
        // Each label fits whole inside its button.
        for (int n = 1; n <= 3; ++n) {
            QPushButton* botao = b.Botao(n);
            botao->ensurePolished();
            const QFontMetrics fm(botao->font());
            QVERIFY(fm.horizontalAdvance(botao->text()) + 4 <= botao->width());
            QVERIFY(fm.height() <= botao->height());
        }
        QTest::mouseClick(b.Botao(2), Qt::LeftButton);
        b.Rola();
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 2);
        QVERIFY(b.Projetado().startsWith(QStringLiteral("CORO DE LOUVOR")));
    }

    void teclasDeEstrofe() {
        Bancada b;
        b.painel.ListMusicasDuploClique(
            b.Musica(QStringLiteral("c.txt"),
                     L("Primeira|Estrofe||Segunda|Estrofe||Terceira|Estrofe")),
            true, -1);
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, -1);
        // Up with nothing projected yet projects the first stanza too.
        b.aoVivo.Navega(Verbo::Anterior);
        b.Rola();
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 1);
        QCOMPARE(b.Projetado(), L("Primeira|Estrofe"));
        QCOMPARE(b.aoVivo.Situacao().modo, ModoExibicao::Louvor);
        b.agora += 5000;
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 2);
        QCOMPARE(b.Projetado(), L("Segunda|Estrofe"));
        // The stanza sits centred in the frame.
        const Estrofe e = b.aoVivo.Situacao().estrofes[1];
        const Quadro& q = b.aoVivo.Previa().Moldura();
        QVERIFY(qAbs(b.Topo() + (e.Topo + e.Base) / 2.0 - (q.top + q.height / 2.0)) <= 1);
        b.agora += 5000;
        b.aoVivo.Navega(Verbo::Anterior);
        b.Rola();
        b.agora += 5000;
        b.aoVivo.Navega(Verbo::Anterior); // on the first stanza: stays there
        b.Rola();
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 1);
        QCOMPARE(b.Projetado(), L("Primeira|Estrofe"));
        // Past the last stanza nothing happens.
        for (int i = 0; i < 5; ++i) {
            b.agora += 5000;
            b.aoVivo.Navega(Verbo::Proxima);
            b.Rola();
        }
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 3);
    }

    void teclasRapidasMostramADica() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("A||B||C||D||E||F")),
                                        true, -1);
        for (int i = 0; i < 3; ++i) {
            b.agora += 300;
            b.aoVivo.Navega(Verbo::Proxima);
            b.Rola();
        }
        QVERIFY(!b.aoVivo.findChild<QLabel*>(QStringLiteral("PicDica4"))->isVisible());
        b.agora += 300;
        b.aoVivo.Navega(Verbo::Proxima);
        QVERIFY(b.aoVivo.findChild<QLabel*>(QStringLiteral("PicDica4"))->isVisible());
        QVERIFY(b.aoVivo.findChild<QTimer*>(QStringLiteral("TimerPicDica4"))->isActive());
    }

    void ctrlSeguraAProjecao() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Um||Dois||Tres")),
                                        true, -1);
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        b.aoVivo.SeguraCtrl(true);
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 2);
        QCOMPARE(b.Projetado(), QStringLiteral("Um"));
        b.aoVivo.SeguraCtrl(false);
        b.aoVivo.Redesenha(Redesenho::Forcado);
        QCOMPARE(b.Projetado(), QStringLiteral("Dois"));
    }

    void arrastarEClicar() {
        Bancada b;
        b.painel.ListMusicasDuploClique(
            b.Musica(QStringLiteral("c.txt"), L("Um|Um||Dois|Dois||Tres|Tres")), true, -1);
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        const QList<Estrofe> e = b.aoVivo.Situacao().estrofes;
        // 20 twips is a click, on the stanza the frame shows: nothing changes.
        b.Arrasta(e[0].Topo + 5, -20);
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 1);
        // A drag that leaves the second stanza in the frame projects it.
        b.Arrasta(e[0].Topo + 5, -(e[1].Topo - e[0].Topo));
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 2);
        QCOMPARE(b.Projetado(), L("Dois|Dois"));
        // 40 twips is a drag: the stanza snaps back to the frame's centre.
        const double centrado = b.Topo();
        b.Arrasta(e[1].Topo + 5, -40);
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 2);
        QCOMPARE(b.Topo(), centrado);
        // The whole column above the frame: nothing projected, "Acima".
        b.Arrasta(e[1].Topo + 5, -100000);
        QCOMPARE(b.aoVivo.Situacao().posicao, Posicao::Acima);
        QVERIFY(b.Projetado().isEmpty());
        // Reloading keeps it above, 30 twips clear of the frame, with an empty projection.
        b.painel.RecarregaMusica();
        const Quadro& q = b.aoVivo.Previa().Moldura();
        QCOMPARE(b.Topo(), double(q.top - b.aoVivo.Previa().Bloco().Height() - 30));
        QVERIFY(b.Projetado().isEmpty());
    }

    // A single click with the mouse on a stanza of the preview projects that stanza.
    void cliqueNaEstrofe() {
        Bancada b;
        b.painel.ListMusicasDuploClique(
            b.Musica(QStringLiteral("c.txt"), L("Um|Um||Dois|Dois||Tres|Tres")), true, -1);
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        QCOMPARE(b.Projetado(), L("Um|Um"));
        const QPoint ponto = b.NaPrevia(b.aoVivo.Situacao().estrofes[1].Topo + 20);
        QVERIFY(ponto.y() < b.aoVivo.Previa().height());
        QTest::mouseClick(b.aoVivo.findChild<PreviaLouvor*>(QStringLiteral("Picture1")),
                          Qt::LeftButton, {}, ponto);
        b.Rola();
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 2);
        QCOMPARE(b.Projetado(), L("Dois|Dois"));
    }

    // A scroll shorter than ten twips has a step of 0; it still ends on its target and projects.
    void rolagemCurtaTermina() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Um||Dois")), true, -1);
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        const BlocoTexto& l = b.aoVivo.Previa().Bloco();
        const double alvo = l.Top();
        for (int d : {1, 4}) {
            b.projecao.EsqueceTextoProjetado();
            // The column pushed d twips off its place, then sent to its stanza again.
            AcessoAoVivo(b.aoVivo).Pressiona(100);
            AcessoAoVivo(b.aoVivo).Move(100 + d);
            QCOMPARE(l.Top(), alvo + d);
            b.aoVivo.Navega(Verbo::Estrofe, 1);
            AcessoAoVivo(b.aoVivo).Tique();
            QVERIFY(!b.aoVivo.Situacao().rolando);
            QCOMPARE(l.Top(), alvo);
            QCOMPARE(b.Projetado(), QStringLiteral("Um"));
        }
    }

    // A song opened while the preview still scrolls to a stanza: the scroll stops, so it cannot
    // end by projecting a stanza over the new song's title.
    void aberturaParaARolagem() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("a.txt"), L("Um||Dois||Tres")),
                                        true, -1);
        b.aoVivo.Navega(Verbo::Proxima);
        QVERIFY(b.aoVivo.Situacao().rolando);
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("b.txt"), L("Outra||Mais")), true,
                                        -1);
        QVERIFY(!b.aoVivo.Situacao().rolando);
        b.Rola();
        QCOMPARE(b.projecao.UltimoTexto(), QStringLiteral("B"));
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, -1);
    }

    // A song that cannot be fitted leaves everything as it was: the projection, the preview and
    // the stanza keys still belong to the song before it. A line no pass would break is refused
    // at once; a long song needing too many breaks is found out on the worker while its title
    // shows, and a key pressed meanwhile is dropped with it.
    void cancaoRecusadaNaoMudaNada_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("noTrabalhador");
        QString t;
        for (int i = 0; i < 600; ++i)
            t += QStringLiteral("Linha comprida numero %1 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n")
                     .arg(i, 3, 10, QChar(u'0'));
        QTest::newRow("too many breaks, on the worker") << t << true;
        QTest::newRow("a line too long, at once")
            << QString(QString(3000, u'x') + QStringLiteral("\r\nCurta")) << false;
    }
    void cancaoRecusadaNaoMudaNada() {
        QFETCH(QString, texto);
        QFETCH(bool, noTrabalhador);
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("a.txt"), L("Um||Dois||Tres")),
                                        true, -1);
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        QCOMPARE(b.Projetado(), QStringLiteral("Um"));
        const QString longa = b.Musica(QStringLiteral("longa.txt"), texto);
        QString aberto;
        QObject::connect(&b.painel, &PainelLouvor::editar, [&](const QString& a) { aberto = a; });
        QCOMPARE(b.painel.ListMusicasDuploClique(longa, true, -1), noTrabalhador);
        if (noTrabalhador) {
            QVERIFY(b.projecao.TituloVisivel());
            b.agora += 5000;
            b.aoVivo.Navega(Verbo::Proxima);
            QTRY_COMPARE_WITH_TIMEOUT(aberto, longa, 20000);
        }
        QCOMPARE(aberto, longa);
        QVERIFY(b.dialogos.mensagens.last().startsWith(
            QStringLiteral("Existe uma ou mais linhas muito compridas")));
        QCOMPARE(b.Projetado(), QStringLiteral("Um"));
        QVERIFY(!b.projecao.TituloVisivel());
        QVERIFY(b.projecao.TextoVisivel());
        QVERIFY(b.musica.MusicaAtual.endsWith(QStringLiteral("a.txt")));
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 1);
        b.agora += 5000;
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        QCOMPARE(b.Projetado(), QStringLiteral("Dois"));
    }

    // With a theme per song, the text is capitalised for the theme the song is shown with.
    void maiusculasDoTemaDaMusica() {
        Bancada b;
        b.troca.sorteio = {1, 14, 1};
        const QString a = b.Musica(QStringLiteral("c.txt"), L("Santo é o Senhor"));
        for (bool maiusculas : {true, false, true}) {
            b.painel.ListMusicasDuploClique(a, true, -1);
            QCOMPARE(b.indices.TemaAtual, maiusculas ? 1 : 14);
            QCOMPARE(b.musica.TextoEmMaiusculas, maiusculas);
            QCOMPARE(b.aoVivo.Situacao().estrofes[0].Texto,
                     maiusculas ? QStringLiteral("SANTO É O SENHOR")
                                : QStringLiteral("Santo é o Senhor"));
        }
        QCOMPARE(b.troca.mostrados, (QList<int>{1, 14, 1}));
    }

    // A song selected is fitted ahead on a worker in the theme it will be shown with: opening
    // it runs no pass and shows what a pass on the spot shows (here a hymn that starts again
    // cutting its stanzas). Another look, or another song, is fitted on the spot.
    void cancaoAjustadaAntes() {
        const QString hino = HinoLongo();
        Bancada naHora, antes;
        naHora.troca.sorteio = {1};
        naHora.painel.ListMusicasDuploClique(naHora.Musica(QStringLiteral("h.txt"), hino), true,
                                             -1);
        // Opened anew, a hymn this long fits on the worker (fitted, then again cutting).
        QTRY_VERIFY_WITH_TIMEOUT(!naHora.aoVivo.Situacao().estrofes.isEmpty(), 20000);
        QCOMPARE(naHora.painel.Prontos().AjustadosNaHora(), 0);

        const QString a = antes.Musica(QStringLiteral("h.txt"), hino);
        antes.troca.previsto = 1;
        QSignalSpy pronto(&antes.painel.Prontos(), &AjustesProntos::antecipado);
        antes.painel.Antecipa(antes.Musica(QStringLiteral("outra.txt"), L("Outra|canção")));
        antes.painel.Antecipa(a); // the selection moved on before the pause ended
        QVERIFY(pronto.wait(10000));
        QCOMPARE(pronto.count(), 1);
        antes.troca.sorteio = {1};
        QVERIFY(antes.painel.ListMusicasDuploClique(a, true, -1));
        QCOMPARE(antes.painel.Prontos().AjustadosNaHora(), 0);
        QCOMPARE(antes.indices.TemaAtual, 1);
        QCOMPARE(antes.aoVivo.Situacao().estrofes.size(), naHora.aoVivo.Situacao().estrofes.size());
        QVERIFY(antes.aoVivo.Situacao().estrofes.size() > 7); // stanzas were cut
        for (qsizetype i = 0; i < antes.aoVivo.Situacao().estrofes.size(); ++i)
            QCOMPARE(antes.aoVivo.Situacao().estrofes[i].Texto,
                     naHora.aoVivo.Situacao().estrofes[i].Texto);
        QCOMPARE(antes.musica.TextoEmMaiusculas, naHora.musica.TextoEmMaiusculas);

        // Foreseen in theme 1, drawn 14 (no capitals): fitted on the spot.
        const QString b = antes.Musica(QStringLiteral("b.txt"), L("Santo é o Senhor"));
        antes.painel.Antecipa(b);
        QVERIFY(pronto.wait(10000));
        antes.troca.sorteio = {14};
        QVERIFY(antes.painel.ListMusicasDuploClique(b, true, -1));
        QCOMPARE(antes.painel.Prontos().AjustadosNaHora(), 1);
        QCOMPARE(antes.aoVivo.Situacao().estrofes[0].Texto, QStringLiteral("Santo é o Senhor"));
    }

    // A long hymn opened anew shows its title at once while its stanzas fit on the worker; the
    // stanza keys pressed meanwhile wait for them, in order, and the preview's mouse is not
    // heard on the song before. Once the stanzas come the title stays until the first key.
    void hinoLongoMostraOTituloJa() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("a.txt"), L("Antes||Depois")), true,
                                        -1);
        const QString hino = b.Musica(QStringLiteral("Hino Longo.txt"), HinoLongo());
        QSignalSpy mudou(&b.aoVivo.Modelo(), &ModeloAoVivo::situacaoMudou);
        QVERIFY(b.painel.ListMusicasDuploClique(hino, true, -1));
        QVERIFY(b.projecao.TituloVisivel());
        QCOMPARE(b.projecao.Tela().titulo.texto, QStringLiteral("HINO LONGO"));
        QCOMPARE(b.painel.Prontos().AjustadosNaHora(), 1); // only the short song before
        QVERIFY(b.aoVivo.Situacao().estrofesPendentes);
        QVERIFY(!b.aoVivo.Previa().Bloco().Visible());
        b.Arrasta(10, 0); // a click on the hidden column of the song before: nothing
        b.aoVivo.Navega(Verbo::Proxima);
        b.aoVivo.Navega(Verbo::Proxima);
        QVERIFY(b.projecao.TituloVisivel());
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, -1);
        mudou.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!b.aoVivo.Situacao().estrofesPendentes, 20000);
        QVERIFY(!mudou.isEmpty());
        QVERIFY(b.aoVivo.Situacao().estrofes.size() > 7); // cut, as a fit on the spot cuts them
        QVERIFY(b.musica.MusicaAtual.endsWith(QStringLiteral("Hino Longo.txt")));
        b.Rola();
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, 2);
        QVERIFY(!b.projecao.TituloVisivel());
        QCOMPARE(b.Projetado(), b.aoVivo.Situacao().estrofes[1].Texto);
        QVERIFY(UmaLinha(b.aoVivo.Situacao().estrofes[0].Texto)
                    .startsWith(QStringLiteral("Cantamos a estrofe 1 na linha 1")));

        // Stanzas that come with no key pressed leave the title on screen.
        b.painel.ListMusicasDuploClique(
            b.Musica(QStringLiteral("Outro.txt"), HinoLongo(QStringLiteral("outro"))), true, -1);
        QTRY_VERIFY_WITH_TIMEOUT(!b.aoVivo.Situacao().estrofesPendentes, 20000);
        QVERIFY(b.projecao.TituloVisivel());
        QCOMPARE(b.aoVivo.Situacao().modo, ModoExibicao::Titulo);
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, -1);
    }

    // A fit that comes after the operator opened something else is only kept: the keys pressed
    // for the song it was for are never made on the one on screen.
    void ajusteDeOutraAberturaDescartado_data() {
        QTest::addColumn<QString>("depois");
        QTest::newRow("a short song") << "curta";
        QTest::newRow("another long hymn") << "longa";
        QTest::newRow("a passage") << "leitura";
    }
    void ajusteDeOutraAberturaDescartado() {
        QFETCH(QString, depois);
        Bancada b;
        QSignalSpy chegou(&b.painel.Prontos(), &AjustesProntos::antecipado);
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("Primeiro.txt"), HinoLongo()), true,
                                        -1);
        b.aoVivo.Navega(Verbo::Proxima); // for the first hymn
        if (depois == u"curta") {
            QVERIFY(b.painel.ListMusicasDuploClique(
                b.Musica(QStringLiteral("Curta.txt"), L("Um||Dois")), true, -1));
        } else if (depois == u"longa") {
            QVERIFY(b.painel.ListMusicasDuploClique(
                b.Musica(QStringLiteral("Segundo.txt"), HinoLongo(QStringLiteral("segundo"))), true,
                -1));
        } else {
            ItemAoVivo leitura;
            leitura.tipo = TipoItem::Leitura;
            leitura.texto = QStringLiteral("João 3:16 Porque Deus amou o mundo");
            leitura.fonte = QStringLiteral("Arial");
            leitura.tamanho = 40;
            leitura.negrito = false;
            b.aoVivo.Apresenta(leitura);
        }
        QTRY_COMPARE_WITH_TIMEOUT(chegou.count(), depois == u"longa" ? 2 : 1, 40000);
        QCOMPARE(b.aoVivo.Situacao().estrofeAtual, -1);
        QVERIFY(!b.aoVivo.Situacao().estrofesPendentes);
        if (depois == u"leitura") {
            QVERIFY(b.aoVivo.Situacao().leituraNaTela);
            QVERIFY(b.aoVivo.Situacao().estrofes.isEmpty());
            return;
        }
        QVERIFY(b.projecao.TituloVisivel());
        const QString primeira = UmaLinha(b.aoVivo.Situacao().estrofes[0].Texto);
        QVERIFY2(depois == u"curta" ? primeira == u"Um" : primeira.contains(u"segundo"),
                 qPrintable(primeira));
        QVERIFY(b.musica.MusicaAtual.endsWith(depois == u"curta" ? QStringLiteral("Curta.txt")
                                                                 : QStringLiteral("Segundo.txt")));
    }

    // The service list's songs are fitted ahead when the list changes, in the look they will be
    // shown with, and stay kept while they stand in it, however many songs are opened or
    // selected meanwhile: each opens whole at once, none fitted on the spot.
    void listaDoCultoAjustadaAntes() {
        Bancada b;
        QStringList lista;
        for (int i = 1; i <= AjustesProntos::kGuardados + 2; ++i)
            lista << b.Musica(QStringLiteral("Hino %1.txt").arg(i),
                              HinoLongo(QStringLiteral("hino%1").arg(i)));
        QSignalSpy chegou(&b.painel.Prontos(), &AjustesProntos::antecipado);
        b.painel.AntecipaLista(lista + QStringList{b.dir.path() + QStringLiteral("/nenhum.txt")});
        QTRY_COMPARE_WITH_TIMEOUT(chegou.count(), lista.size(), 120000);
        for (int i = 0; i < AjustesProntos::kGuardados + 1; ++i)
            b.painel.ListMusicasDuploClique(
                b.Musica(QStringLiteral("Curta %1.txt").arg(i), L("Um||Dois")), true, -1);
        const int naHora = b.painel.Prontos().AjustadosNaHora();
        for (const QString& a : lista) {
            QVERIFY(b.painel.ListMusicasDuploClique(a, true, -1));
            QVERIFY(!b.aoVivo.Situacao().estrofesPendentes);
            QVERIFY(b.aoVivo.Situacao().estrofes.size() > 7);
        }
        QCOMPARE(b.painel.Prontos().AjustadosNaHora(), naHora);
        QCOMPARE(chegou.count(), lista.size());

        // Out of the list, a song is one of the last few kept like any other.
        b.painel.AntecipaLista({});
        for (int i = 0; i < AjustesProntos::kGuardados; ++i)
            b.painel.ListMusicasDuploClique(
                b.Musica(QStringLiteral("Nova %1.txt").arg(i), L("Um||Dois")), true, -1);
        QVERIFY(b.painel.ListMusicasDuploClique(lista.first(), true, -1));
        QVERIFY(b.aoVivo.Situacao().estrofesPendentes);
    }

    void alinhamentoAEsquerda() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Um||Dois")), true, -1);
        b.aoVivo.Navega(Verbo::Proxima);
        b.Rola();
        // The two buttons under the preview.
        QTest::mouseClick(b.aoVivo.findChild<QToolButton*>(QStringLiteral("Image4_1")),
                          Qt::LeftButton);
        QCOMPARE(b.aoVivoEstado.alinhamento, Alinhamento::Esquerda);
        QVERIFY(b.aoVivo.findChild<QToolButton*>(QStringLiteral("Image4_1"))->isChecked());
        QVERIFY(!b.aoVivo.findChild<QToolButton*>(QStringLiteral("Image4_2"))->isChecked());
        QCOMPARE(b.aoVivo.BlocoProjetado().Left(), 0.05 * 1920);
        QCOMPARE(b.aoVivo.BlocoProjetado().Alignment(), Alinhamento::Esquerda);
        QTest::mouseClick(b.aoVivo.findChild<QToolButton*>(QStringLiteral("Image4_2")),
                          Qt::LeftButton);
        QCOMPARE(b.aoVivoEstado.alinhamento, Alinhamento::Centro);
        QCOMPARE(b.aoVivo.BlocoProjetado().Alignment(), Alinhamento::Centro);
        QCOMPARE(b.Projetado(), QStringLiteral("Um"));

        // A passage stands at the left: the buttons say so while it is up, and the stored
        // choice comes back with the next song.
        auto* esquerda = b.aoVivo.findChild<QToolButton*>(QStringLiteral("Image4_1"));
        auto* centro = b.aoVivo.findChild<QToolButton*>(QStringLiteral("Image4_2"));
        ItemAoVivo leitura;
        leitura.tipo = TipoItem::Leitura;
        leitura.texto = QStringLiteral("João 3:16\r\nPorque Deus amou o mundo.");
        leitura.fonte = QStringLiteral("DejaVu Sans");
        leitura.tamanho = 40;
        b.aoVivo.Apresenta(leitura);
        b.aoVivo.Alinha(b.aoVivo.Situacao().alinhamento); // as the Bible pane does
        QCOMPARE(b.aoVivo.BlocoProjetado().Alignment(), Alinhamento::Esquerda);
        QVERIFY(esquerda->isChecked() && !centro->isChecked() && !centro->isEnabled());
        QCOMPARE(b.aoVivoEstado.alinhamento, Alinhamento::Centro);
        b.painel.ListMusicasDuploClique(b.dir.path() + QStringLiteral("/Musicas/c.txt"), true, -1);
        QVERIFY(!esquerda->isChecked() && centro->isChecked() && centro->isEnabled());
    }

    // A library with files no song program wrote: each is opened (or refused with a message)
    // without a crash, and no file changes on disk but by the library's own normalising.
    void bibliotecaHostil() {
        Bancada b;
        const QString m = b.dir.path() + QStringLiteral("/Musicas/");
        QByteArray todos;
        for (int c = 0x80; c <= 0xFF; ++c)
            todos.append(char(c));
        QByteArray cemMil(100000, 'a');
        for (int i = 7; i < cemMil.size(); i += 8)
            cemMil[i] = ' ';
        QByteArray duasMil;
        for (int i = 0; i < 2000; ++i)
            duasMil += "Estrofe " + QByteArray::number(i) + "\r\nSegunda linha\r\n\r\n";
        // A 4,999-character line fits in the size limit but is no sung line.
        const QByteArray cincoMil = cemMil.left(4999) + "\r\nCurta";
        struct Caso {
            QString nome;
            QByteArray bytes;
            bool abre;
            QString mensagem; // the start of what the operator is told, if anything
        };
        const QList<Caso> casos = {
            {QStringLiteral("binario.txt"),
             QByteArray("\x00\x01\x02PK\x03\x04\r\n\r\nz", 12),
             true,
             {}},
            {QStringLiteral("vazio.txt"), QByteArray(), false,
             QStringLiteral("O arquivo está vazio.")},
            {QStringLiteral("enorme.txt"), QByteArray(50 * 1024 * 1024, 'x'), false,
             kMensagemLetraGrande},
            {QStringLiteral("todos os bytes.txt"), todos, true, {}},
            {QStringLiteral("linhas enormes.txt"), cemMil + "\r\n" + cemMil, false,
             kMensagemLetraGrande},
            {QStringLiteral("linha longa.txt"), cincoMil, false, kMensagemLinhasLongas},
            {QStringLiteral("duas mil estrofes.txt"), duasMil, true, {}},
        };
        for (const Caso& c : casos) {
            const QString a = m + c.nome;
            QVERIFY(GravaBytes(a, c.bytes));
            b.dialogos.mensagens.clear();
            b.dialogos.perguntas.clear();
            const bool abriu = b.painel.ListMusicasDuploClique(a, true, -1);
            QVERIFY2(abriu == c.abre, qPrintable(c.nome));
            const QStringList ditas = b.dialogos.mensagens + b.dialogos.perguntas;
            QCOMPARE(ditas.isEmpty(), c.mensagem.isEmpty());
            if (!ditas.isEmpty())
                QVERIFY2(ditas.first().startsWith(c.mensagem), qPrintable(c.nome));
            QFile f(a);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray depois = f.readAll();
            // Only a whole text file of the library may be normalised on disk.
            if (c.nome == u"todos os bytes.txt")
                QCOMPARE(depois, todos + "\r\n");
            else if (c.nome == u"duas mil estrofes.txt")
                QCOMPARE(depois.size(), duasMil.size() - 2);
            else if (c.nome == u"linha longa.txt") // read (and normalised) before it was refused
                QCOMPARE(depois, cincoMil + "\r\n");
            else
                QVERIFY2(depois == c.bytes, qPrintable(c.nome));
        }
        // Every character of the code page survives: the song shows them all.
        b.painel.ListMusicasDuploClique(m + QStringLiteral("todos os bytes.txt"), false, -1);
        QCOMPARE(b.aoVivo.Situacao().estrofes.size(), 1);
        QCOMPARE(QString(b.aoVivo.Situacao().estrofes[0].Texto).remove(kCrLf),
                 DecodificaWindows1252(todos));
        // A name that is no valid UTF-8 opens too.
        const QByteArray nomeRuim = QFile::encodeName(m) + QByteArray("bytes\xff\xfe ruins.txt");
        QFile ruim(QFile::decodeName(nomeRuim));
        QVERIFY(ruim.open(QIODevice::WriteOnly));
        ruim.write("Letra de nome estranho");
        ruim.close();
        QVERIFY(b.painel.ListMusicasDuploClique(QFile::decodeName(nomeRuim), true, -1));
        QCOMPARE(b.aoVivo.Situacao().estrofes[0].Texto, QStringLiteral("Letra de nome estranho"));
    }

    void textoEmVezDeArquivo() {
        Bancada b;
        b.painel.CarregaLouvor(L("Texto solto|sem arquivo"), false, false);
        QCOMPARE(b.aoVivo.Situacao().estrofes.size(), 1);
        QCOMPARE(b.aoVivo.Situacao().estrofes[0].Texto, L("Texto solto|sem arquivo"));
        QCOMPARE(b.aoVivo.Situacao().modo, ModoExibicao::Louvor);
    }

    void maiusculasAntesDeAjustar() {
        Bancada b;
        b.indices.TemaAtual = 1; // capitals
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Santo é o Senhor")),
                                        true, -1);
        QVERIFY(b.musica.TextoEmMaiusculas);
        QCOMPARE(b.aoVivo.Situacao().estrofes[0].Texto, QStringLiteral("SANTO É O SENHOR"));
    }

    // The projection settles on a new size after the refit was asked for (the window system
    // applies it later): the item is fitted again for the size it really has, once; a passage
    // stands 5 % in at any size.
    void reajustaAoTamanhoReal() {
        Bancada b;
        QSignalSpy pedidos(&b.aoVivo, &ControleAoVivo::pedeReajuste);
        ItemAoVivo leitura;
        leitura.tipo = TipoItem::Leitura;
        leitura.texto = QStringLiteral("João 3:16\r\nPorque Deus amou o mundo.");
        leitura.fonte = QStringLiteral("DejaVu Sans");
        leitura.tamanho = 40;
        leitura.negrito = false;
        b.aoVivo.Apresenta(leitura);
        QCOMPARE(b.aoVivo.BlocoProjetado().Left(), 0.05 * 1920);
        QCoreApplication::processEvents();
        QCOMPARE(pedidos.count(), 0);
        b.projecao.resize(682, 446);
        b.projecao.resize(700, 450); // two resizes in one turn: one refit
        QCoreApplication::processEvents();
        QCOMPARE(pedidos.count(), 1);
        QCOMPARE(pedidos.first().first().value<TipoItem>(), TipoItem::Leitura);
        b.aoVivo.Apresenta(leitura); // what the source does
        QCOMPARE(b.aoVivo.BlocoProjetado().Left(), 0.05 * 700);
        b.projecao.resize(700, 450);
        QCoreApplication::processEvents();
        QCOMPARE(pedidos.count(), 1);
    }

    void linhasLongasAvisam() {
        Bancada b;
        QString t;
        for (int i = 0; i < 600; ++i)
            t += QStringLiteral("linha comprida numero %1 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n")
                     .arg(i, 3, 10, QChar(u'0'));
        QString aberto;
        QObject::connect(&b.painel, &PainelLouvor::editar, [&](const QString& a) { aberto = a; });
        const QString a = b.Musica(QStringLiteral("longa.txt"), t);
        b.painel.ListMusicasDuploClique(a, true, -1);
        QVERIFY(b.dialogos.mensagens.last().startsWith(
            QStringLiteral("Existe uma ou mais linhas muito compridas")));
        QCOMPARE(aberto, a);
    }
};

QTEST_MAIN(TstLouvor)
#include "tst_louvor.moc"
