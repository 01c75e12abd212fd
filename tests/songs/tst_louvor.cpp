#include "dialogos_teste.h"
#include "app/estado_programa.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "songs/PainelLouvor.h"
#include "songs/letra.h"
#include "themes/ColunaTemas.h"
#include "util/arquivo_texto.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quelvana;

namespace {
QString L(const char* s) { return QString::fromUtf8(s).replace(QLatin1String("|"), QLatin1String("\r\n")); }
}

// A song panel over a 1920 x 1080 projection, theme 14 (plain colour, no capitals).
struct Bancada {
    QTemporaryDir dir;
    EstadoPrograma estado;
    EstadoMusica musica;
    clsRegistryAccess registro{dir.path() + QStringLiteral("/r.reg")};
    ArquivoConfig config{dir.path()};
    Ajustes ajustes{registro, config};
    DialogosTeste dialogos;
    FrmQuelvana projecao{&estado};
    ColunaTemas temas{ajustes, dir.path()};
    QListWidget lista;
    PainelLouvor painel{estado, musica, projecao, temas, dialogos, &lista};
    qint64 agora = 0;

    Bancada() {
        estado.PastaPrograma = dir.path();
        estado.VersaoWindows = QStringLiteral("6.1");
        estado.TemaAtual = 14;
        for (const char* p : {"Musicas", "Harpa"}) QDir(dir.path()).mkpath(QString::fromLatin1(p));
        lista.setProperty("Tag", dir.path() + QStringLiteral("/Musicas"));
        projecao.resize(1920, 1080);
        projecao.show();
        projecao.SetTema(temas.Temas[14]);
        painel.show();
        painel.Agora = [this] { return agora; };
    }
    QString Musica(const QString& nome, const QString& texto, const char* pasta = "Musicas") {
        const QString a = dir.path() + u'/' + QLatin1String(pasta) + u'/' + nome;
        GravaTexto(a, texto, Codificacao::Windows1252);
        return a;
    }
    void Rola() {
        for (int i = 0; i < 1000 && painel.TimerMove->isActive(); ++i) painel.TimerMove_Timer();
    }
    QString Projetado() const { return projecao.TextoProjetado; }
    double Topo() const { return painel.Picture1->Label1.Top(); }
};

class TstLouvor : public QObject {
    Q_OBJECT
private slots:
    void titulo_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("singer left out") << "Grande é o Senhor (Coral).txt" << "GRANDE É O SENHOR";
        QTest::newRow("bracket at position 2 kept") << "A (b).txt" << "A (B)";
    }
    void titulo() {
        QFETCH(QString, arquivo);
        QFETCH(QString, titulo);
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(arquivo, L("Uma linha|outra linha")), true, -1);
        QCOMPARE(b.musica.ModoExibicao, QStringLiteral("Titulo"));
        QCOMPARE(b.projecao.Label4.Caption(), titulo);
        QVERIFY(b.projecao.Label4.Width() <= 0.7 * 1920);
        QCOMPARE(b.Projetado(), titulo);
        QVERIFY(b.painel.PicAviso->isVisible());
    }

    void tituloEnorme() {
        Bancada b;
        // File names stop at 255 bytes; the title routine itself takes any text.
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("Curta.txt"), QStringLiteral("Letra")), true, -1);
        b.projecao.Label4.SetVisible(false);
        b.painel.ExibeTitulo(QString(300, u'x').replace(7, 1, u' ') + QStringLiteral(".txt"));
        QVERIFY(b.projecao.Label4.FontSize() >= 1);
        QVERIFY(b.projecao.Label4.Width() <= 0.7 * 1920 || b.projecao.Label4.FontSize() <= 1);
        QCOMPARE(b.musica.ModoExibicao, QStringLiteral("Titulo"));
    }

    void arquivosVaziosPerguntam() {
        Bancada b;
        for (const char* conteudo : {"   ", "\r\n\r\n  \r\n"}) {
            b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("vazia.txt"), QString::fromLatin1(conteudo)), true, -1);
            QCOMPARE(b.dialogos.perguntas.last(), QStringLiteral("O arquivo está vazio.\r\n\r\nDeseja baixar a letra desta música na internet?"));
        }
        QVERIFY(b.musica.MusicaAtual.isEmpty());
    }

    void hinoPerdeOTituloCoro() {
        Bancada b;
        b.lista.setProperty("Tag", b.dir.path() + QStringLiteral("/Harpa"));
        const QString h = b.Musica(QStringLiteral("7 - Hino.txt"), L("1. Vem, Senhor|Jesus||Coro|CORO DE LOUVOR|CANTAI||2. Outra|estrofe"), "Harpa");
        b.painel.ListMusicasDuploClique(h, true, -1);
        QVERIFY(b.musica.EhHinario);
        QCOMPARE(b.musica.PrimeiraLinhaCoro, QStringLiteral("CORO DE LOUVOR"));
        QCOMPARE(b.musica.Estrofes.size(), 3);
        QCOMPARE(b.musica.Estrofes[1].Texto.split(kCrLf).first(), QStringLiteral("CORO DE LOUVOR"));
        // Jump buttons 1, C, 2; C scrolls to the chorus and projects it.
        QCOMPARE(b.painel.CmdHarpa.size(), 3);
        QCOMPARE(b.painel.CmdHarpa[1]->text(), QStringLiteral("C"));
        QVERIFY(b.painel.CmdHarpa[1]->y() > b.painel.CmdHarpa[0]->y());
        b.painel.CmdHarpa_Click(2);
        b.Rola();
        QCOMPARE(b.musica.EstrofeAtual, 2);
        QVERIFY(b.Projetado().startsWith(QStringLiteral("CORO DE LOUVOR")));
    }

    void teclasDeEstrofe() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Primeira|Estrofe||Segunda|Estrofe||Terceira|Estrofe")), true, -1);
        QCOMPARE(b.musica.EstrofeAtual, -1);
        // Up with nothing projected yet projects the first stanza too.
        b.painel.TeclaEstrofe(-1);
        b.Rola();
        QCOMPARE(b.musica.EstrofeAtual, 1);
        QCOMPARE(b.Projetado(), L("Primeira|Estrofe"));
        QCOMPARE(b.musica.ModoExibicao, QStringLiteral("Louvor"));
        b.agora += 5000;
        b.painel.TeclaEstrofe(+1);
        b.Rola();
        QCOMPARE(b.musica.EstrofeAtual, 2);
        QCOMPARE(b.Projetado(), L("Segunda|Estrofe"));
        // The stanza sits centred in the frame.
        const Estrofe& e = b.musica.Estrofes[1];
        const Quadro& q = b.painel.Picture1->Image1;
        QVERIFY(qAbs(b.Topo() + (e.Topo + e.Base) / 2.0 - (q.top + q.height / 2.0)) <= 1);
        b.agora += 5000;
        b.painel.TeclaEstrofe(-1);
        b.Rola();
        b.agora += 5000;
        b.painel.TeclaEstrofe(-1); // on the first stanza: stays there
        b.Rola();
        QCOMPARE(b.musica.EstrofeAtual, 1);
        QCOMPARE(b.Projetado(), L("Primeira|Estrofe"));
        // Past the last stanza nothing happens.
        for (int i = 0; i < 5; ++i) {
            b.agora += 5000;
            b.painel.TeclaEstrofe(+1);
            b.Rola();
        }
        QCOMPARE(b.musica.EstrofeAtual, 3);
    }

    void teclasRapidasMostramADica() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("A||B||C||D||E||F")), true, -1);
        for (int i = 0; i < 3; ++i) {
            b.agora += 300;
            b.painel.TeclaEstrofe(+1);
            b.Rola();
        }
        QVERIFY(!b.painel.PicDica4->isVisible());
        b.agora += 300;
        b.painel.TeclaEstrofe(+1);
        QVERIFY(b.painel.PicDica4->isVisible());
        QVERIFY(b.painel.TimerDica4->isActive());
    }

    void ctrlSeguraAProjecao() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Um||Dois||Tres")), true, -1);
        b.painel.TeclaEstrofe(+1);
        b.Rola();
        b.estado.AtualizaAoVivo = false;
        b.painel.TeclaEstrofe(+1);
        b.Rola();
        QCOMPARE(b.musica.EstrofeAtual, 2);
        QCOMPARE(b.Projetado(), QStringLiteral("Um"));
        b.estado.AtualizaAoVivo = true;
        b.painel.MouseUp_Finaliza(false, false);
        QCOMPARE(b.Projetado(), QStringLiteral("Dois"));
    }

    void arrastarECricar() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Um|Um||Dois|Dois||Tres|Tres")), true, -1);
        b.painel.TeclaEstrofe(+1);
        b.Rola();
        auto arrasta = [&](double dy) {
            b.painel.TopoAoPressionar = static_cast<int>(b.Topo());
            BlocoTexto& l = b.painel.Picture1->Label1;
            l.Move(l.Left(), l.Top() + dy);
            b.painel.Label1MouseUp(1, 0, 1, 10);
            b.Rola();
        };
        // 20 twips is a click (and the click was not on a stanza: nothing changes).
        arrasta(-20);
        QCOMPARE(b.musica.EstrofeAtual, 1);
        // A drag that leaves the second stanza in the frame projects it.
        const Estrofe& dois = b.musica.Estrofes[1];
        arrasta(-(dois.Topo - b.musica.Estrofes[0].Topo));
        QCOMPARE(b.musica.EstrofeAtual, 2);
        QCOMPARE(b.Projetado(), L("Dois|Dois"));
        // 40 twips is a drag: the stanza snaps back to the frame's centre.
        arrasta(-40);
        QCOMPARE(b.musica.EstrofeAtual, 2);
        // The whole column above the frame: nothing projected, "Acima".
        arrasta(-100000);
        QCOMPARE(b.musica.Posicao, QStringLiteral("Acima"));
        QVERIFY(b.Projetado().isEmpty());
        // Reloading keeps it above, 30 twips clear of the frame, with an empty projection.
        b.painel.RecarregaMusica();
        const Quadro& q = b.painel.Picture1->Image1;
        QCOMPARE(b.Topo(), double(q.top - b.painel.Picture1->Label1.Height() - 30));
        QVERIFY(b.projecao.Label1.Caption().isEmpty());
    }

    void rolagemCurtaTermina() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Um||Dois")), true, -1);
        b.painel.TeclaEstrofe(+1);
        b.Rola();
        BlocoTexto& l = b.painel.Picture1->Label1;
        const double alvo = l.Top();
        l.Move(l.Left(), alvo + 6); // under 10 twips: the step would be 0
        b.painel.movem(1, true);
        QCOMPARE(b.painel.PassoRolagem, 1);
        b.Rola();
        QVERIFY(!b.painel.TimerMove->isActive());
        QCOMPARE(l.Top(), alvo);
    }

    void alinhamentoAEsquerda() {
        Bancada b;
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Um||Dois")), true, -1);
        b.painel.Image4_Click(1);
        QCOMPARE(b.estado.Alinhamento, 1);
        QCOMPARE(b.projecao.Label1.Left(), 0.05 * 1920);
        QCOMPARE(b.projecao.Label1.Alignment(), 0);
        b.painel.Image4_Click(0); // 0 counts as 1
        QCOMPARE(b.estado.Alinhamento, 1);
        b.painel.Image4_Click(2);
        QCOMPARE(b.projecao.Label1.Alignment(), 2);
    }

    void textoEmVezDeArquivo() {
        Bancada b;
        b.painel.CarregaLouvor(L("Texto solto|sem arquivo"), false, false);
        QCOMPARE(b.musica.Estrofes.size(), 1);
        QCOMPARE(b.musica.Estrofes[0].Texto, L("Texto solto|sem arquivo"));
        QCOMPARE(b.musica.ModoExibicao, QStringLiteral("Louvor"));
    }

    void maiusculasAntesDeAjustar() {
        Bancada b;
        b.estado.TemaAtual = 1; // capitals
        b.painel.ListMusicasDuploClique(b.Musica(QStringLiteral("c.txt"), L("Santo é o Senhor")), true, -1);
        QVERIFY(b.musica.TextoEmMaiusculas);
        QCOMPARE(b.musica.Estrofes[0].Texto, QStringLiteral("SANTO É O SENHOR"));
    }

    void linhasLongasAvisam() {
        Bancada b;
        QString t;
        for (int i = 0; i < 600; ++i) t += QStringLiteral("linha comprida numero %1 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n").arg(i, 3, 10, QChar(u'0'));
        QString aberto;
        b.painel.AbreEditor = [&](const QString& a) { aberto = a; };
        const QString a = b.Musica(QStringLiteral("longa.txt"), t);
        b.painel.ListMusicasDuploClique(a, true, -1);
        QVERIFY(b.dialogos.mensagens.last().startsWith(QStringLiteral("Existe uma ou mais linhas muito compridas")));
        QCOMPARE(aberto, a);
    }
};

QTEST_MAIN(TstLouvor)
#include "tst_louvor.moc"
