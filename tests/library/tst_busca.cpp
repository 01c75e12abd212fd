// The lyrics window against the reference server's lyrics site on 127.0.0.1: choosing the site,
// searching, an artist's songs, a song's lyrics on the miniature, adding it, finding it already
// there, and the failures.
#include "controles/ButtonZv.h"
#include "dialogos_teste.h"
#include "filho.h"
#include "library/FrmBusca.h"
#include "library/busca_letras.h"
#include "net/cliente_http.h"
#include "servicos.h"
#include "servidor_http_teste.h"
#include "songs/letra.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace quelvana;

namespace {
// Four stanzas with CRLF line ends, where the last two repeat the first two. buscaEAdiciona cuts
// its expected text from this constant at the first blank line followed by "Senhor meu Deus". The
// opening line has no blank line before it, so the cut falls at the third stanza and keeps two.
const QString kGrandioso = QStringLiteral(
    "Senhor meu Deus, quando eu maravilhado\r\nContemplo a tua imensa criação\r\n\r\n"
    "Então minha alma canta a ti, Senhor\r\nGrandioso és tu\r\n\r\n"
    "Senhor meu Deus, quando eu maravilhado\r\nContemplo a tua imensa criação\r\n\r\n"
    "Então minha alma canta a ti, Senhor\r\nGrandioso és tu");

// Writes the text as UTF-8 and replaces what the file held. The folder must exist already. A
// failed QVERIFY here records the failure but returns only from this helper, so the calling test
// goes on.
void Grava(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    // Opened without QIODevice::Text, so the CRLFs in the text reach the disk unchanged on every
    // platform.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}
} // namespace

// Drives the window through its widgets, found by object name, and checks what it shows, what the
// server was asked and what lands on disk. Tests that need a working site build an Ambiente, each
// with its own folder and server. semConexao and fechaDuranteABusca build the window by hand,
// because they need a host that refuses or stays silent, and nomesEUrl calls the name and address
// functions with no window.
class TstBusca : public QObject {
    Q_OBJECT

    // The reference lyrics site behind a local server, a library folder, and the window.
    struct Ambiente {
        // Declared first, so it is destroyed last and the folders outlast the server and the
        // client that use them.
        QTemporaryDir dir;
        ServidorHttpTeste servidor;
        // Optional because it needs the site folder and the server's address, which are ready only
        // in the constructor's body.
        std::optional<ServicosReferencia> referencia;
        DialogosTeste dialogos;
        ClienteHttp cliente;
        QPointer<FrmBusca> janela;
        QString musicas;
        // Names carried by musicaAdicionada, in the order the window emitted them.
        QStringList adicionadas;
        // The order matters: the lyric files are written first, then the reference and the
        // server's answer are set, and only then is the window made and told to choose its site,
        // since that choice already sends requests.
        Ambiente() {
            const QString letras = dir.path() + "/site/letras/";
            QDir().mkpath(letras);
            // The artist goes in parentheses in the file name, and the window lists this song as
            // "Grandioso És Tu - Coral". Two songs share the artist so that an artist entry with a
            // count can appear.
            Grava(letras + "Grandioso És Tu (Coral).txt", kGrandioso);
            Grava(letras + "Porque Ele Vive (Coral).txt",
                  "Deus enviou seu filho amado\r\nPra me salvar e perdoar");
            // No artist in the name, so its entry has no " - ". artistaEFalhas relies on that.
            Grava(letras + "Castelo Forte.txt",
                  "Castelo forte é nosso Deus\r\nEspada e bom escudo");
            referencia.emplace(dir.path() + "/site", servidor.Url(QString()));
            // The server passes on only the request target, so the full address is rebuilt before
            // the reference sees it. Any status other than 200 goes out as 404, which is how a
            // deleted lyric file turns into a failed download.
            servidor.responde = [this](const QByteArray& alvo) {
                const RespostaServico r = referencia->Responde(
                    QUrl(servidor.Url(QString::fromLatin1(alvo))), QByteArray());
                return ServidorHttpTeste::Resposta{r.status == 200 ? QByteArray("200 OK")
                                                                   : QByteArray("404 Not Found"),
                                                   r.tipo, r.corpo};
            };
            musicas = dir.path() + "/programa/Musicas";
            QDir().mkpath(musicas);
            // The first two addresses lead to the local server and the third to another local
            // port. Made with new because the destructor deletes it.
            janela = new FrmBusca(cliente, dialogos,
                                  {servidor.Url(QString()), servidor.Url(QString()),
                                   QStringLiteral("http://127.0.0.1:9")},
                                  ProjecaoDoEditor{}, musicas, dir.path() + "/programa");
            QObject::connect(janela, &FrmBusca::musicaAdicionada,
                             [this](const QString& nome) { adicionadas.append(nome); });
            // Starts the choice of site and returns before it is over. Without the wait that
            // follows, a test could search while the window is still busy.
            janela->DefineSiteMusicas();
            Espera();
        }
        // Until the window's fetch is over.
        void Espera() const { QTRY_VERIFY_WITH_TIMEOUT(!janela->Ocupado(), 20000); }
        // This body runs before the members are destroyed, so the window goes while the client and
        // dialogs it was given still exist. The QPointer is null if the window has already gone,
        // and deleting null does nothing.
        ~Ambiente() { delete janela; }
        // Types the term and presses Return, as the operator would. When the term starts no
        // request, the window is not busy and the wait ends at once.
        void Busca(const QString& termo) {
            Filho<QLineEdit>(*janela, QStringLiteral("Text1"))->setText(termo);
            QTest::keyClick(Filho<QLineEdit>(*janela, QStringLiteral("Text1")), Qt::Key_Return);
            Espera();
        }
        QStringList Lista() const {
            QStringList r;
            for (int i = 0; i < Filho<QListWidget>(*janela, QStringLiteral("List1"))->count(); ++i)
                r.append(Filho<QListWidget>(*janela, QStringLiteral("List1"))->item(i)->text());
            return r;
        }
        // Clicks the first list entry whose text matches exactly, then waits for its fetch.
        void Clica(const QString& entrada) {
            const auto itens = Filho<QListWidget>(*janela, QStringLiteral("List1"))
                                   ->findItems(entrada, Qt::MatchExactly);
            // Leaves before first() is called on an empty list; the message names the entry that
            // was missing.
            QVERIFY2(!itens.isEmpty(), qPrintable(entrada));
            // A click, as the operator gives it: the entry loads (again when it is the one
            // loaded already).
            auto* lista = Filho<QListWidget>(*janela, QStringLiteral("List1"));
            // The viewport receives the list's mouse events, and visualItemRect gives its
            // rectangle in viewport coordinates, so the two must be used together.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualItemRect(itens.first()).center());
            Espera();
        }
        // The edit box returns its text with bare line feeds. They are turned back into CRLF so
        // the result can be compared with the text written to the files.
        QString Letra() const {
            return Filho<QPlainTextEdit>(*janela, QStringLiteral("Text2"))
                ->toPlainText()
                .replace(u'\n', QStringLiteral("\r\n"));
        }
    };

private slots:
    // One long story whose steps depend on each other: the file added in the middle is what the
    // later steps find, reload and then avoid overwriting.
    void buscaEAdiciona() {
        Ambiente a;
        // The second site's reader finds nothing on the probe page: the first site is used.
        QVERIFY(a.janela->Site().primeiro);
        QCOMPARE(a.janela->SiteMusicas(), a.servidor.Url(QString()));

        // Taken after the site was chosen, so the requests of that choice don't count against the
        // short search.
        const int pedidos = a.servidor.pedidos;
        a.Busca("gra"); // three characters: nothing
        QCOMPARE(a.servidor.pedidos, pedidos);
        a.Busca("grandioso");
        QCOMPARE(a.Lista(), QStringList{"Grandioso És Tu - Coral"});
        // The comparison stops before the value of as_sitesearch, which holds the address the
        // server got at run time.
        QVERIFY(a.servidor.alvos.last().startsWith("/search?num=20&as_q=grandioso&as_sitesearch="));
        // The window is never shown in this test, so isVisible() would be false for every child.
        // isVisibleTo() asks whether the button would appear if the window did; the isHidden()
        // checks below serve the same end.
        QVERIFY(Filho<ButtonZv>(*a.janela, QStringLiteral("Command3"))->isVisibleTo(a.janela));

        a.Clica("Grandioso És Tu - Coral");
        QCOMPARE(Filho<QLineEdit>(*a.janela, QStringLiteral("Text3"))->text(),
                 QStringLiteral("Grandioso És Tu"));
        QCOMPARE(Filho<QLineEdit>(*a.janela, QStringLiteral("Text4"))->text(),
                 QStringLiteral("Coral"));
        // The page's repeated pair of stanzas is dropped.
        QCOMPARE(a.Letra(), kGrandioso.left(kGrandioso.indexOf("\r\n\r\nSenhor meu Deus")));
        QVERIFY(Filho<MiniaturaLetra>(*a.janela, QStringLiteral("Mini"))->TamanhoDaFonte() > 0);
        // Spacing and case are evened out, so the check depends only on the words the miniature
        // shows.
        QVERIFY2(Filho<MiniaturaLetra>(*a.janela, QStringLiteral("Mini"))
                     ->EstrofeMostrada()
                     .simplified()
                     .toLower()
                     .startsWith(QStringLiteral("senhor meu deus")),
                 qPrintable(
                     Filho<MiniaturaLetra>(*a.janela, QStringLiteral("Mini"))->EstrofeMostrada()));
        QCOMPARE(Filho<QPushButton>(*a.janela, QStringLiteral("CmdSalvar"))->text(),
                 QStringLiteral("Adicionar esta música"));
        QVERIFY(Filho<QLabel>(*a.janela, QStringLiteral("LbJaExiste"))->isHidden() &&
                Filho<QPushButton>(*a.janela, QStringLiteral("Command2"))->isHidden());

        // The file is checked right after the click with no wait, so saving must finish inside the
        // click.
        Filho<QPushButton>(*a.janela, QStringLiteral("CmdSalvar"))->click();
        const QString arquivo = a.musicas + "/Grandioso És Tu (Coral).txt";
        QVERIFY(QFile::exists(arquivo));
        QVERIFY(LeArquivoInteiro(arquivo).startsWith(QStringLiteral("Senhor meu Deus")));
        // The signal carries the file's name without its folder or ".txt".
        QCOMPARE(a.adicionadas, QStringList{"Grandioso És Tu (Coral)"});
        QCOMPARE(a.janela->UltimaMusicaAdicionada(), QStringLiteral("Grandioso És Tu (Coral)"));
        QCOMPARE(Filho<QPushButton>(*a.janela, QStringLiteral("CmdSalvar"))->text(),
                 QStringLiteral("Sobregravar"));
        QCOMPARE(Filho<QLabel>(*a.janela, QStringLiteral("LbJaExiste"))->text(),
                 QStringLiteral("Música adicionada na lista com sucesso."));

        // Opened again: the library has it.
        a.Clica("Grandioso És Tu - Coral");
        QCOMPARE(Filho<QPushButton>(*a.janela, QStringLiteral("CmdSalvar"))->text(),
                 QStringLiteral("Sobregravar"));
        QCOMPARE(Filho<QLabel>(*a.janela, QStringLiteral("LbJaExiste"))->text(),
                 QStringLiteral("Música já consta na sua lista"));
        QVERIFY(!Filho<QLabel>(*a.janela, QStringLiteral("LbJaExiste"))->isHidden() &&
                !Filho<QPushButton>(*a.janela, QStringLiteral("Command2"))->isHidden());
        // Emptied first, so the text found after the next click can only have been loaded by it.
        Filho<QPlainTextEdit>(*a.janela, QStringLiteral("Text2"))->clear();
        Filho<QPushButton>(*a.janela, QStringLiteral("Command2"))
            ->click(); // "Já tem": the library's text
        QVERIFY(a.Letra().startsWith(QStringLiteral("Senhor meu Deus")));

        // The name now holds other lyrics: the first free name, and nothing is overwritten.
        Grava(arquivo, "Outra letra qualquer\r\ncom o mesmo nome");
        a.Clica("Grandioso És Tu - Coral");
        // The number joins the title, before the artist, so the new file becomes "Grandioso És
        // Tu(1) (Coral).txt".
        QCOMPARE(Filho<QLineEdit>(*a.janela, QStringLiteral("Text3"))->text(),
                 QStringLiteral("Grandioso És Tu(1)"));
        QCOMPARE(Filho<QPushButton>(*a.janela, QStringLiteral("CmdSalvar"))->text(),
                 QStringLiteral("Adicionar esta música"));
        Filho<QPushButton>(*a.janela, QStringLiteral("CmdSalvar"))->click();
        QVERIFY(QFile::exists(a.musicas + "/Grandioso És Tu(1) (Coral).txt"));
        QVERIFY(LeArquivoInteiro(arquivo).startsWith(QStringLiteral("Outra letra")));
        // Neither adding the song nor adding it again under a free name may ask or warn.
        QVERIFY(a.dialogos.perguntas.isEmpty());
        QVERIFY(a.dialogos.mensagens.isEmpty());
    }

    // Offline (every fetch refused): the search says there is no connection, not that nothing
    // was found.
    void semConexao() {
        QTcpServer livre;
        // With no port given, the system picks a free one, which is then known to be unused once
        // the server closes.
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(livre.serverPort());
        livre.close(); // nothing listens there now: every connection is refused
        DialogosTeste dialogos;
        ClienteHttp cliente;
        QTemporaryDir dir;
        FrmBusca j(cliente, dialogos, {url, url, url}, ProjecaoDoEditor{}, dir.path(), dir.path());
        j.show();
        j.DefineSiteMusicas();
        // The choice of site must end before the search starts, so the two don't overlap.
        QTRY_VERIFY_WITH_TIMEOUT(!j.Ocupado(), 20000);
        Filho<QLineEdit>(j, QStringLiteral("Text1"))->setText(QStringLiteral("grandioso"));
        QTest::keyClick(Filho<QLineEdit>(j, QStringLiteral("Text1")), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!dialogos.mensagens.isEmpty(), 20000);
        // The whole list is compared, so the failed choice of site must have stayed silent and
        // only the search may speak.
        QCOMPARE(dialogos.mensagens, QStringList{FrmBusca::kSemConexao});
        QVERIFY(dialogos.perguntas.isEmpty());
    }

    // Each expected message is removed with takeLast(), so the next check can't be met by an old
    // one.
    void artistaEFalhas() {
        Ambiente a;
        a.Busca("coral");
        // The count comes from the two files with "(Coral)" in their names. Clicking this entry
        // replaces the list with those two songs.
        QCOMPARE(a.Lista().first(), QStringLiteral("Coral (2 músicas)"));
        a.Clica("Coral (2 músicas)");
        QCOMPARE(a.Lista(), (QStringList{"Grandioso És Tu - Coral", "Porque Ele Vive - Coral"}));
        a.Clica("Porque Ele Vive - Coral");
        QVERIFY(a.Letra().startsWith(QStringLiteral("Deus enviou")));

        // Nothing found; a lyric page that is gone; an artist page that is gone.
        a.Busca("nenhuma palavra");
        QCOMPARE(a.dialogos.mensagens.takeLast(), QStringLiteral("Ocorrência não encontrada"));
        a.Busca("castelo");
        QCOMPARE(a.Lista(), QStringList{"Castelo Forte"});
        // Removed after the search has listed it, so the entry is still there to click but its
        // page no longer exists.
        QFile::remove(a.dir.path() + "/site/letras/Castelo Forte.txt");
        a.Clica("Castelo Forte"); // no " - ": an artist entry, whose page is gone
        QCOMPARE(a.dialogos.mensagens.takeLast(),
                 QStringLiteral("Não foi possível fazer o download da lista"));
        // This word is in the song's lyrics, not in its title or artist, so the search must look
        // inside the text.
        a.Busca("enviou");
        QFile::remove(a.dir.path() + "/site/letras/Porque Ele Vive (Coral).txt");
        a.Clica("Porque Ele Vive - Coral");
        QCOMPARE(a.dialogos.mensagens.takeLast(),
                 QStringLiteral("Não foi possível baixar o conteúdo"));
        // The lyrics loaded earlier must not stay on screen beside the failure message.
        QVERIFY(
            Filho<QPlainTextEdit>(*a.janela, QStringLiteral("Text2"))->toPlainText().isEmpty() &&
            Filho<QLineEdit>(*a.janela, QStringLiteral("Text3"))->text().isEmpty());

        // "Ouvir" with nothing selected.
        Filho<QListWidget>(*a.janela, QStringLiteral("List1"))->setCurrentRow(-1);
        Clica(*a.janela, QStringLiteral("Command3"));
        QCOMPARE(a.dialogos.mensagens.takeLast(), QStringLiteral("Primeiro selecione uma música"));
    }

    // The arrow keys load the entry they reach, a click loads it once (not once for the click
    // and again for the activation), and a click on the entry already loaded loads it again.
    void tecladoECliqueCarregamUmaVez() {
        Ambiente a;
        a.janela->show();
        a.Busca("coral");
        QCOMPARE(a.Lista().first(), QStringLiteral("Coral (2 músicas)"));
        a.Clica("Coral (2 músicas)");
        auto* lista = Filho<QListWidget>(*a.janela, QStringLiteral("List1"));
        // Counts the lyric pages asked of the server so far. Searches and artist pages have other
        // paths and are left out.
        auto paginas = [&] {
            int n = 0;
            for (const QByteArray& alvo : std::as_const(a.servidor.alvos))
                if (alvo.startsWith("/letra/")) ++n;
            return n;
        };
        // From this base the count must rise by exactly one per action: the click gives +1, the
        // Down key +2, and the click on the entry already current +3.
        const int antes = paginas();
        a.Clica("Grandioso És Tu - Coral");
        QCOMPARE(paginas(), antes + 1);
        QVERIFY(a.Letra().startsWith(QStringLiteral("Senhor meu Deus")));
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Down);
        a.Espera();
        QCOMPARE(paginas(), antes + 2);
        QVERIFY(a.Letra().startsWith(QStringLiteral("Deus enviou")));
        // The Down key has already made this entry current, so a window that reacted only to a
        // change of entry would load nothing here.
        a.Clica("Porque Ele Vive - Coral");
        QCOMPARE(paginas(), antes + 3);
        QVERIFY(a.dialogos.mensagens.isEmpty());
    }

    // Against a host that takes the connection and never answers: the window shows what it is
    // trying with a "Cancelar" that stops it, and Escape closes it at once, mid-fetch.
    void fechaDuranteABusca() {
        QTcpServer mudo; // accepts and never answers
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(mudo.serverPort());
        DialogosTeste dialogos;
        ClienteHttp cliente;
        QTemporaryDir dir;
        // On the heap behind a QPointer because Escape makes the window delete itself; the pointer
        // turning null is how the test sees it.
        QPointer<FrmBusca> j = new FrmBusca(cliente, dialogos, {url, url, url}, ProjecaoDoEditor{},
                                            dir.path(), dir.path());
        j->show();
        j->DefineSiteMusicas();
        QVERIFY(j->Ocupado());
        // The notice may take a moment to appear, so it is polled for rather than checked once.
        QTRY_VERIFY(!Filho<QLabel>(*j, QStringLiteral("LbEspera"))->isHidden());
        auto* cancelar = Filho<QPushButton>(*j, QStringLiteral("CmdCancelar"));
        QVERIFY(!cancelar->isHidden());
        QTest::mouseClick(cancelar, Qt::LeftButton);
        // Checked without running the event loop in between: cancelling must take effect within
        // the click.
        QVERIFY(!j->Ocupado() && cancelar->isHidden());

        Filho<QLineEdit>(*j, QStringLiteral("Text1"))->setText(QStringLiteral("grandioso"));
        QTest::keyClick(Filho<QLineEdit>(*j, QStringLiteral("Text1")), Qt::Key_Return);
        QVERIFY(j->Ocupado());
        // Lets the event loop run so that the request is under way when Escape arrives.
        QTest::qWait(200);
        QElapsedTimer t;
        t.start();
        QTest::keyClick(j, Qt::Key_Escape);
        QTRY_VERIFY(j.isNull());
        // Closing must not wait for the silent host to time out.
        QVERIFY(t.elapsed() < 1000);
        // Time for anything left of the stopped fetch to arrive after the window is gone. It must
        // raise no message.
        QTest::qWait(200);
        QVERIFY(dialogos.mensagens.isEmpty());
    }

    // Missing lyrics are reported before a missing name, so the lyrics are filled in first to
    // reach the second message.
    void salvaSemCaracteresProibidos() {
        Ambiente a;
        Clica(*a.janela, QStringLiteral("CmdSalvar"));
        QCOMPARE(a.dialogos.mensagens.takeLast(), QStringLiteral("Não há letra para salvar"));
        Filho<QPlainTextEdit>(*a.janela, QStringLiteral("Text2"))
            ->setPlainText(QStringLiteral("Uma linha\n\nOutra"));
        Clica(*a.janela, QStringLiteral("CmdSalvar"));
        QCOMPARE(a.dialogos.mensagens.takeLast(), QStringLiteral("Informe o nome do arquivo"));
        Filho<QLineEdit>(*a.janela, QStringLiteral("Text3"))
            ->setText(QStringLiteral("Quem: é Ele?"));
        // The slash is dropped and the dots stay, giving "..Coral", so the file is created in the
        // music folder and not in its parent.
        Filho<QLineEdit>(*a.janela, QStringLiteral("Text4"))->setText(QStringLiteral("../Coral"));
        Clica(*a.janela, QStringLiteral("CmdSalvar"));
        QCOMPARE(a.adicionadas, QStringList{"Quem é Ele (..Coral)"});
        QVERIFY(QFile::exists(a.musicas + "/Quem é Ele (..Coral).txt"));
        // Another song under a name typed over: asked first.
        Filho<QPlainTextEdit>(*a.janela, QStringLiteral("Text2"))
            ->setPlainText(QStringLiteral("Letra diferente"));
        // Puts back the caption of a song not yet in the library, though the name is already taken
        // by the file just saved.
        Filho<QPushButton>(*a.janela, QStringLiteral("CmdSalvar"))
            ->setText(QStringLiteral("Adicionar esta música"));
        Clica(*a.janela, QStringLiteral("CmdSalvar"));
        QCOMPARE(a.dialogos.perguntas.size(), 1);
        // With the answer the test dialogs give, the first lyrics remain in the file.
        QVERIFY(LeArquivoInteiro(a.musicas + "/Quem é Ele (..Coral).txt").startsWith("Uma linha"));
    }

    void nomesEUrl() {
        // The spaces become %20 and the "&" becomes %26, which keeps it from starting a new query
        // parameter. The site's address is passed on unescaped.
        QCOMPARE(UrlBuscaLetras("https://busca/", "nova vida & paz", "https://s"),
                 QStringLiteral("https://busca/search?num=20&as_q=nova%20vida%20%26%20paz"
                                "&as_sitesearch=https://s"));
        QCOMPARE(NomeDaLetraBaixada("A/B\\C|D>E<F*G:H\"I?", "Cantor"),
                 QStringLiteral("ABCDEFGHI (Cantor)"));
        // A title of nothing but spaces gives an empty name, even with an artist.
        QCOMPARE(NomeDaLetraBaixada("  ", "Cantor"), QString());
    }
};

// Supplies main() with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstBusca)
#include "tst_busca.moc"
