// The Bible version download window against a server on 127.0.0.1: the search and its three
// tries, the ticks, a pass that downloads, one that is interrupted, removals, refusals.
#include "bible/FrmBaixarBiblia.h"
#include "controles/ProgressBarXP.h"
#include "dialogos_teste.h"
#include "filho.h"
#include "net/cliente_http.h"
#include "servidor_http_teste.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quelvana;

namespace {
// Opens with a Gênesis marker and kNovo with a Mateus one, so each belongs to one testament only.
// The "testaments swapped" row serves them under each other's names and expects a refusal. The
// bytes are UTF-8, and a finished download must match them exactly.
const QByteArray kVelho =
    QStringLiteral(">Gênesis [1]\r\nNo princípio.\r\nE a terra.\r\n").toUtf8();
const QByteArray kNovo = QStringLiteral(">Mateus [1]\r\nLivro da geração.\r\n").toUtf8();
const QByteArray kTexto = "text/plain; charset=utf-8";

// A failed QVERIFY returns from this helper only: the test is marked as failed but its caller runs
// on. The file is closed when f goes out of scope, so the bytes are on disk by the time the caller
// continues.
void Grava(const QString& caminho, const QByteArray& b) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}
} // namespace

class TstBaixarBiblia : public QObject {
    Q_OBJECT

    // A Bible folder, a server offering versions, and the window pointed at both.
    struct Ambiente {
        // Members are built in this order and destroyed in reverse. The window's initializer uses
        // the folder, server, dialogs and client, so all four must stay declared above it.
        QTemporaryDir dir;
        ServidorHttpTeste servidor;
        DialogosTeste dialogos;
        ClienteHttp cliente;
        FrmBaixarBiblia janela;
        // Declared after janela and so not yet built when the window is constructed; that is why
        // the initializer spells the path out again instead of passing pasta.
        QString pasta;
        // With no argument the server offers JFA, NVI and ARC in that order. Tests address them by
        // row number (0, 1 and 2), so a change in this order breaks their ticks.
        explicit Ambiente(const QByteArray& lista = {})
            : janela(cliente, dialogos, servidor.Url(QString()), dir.path() + "/Biblia") {
            pasta = dir.path() + "/Biblia";
            QDir().mkpath(pasta);
            janela.UsaPortaSocket(servidor.Porta());
            // The status timer in baixaVersoesMarcadas looks at the label every 2 ms, so a "Já
            // existe" notice has to last for several looks. interromperNaPausa raises the value to
            // get time for a click.
            janela.SetPausaJaExiste(20);
            janela.setAttribute(Qt::WA_DeleteOnClose, false); // this one lives on the stack
            Oferece(lista.isEmpty()
                        ? Lista({"JFA|Almeida JFA", "NVI|Nova Versão", "ARC|Almeida Corrigida"})
                        : lista);
            // The list gives "/v/" as the base address, so the window asks for /v/Velho_NVI.txt
            // and then /v/Novo_NVI.txt. Tests provoke failures by removing or replacing these
            // entries after construction.
            for (const char* t : {"JFA", "NVI", "ARC", "RUIM"}) {
                servidor.paginas.insert("/v/Velho_" + QByteArray(t) + ".txt", {kTexto, kVelho});
                servidor.paginas.insert("/v/Novo_" + QByteArray(t) + ".txt", {kTexto, kNovo});
            }
        }
        // "JFA|Almeida JFA" becomes the piece url|:|<server>/v/|:|JFA|:|Almeida JFA followed by
        // <br>. The <br> right after [Lista] matters: the list reader ignores the first piece, so
        // without it the first version would be lost.
        QByteArray Lista(const QStringList& versoes) const {
            QByteArray r = "<html>[Lista]<br>";
            for (const QString& v : versoes) {
                const QStringList c = v.split(u'|');
                r += ("url|:|" + servidor.Url("/v/") + "|:|" + c[0] + "|:|" + c[1] + "<br>")
                         .toUtf8();
            }
            return r + "</html>";
        }
        // The key holds the path alone. The query a search appends is checked separately, through
        // servidor.alvos.
        void Oferece(const QByteArray& lista) {
            servidor.paginas.insert("/Arquivos/Biblia-Texto/listar.php", {kTexto, lista});
        }
        // The wait runs the event loop for up to 20 seconds. A refused term never starts a search,
        // so Pesquisando() is already false and the wait ends at once.
        void Pesquisa(const QString& termo) {
            Filho<QLineEdit>(janela, QStringLiteral("Text1"))->setText(termo);
            Clica(janela, QStringLiteral("Command1"));
            QTRY_VERIFY_WITH_TIMEOUT(!janela.Pesquisando(), 20000);
        }
        // "Iniciar Download", and the pass to its end.
        void Passo() {
            // Command3 starts a pass when the window is idle and interrupts one that is running,
            // so this helper may only be called while idle.
            Clica(janela, QStringLiteral("Command3"));
            QTRY_VERIFY_WITH_TIMEOUT(!janela.PassoEmCurso(), 20000);
        }
        // Each row is given as its text plus "+" when ticked or "-" when not, so names, order and
        // ticks are compared in one go: "Nova Versão+" is an installed NVI.
        QStringList Linhas() const {
            QStringList r;
            for (int i = 0; i < Filho<QListWidget>(janela, QStringLiteral("List1"))->count(); ++i)
                r.append(
                    Filho<QListWidget>(janela, QStringLiteral("List1"))->item(i)->text() +
                    (Filho<QListWidget>(janela, QStringLiteral("List1"))->item(i)->checkState() ==
                             Qt::Checked
                         ? "+"
                         : "-"));
            return r;
        }
        // The row must exist, so a search has to come first: item() returns null outside the list.
        // Changing the tick runs the window's handler inside this call, which is why a refusal can
        // be checked on the next line.
        void Marca(int linha, bool marcada) {
            Filho<QListWidget>(janela, QStringLiteral("List1"))
                ->item(linha)
                ->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
        }
        // Called before Pesquisa, so that the row of this version comes up ticked.
        void Instala(const QString& tag) {
            Grava(pasta + "/Velho_" + tag + ".txt", kVelho);
            Grava(pasta + "/Novo_" + tag + ".txt", kNovo);
        }
        // Everything in the Bible folder, hidden entries included.
        QStringList Conteudo() const {
            // Sorted by name, so a test can compare the whole listing; any leftover file or
            // temporary folder then makes the comparison fail.
            return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                         QDir::Name);
        }
    };

private slots:
    void pesquisa() {
        Ambiente a;
        a.Instala("NVI");
        a.Pesquisa("nova versao");
        // The server sends the same three versions whatever the term. Only NVI has its files in
        // the folder, so only its row is ticked.
        QCOMPARE(a.Linhas(), (QStringList{"Almeida JFA-", "Nova Versão+", "Almeida Corrigida-"}));
        QCOMPARE(Filho<QListWidget>(a.janela, QStringLiteral("List1"))->currentRow(), 0);
        QVERIFY(a.servidor.alvos.last().endsWith("listar.php?prog=qv&tag=nova%20versao"));
        QVERIFY(a.dialogos.mensagens.isEmpty());

        // One character is not searched; the list is emptied all the same.
        const int pedidos = a.servidor.pedidos;
        a.Pesquisa("a");
        // takeLast also removes the message, so the next check cannot pass on an old one.
        QCOMPARE(a.dialogos.mensagens.takeLast(), QStringLiteral("Digite um termo para pesquisa"));
        QCOMPARE(Filho<QListWidget>(a.janela, QStringLiteral("List1"))->count(), 0);
        // An unchanged request count shows that the short term was stopped before anything was
        // sent.
        QCOMPARE(a.servidor.pedidos, pedidos);

        // A list without versions.
        a.Oferece("[Lista]<br>nada aqui");
        a.Pesquisa("almeida");
        // This answer carries the [Lista] mark but no version, which counts as a valid empty
        // result. An answer without the mark counts as a failed connection, as
        // pesquisaTentaTresVezes shows.
        QCOMPARE(a.dialogos.mensagens.takeLast(), QStringLiteral("Não encontrado."));
        QVERIFY(a.servidor.alvos.last().endsWith("tag=almeida"));
    }

    void pesquisaTentaTresVezes() {
        Ambiente a;
        // Only the third way (the request object with the Trident agent) gets the list.
        a.servidor.agenteDasPaginas = "Trident";
        a.Pesquisa("almeida");
        QCOMPARE(Filho<QListWidget>(a.janela, QStringLiteral("List1"))->count(), 3);
        int pedidosDaLista = 0;
        for (const QByteArray& alvo : a.servidor.alvos)
            pedidosDaLista += alvo.contains("listar.php");
        // Two refused requests plus the one that succeeded; a fourth would mean the search goes on
        // after it has its list.
        QCOMPARE(pedidosDaLista, 3);

        // Nobody answers with a list: the connection message, an empty list.
        a.Oferece("<html>erro 500</html>");
        a.Pesquisa("almeida");
        QCOMPARE(a.dialogos.mensagens.takeLast(),
                 QStringLiteral("Não foi possível realizar a pesquisa\r\rVerifique se está "
                                "conectado à internet"));
        QCOMPARE(Filho<QListWidget>(a.janela, QStringLiteral("List1"))->count(), 0);
    }

    // Row 0 (JFA) is ticked because it is installed, row 1 (NVI) is ticked by the test and row 2
    // (ARC) stays unticked. One pass thus covers a version to skip, one to fetch and one to leave
    // alone.
    void baixaVersoesMarcadas() {
        Ambiente a;
        a.Instala("JFA");
        a.Pesquisa("almeida");
        a.Marca(1, true); // NVI, new
        QSignalSpy mudou(&a.janela, &FrmBaixarBiblia::versoesMudaram);
        QSignalSpy instalada(&a.janela, &FrmBaixarBiblia::versaoInstalada);
        QStringList status;
        QTimer espia;
        connect(&espia, &QTimer::timeout, this, [&] {
            // The label is tested with isHidden() because this window is never shown, and
            // isVisible() would then be false for every child. Each distinct text is kept once, in
            // order of appearance.
            if (!Filho<QLabel>(a.janela, QStringLiteral("Label2"))->isHidden() &&
                !status.contains(Filho<QLabel>(a.janela, QStringLiteral("Label2"))->text()))
                status.append(Filho<QLabel>(a.janela, QStringLiteral("Label2"))->text());
        });
        // The timer fires inside the event loop that Passo runs while it waits, so it sees the
        // label change during the pass.
        espia.start(2);
        a.Passo();
        espia.stop();
        QCOMPARE(mudou.count(), 1);
        QFile velho(a.pasta + "/Velho_NVI.txt");
        QVERIFY(velho.open(QIODevice::ReadOnly));
        QCOMPARE(velho.readAll(), kVelho);
        QVERIFY(QFile::exists(a.pasta + "/Novo_NVI.txt"));
        QVERIFY(!QFile::exists(a.pasta + "/Velho_ARC.txt"));
        // The installed JFA was ticked: nothing fetched for it, both testaments said to exist.
        for (const QByteArray& alvo : a.servidor.alvos)
            QVERIFY2(!alvo.contains("_JFA"), alvo.constData());
        QVERIFY(status.contains("Já existe: Almeida JFA Velho Testamento"));
        QVERIFY(status.contains("Já existe: Almeida JFA Novo testamento"));
        QVERIFY(status.contains("Baixando: Nova Versão Velho"));
        QVERIFY(status.contains("Baixando: Nova Versão Novo"));
        // Idle again; no temporary folder left behind.
        QCOMPARE(Filho<QPushButton>(a.janela, QStringLiteral("Command3"))->text(),
                 QStringLiteral("Iniciar Download"));
        QVERIFY(Filho<QListWidget>(a.janela, QStringLiteral("List1"))->isEnabled() &&
                Filho<QPushButton>(a.janela, QStringLiteral("Command2"))->isEnabled());
        QVERIFY(Filho<ProgressBarXP>(a.janela, QStringLiteral("Progress1"))->isHidden() &&
                Filho<QLabel>(a.janela, QStringLiteral("Label2"))->isHidden());
        QCOMPARE(a.Conteudo(),
                 (QStringList{"Novo_JFA.txt", "Novo_NVI.txt", "Velho_JFA.txt", "Velho_NVI.txt"}));
        // The end is said, with what was installed; the name goes with the tag.
        QCOMPARE(a.dialogos.mensagens,
                 QStringList{"Download concluído. Traduções instaladas:\r\rNova Versão (NVI)"});
        // JFA was already there and is not announced; the signal comes only for the version this
        // pass brought in.
        QCOMPARE(instalada.count(), 1);
        QCOMPARE(instalada.first(), (QVariantList{"NVI", "Nova Versão"}));
    }

    // A version arrives whole or not at all.
    void versaoIncompletaNaoEntra_data() {
        QTest::addColumn<QByteArray>("velho");
        QTest::addColumn<QByteArray>("novo");
        // Tells whether the second file should be requested at all. The Old Testament file is
        // fetched first, and a bad one ends the version there.
        QTest::addColumn<bool>("novoPedido");
        // Here the first file arrives in good order and the second does not, so the good one must
        // not stay in the folder either.
        QTest::newRow("second file missing") << kVelho << QByteArray() << true;
        QTest::newRow("first file missing") << QByteArray() << kNovo << false;
        QTest::newRow("an error page") << QByteArray("<html>404</html>") << kNovo << false;
        // Both files are well formed, but the one named Velho starts with Mateus. It is refused
        // for its content, before Novo is asked for.
        QTest::newRow("testaments swapped") << kNovo << kVelho << false;
    }
    void versaoIncompletaNaoEntra() {
        QFETCH(QByteArray, velho);
        QFETCH(QByteArray, novo);
        QFETCH(bool, novoPedido);
        Ambiente a;
        // The fixture already serves good files for NVI. They are taken out first, so an empty
        // column really means a page that does not exist.
        a.servidor.paginas.remove("/v/Velho_NVI.txt");
        a.servidor.paginas.remove("/v/Novo_NVI.txt");
        if (!velho.isEmpty()) a.servidor.paginas.insert("/v/Velho_NVI.txt", {kTexto, velho});
        if (!novo.isEmpty()) a.servidor.paginas.insert("/v/Novo_NVI.txt", {kTexto, novo});
        a.Pesquisa("almeida");
        a.Marca(1, true);
        QSignalSpy mudou(&a.janela, &FrmBaixarBiblia::versoesMudaram);
        a.Passo();
        QCOMPARE(mudou.count(), 0);
        QCOMPARE(a.Conteudo(), QStringList());
        QCOMPARE(a.servidor.alvos.contains("/v/Novo_NVI.txt"), novoPedido);
        QCOMPARE(a.dialogos.mensagens.size(), 1);
        QVERIFY(a.dialogos.mensagens[0].startsWith("Não foi possível baixar:\r\rNova Versão"));
    }

    // "Interromper" while a file stalls: nothing half-written, the next row not started, the
    // window idle at once with no message; closing the window mid-pass stops it the same way.
    void interromper() {
        Ambiente a;
        // The stalled request is still logged in alvos, which lets the test wait until the
        // transfer has begun.
        a.servidor.travadas.insert("/v/Velho_NVI.txt");
        a.Pesquisa("almeida");
        a.Marca(1, true);
        a.Marca(2, true);
        QSignalSpy mudou(&a.janela, &FrmBaixarBiblia::versoesMudaram);
        // Shown because the end of the test checks that close() hides the window; on one never
        // shown that check would prove nothing.
        a.janela.show();
        Clica(a.janela, QStringLiteral("Command3"));
        QTRY_VERIFY(a.servidor.alvos.contains("/v/Velho_NVI.txt"));
        QCOMPARE(Filho<QPushButton>(a.janela, QStringLiteral("Command3"))->text(),
                 QStringLiteral("Interromper"));
        QVERIFY(!Filho<QPushButton>(a.janela, QStringLiteral("Command2"))->isEnabled() &&
                !Filho<QListWidget>(a.janela, QStringLiteral("List1"))->isEnabled());
        QVERIFY(!Filho<ProgressBarXP>(a.janela, QStringLiteral("Progress1"))->isHidden());
        // The same button now interrupts. The next line checks without waiting, so the pass has to
        // be over when the click returns.
        Clica(a.janela, QStringLiteral("Command3"));
        QVERIFY(!a.janela.PassoEmCurso());
        // Gives late replies and queued steps time to do damage before the checks that nothing
        // happened.
        QTest::qWait(300);
        QCOMPARE(mudou.count(), 0);
        QCOMPARE(a.Conteudo(), QStringList());
        QVERIFY(!a.servidor.alvos.contains("/v/Novo_NVI.txt"));
        QVERIFY(!a.servidor.alvos.contains("/v/Velho_ARC.txt"));
        QCOMPARE(Filho<QPushButton>(a.janela, QStringLiteral("Command3"))->text(),
                 QStringLiteral("Iniciar Download"));
        QVERIFY(Filho<QPushButton>(a.janela, QStringLiteral("Command2"))->isEnabled() &&
                Filho<QListWidget>(a.janela, QStringLiteral("List1"))->isEnabled());
        QVERIFY(a.dialogos.mensagens.isEmpty());

        Clica(a.janela, QStringLiteral("Command3"));
        // The first pass already left one entry in the log, so contains() would be true at once; a
        // count of 2 proves that the second pass has made its own request.
        QTRY_VERIFY(a.servidor.alvos.count("/v/Velho_NVI.txt") == 2);
        a.janela.close();
        QVERIFY(!a.janela.PassoEmCurso() && !a.janela.isVisible());
        QTest::qWait(300);
        QCOMPARE(a.Conteudo(), QStringList());
        QVERIFY(a.dialogos.mensagens.isEmpty());
    }

    // "Interromper" during the pause after "Já existe": the next file is not fetched, the
    // window takes "Iniciar Download" again at once, and the versions installed before the
    // stop are announced.
    void interromperNaPausa() {
        Ambiente a;
        // Long enough for the click to fall inside the pause. JFA's two notices use it as well
        // before ARC's turn comes.
        a.janela.SetPausaJaExiste(400);
        a.Instala("JFA");
        a.servidor.paginas.remove("/v/Novo_ARC.txt");
        a.Pesquisa("almeida");
        a.Marca(1, true); // NVI: downloaded
        a.Marca(2, true); // ARC: its Velho is already here, its Novo would be fetched next
        Grava(a.pasta + "/Velho_ARC.txt", kVelho);
        QSignalSpy mudou(&a.janela, &FrmBaixarBiblia::versoesMudaram);
        Clica(a.janela, QStringLiteral("Command3"));
        QTRY_COMPARE_WITH_TIMEOUT(Filho<QLabel>(a.janela, QStringLiteral("Label2"))->text(),
                                  QStringLiteral("Já existe: Almeida Corrigida Velho Testamento"),
                                  10000);
        Clica(a.janela, QStringLiteral("Command3"));
        QVERIFY(!a.janela.PassoEmCurso());
        QCOMPARE(Filho<QPushButton>(a.janela, QStringLiteral("Command3"))->text(),
                 QStringLiteral("Iniciar Download"));
        // Longer than the 400 pause, so a continuation left pending would have fired by now and
        // asked for Novo_ARC.
        QTest::qWait(600);
        QVERIFY(!a.servidor.alvos.contains("/v/Novo_ARC.txt"));
        QCOMPARE(mudou.count(), 1); // NVI came in before the stop
        QVERIFY(a.Conteudo().contains("Novo_NVI.txt"));
        QVERIFY(a.dialogos.mensagens.isEmpty());
    }

    // A Bible folder that cannot be written (its place is taken by a file): the pass says so
    // instead of ending silently.
    void pastaSemGravacao() {
        Ambiente a;
        // No folder can be created below a regular file, so writing fails whatever rights the user
        // running the test has.
        Grava(a.dir.path() + "/arquivo", "x");
        // A second window that borrows the fixture's client, dialogs and server. Declared after a,
        // it is destroyed before them.
        FrmBaixarBiblia j(a.cliente, a.dialogos, a.servidor.Url(QString()),
                          a.dir.path() + "/arquivo/Biblia");
        j.setAttribute(Qt::WA_DeleteOnClose, false);
        j.UsaPortaSocket(a.servidor.Porta());
        Filho<QLineEdit>(j, QStringLiteral("Text1"))->setText(QStringLiteral("almeida"));
        Clica(j, QStringLiteral("Command1"));
        QTRY_VERIFY_WITH_TIMEOUT(!j.Pesquisando(), 20000);
        Filho<QListWidget>(j, QStringLiteral("List1"))->item(1)->setCheckState(Qt::Checked);
        Clica(j, QStringLiteral("Command3"));
        QTRY_VERIFY_WITH_TIMEOUT(!j.PassoEmCurso(), 20000);
        QCOMPARE(a.dialogos.mensagens.size(), 1);
        QVERIFY2(a.dialogos.mensagens[0].startsWith("Não foi possível gravar na pasta das Bíblias"),
                 qPrintable(a.dialogos.mensagens[0]));
    }

    // Closing the window while the search waits on a server that never answers: it goes at
    // once, and the search reports nothing afterwards.
    void fechaDuranteAPesquisa() {
        Ambiente a;
        a.servidor.travadas.insert("/Arquivos/Biblia-Texto/listar.php");
        a.servidor.paginas.remove("/Arquivos/Biblia-Texto/listar.php");
        // On the heap, with its delete-on-close setting left as it is, because this test wants
        // closing to destroy the window. After the Escape key j may dangle, so only the QPointer
        // is consulted.
        auto* j = new FrmBaixarBiblia(a.cliente, a.dialogos, a.servidor.Url(QString()), a.pasta);
        QPointer<FrmBaixarBiblia> vivo(j);
        j->UsaPortaSocket(a.servidor.Porta());
        j->show();
        Filho<QLineEdit>(*j, QStringLiteral("Text1"))->setText(QStringLiteral("almeida"));
        Clica(*j, QStringLiteral("Command1"));
        QVERIFY(j->Pesquisando());
        QCOMPARE(Filho<QPushButton>(*j, QStringLiteral("Command1"))->text(),
                 QStringLiteral("Cancelar"));
        // Waits until the request has reached the server, so that the window closes during the
        // wait for an answer and not before it.
        QTRY_VERIFY(a.servidor.pedidos > 0);
        QTest::keyClick(j, Qt::Key_Escape);
        QTRY_VERIFY(vivo.isNull());
        QTest::qWait(300);
        QVERIFY(a.dialogos.mensagens.isEmpty());
    }

    void remove() {
        Ambiente a;
        a.Instala("JFA");
        a.Instala("NVI");
        a.Instala("ARC");
        a.Pesquisa("almeida");
        QCOMPARE(a.Linhas(), (QStringList{"Almeida JFA+", "Nova Versão+", "Almeida Corrigida+"}));
        // Unticking Almeida JFA is refused and the tick comes back.
        a.Marca(0, false);
        QCOMPARE(a.dialogos.mensagens.takeLast(),
                 QStringLiteral("Almeida JFA não pode ser removida"));
        QCOMPARE(Filho<QListWidget>(a.janela, QStringLiteral("List1"))->item(0)->checkState(),
                 Qt::Checked);
        a.Marca(1, false);
        a.Marca(2, false);
        // Answers are used up in the order of the questions, which follows the rows: NVI gets true
        // and ARC false.
        a.dialogos.respostas = {true, false}; // remove NVI, keep ARC
        QSignalSpy mudou(&a.janela, &FrmBaixarBiblia::versoesMudaram);
        a.Passo();
        QCOMPARE(a.dialogos.perguntas, (QStringList{"Deseja remover NVI?", "Deseja remover ARC?"}));
        QCOMPARE(mudou.count(), 1);
        // Both NVI files are gone. ARC keeps both although its row was unticked, because the
        // answer decides and not the tick.
        QCOMPARE(a.Conteudo(),
                 (QStringList{"Novo_ARC.txt", "Novo_JFA.txt", "Velho_ARC.txt", "Velho_JFA.txt"}));
    }

    // The window has to be shown here, since isVisible() is true only when the parents are visible
    // too.
    void dobra() {
        Ambiente a;
        a.janela.show();
        const int altura = a.janela.height();
        // Qt's bottom() is top + height - 1, hence the + 1 before the gap of 6. A widget at top
        // 100 with height 20 has bottom 119, so the one below it must start at 126. Both must
        // share a parent for their coordinates to compare.
        const auto abaixo = [&](QWidget* w, QWidget* de) {
            return w->geometry().top() == de->geometry().bottom() + 1 + 6;
        };
        QVERIFY(Filho<QListWidget>(a.janela, QStringLiteral("List1"))->isVisible());
        QVERIFY(Filho<QWidget>(a.janela, QStringLiteral("Painel"))->geometry().top() >
                Filho<QListWidget>(a.janela, QStringLiteral("List1"))->geometry().bottom());
        QTest::mouseClick(Filho<QLabel>(a.janela, QStringLiteral("Image4")), Qt::LeftButton);
        QVERIFY(a.janela.Dobrada());
        QVERIFY(!Filho<QListWidget>(a.janela, QStringLiteral("List1"))->isVisible() &&
                !Filho<QLineEdit>(a.janela, QStringLiteral("Text1"))->isVisible() &&
                !Filho<QLabel>(a.janela, QStringLiteral("Label1"))->isVisible());
        QVERIFY(a.janela.height() < altura);
        QVERIFY(abaixo(Filho<QPushButton>(a.janela, QStringLiteral("Command2")),
                       Filho<QWidget>(a.janela, QStringLiteral("Painel"))));
        // Folded, the window ends 6 pixels below its last button, with no empty space left where
        // the list was.
        QCOMPARE(a.janela.height(),
                 Filho<QPushButton>(a.janela, QStringLiteral("Command2"))->geometry().bottom() + 1 +
                     6);
        QTest::mouseClick(Filho<QLabel>(a.janela, QStringLiteral("Image4")), Qt::LeftButton);
        QVERIFY(!a.janela.Dobrada() &&
                Filho<QListWidget>(a.janela, QStringLiteral("List1"))->isVisible());
        QCOMPARE(a.janela.height(), altura);
    }
};

// Creates a QApplication, which widgets need. The .moc line after it is required because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TstBaixarBiblia)
#include "tst_baixar_biblia.moc"
