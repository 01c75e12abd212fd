// The update checks, the download window, the announcement and the about box, against a server
// on 127.0.0.1.
#include "dialogos_teste.h"
#include "filho.h"
#include "net/cliente_http.h"
#include "pacote_assinado.h"
#include "servidor_http_teste.h"
#include "settings/ajustes.h"
#include "textos_visiveis.h"
#include "update/Atualizacoes.h"
#include "update/FrmComunicado.h"
#include "update/FrmSobre.h"
#include "update/FrmUp.h"
#include "update/assinatura.h"
#include "update/comunicado.h"
#include "update/instalador.h"
#include "update/pagina_comunicado.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QWidget>

#include <optional>

using namespace quelvana;

namespace {
// The package the tests' service offers, signed with the test key (made in initTestCase).
QByteArray kPacote;
// Empty until initTestCase fills it together with the package. Responde uses both as default
// arguments; C++ evaluates those at each call, so the tests see the filled values.
QByteArray kAssinatura;
// Gives 64 hexadecimal characters, and Responde uses that length to tell a real checksum from
// none.
QByteArray Sha(const QByteArray& b) {
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}
// The tests' clock, and the version files signed around it.
const QDateTime kAgora = QDateTime(QDate(2027, 1, 5), QTime(12, 0), Qt::UTC);
// The signature of a version file as the maker's script writes it, by the test key `chave`.
QByteArray VersaoDoFabricante(const QString& versao, const QString& marca, const QByteArray& sha,
                              const QDateTime& assinada = kAgora.addDays(-1),
                              const QDateTime& vence = kAgora.addDays(29),
                              const QString& chave = QStringLiteral("teste"),
                              const QString& pacote = QStringLiteral("quelvana")) {
    // The folder and the counter last for the whole run. Each call gets a file name of its own, so
    // the signature written beside one version file does not overwrite an earlier one.
    static QTemporaryDir pasta;
    static int n = 0;
    const QString arquivo = pasta.path() + QStringLiteral("/versao%1.txt").arg(++n);
    // With the defaults the line reads: versao quelvana 99.1.0 q.deb obrigatorio, then the
    // checksum, the signing time (a day before kAgora) and the expiry (29 days after it). The
    // fields are separated by single spaces, so none of the values may contain one.
    const QString linha = QStringLiteral("versao %1 %2 q.deb %3 %4 %5 %6")
                              .arg(pacote, versao, marca, QString::fromLatin1(sha),
                                   assinada.toString(Qt::ISODate), vence.toString(Qt::ISODate));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(linha.toUtf8() + '\n');
    f.close();
    // The line is passed again as the signed comment, so the signature file carries the whole
    // content by itself. That is why the tests publish just the .minisig and not the text file.
    // The file was closed before this, so its bytes are on disk when it is signed.
    if (!Assina(arquivo, chave, {}, linha)) return {};
    QFile a(arquivo + QStringLiteral(".minisig"));
    a.open(QIODevice::ReadOnly);
    return a.readAll();
}
} // namespace

// Runs the real update, announcement and about-box code against a local server that each test
// fills with pages. A test usually builds an Ambiente, publishes a reply with Responde, lists the
// answers for the dialogs, starts a check through Conclui, and then looks at what was asked, told,
// downloaded, installed or ended. Packages and signatures are real ones, made by dpkg-deb and
// minisign with test keys. No test quits the program or calls a real installer: exit codes and the
// installer's arguments are recorded instead.
class TstAtualizacoes : public QObject {
    Q_OBJECT

    // A program's settings, a server, and the update checks pointed at it.
    struct Ambiente {
        // The order of the members matters, since they are destroyed from last to first. The
        // directory outlives the objects that keep files in it, and the update checks go before
        // the settings, dialogs, client and window they were given. The optional members are built
        // in the constructor body, once the folders exist.
        QTemporaryDir dir;
        ServidorHttpTeste servidor;
        std::optional<clsRegistryAccess> registro;
        std::optional<ArquivoConfig> config;
        std::optional<Ajustes> ajustes;
        DialogosTeste dialogos;
        ClienteHttp cliente;
        QWidget janela;
        std::optional<Atualizacoes> atualizacoes;
        // Exit codes the update checks asked for, collected instead of ending the process: 1 when
        // the installer was started, 0 when the site was opened instead.
        QList<int> encerrado;
        QString instalador; // the stand-in installer's record of its arguments
        Ambiente() {
            QDir().mkpath(dir.path() + QStringLiteral("/programa/Dados"));
            registro.emplace(dir.path() + QStringLiteral("/registro.reg"), [] { return 96; });
            config.emplace(dir.path() + QStringLiteral("/programa"));
            ajustes.emplace(*registro, *config);
            QVERIFY(registro->WriteString(kChavePrograma, QStringLiteral("SiteFabricante"),
                                          servidor.Url(QString())));
            // The space in the script's name is deliberate: the installer command must keep a
            // quoted path as one word.
            const QString script = dir.path() + QStringLiteral("/instalador falso.sh");
            instalador = dir.path() + QStringLiteral("/chamado.txt");
            QFile f(script);
            f.open(QIODevice::WriteOnly);
            f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/chamado.txt\"\n");
            f.close();
            f.setPermissions(f.permissions() | QFile::ExeOwner);
            // Both replacements are given to one arg call, which does not look again at inserted
            // text. The stored command therefore keeps a literal %1, the placeholder that the
            // update code later replaces with the package path.
            QVERIFY(
                registro->WriteString(kChavePrograma, QStringLiteral("ComandoInstalador"),
                                      QStringLiteral("\"%1\" --instalar %2").arg(script, "%1")));
            atualizacoes.emplace(cliente, *ajustes, dialogos, &janela,
                                 [this](int c) { encerrado.append(c); });
            // From here on, what would depend on the machine is replaced: the download and private
            // folders, the user's rights, the port of the socket fetch and the clock. The fixed
            // clock keeps the signed dates valid whenever the tests run.
            atualizacoes->UsaPastaDownload(dir.path() + QStringLiteral("/Downloads"));
            atualizacoes->UsaPastaPrivada(dir.path() + QStringLiteral("/privada"));
            atualizacoes->UsaDireitos([] { return true; });
            atualizacoes->UsaPortaSocket(servidor.Porta());
            atualizacoes->UsaRelogio([] { return kAgora; });
        }
        // The maker's signed version file the service publishes (null: none).
        void PublicaVersao(const QByteArray& assinatura) {
            // Null and empty differ here: a null array takes the page off the server, so the
            // service has no version file at all.
            if (assinatura.isNull())
                servidor.paginas.remove("/update/versao.txt.minisig");
            else
                servidor.paginas.insert("/update/versao.txt.minisig", {"text/plain", assinatura});
        }
        // The service's reply for a version, an installer path on the server, a mark and a
        // SHA-256.
        void Responde(const QString& versao, const QByteArray& marca, const QByteArray& sha,
                      const QByteArray& pacote = kPacote,
                      const QByteArray& assinatura = kAssinatura) {
            // The fields are split by !*!: a first text, the version, the package address, the
            // mark and the checksum. The call also replaces the version file, with one that agrees
            // with the reply or, without a 64-character checksum, with none. A test that wants
            // another version file has to call PublicaVersao after this, not before.
            servidor.paginas.insert("/update.php",
                                    {"text/html", "x!*!" + versao.toLatin1() + "!*!" +
                                                      servidor.Url("/q.deb").toLatin1() + "!*!" +
                                                      marca + "!*!" + sha});
            servidor.paginas.insert("/q.deb", {"application/vnd.debian.binary-package", pacote});
            if (assinatura.isNull())
                servidor.paginas.remove("/q.deb.minisig");
            else
                servidor.paginas.insert("/q.deb.minisig", {"text/plain", assinatura});
            // The maker's version file names the same release, when the reply gives a checksum.
            PublicaVersao(sha.size() == 64 ? VersaoDoFabricante(versao,
                                                                marca.toLower() == "obrigatorio"
                                                                    ? QStringLiteral("obrigatorio")
                                                                    : QStringLiteral("opcional"),
                                                                sha)
                                           : QByteArray());
        }
        // The answer a check of `timeout` seconds gets.
        ResultadoVersao Versao(int timeout) {
            // Stays empty until the callback runs, so a check that did not answer is told apart
            // from one that answered.
            std::optional<ResultadoVersao> r;
            atualizacoes->VerificaVersao(timeout, &janela,
                                         [&r](const ResultadoVersao& v) { r = v; });
            // The macro leaves the function with a bare return when it fails, which a function
            // returning a value cannot contain. Inside a lambda it leaves just the lambda, and the
            // caller then gets a default result with the failure already recorded.
            [&] { QTRY_VERIFY_WITH_TIMEOUT(r.has_value(), 60000); }();
            return r.value_or(ResultadoVersao{});
        }
        // Runs `fluxo` (a check) and waits for its end, the download window included.
        bool Conclui(const std::function<void()>& fluxo) {
            // The spy is connected before the check starts because a check may finish inside fluxo
            // itself. In that case the signal is already counted and there is nothing left to wait
            // for, hence the size test before wait.
            QSignalSpy fim(&*atualizacoes, &Atualizacoes::concluida);
            fluxo();
            return fim.size() > 0 || fim.wait(60000);
        }
        // The announcement the service offers now (null: none), once its request is over.
        FrmComunicado* Comunicado() {
            // An optional around a pointer keeps two answers apart: empty means that the request
            // is not over, while a null pointer inside means that it is over and there is no
            // announcement to show.
            std::optional<FrmComunicado*> f;
            VerificaComunicado(cliente, *ajustes, dialogos, &janela, 2,
                               [&f](FrmComunicado* c) { f = c; });
            [&] { QTRY_VERIFY_WITH_TIMEOUT(f.has_value(), 20000); }();
            return f.value_or(nullptr);
        }
        // Where the package is checked and installed from, and where a declined one is copied.
        QString Baixado() const {
            return dir.path() + QStringLiteral("/privada/Instalar-Quelvana.deb");
        }
        QString Copia() const {
            return dir.path() + QStringLiteral("/Downloads/Instalar-Quelvana.deb");
        }
    };

    // One folder for the packages of the whole run. The tests add files under different names
    // (p1.deb and so on, a.deb, b.deb, c.deb, lixo.bin), so that the signatures beside them do not
    // mix.
    QTemporaryDir pacotes_;
    // A package of `nome`, `versao` and `arquitetura` and its signature by `chave` (null: none),
    // its trusted comment as the maker's script writes it (`marca` "obrigatorio" or ""), or
    // `comentario`.
    std::pair<QByteArray, QByteArray> Pacote(const QString& nome, const QString& versao,
                                             const QString& arquitetura,
                                             const QString& chave = QStringLiteral("teste"),
                                             const QString& marca = QStringLiteral("obrigatorio"),
                                             QString comentario = {}) {
        // Numbers the packages of all tests together. The file name is also written in the signed
        // comment.
        static int n = 0;
        const QString arquivo = pacotes_.path() + QStringLiteral("/p%1.deb").arg(++n);
        if (!CriaPacote(arquivo, nome, versao, arquitetura)) return {};
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        // Signing with no key gives a null signature, which Responde turns into no signature page
        // on the server.
        if (chave.isEmpty()) return {bytes, {}};
        // For the first package with the defaults: quelvana 99.1.0 p1.deb obrigatorio. With an
        // empty mark the text would end in a space, which trimmed removes, leaving three words:
        // the form of an optional release.
        if (comentario.isEmpty())
            comentario =
                (nome + u' ' + versao + u' ' + QFileInfo(arquivo).fileName() + u' ' + marca)
                    .trimmed();
        if (!Assina(arquivo, chave, {}, comentario)) return {};
        QFile a(arquivo + QStringLiteral(".minisig"));
        a.open(QIODevice::ReadOnly);
        return {bytes, a.readAll()};
    }

private slots:
    // Runs once before the other tests. The shared package is version 99.1.0 for this machine, and
    // its signature carries the mandatory mark, so tests can offer it as optional or as mandatory
    // through the reply alone.
    void initTestCase() {
        std::tie(kPacote, kAssinatura) =
            Pacote(QStringLiteral("quelvana"), QStringLiteral("99.1.0"), ArquiteturaDaMaquina());
        QVERIFY2(!kPacote.isEmpty() && !kAssinatura.isEmpty(), "dpkg-deb and minisign make the "
                                                               "tests' package");
    }

    // The signature check: the maker's own, another key, another file, a changed trusted
    // comment, the legacy form, garbage.
    void assinaturas() {
        // Two packages with different versions, hence different bytes: a good signature of the
        // second must fail on the first.
        const QString deb = pacotes_.path() + QStringLiteral("/a.deb");
        const QString outro = pacotes_.path() + QStringLiteral("/b.deb");
        QVERIFY(CriaPacote(deb, QStringLiteral("quelvana"), QStringLiteral("2.0"),
                           ArquiteturaDaMaquina()));
        QVERIFY(CriaPacote(outro, QStringLiteral("quelvana"), QStringLiteral("3.0"),
                           ArquiteturaDaMaquina()));
        auto le = [](const QString& c) {
            QFile f(c);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        // The comparisons below hold because the key this build returns as the maker's is the one
        // that the key named teste signs for. Its 32 bytes are the size of an Ed25519 public key.
        const ChavePublica& chave = ChaveDoFabricante();
        QCOMPARE(chave.chave.size(), 32);
        QVERIFY(Assina(deb));
        const QByteArray boa = le(deb + QStringLiteral(".minisig"));
        QVERIFY(Assina(deb, QStringLiteral("outra"), deb + QStringLiteral(".outra")));
        QVERIFY(Assina(outro));
        // Changes the comment alone. The signature of the file is still right, so this fails only
        // if the second signature, the one covering the comment, is checked too.
        QByteArray comentario = boa;
        comentario.replace("trusted comment: ", "trusted comment: x");
        using R = ResultadoAssinatura;
        QCOMPARE(VerificaAssinatura(boa, deb, chave), R::Valida);
        // A signature names the key that made it, so one of another key can be told from one of
        // the right key that does not match the file. The next comparison is that second case.
        QCOMPARE(VerificaAssinatura(le(deb + QStringLiteral(".outra")), deb, chave), R::OutraChave);
        QCOMPARE(VerificaAssinatura(le(outro + QStringLiteral(".minisig")), deb, chave),
                 R::NaoConfere);
        QCOMPARE(VerificaAssinatura(comentario, deb, chave), R::NaoConfere);
        QCOMPARE(VerificaAssinatura("untrusted comment: x\nAAAA\n", deb, chave), R::Ilegivel);
        // A file that cannot be read gives the same result as a signature that cannot be parsed,
        // and not a mismatch.
        QCOMPARE(VerificaAssinatura(boa, deb + QStringLiteral(".nada"), chave), R::Ilegivel);
        // The legacy form signs the file itself.
        QProcess legado;
        legado.start(QStringLiteral("minisign"),
                     {QStringLiteral("-S"), QStringLiteral("-l"), QStringLiteral("-s"),
                      QStringLiteral(QUELVANA_CHAVES_TESTE "/teste.key"), QStringLiteral("-m"), deb,
                      QStringLiteral("-x"), deb + QStringLiteral(".legado")});
        // Closes the program's input, so if minisign asks for something it reads the end of the
        // input and does not wait until the timeout.
        legado.closeWriteChannel();
        QVERIFY(legado.waitForFinished(20000) && legado.exitCode() == 0);
        QVERIFY(le(deb + QStringLiteral(".legado")).split('\n').value(1).startsWith("RWQ"));
        // Only the form the maker's script writes: the file signed whole is refused, and so is
        // a signature of the file's digest relabelled as one of the file itself, laid over a file
        // that is that digest (the 64 bytes would pass as "signed").
        QCOMPARE(VerificaAssinatura(le(deb + QStringLiteral(".legado")), deb, chave), R::Ilegivel);
        QProcess b2;
        // b2sum prints the BLAKE2b-512 digest in hexadecimal, then the file name. The first word,
        // turned back into 64 bytes, is what the prehashed form of minisign signs.
        b2.start(QStringLiteral("b2sum"), {deb});
        QVERIFY(b2.waitForFinished(20000) && b2.exitCode() == 0);
        const QString resumo = pacotes_.path() + QStringLiteral("/resumo.bin");
        {
            // The inner scope closes the file, so its bytes are written out before the check below
            // reads it.
            QFile r(resumo);
            QVERIFY(r.open(QIODevice::WriteOnly));
            r.write(QByteArray::fromHex(b2.readAllStandardOutput().split(' ').first()));
        }
        // The second line of a signature file holds, in base64, a two-letter label, the key's
        // number and the signature proper. Changing the label leaves the other bytes as they were,
        // so each result below depends on the label alone.
        QList<QByteArray> linhas = boa.split('\n');
        QByteArray sig = QByteArray::fromBase64(linhas[1]);
        QCOMPARE(sig.left(2), QByteArray("ED"));
        // Turns ED, a signature over a digest, into Ed, a signature over the file itself. Laid
        // over resumo.bin the 64 signature bytes are mathematically right, so refusing the label
        // is what keeps the digest from being accepted as a signed file.
        sig[1] = 'd';
        linhas[1] = sig.toBase64();
        QCOMPARE(VerificaAssinatura(linhas.join('\n'), resumo, chave), R::Ilegivel);
        // The label must match exactly: a wrong second letter, the right letters in lower case and
        // two zero bytes are all unreadable. The characters are taken by index, so the zero bytes
        // are copied although a C string would end at the first.
        for (const char* rotulo : {"EE", "ed", "\0\0"}) {
            sig[0] = rotulo[0];
            sig[1] = rotulo[1];
            linhas[1] = sig.toBase64();
            QCOMPARE(VerificaAssinatura(linhas.join('\n'), deb, chave), R::Ilegivel);
        }
        // A key text whose second line is too short gives no key, and not a key filled up with
        // something else.
        QVERIFY(!LeChavePublica("untrusted comment: x\nRWQ\n"));
    }

    // The trusted comment the maker's script writes: read only when its own signature holds.
    void comentarioDoFabricante() {
        const QString deb = pacotes_.path() + QStringLiteral("/c.deb");
        QVERIFY(CriaPacote(deb, QStringLiteral("quelvana"), QStringLiteral("2.1.0"),
                           ArquiteturaDaMaquina()));
        // Signs the same package many times with different comments. The output name includes a
        // hash of comment and key, so each signature has a file of its own.
        auto assina = [&](const QString& comentario, const QString& chave = "teste") {
            const QString saida =
                deb + QStringLiteral(".%1.minisig").arg(qHash(comentario + chave));
            if (!Assina(deb, chave, saida, comentario)) return QByteArray();
            QFile f(saida);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        const ChavePublica& chave = ChaveDoFabricante();
        const auto obrigatoria =
            LeComentarioDoFabricante(assina("quelvana 2.1.0 c.deb obrigatorio"), chave);
        QVERIFY(obrigatoria && obrigatoria->obrigatorio);
        QCOMPARE(obrigatoria->versao, QStringLiteral("2.1.0"));
        // Reading the comment and accepting it are separate steps. The version has to be the same
        // text: 2.1 does not stand for 2.1.0.
        QVERIFY(ComentarioConfere(*obrigatoria, QStringLiteral("2.1.0")));
        QVERIFY(!ComentarioConfere(*obrigatoria, QStringLiteral("2.1")));
        const auto opcional = LeComentarioDoFabricante(assina("quelvana 2.1.0 c.deb"), chave);
        QVERIFY(opcional && !opcional->obrigatorio);
        // The signature is good and the comment can be read, so a value comes back; it is the
        // comparison that refuses the other package's name.
        const auto outro = LeComentarioDoFabricante(assina("outro 2.1.0 c.deb"), chave);
        QVERIFY(outro && !ComentarioConfere(*outro, QStringLiteral("2.1.0")));
        QVERIFY(
            !LeComentarioDoFabricante(assina("quelvana 2.1.0 c.deb obrigatorio", "outra"), chave));
        // An unknown fourth word makes the whole comment unusable. Taking it as optional would
        // hide a mark that this version does not understand.
        QVERIFY(!LeComentarioDoFabricante(assina("quelvana 2.1.0 c.deb talvez"), chave));
        QByteArray mudada = assina("quelvana 2.1.0 c.deb");
        // Tries to turn an optional release into a mandatory one by editing the text. The
        // comment's own signature no longer matches, so nothing is read.
        mudada.replace("c.deb", "c.deb obrigatorio");
        QVERIFY(!LeComentarioDoFabricante(mudada, chave));
    }

    // What dpkg-deb prints, and what an update's package must be.
    void camposDoPacote_data() {
        QTest::addColumn<QByteArray>("saida");
        // A piece of text that the reported problem must contain; empty when the package has to be
        // accepted.
        QTest::addColumn<QString>("problema");
        QTest::newRow("ours") << QByteArray(
                                     "Package: quelvana\nArchitecture: amd64\nVersion: 2.1.0\n")
                              << QString();
        QTest::newRow("another package")
            << QByteArray("Package: outro\nArchitecture: amd64\nVersion: 2.1.0\n") << "outro";
        QTest::newRow("another machine")
            << QByteArray("Package: quelvana\nArchitecture: arm64\nVersion: 2.1.0\n") << "arm64";
        QTest::newRow("not the announced version")
            << QByteArray("Package: quelvana\nArchitecture: amd64\nVersion: 2.2.0\n") << "2.2.0";
        // With no fields at all the message quotes an empty value, so two quotation marks in a row
        // are looked for.
        QTest::newRow("nothing") << QByteArray() << "\"\"";
    }
    void camposDoPacote() {
        QFETCH(QByteArray, saida);
        QFETCH(QString, problema);
        // The arguments after the fields are the announced version, the running version and the
        // machine. The machine is given as a literal, so the table has the same results on other
        // architectures.
        const QString p = ProblemaDosCampos(LeCamposDoPacote(saida), QStringLiteral("2.1.0"),
                                            QStringLiteral("1.0.0"), QStringLiteral("amd64"));
        QVERIFY2(problema.isEmpty() ? p.isEmpty() : p.contains(problema), qPrintable(p));
        // Announced, but not newer than the running one.
        QVERIFY(ProblemaDosCampos(LeCamposDoPacote("Package: quelvana\nArchitecture: "
                                                   "amd64\nVersion: 1.0.0\n"),
                                  QStringLiteral("1.0.0"), QStringLiteral("1.0.0"),
                                  QStringLiteral("amd64"))
                    .contains(QStringLiteral("não é mais nova")));
    }

    // A folder only this user can enter; one open to others is closed, a link is refused.
    void pastaPrivada() {
        QTemporaryDir d;
        // Neither the folder nor its parent exists yet, so this covers the creation of the whole
        // path. PastaPrivada returns the path when the folder can be used and an empty text when
        // it refuses.
        const QString p = d.path() + QStringLiteral("/a/privada");
        QCOMPARE(PastaPrivada(p), p);
        QCOMPARE(QFileInfo(p).permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFileDevice::Permissions());
        // Opens the folder to others on purpose. The next call must both accept it and take those
        // permissions away, since a folder that exists already may have been made with wider ones.
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::WriteOther | QFile::ReadOther | QFile::ExeOther);
        QCOMPARE(PastaPrivada(p), p);
        QVERIFY(!(QFileInfo(p).permissions() & QFile::WriteOther));
        // The link leads to the folder just accepted, so its target is in order; it is refused for
        // being a link.
        QVERIFY(QFile::link(p, d.path() + QStringLiteral("/atalho")));
        QVERIFY(PastaPrivada(d.path() + QStringLiteral("/atalho")).isEmpty());
    }

    void respostaDoComunicado_data() {
        QTest::addColumn<QString>("texto");
        // The key expected from the reply; none when the reply as a whole must be refused.
        QTest::addColumn<QString>("chave");
        QTest::newRow("ok") << "natal2026!*!https://h/c.html!*!x"
                            << "natal2026";
        QTest::newRow("no marker") << "<html>erro</html>" << QString();
        QTest::newRow("empty key") << "!*!https://h/c.html" << QString();
        // The key becomes part of the name of a setting, as marcaAntesDeCarregar shows. An equals
        // sign, a line break or a bracket in it could be read back as the structure of the
        // settings file, so such replies are dropped, not repaired.
        QTest::newRow("key with =") << "a=b!*!https://h/c.html" << QString();
        QTest::newRow("key with a line break") << "a\r\n[X]!*!https://h/c.html" << QString();
        QTest::newRow("key with a bracket") << "[SET]!*!https://h/c.html" << QString();
        // The page has to be a web address: a path on this computer is refused here, before a
        // window exists.
        QTest::newRow("local page") << "k!*!file:///etc/passwd" << QString();
        QTest::newRow("no page") << "k!*!" << QString();
    }
    void respostaDoComunicado() {
        QFETCH(QString, texto);
        QFETCH(QString, chave);
        const auto r = LeRespostaComunicado(texto);
        QCOMPARE(r ? r->chave : QString(), chave);
        // The site's own final slash is not doubled, and the space in the program's name is
        // written as %20.
        QCOMPARE(
            UrlComunicado(QStringLiteral("http://s/"), QStringLiteral("1.2.3"),
                          QStringLiteral("Quelvana Igreja")),
            QStringLiteral("http://s/html/getUrlComunicado.php?vl=1.2.3&prog=Quelvana%20Igreja"));
    }

    void comandoDoInstalador() {
        // The folder has a space in its name, and the path must still arrive as one argument in
        // each case below.
        const QString deb = QStringLiteral("/home/a b/Instalar-Quelvana.deb");
        // An apt install never removes packages.
        QCOMPARE(ComandoDoInstalador(QStringLiteral("pkexec apt-get install -y %1"), deb, false),
                 (QStringList{"pkexec", "apt-get", "install", "--no-remove", "-y", deb}));
        // With the last argument true, the leading pkexec is left out and the rest of the command
        // stays the same. The option that forbids removals goes right after install.
        QCOMPARE(ComandoDoInstalador(QStringLiteral("pkexec apt-get install -y %1"), deb, true),
                 (QStringList{"apt-get", "install", "--no-remove", "-y", deb}));
        // An option that is already in the command is not added a second time.
        QCOMPARE(ComandoDoInstalador(QStringLiteral("apt install --no-remove %1"), deb, true),
                 (QStringList{"apt", "install", "--no-remove", deb}));
        // No placeholder: the file goes last; quoted words stay whole; no shell sees ";".
        QCOMPARE(ComandoDoInstalador(QStringLiteral("\"/opt/meu instalador\" ;rm"), deb, false),
                 (QStringList{"/opt/meu instalador", ";rm", deb}));
        // A command of blanks gives an empty list, and not a list holding just the package, which
        // would be taken as the program to run.
        QVERIFY(ComandoDoInstalador(QStringLiteral("  "), deb, false).isEmpty());
        // Spaces in the product's name are left out of the file name.
        QCOMPARE(NomeDoInstalador(QStringLiteral("Quel vana")),
                 QStringLiteral("Instalar-Quelvana.deb"));
    }

    // Without the marker in the first answer, the socket fetch and then the download to a file
    // are tried; the first one that holds it decides.
    void tresFormasDePerguntar() {
        Ambiente a;
        a.servidor.paginas.insert("/update.php", {"text/html", "x!*!99.0.0!*!u!*!"});
        a.servidor.agenteDasPaginas = "MSIE"; // only the socket fetch sends this agent
        // Picks out the requests for the version service. The server also records other targets,
        // such as the version file, and those would spoil the counts.
        auto servico = [&a] {
            QList<QByteArray> r;
            for (const QByteArray& alvo : a.servidor.alvos)
                if (alvo.startsWith("/update.php")) r.append(alvo);
            return r;
        };
        const ResultadoVersao r = a.Versao(2);
        QCOMPARE(r.tipo, ResultadoVersao::Tipo::Nova);
        // The first request got no marker and the socket fetch did, so the third way was not
        // needed.
        QCOMPARE(servico().size(), 2);
        // The request carries the running version in vl and the program's name in prog.
        QVERIFY(servico().at(0).startsWith("/update.php?vl=" QUELVANA_VERSAO "&prog=Quelvana"));

        // Forgets the requests of the first part, so the count below belongs to the second check
        // alone.
        a.servidor.alvos.clear();
        a.servidor.agenteDasPaginas = "ninguém";
        const ResultadoVersao s = a.Versao(2);
        // No request sends the agent the server now waits for, so all three ways are tried before
        // giving up. The operator reads that the server could not be reached, although it answered
        // each time without the marker.
        QCOMPARE(servico().size(), 3);
        QCOMPARE(s.mensagem, QStringLiteral("Não foi possível conectar ao servidor"));
    }

    void mensagensDaVerificacao() {
        Ambiente a;
        // The reply names the running version, so there is nothing to offer: one message, and no
        // question.
        a.servidor.paginas.insert("/update.php", {"text/plain", "x!*!" QUELVANA_VERSAO "!*!u"});
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QCOMPARE(a.dialogos.mensagens,
                 QStringList{"Você já está utilizando a versão mais recente do Quelvana"});
        // Nothing listens there.
        QVERIFY(a.registro->WriteString(kChavePrograma, QStringLiteral("SiteFabricante"),
                                        QStringLiteral("http://127.0.0.1:9")));
        // The address in the settings serves the ordinary requests, while the socket fetch has its
        // port set apart. Both have to point at the dead port, or the socket would still reach the
        // test server.
        a.atualizacoes->UsaPortaSocket(9);
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QCOMPARE(a.dialogos.mensagens.last(),
                 QStringLiteral("Não foi possível conectar ao servidor"));
        QVERIFY(a.encerrado.isEmpty());
    }

    // The optional update offered, downloaded, checked, and handed to the installer, which is
    // called with the checked file; the program then ends with code 1.
    void atualizacaoOpcionalInstalada() {
        Ambiente a;
        a.Responde(QStringLiteral("99.1.0"), "opcional", Sha(kPacote));
        // Answers are used in the order of the questions: the first accepts the offer, the second
        // lets the program close.
        a.dialogos.respostas = {true, true};
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QCOMPARE(a.dialogos.perguntas.size(), 2);
        QCOMPARE(a.dialogos.perguntas.at(0),
                 QStringLiteral("Você está utilizando a versão " QUELVANA_VERSAO
                                "\r\n\r\nDeseja atualizar para a versão 99.1.0 agora?"));
        QVERIFY(a.dialogos.perguntas.at(1).startsWith(
            QStringLiteral("O Quelvana será fechado para que a atualização seja feita")));
        QCOMPARE(a.encerrado, QList<int>{1});
        // The installer is a process of its own, started while the program goes on to its end, so
        // its record appears some time later.
        QTRY_VERIFY(QFile::exists(a.instalador));
        QFile f(a.instalador);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // One line per argument: the option, then the path. The placeholder was replaced with the
        // file in the private folder, the one that was checked, and not with a copy elsewhere.
        QCOMPARE(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("--instalar"), a.Baixado()}));
        QFile baixado(a.Baixado());
        QVERIFY(baixado.open(QIODevice::ReadOnly));
        // The package must still be there after the program's end was asked for, since the
        // installer reads it afterwards.
        QCOMPARE(baixado.readAll(), kPacote);
    }

    // A package that does not match, or a reply without a checksum: deleted, nothing run, the
    // program goes on. Declining keeps the file and ends nothing.
    void pacoteNaoConferidoRecusado_data() {
        QTest::addColumn<QByteArray>("sha");
        QTest::addColumn<QString>("mensagem");
        // The checksum has the right length, so Responde signs a version file with this same
        // value. Reply and version file agree, and the difference shows up only when the
        // downloaded bytes are summed.
        QTest::newRow("tampered") << Sha("outro pacote") << "não confere";
        // An empty checksum also means that Responde publishes no version file, so nothing else
        // can supply the missing value.
        QTest::newRow("no checksum") << QByteArray() << "não informou";
    }
    void pacoteNaoConferidoRecusado() {
        QFETCH(QByteArray, sha);
        QFETCH(QString, mensagem);
        Ambiente a;
        a.Responde(QStringLiteral("99.1.0"), "opcional", sha);
        a.dialogos.respostas = {true, true};
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QCOMPARE(a.dialogos.perguntas.size(), 1); // never asked to install
        QVERIFY2(a.dialogos.mensagens.last().contains(mensagem),
                 qPrintable(a.dialogos.mensagens.last()));
        QVERIFY(!QFile::exists(a.Baixado()));
        // Waits before looking for something that must not happen: an installer started by mistake
        // would need a moment to write its record.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(a.instalador));
        QVERIFY(a.encerrado.isEmpty());
    }

    // A package that arrived whole (its SHA-256 matches the reply) but is not the maker's, or is
    // not this program's package for this machine: deleted, never run, the operator told, the
    // program goes on.
    void pacoteSemAssinaturaDoFabricante_data() {
        QTest::addColumn<QString>("caso");
        // The cases with a missing or wrong signature expect the message kSemAssinatura; the
        // others expect the detail that did not match.
        QTest::addColumn<QString>("mensagem");
        for (const char* c : {"no signature", "another key", "another file's signature"})
            QTest::newRow(c) << c << FrmUp::kSemAssinatura;
        QTest::newRow("another package") << "another package"
                                         << "o pacote \"outro\"";
        QTest::newRow("another machine") << "another machine"
                                         << "a arquitetura";
        QTest::newRow("not the announced version") << "announced"
                                                   << "a versão \"99.1.0\"";
        QTest::newRow("not a package") << "not a package"
                                       << "não é um pacote";
    }
    void pacoteSemAssinaturaDoFabricante() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        const QString arq = ArquiteturaDaMaquina();
        const QString q = QStringLiteral("quelvana");
        // Each case starts from the good package and signature and changes one thing, so a refusal
        // can be traced to that change.
        QByteArray pacote = kPacote, assinatura = kAssinatura;
        QString versao = QStringLiteral("99.1.0");
        if (caso == u"no signature") assinatura = QByteArray();
        if (caso == u"another key")
            assinatura = Pacote(q, versao, arq, QStringLiteral("outra")).second;
        // A good signature by the right key, but made for the bytes of version 99.1.1.
        if (caso == u"another file's signature")
            assinatura = Pacote(q, QStringLiteral("99.1.1"), arq).second;
        if (caso == u"another package")
            std::tie(pacote, assinatura) = Pacote(QStringLiteral("outro"), versao, arq);
        // Built for an architecture other than the one the tests are expected to run on; name and
        // version are the announced ones.
        if (caso == u"another machine")
            std::tie(pacote, assinatura) = Pacote(q, versao, QStringLiteral("s390x"));
        // The package and its signature stay at 99.1.0 and just the announcement moves to 99.2.0.
        if (caso == u"announced") versao = QStringLiteral("99.2.0");
        if (caso == u"not a package") {
            // Signed with the right key and sent with its true checksum, so what is left to refuse
            // it is that its 30000 equal bytes are no Debian package.
            pacote = QByteArray(30000, 'p');
            const QString f = pacotes_.path() + QStringLiteral("/lixo.bin");
            QFile l(f);
            l.open(QIODevice::WriteOnly);
            l.write(pacote);
            l.close();
            QVERIFY(Assina(f));
            QFile s(f + QStringLiteral(".minisig"));
            s.open(QIODevice::ReadOnly);
            assinatura = s.readAll();
        }
        QVERIFY(!pacote.isEmpty());
        Ambiente a;
        // The checksum is taken from the bytes really served. The download therefore passes that
        // test in each case, and the later checks decide.
        a.Responde(versao, "opcional", Sha(pacote), pacote, assinatura);
        a.dialogos.respostas = {true, true};
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QCOMPARE(a.dialogos.perguntas.size(), 1); // never asked to install
        QVERIFY2(a.dialogos.mensagens.last().contains(mensagem),
                 qPrintable(a.dialogos.mensagens.last()));
        QVERIFY(!QFile::exists(a.Baixado()));
        // The signature fetched beside the package has to go as well, or it would be left next to
        // a later download.
        QVERIFY(!QFile::exists(a.Baixado() + QStringLiteral(".minisig")));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(a.instalador));
        QVERIFY(a.encerrado.isEmpty());
    }

    void instalacaoAdiadaOuDownloadFalho() {
        Ambiente a;
        a.Responde(QStringLiteral("99.1.0"), "opcional", Sha(kPacote));
        // Accepts the offer and the download, then refuses to close the program.
        a.dialogos.respostas = {true, false};
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        // Declined: the checked package is copied to the download folder for later.
        QVERIFY(a.dialogos.mensagens.last().contains(QDir::toNativeSeparators(a.Copia())));
        QVERIFY(QFile::exists(a.Copia()));
        QVERIFY(!QFile::exists(a.Baixado()));
        QVERIFY(a.encerrado.isEmpty());

        // Just the package disappears; the reply still offers 99.1.0. One answer is enough this
        // time, because a failed download does not reach the question about closing.
        a.servidor.paginas.remove("/q.deb"); // the installer is gone from the server
        a.dialogos.respostas = {true};
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QVERIFY(a.dialogos.mensagens.last().startsWith(
            QStringLiteral("Não foi possível fazer o download da atualização\r\r")));
        QVERIFY(!QFile::exists(a.Baixado())); // the old one was deleted first
        QVERIFY(a.encerrado.isEmpty());
    }

    // Mandatory at start-up: no question before the download; an optional one is left alone.
    void obrigatoriaNaPartida() {
        Ambiente a;
        a.Responde(QStringLiteral("99.1.0"), "OBRIGATORIO", Sha(kPacote));
        // In semDireitosAbreOSite the same lack of rights sends the operator to the web site. A
        // mandatory update goes on to download and install in spite of it.
        a.atualizacoes->UsaDireitos([] { return false; }); // not looked at
        a.dialogos.respostas = {true};
        // Empty until the callback runs, so a check that does not report at all fails the
        // comparison instead of passing for false.
        std::optional<bool> mostrou;
        QVERIFY(a.Conclui(
            [&] { a.atualizacoes->VerificaUpdateObrigatorio(2, [&](bool m) { mostrou = m; }); }));
        QCOMPARE(mostrou, std::optional<bool>(true));
        // The single question is the one about closing the program; the offer that VerifyUpdate
        // makes first is skipped.
        QCOMPARE(a.dialogos.perguntas.size(), 1);
        QVERIFY(a.dialogos.perguntas.first().startsWith(QStringLiteral("O Quelvana será fechado")));
        QCOMPARE(a.encerrado, QList<int>{1});

        Ambiente b;
        b.Responde(QStringLiteral("99.1.0"), "opcional", Sha(kPacote));
        std::optional<bool> mostrouB;
        QVERIFY(b.Conclui(
            [&] { b.atualizacoes->VerificaUpdateObrigatorio(2, [&](bool m) { mostrouB = m; }); }));
        // An optional release found at start-up reports false, and the check still signals its
        // end, which Conclui waits for.
        QCOMPARE(mostrouB, std::optional<bool>(false));
        QVERIFY(b.dialogos.perguntas.isEmpty() && b.dialogos.mensagens.isEmpty());
    }

    // The download window leaves the operator window answering, and "Cancelar", its close box
    // and Escape each stop the download, delete what had arrived and end the check.
    void janelaDeDownloadCancelavel_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("Cancelar") << "Cancelar";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close";
    }
    void janelaDeDownloadCancelavel() {
        QFETCH(QString, como);
        Ambiente a;
        a.Responde(QStringLiteral("99.1.0"), "OBRIGATORIO", Sha(kPacote));
        // Responde has just put the whole package on the server. It is replaced with one that
        // stops after its first piece, which keeps the download window open for as long as the
        // test needs.
        a.servidor.paginas.remove("/q.deb");
        a.servidor.travadas.insert("/q.deb"); // a first piece, then nothing
        a.janela.show();
        // Conclui is not used because it would wait for the end of a check that ends only when the
        // test cancels it.
        QSignalSpy fim(&*a.atualizacoes, &Atualizacoes::concluida);
        a.atualizacoes->VerificaUpdateObrigatorio(2, {});
        QTRY_VERIFY(a.atualizacoes->JanelaDeDownload());
        // The window deletes itself when it is closed, and QPointer then turns null. A plain
        // pointer would be left dangling for the checks below.
        QPointer<FrmUp> f = a.atualizacoes->JanelaDeDownload();
        QVERIFY(!f->isModal() && f->windowModality() == Qt::NonModal);
        QVERIFY(f->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(QFile::exists(a.dir.path() + QStringLiteral("/privada")));
        // The request must have reached the server first. Cancelling earlier would test a download
        // that had not begun, with nothing to delete.
        QTRY_VERIFY(a.servidor.alvos.contains("/q.deb"));
        if (como == u"Cancelar")
            QTest::mouseClick(Filho<QPushButton>(*f, QStringLiteral("CmdCancelar")),
                              Qt::LeftButton);
        else if (como == u"Escape")
            QTest::keyClick(f, Qt::Key_Escape);
        else
            f->close();
        QTRY_VERIFY(f.isNull());
        QTRY_VERIFY(!fim.isEmpty());
        // Hidden files are listed too, so a partial download under a temporary name starting with
        // a dot would also be found. The folder itself may stay.
        QCOMPARE(
            QDir(a.dir.path() + QStringLiteral("/privada")).entryList(QDir::Files | QDir::Hidden),
            QStringList());
        QVERIFY(a.dialogos.perguntas.isEmpty() && a.dialogos.mensagens.isEmpty());
        QVERIFY(a.encerrado.isEmpty());
    }

    // A signature without end is cut at its few kilobytes, and nothing is installed.
    void assinaturaSemFim() {
        Ambiente a;
        a.Responde(QStringLiteral("99.1.0"), "opcional", Sha(kPacote));
        // The ordinary page goes first, so the server has just the endless one under this name.
        a.servidor.paginas.remove("/q.deb.minisig");
        a.servidor.semFim.insert("/q.deb.minisig");
        a.dialogos.respostas = {true, true};
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QCOMPARE(a.dialogos.mensagens.last(), FrmUp::kSemAssinatura);
        // The limit is far above the few kilobytes the program reads, because the server counts
        // what it wrote, and network buffers accept data that the other side never reads.
        QVERIFY2(a.servidor.enviadosSemFim < 32 * 1024 * 1024,
                 qPrintable(QString::number(a.servidor.enviadosSemFim)));
        QCOMPARE(
            QDir(a.dir.path() + QStringLiteral("/privada")).entryList(QDir::Files | QDir::Hidden),
            QStringList());
        QVERIFY(a.encerrado.isEmpty());
    }

    // A mandatory update found while something is live waits for it to end; the question that
    // closes the program waits too, when the service went live again meanwhile.
    void obrigatoriaEsperaOCulto() {
        Ambiente a;
        // Read by the lambda at each question. Changing it tells the update code nothing by
        // itself: AoVivoMudou has to be called for the change to be noticed.
        bool aoVivo = true;
        a.atualizacoes->UsaAoVivo([&] { return aoVivo; });
        a.Responde(QStringLiteral("99.1.0"), "OBRIGATORIO", Sha(kPacote));
        a.dialogos.respostas = {true};
        std::optional<bool> achou;
        // Conclui cannot be used here: the check does not end while the update waits. The callback
        // comes first and reports that a mandatory release was found, although no window opens
        // yet.
        a.atualizacoes->VerificaUpdateObrigatorio(2, [&](bool m) { achou = m; });
        QTRY_VERIFY(achou.has_value());
        QVERIFY(*achou);
        QVERIFY(a.atualizacoes->ObrigatoriaEsperando());
        QVERIFY(!a.atualizacoes->JanelaDeDownload());
        a.atualizacoes->AoVivoMudou(); // still live
        QVERIFY(!a.atualizacoes->JanelaDeDownload());
        aoVivo = false;
        a.atualizacoes->AoVivoMudou();
        // The window exists as soon as AoVivoMudou returns, so no waiting is needed.
        QPointer<FrmUp> f = a.atualizacoes->JanelaDeDownload();
        QVERIFY(f);
        QVERIFY(!a.atualizacoes->ObrigatoriaEsperando());
        // Set without calling AoVivoMudou: when the download ends, the window has to ask for the
        // state itself and hold its question back.
        aoVivo = true; // the next song went up while it downloaded
        // The pointer is tested first in each round, since the window could be gone by then; the
        // wait would then fail instead of reading a deleted object.
        QTRY_VERIFY_WITH_TIMEOUT(f && f->EsperandoParaPerguntar(), 20000);
        QVERIFY(a.dialogos.perguntas.isEmpty());
        a.atualizacoes->AoVivoMudou();
        QVERIFY(a.dialogos.perguntas.isEmpty());
        aoVivo = false;
        a.atualizacoes->AoVivoMudou();
        // The question is asked, answered and acted on within the call to AoVivoMudou, so the exit
        // code can be compared right away.
        QCOMPARE(a.dialogos.perguntas.size(), 1);
        QVERIFY(a.dialogos.perguntas.first().startsWith(QStringLiteral("O Quelvana será fechado")));
        QCOMPARE(a.encerrado, QList<int>{1});
    }

    // The reply's mandatory mark counts only when the maker signed it for that version: an
    // older release replayed as mandatory, a mark on an optional release, a signature missing or
    // of another key, all leave the start-up alone (no window, no question).
    void obrigatoriaSoComMarcaDoFabricante_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("signed optional") << "optional";
        QTest::newRow("older release replayed") << "older";
        QTest::newRow("no signature") << "none";
        QTest::newRow("another key") << "other key";
    }
    void obrigatoriaSoComMarcaDoFabricante() {
        QFETCH(QString, caso);
        const QString arq = ArquiteturaDaMaquina();
        const QString q = QStringLiteral("quelvana");
        QString versao = QStringLiteral("99.1.0");
        std::pair<QByteArray, QByteArray> p;
        // An empty mark makes a good signature for an optional release, while the reply claims
        // that it is mandatory.
        if (caso == u"optional") p = Pacote(q, versao, arq, QStringLiteral("teste"), QString());
        if (caso == u"older") {
            versao = QStringLiteral("99.0.5");
            p = Pacote(q, versao, arq, QStringLiteral("teste"), QString());
        }
        if (caso == u"none") p = {kPacote, QByteArray()};
        if (caso == u"other key") p = Pacote(q, versao, arq, QStringLiteral("outra"));
        QVERIFY(!p.first.isEmpty());
        Ambiente a;
        // The version file that Responde publishes is signed and says mandatory as well. What
        // stops the start-up update in these cases is therefore the signature of the package
        // itself.
        a.Responde(versao, "OBRIGATORIO", Sha(p.first), p.first, p.second);
        std::optional<bool> mostrou;
        QVERIFY(a.Conclui(
            [&] { a.atualizacoes->VerificaUpdateObrigatorio(2, [&](bool m) { mostrou = m; }); }));
        // Reporting false lets the start-up go on as if there were nothing mandatory, and no
        // message tells the operator about the refused mark.
        QCOMPARE(mostrou, std::optional<bool>(false));
        QVERIFY(!a.atualizacoes->JanelaDeDownload());
        QVERIFY(a.dialogos.perguntas.isEmpty() && a.dialogos.mensagens.isEmpty());
        QVERIFY(!QFile::exists(a.Baixado()));
    }

    // A package the maker signed, whose signature names another version than the reply
    // announces, is not installed as that version.
    void assinaturaDeOutraVersao() {
        // The package really is 99.1.0 and the key is the right one; just the signed comment names
        // 99.0.0. Checksum, file signature and package fields all agree with the reply, so the
        // comment has to be compared as well.
        const auto [pacote, assinatura] =
            Pacote(QStringLiteral("quelvana"), QStringLiteral("99.1.0"), ArquiteturaDaMaquina(),
                   QStringLiteral("teste"), {}, QStringLiteral("quelvana 99.0.0 p.deb"));
        Ambiente a;
        a.Responde(QStringLiteral("99.1.0"), "opcional", Sha(pacote), pacote, assinatura);
        a.dialogos.respostas = {true, true};
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QCOMPARE(a.dialogos.perguntas.size(), 1); // never asked to install
        QCOMPARE(a.dialogos.mensagens.last(), FrmUp::kOutraVersao.arg(QStringLiteral("99.1.0")));
        QVERIFY(!QFile::exists(a.Baixado()));
        QVERIFY(a.encerrado.isEmpty());
    }

    // The maker's signed version file decides what the latest release is, whatever the
    // service's reply says: an offer of another version is refused, "no update" while a newer
    // one is signed becomes its offer, an older file after a newer was seen is a replay, an
    // expired one is told and decides nothing, another key or form is refused; without one the
    // reply stands, never mandatory.
    void versaoAssinada_data() {
        // Selects how the version file is made in the test, while the next column is what the
        // service's reply offers. Rows with the same file and another offer show which of the two
        // decides.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("oferta"); // the reply's version
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("versao"); // offered, when Nova
        QTest::addColumn<bool>("obrigatorio");
        QTest::addColumn<QString>("texto"); // the message or the warning told
        using T = ResultadoVersao::Tipo;
        QTest::newRow("current file: offer accepted")
            << "current"
            << "99.1.0" << int(T::Nova) << "99.1.0" << true << QString();
        QTest::newRow("older signed release offered")
            << "current"
            << "99.0.5" << int(T::Recusada) << QString() << false
            << kVersaoDiferente.arg(QStringLiteral("99.0.5"), QStringLiteral("99.1.0"));
        // The service says that the running version is the latest, yet the signed file names
        // 99.1.0. The result is an offer of that version, mandatory because the file says so, with
        // a warning that it had been held back.
        QTest::newRow("newer held back: no update answered")
            << "current" << QStringLiteral(QUELVANA_VERSAO) << int(T::Nova) << "99.1.0" << true
            << kVersaoRetida.arg(QStringLiteral("99.1.0"));
        QTest::newRow("replayed older file after a newer")
            << "replay"
            << "99.1.0" << int(T::Recusada) << QString() << false
            << kVersaoRepetida.arg(QStringLiteral("04/01/2027"));
        // An expired file takes no part in the decision, so its mandatory mark does not count
        // either: the reply's version is offered as optional, with a warning.
        QTest::newRow("expired: told, the reply stands")
            << "expired"
            << "99.1.0" << int(T::Nova) << "99.1.0" << false
            << kVersaoVencida.arg(QStringLiteral("05/01/2027"));
        QTest::newRow("expired, no update: told")
            << "expired" << QStringLiteral(QUELVANA_VERSAO) << int(T::Atual) << QString() << false
            << kVersaoVencida.arg(QStringLiteral("05/01/2027"));
        QTest::newRow("another key")
            << "other key"
            << "99.1.0" << int(T::Recusada) << QString() << false << kVersaoSemAssinatura;
        // The same relabelling as in assinaturas, applied to the version file: one letter changes
        // and the file must be refused.
        QTest::newRow("relabelled Ed")
            << "Ed"
            << "99.1.0" << int(T::Recusada) << QString() << false << kVersaoSemAssinatura;
        QTest::newRow("another package")
            << "other package"
            << "99.1.0" << int(T::Recusada) << QString() << false << kVersaoSemAssinatura;
        QTest::newRow("no version file: the reply, not mandatory")
            << "none"
            << "99.1.0" << int(T::Nova) << "99.1.0" << false << QString();
    }
    void versaoAssinada() {
        QFETCH(QString, caso);
        QFETCH(QString, oferta);
        QFETCH(int, tipo);
        QFETCH(QString, versao);
        QFETCH(bool, obrigatorio);
        QFETCH(QString, texto);
        const QByteArray sha = Sha(kPacote);
        const QString m = QStringLiteral("obrigatorio");
        // The file of the plain case, signed a day before the tests' clock and good for another 29
        // days. The cases below replace it or alter it.
        QByteArray arquivo = VersaoDoFabricante(QStringLiteral("99.1.0"), m, sha);
        // Signed 31 days before the clock and expired a minute before it, so the limit is tested
        // closely: the expiry falls on the same day as the clock.
        if (caso == u"expired")
            arquivo = VersaoDoFabricante(QStringLiteral("99.1.0"), m, sha, kAgora.addDays(-31),
                                         kAgora.addSecs(-60));
        if (caso == u"other key")
            arquivo = VersaoDoFabricante(QStringLiteral("99.1.0"), m, sha, kAgora.addDays(-1),
                                         kAgora.addDays(29), QStringLiteral("outra"));
        if (caso == u"other package")
            arquivo = VersaoDoFabricante(QStringLiteral("99.1.0"), m, sha, kAgora.addDays(-1),
                                         kAgora.addDays(29), QStringLiteral("teste"),
                                         QStringLiteral("outro"));
        if (caso == u"Ed") { // the file signed whole: the digest's signature relabelled
            QList<QByteArray> l = arquivo.split('\n');
            QByteArray sig = QByteArray::fromBase64(l.value(1));
            QCOMPARE(sig.left(2), QByteArray("ED"));
            sig[1] = 'd';
            l[1] = sig.toBase64();
            arquivo = l.join('\n');
        }
        if (caso == u"none") arquivo = QByteArray();
        // VersaoDoFabricante returns a null array when signing fails, and PublicaVersao would take
        // that as no version file. The check keeps a failed signing from passing for another case.
        QVERIFY(caso == u"none" || arquivo.startsWith("untrusted comment:"));
        Ambiente a;
        // The first check makes the settings remember a file signed at the clock's time. The file
        // offered afterwards was signed a day earlier, which makes it a replay although it has not
        // expired.
        if (caso == u"replay") { // a newer one seen first
            a.Responde(QStringLiteral("99.2.0"), "OBRIGATORIO", sha);
            a.PublicaVersao(VersaoDoFabricante(QStringLiteral("99.2.0"), m, sha, kAgora));
            QCOMPARE(a.Versao(2).tipo, ResultadoVersao::Tipo::Nova);
        }
        a.Responde(oferta, "OBRIGATORIO", sha);
        // After Responde, which has just published a version file of its own that agrees with the
        // reply.
        a.PublicaVersao(arquivo);
        const QString vistaAntes = a.ajustes->VersaoAssinadaVista();
        const ResultadoVersao r = a.Versao(2);
        QCOMPARE(int(r.tipo), tipo);
        // An offer carries its text as a warning beside the reply; the other results carry it as
        // their message.
        if (r.tipo == ResultadoVersao::Tipo::Nova) {
            QCOMPARE(r.resposta.versao, versao);
            QCOMPARE(r.resposta.obrigatorio, obrigatorio);
            QCOMPARE(r.aviso, texto);
        } else {
            QCOMPARE(r.mensagem, texto);
        }
        // Only a current file the maker signed is remembered; a replay leaves the newest seen.
        const QString vista = a.ajustes->VersaoAssinadaVista();
        // What is remembered is the signing time followed by the version, the time first because
        // it is what shows that a later file is older. Expired, refused and missing files leave
        // nothing behind in fresh settings.
        if (caso == u"current")
            QCOMPARE(vista, kAgora.addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 99.1.0"));
        else if (caso == u"replay")
            QCOMPARE(vista, vistaAntes);
        else
            QCOMPARE(vista, QString());
    }

    // A newer release held back ("no update") is offered from the service's update folder, with
    // the signed checksum, and installs; the same service replaying an older version file
    // afterwards has nothing installed and says why.
    void versaoRetidaInstaladaERepeticaoRecusada() {
        Ambiente a;
        a.Responde(QStringLiteral(QUELVANA_VERSAO), "opcional", QByteArray(64, '0'));
        // The reply offers no newer package, so the address is put together from the service's
        // update folder and the file name q.deb in the signed line. The signature is looked for
        // beside it.
        a.servidor.paginas.insert("/update/q.deb",
                                  {"application/vnd.debian.binary-package", kPacote});
        a.servidor.paginas.insert("/update/q.deb.minisig", {"text/plain", kAssinatura});
        a.PublicaVersao(
            VersaoDoFabricante(QStringLiteral("99.1.0"), QStringLiteral("opcional"), Sha(kPacote)));
        a.dialogos.respostas = {true, true};
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        // The warning comes first, before the offer is made, so it is the first message of the
        // list.
        QCOMPARE(a.dialogos.mensagens.value(0), kVersaoRetida.arg(QStringLiteral("99.1.0")));
        QVERIFY(a.servidor.alvos.contains("/update/q.deb"));
        QCOMPARE(a.encerrado, QList<int>{1});
        QTRY_VERIFY(QFile::exists(a.instalador));

        // Removes the record of the first installation, the exit code and the questions. Left in
        // place, they would make the checks of the second part fail or mean nothing.
        QFile::remove(a.instalador);
        a.encerrado.clear();
        a.dialogos.perguntas.clear();
        a.Responde(QStringLiteral("99.0.5"), "opcional", QByteArray());
        // Signed 20 days before the clock, while the file accepted above was signed one day before
        // it. It has not expired, so the remembered signing time is what shows the replay.
        a.PublicaVersao(VersaoDoFabricante(QStringLiteral("99.0.5"), QStringLiteral("opcional"),
                                           Sha(kPacote), kAgora.addDays(-20)));
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QCOMPARE(a.dialogos.mensagens.last(), kVersaoRepetida.arg(QStringLiteral("16/12/2026")));
        QVERIFY(a.dialogos.perguntas.isEmpty());
        QTest::qWait(200);
        QVERIFY(!QFile::exists(a.instalador));
        QVERIFY(a.encerrado.isEmpty());
    }

    void semDireitosAbreOSite() {
        Ambiente a;
        a.Responde(QStringLiteral("99.1.0"), "opcional", Sha(kPacote));
        // Without the rights to install, accepting the offer leads to a message and the download
        // page, in that order, and then to the program's end.
        a.atualizacoes->UsaDireitos([] { return false; });
        a.dialogos.respostas = {true};
        QVERIFY(a.Conclui([&] { a.atualizacoes->VerifyUpdate(4); }));
        QCOMPARE(a.dialogos.mensagens,
                 QStringList{"Será aberta a pagina em nosso site, para download da cópia mais "
                             "recente do Quelvana"});
        QCOMPARE(a.dialogos.abertos,
                 QStringList{a.servidor.Url(QStringLiteral("/html/download.php?prog=quelvana"))});
        // Code 0 and not 1: the program ends without an installer having been started, and no
        // package was downloaded.
        QCOMPARE(a.encerrado, QList<int>{0});
        QVERIFY(!QFile::exists(a.Baixado()));
    }

    // Shown without the box the first time; from the second on, ticking it turns this
    // announcement off for good while another one still shows.
    void comunicadoUmaVezENuncaMais() {
        Ambiente a;
        a.servidor.paginas.insert(
            "/html/getUrlComunicado.php",
            {"text/plain", "natal!*!" + a.servidor.Url("/c.html").toLatin1()});
        a.servidor.paginas.insert(
            "/c.html", {"text/html; charset=utf-8", "<h1>Feliz Natal</h1><p>Culto às 19h</p>"});
        // Each call asks the service again, as a new start of the program would, with the same
        // settings.
        auto abre = [&] { return a.Comunicado(); };
        FrmComunicado* f = abre();
        QVERIFY(f);
        QTRY_VERIFY(f->Carregada());
        QVERIFY(Filho<PaginaComunicado>(*f, QStringLiteral("WB"))
                    ->toPlainText()
                    .contains(QStringLiteral("Culto às 19h")));
        // isHidden tells whether the box itself was hidden, independently of whether its window is
        // on the screen, which isVisible would mix in.
        QVERIFY(Filho<QCheckBox>(*f, QStringLiteral("ChkNaoExibir"))->isHidden());
        f->close();
        f = abre();
        QVERIFY(f && !Filho<QCheckBox>(*f, QStringLiteral("ChkNaoExibir"))->isHidden());
        // The tick takes effect when the window is closed with its button; the next request then
        // gives no window.
        Filho<QCheckBox>(*f, QStringLiteral("ChkNaoExibir"))->setChecked(true);
        QTest::mouseClick(Filho<QPushButton>(*f, QStringLiteral("CmdFechar")), Qt::LeftButton);
        QVERIFY(!abre());
        // Another key with the same page address. What was turned off is the key, so this
        // announcement shows.
        a.servidor.paginas.insert(
            "/html/getUrlComunicado.php",
            {"text/plain", "pascoa!*!" + a.servidor.Url("/c.html").toLatin1()});
        f = abre();
        QVERIFY(f);
        f->close();
        // A server's error page is no announcement.
        a.servidor.paginas.remove("/html/getUrlComunicado.php");
        QVERIFY(!abre());
    }

    // The page cannot read local files; a link opens the web address in its id, a local
    // address is never opened.
    void paginaSemArquivosLocais() {
        Ambiente a;
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray png;
        {
            // The buffer is closed at the end of the scope, before the bytes are handed to the
            // server.
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            img.save(&b, "PNG");
        }
        a.servidor.paginas.insert("/p.png", {"image/png", png});
        a.servidor.paginas.insert("/html/getUrlComunicado.php",
                                  {"text/plain", "k!*!" + a.servidor.Url("/c.html").toLatin1()});
        a.servidor.paginas.insert(
            "/c.html",
            {"text/html",
             "<p><img src=\"/p.png\"> <img src=\"file:///etc/hostname\"></p>"
             "<p><a id=\"https://exemplo.org/inscricao\" href=\"#\">INSCREVA-SE AQUI</a></p>"
             "<p><a href=\"file:///etc/passwd\">LOCALLOCAL</a></p>"});
        FrmComunicado* f = a.Comunicado();
        QVERIFY(f);
        QTRY_VERIFY(f->Carregada());
        // Just the web picture was fetched, listed under its full address although the page names
        // it by path alone.
        QCOMPARE(Filho<PaginaComunicado>(*f, QStringLiteral("WB"))->Imagens().keys(),
                 QStringList{a.servidor.Url("/p.png")});
        // Asks the viewer directly, past the cleaning of the page. The refusal must also hold
        // here, in case an address got through the cleaning; style sheets are tried the same way
        // below.
        QVERIFY(Filho<PaginaComunicado>(*f, QStringLiteral("WB"))
                    ->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname"))
                    .isNull());
        QVERIFY(Filho<PaginaComunicado>(*f, QStringLiteral("WB"))
                    ->loadResource(QTextDocument::StyleSheetResource, QUrl("file:///etc/passwd"))
                    .isNull());
        // Finds the link by its text and clicks three characters into it, so that the point falls
        // inside the link and not on its edge. cursorRect gives viewport coordinates, which is why
        // the click goes to the viewport.
        auto clica = [&](const QString& texto) {
            const QTextCursor c =
                Filho<PaginaComunicado>(*f, QStringLiteral("WB"))->document()->find(texto);
            QVERIFY(!c.isNull());
            QTextCursor meio(Filho<PaginaComunicado>(*f, QStringLiteral("WB"))->document());
            meio.setPosition(c.selectionStart() + 3);
            const QRect r = Filho<PaginaComunicado>(*f, QStringLiteral("WB"))->cursorRect(meio);
            QTest::mouseClick(Filho<PaginaComunicado>(*f, QStringLiteral("WB"))->viewport(),
                              Qt::LeftButton, {}, r.center());
        };
        // Gives the window a fixed size before the positions are read, as they depend on how the
        // text is laid out.
        f->resize(900, 600);
        clica(QStringLiteral("INSCREVA-SE"));
        // The link's href is just a number sign; the address that opens is the one in its id.
        QCOMPARE(a.dialogos.abertos, QStringList{"https://exemplo.org/inscricao"});
        clica(QStringLiteral("LOCALLOCAL"));
        QCOMPARE(a.dialogos.abertos.size(), 1);
        f->close();
    }

    // The page is cleaned before Qt reads it: no local file, "data:" address, style,
    // background or script survives, however it is written; web pictures are resolved against
    // the page's address; every value is written back escaped.
    void paginaLimpa_data() {
        QTest::addColumn<QString>("html");
        // Text that the cleaned page must contain. The next column is text that must not be left
        // in it, compared without regard to case.
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("sai");
        QTest::newRow("local picture") << "<img src=\"file:///etc/x.png\">ok"
                                       << "ok"
                                       << "<img";
        // Character references have to be resolved before the scheme is judged; otherwise an
        // address spelled with them would not look local. One is in decimal and the other in
        // hexadecimal, the latter without quotation marks.
        QTest::newRow("entity-escaped scheme")
            << "<img src=\"&#102;ile:///etc/x.png\"><img src=&#x66;ile:&#47;&#47;/y.png>"
            << ""
            << "file";
        // Without a scheme the path belongs to the web site and not to this computer: a leading
        // slash counts from the host's root. The relative picture in the next row counts from the
        // page's own folder, d.
        QTest::newRow("entity-escaped path: from the web")
            << "<img src=&#47;usr&#47;share&#47;p.png>"
            << "src=\"http://h/usr/share/p.png\""
            << "file";
        QTest::newRow("relative picture") << "<img src=\"p.png\" width=\"40\">"
                                          << "<img src=\"http://h/d/p.png\" width=\"40\">"
                                          << "file";
        QTest::newRow("data address") << "<img src=\"data:image/png;base64,iVBORw0KGgo=\">"
                                      << ""
                                      << "data:";
        // The table and its cells stay; just the attribute is dropped.
        QTest::newRow("background") << "<table background=\"/etc/x.png\"><tr><td "
                                       "background=\"file:///x\">c</td></tr></table>"
                                    << "<td>c</td>"
                                    << "background";
        QTest::newRow("style attribute")
            << "<p style=\"background-image:url(file:///etc/x.png)\">t</p>"
            << "<p>t</p>"
            << "url(";
        // The text inside the style element goes with it. Removing the tags alone would leave the
        // rules in the page as visible text.
        QTest::newRow("style sheet")
            << "<style>body{background:url(file:///x)}</style><link rel=stylesheet "
               "href=\"file:///y.css\">t"
            << "t"
            << "url";
        QTest::newRow("script") << "<script>alert(1)</script><p onclick=\"alert(2)\">x</p>"
                                << "<p>x</p>"
                                << "alert";
        // Just the href is dropped. The id stays because links open the address held there.
        QTest::newRow("script link")
            << "<a href=\"javascript:alert(1)\" id=\"https://x.org/\">l</a>"
            << "<a id=\"https://x.org/\">l</a>"
            << "javascript";
        // The value was written in single quotes and is written back in double ones. The double
        // quote inside it must be escaped, or it would end the value and the rest would become a
        // new attribute.
        QTest::newRow("quote in a value") << "<a id='a\" onmouseover=\"x'>l</a>"
                                          << "<a id=\"a&quot; onmouseover=&quot;x\">l</a>"
                                          << "\" onmouseover";
        // Tags left open are closed in reverse order, the inner one first, so that the result is
        // well nested.
        QTest::newRow("an unclosed tag") << "<p>a<b>b"
                                         << "<p>a<b>b</b></p>"
                                         << "<script";
        // An angle that does not start a tag is text: it is kept and escaped, not dropped.
        QTest::newRow("a text's angle") << "1 < 2 > 0"
                                        << "1 &lt; 2 &gt; 0"
                                        << "<2";
    }
    void paginaLimpa() {
        QFETCH(QString, html);
        QFETCH(QString, fica);
        QFETCH(QString, sai);
        const QString r = LimpaPaginaComunicado(html, QUrl(QStringLiteral("http://h/d/c.html")));
        QVERIFY2(r.contains(fica), qPrintable(r));
        QVERIFY2(!r.contains(sai, Qt::CaseInsensitive), qPrintable(r));
    }

    // Pages that crashed or froze Qt's layout: cleaned, they keep a bounded nesting and lay
    // out at once. (Generated here: a few kilobytes of code, not megabytes of fixture.)
    void paginaHostil_data() {
        QTest::addColumn<QString>("html");
        // An exact number, not an upper limit: the cleaning must also keep as much nesting as it
        // allows.
        QTest::addColumn<int>("tabelas"); // the deepest nesting of tables left
        QTest::newRow("3,000 nested tables")
            << QString(QStringLiteral("<table><tr><td>")).repeated(3000) + u'x' +
                   QString(QStringLiteral("</td></tr></table>")).repeated(3000)
            << kTabelasAninhadas;
        QTest::newRow("20,000 nested lists")
            << QString(QStringLiteral("<ul><li>a")).repeated(20000) << 0;
        QTest::newRow("100,000 open tags")
            << QString(QStringLiteral("<b><i>")).repeated(50000) << 0;
        // The span numbers must not reach Qt, which would lay out a table of that many columns and
        // rows. The table itself stays.
        QTest::newRow("a huge span")
            << QStringLiteral("<table><tr><td colspan=99999999 rowspan=99999999>x</td></tr>"
                              "</table>")
            << 1;
        // Rows after a table has closed would join it in Qt's reading: tables nested in them
        // went past the bound.
        QTest::newRow("rows after the table")
            << QString(QStringLiteral("<table><tr><td>")).repeated(4) + u'x' +
                   QString(QStringLiteral("</td></tr></table>")).repeated(4) +
                   QString(QStringLiteral("<tr><td><table><tr><td>")).repeated(4) + u'y'
            << kTabelasAninhadas;
        // The first table opens a cell with no row around it, and three tables are nested inside.
        // After the closing, four more follow: they have to be counted from the start and still be
        // cut at the limit.
        QTest::newRow("a cell with no row, then tables")
            << QStringLiteral("<table><td>") +
                   QString(QStringLiteral("<table><tr><td>")).repeated(3) +
                   QString(QStringLiteral("</td></tr></table>")).repeated(3) +
                   QStringLiteral("</td></table>x") +
                   QString(QStringLiteral("<table><tr><td>")).repeated(4) + u'y'
            << kTabelasAninhadas;
        // The comment is not closed, so the table written inside it must not become one, and the
        // 100000 angles after it must not be read again and again.
        QTest::newRow("unclosed comment and tag")
            << QStringLiteral("<p>a<!-- b <table>") + QString(u'<').repeated(100000) << 0;
    }
    void paginaHostil() {
        QFETCH(QString, html);
        QFETCH(int, tabelas);
        const QString limpa = LimpaPaginaComunicado(html, QUrl(QStringLiteral("http://h/")));
        // Counts all the lists and not their depth. That is enough because the row with lists has
        // nothing but nested ones, where count and depth are the same.
        QVERIFY(limpa.count(QStringLiteral("<ul")) <= kProfundidadeComunicado);
        QVERIFY(!limpa.contains(QStringLiteral("99999")));
        DocumentoComunicado d;
        d.setHtml(limpa);
        // Without a width there is nothing to wrap to. The next line asks for the size, which
        // makes Qt lay out the whole document: a page that still froze or crashed it would do so
        // there.
        d.setTextWidth(600);
        QVERIFY(d.documentLayout()->documentSize().height() > 0);
        // The deepest nesting of tables, and of lists.
        std::function<int(QTextFrame*)> fundo = [&](QTextFrame* f) {
            // The depth below a frame is the deepest of its children, plus one when the frame
            // itself is a table. For the root holding a table within a table this gives 0 + 1 + 1
            // = 2. The lambda is a std::function so that it can call itself by name.
            int m = 0;
            for (QTextFrame* filho : f->childFrames())
                m = std::max(m, fundo(filho));
            return m + (qobject_cast<QTextTable*>(f) ? 1 : 0);
        };
        QCOMPARE(fundo(d.rootFrame()), tabelas);
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            if (b.textList()) QVERIFY(b.textList()->format().indent() <= kProfundidadeComunicado);
    }

    // A page that names a picture of this computer in every way a page can (an <img>, a
    // background, a style's url(), escaped entities, a "data:" copy) shows none of it: the
    // picture on disk never reaches the window, while the web's picture does.
    void paginaNaoMostraArquivoLocal() {
        Ambiente a;
        QImage verde(40, 40, QImage::Format_RGB32);
        // Pure green exists just in the local file and its data copy, pure red just in the picture
        // of the web server, so the colour of a pixel tells where it came from.
        verde.fill(QColor(0, 255, 0));
        const QString local = a.dir.path() + QStringLiteral("/local.png");
        QVERIFY(verde.save(local));
        QByteArray pngVerde;
        {
            QBuffer b(&pngVerde);
            b.open(QIODevice::WriteOnly);
            verde.save(&b, "PNG");
        }
        QImage vermelho(40, 40, QImage::Format_RGB32);
        vermelho.fill(QColor(255, 0, 0));
        QByteArray png;
        {
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            vermelho.save(&b, "PNG");
        }
        a.servidor.paginas.insert("/p.png", {"image/png", png});
        // Writes each character of the local address as a decimal reference, so that no part of it
        // can be recognised by a plain text search.
        QString escapado;
        for (const QChar c : QStringLiteral("file://") + local)
            escapado += QStringLiteral("&#%1;").arg(c.unicode());
        const QByteArray caminho = local.toUtf8();
        a.servidor.paginas.insert("/html/getUrlComunicado.php",
                                  {"text/plain", "k!*!" + a.servidor.Url("/c.html").toLatin1()});
        // Names the same local picture as the body's background, as an image by address, by
        // references, as embedded data and by bare path, as a table's background and in two style
        // attributes. The picture from the web comes last, to show that pictures still work.
        a.servidor.paginas.insert(
            "/c.html", {"text/html; charset=utf-8",
                        "<body background=\"file://" + caminho + "\"><p><img src=\"file://" +
                            caminho + "\" width=40 height=40><img src=\"" + escapado.toLatin1() +
                            "\" width=40 height=40><img src=\"data:image/png;base64," +
                            pngVerde.toBase64() + "\" width=40 height=40><img src=\"" + caminho +
                            "\"></p>"
                            "<table background=\"" +
                            caminho + "\"><tr><td style=\"background-image:url(" + caminho +
                            ")\">celula</td></tr></table>"
                            "<div style=\"background:url('file://" +
                            caminho +
                            "')\">div</div>"
                            "<p><img src=\"/p.png\" width=40 height=40></p></body>"});
        FrmComunicado* f = a.Comunicado();
        QVERIFY(f);
        QTRY_VERIFY(f->Carregada());
        auto* wb = Filho<PaginaComunicado>(*f, QStringLiteral("WB"));
        // The document asked for the local file gives nothing.
        for (const QString& nome : {QStringLiteral("file://") + local, local})
            QVERIFY(wb->document()->resource(QTextDocument::ImageResource, QUrl(nome)).isNull());
        // Drawn: red from the web, no green from the disk.
        QImage tela(600, 800, QImage::Format_RGB32);
        // White, so that what is not drawn counts neither as red nor as green.
        tela.fill(Qt::white);
        {
            // The painter ends with this scope, before the pixels are read. Drawing the document
            // straight into an image leaves out the window, its scroll position and its borders.
            QPainter p(&tela);
            wb->document()->setTextWidth(600);
            wb->document()->drawContents(&p);
        }
        int verdes = 0, vermelhos = 0;
        for (int y = 0; y < tela.height(); ++y)
            for (int x = 0; x < tela.width(); ++x) {
                const QRgb c = tela.pixel(x, y);
                if (c == qRgb(0, 255, 0)) ++verdes;
                if (c == qRgb(255, 0, 0)) ++vermelhos;
            }
        QCOMPARE(verdes, 0);
        // The whole web picture, 40 x 40 = 1600 pixels, has to be there. Without this an empty
        // drawing would also have no green and would pass.
        QVERIFY(vermelhos >= 40 * 40);
        QCOMPARE(wb->Imagens().keys(), QStringList{a.servidor.Url("/p.png")});
        f->close();
    }

    // Pictures claiming many pixels are refused before they are decoded; the rest are decoded
    // one at a time at most the window's size.
    void imagensGrandesRecusadas() {
        Ambiente a;
        // 64 million pixels of a single value at one bit each: a small file to send, but a large
        // picture once decoded. Its size in bytes alone would not reveal it.
        QImage enorme(8000, 8000, QImage::Format_Mono);
        enorme.fill(0);
        QByteArray pngEnorme;
        {
            QBuffer b(&pngEnorme);
            b.open(QIODevice::WriteOnly);
            enorme.save(&b, "PNG");
        }
        // Six million pixels, more than the window needs but few enough to be accepted and scaled
        // down.
        QImage media(3000, 2000, QImage::Format_RGB32);
        media.fill(Qt::blue);
        QByteArray pngMedia;
        {
            QBuffer b(&pngMedia);
            b.open(QIODevice::WriteOnly);
            media.save(&b, "PNG");
        }
        QByteArray html = "<p>";
        // Twelve of them come before the good picture, so refusing one must not stop the rest of
        // the queue.
        for (int i = 0; i < 12; ++i) {
            const QByteArray nome = "/g" + QByteArray::number(i) + ".png";
            a.servidor.paginas.insert(nome, {"image/png", pngEnorme});
            html += "<img src=\"" + nome + "\">";
        }
        a.servidor.paginas.insert("/m.png", {"image/png", pngMedia});
        html += "<img src=\"/m.png\"></p>";
        a.servidor.paginas.insert("/html/getUrlComunicado.php",
                                  {"text/plain", "k!*!" + a.servidor.Url("/c.html").toLatin1()});
        a.servidor.paginas.insert("/c.html", {"text/html", html});
        FrmComunicado* f = a.Comunicado();
        QVERIFY(f);
        // A longer wait than the default, since thirteen pictures are fetched before the page
        // counts as loaded.
        QTRY_VERIFY_WITH_TIMEOUT(f->Carregada(), 20000);
        const auto& imagens = Filho<PaginaComunicado>(*f, QStringLiteral("WB"))->Imagens();
        for (const QImage& i : imagens)
            QVERIFY(i.width() <= FrmComunicado::kMaiorImagem.width() &&
                    i.height() <= FrmComunicado::kMaiorImagem.height());
        QCOMPARE(imagens.keys(), QStringList{a.servidor.Url("/m.png")});
        const QImage m = imagens.value(a.servidor.Url("/m.png"));
        // Scaled to 1280 wide with its proportions: 1280 x 2000 / 3000 = 853.3, cut to 853.
        QCOMPARE(m.size(), QSize(1280, 853));
        f->close();
    }

    // That an announcement is being shown is written before its page is asked for; when the
    // program went down with it (the mark still there at the next start) it is not shown again.
    void marcaAntesDeCarregar() {
        Ambiente a;
        a.servidor.paginas.insert("/html/getUrlComunicado.php",
                                  {"text/plain", "k!*!" + a.servidor.Url("/mudo").toLatin1()});
        const QString marca = FrmComunicado::kMarcaAberta + QStringLiteral("k");
        FrmComunicado* f = a.Comunicado();
        // The window is there while its page has not arrived, which is the moment at which the
        // mark must already be written.
        QVERIFY(f && !f->Carregada());
        QTRY_VERIFY(a.servidor.alvos.contains("/mudo"));
        // A second reader of the same folder, so that the mark has to be in the file and not just
        // in the memory of the first one.
        ArquivoConfig outro(a.dir.path() + QStringLiteral("/programa"));
        QCOMPARE(outro.LeConfig(QStringLiteral("SET"), marca, {}), QStringLiteral("S"));
        f->close();
        // Closing in order takes the mark away, even though the page never loaded.
        QCOMPARE(outro.LeConfig(QStringLiteral("SET"), marca, {}), QString());
        f = a.Comunicado();
        QVERIFY(f); // closed in order: shown again
        // The program went down while it showed.
        QVERIFY(a.ajustes->GravaAnuncio(marca, QStringLiteral("S")));
        delete f;
        // Written again after the window is deleted, because its destruction may take the mark
        // away as a normal end does. What is left is what a program that went down would leave.
        QVERIFY(a.ajustes->GravaAnuncio(marca, QStringLiteral("S")));
        QVERIFY(!a.Comunicado());
        // Finding the mark turns it into a lasting refusal: the key gets N, the same answer that
        // keeps the announcement from showing, and the mark itself is removed.
        QCOMPARE(a.ajustes->Anuncio(QStringLiteral("k")), QStringLiteral("N"));
        QCOMPARE(a.ajustes->Anuncio(marca), QString());
    }

    // "Atualizar" leaves the box answering: it reads "Cancelar" while the check waits on a
    // service that never answers, "Cancelar" stops the check, and closing the box (Escape)
    // during the check stops it too, with nothing run afterwards on the box that is gone.
    void caixaSobre() {
        Ambiente a;
        a.servidor.paginas.remove("/update.php");
        // The service takes the request and does not finish its answer, so the check is still
        // running while the buttons are tried.
        a.servidor.travadas.insert("/update.php");
        int suporte = 0;
        // The box is created on the heap and deletes itself when it is closed, so it is followed
        // through a QPointer. Its second function starts the check with the box as owner, which
        // ties the check to the box's life.
        auto abre = [&] {
            auto* s = new FrmSobre(
                [&] { ++suporte; },
                [&](QObject* dono) { return a.atualizacoes->AtualizaPeloSobre(dono); }, &a.janela);
            s->show();
            return QPointer<FrmSobre>(s);
        };
        QPointer<FrmSobre> s = abre();
        QVERIFY(s->findChild<QLabel*>(QStringLiteral("Label1"))
                    ->text()
                    .startsWith(QStringLiteral("Zentavo - Quelvana " QUELVANA_VERSAO)));
        QCOMPARE(s->windowTitle(), QStringLiteral("Sobre o Quelvana"));
        QCOMPARE(ErrosDeEscrita(TextosVisiveis(*s)), QStringList());
        auto* atualizar = Filho<QPushButton>(*s, QStringLiteral("CmdAtualizar"));
        QTest::mouseClick(atualizar, Qt::LeftButton);
        // The box and the update checks each keep a state of their own, and the two have to agree
        // at each step.
        QVERIFY(s->Verificando() && a.atualizacoes->Verificando());
        QCOMPARE(atualizar->text(), QStringLiteral("Cancelar"));
        QVERIFY(Filho<QPushButton>(*s, QStringLiteral("CmdOK"))->isEnabled());
        // Waits until the request has really gone out, so that Cancelar stops a check under way
        // and not one still to begin.
        QTRY_VERIFY(a.servidor.pedidos > 0);
        QTest::mouseClick(atualizar, Qt::LeftButton);
        // Cancelling takes effect within the click: both states are off and the button has its
        // first text back, with no event loop in between.
        QVERIFY(!s->Verificando() && !a.atualizacoes->Verificando());
        QCOMPARE(atualizar->text(), QStringLiteral("Atualizar"));
        QTest::mouseClick(Filho<QPushButton>(*s, QStringLiteral("CmdSuporte")), Qt::LeftButton);
        QCOMPARE(suporte, 1);

        QTest::mouseClick(atualizar, Qt::LeftButton);
        QVERIFY(a.atualizacoes->Verificando());
        QTest::keyClick(s, Qt::Key_Escape);
        QTRY_VERIFY(s.isNull());
        QVERIFY(!a.atualizacoes->Verificando());
        // Gives a late answer or timeout of the stopped check the time to arrive. It would call
        // back for a box that no longer exists, or show a message.
        QTest::qWait(300);
        QVERIFY(a.dialogos.mensagens.isEmpty());
        // A new box checks again.
        s = abre();
        QTest::mouseClick(Filho<QPushButton>(*s, QStringLiteral("CmdAtualizar")), Qt::LeftButton);
        QVERIFY(a.atualizacoes->Verificando());
        // Deleted while its check is running, and before the local objects go: the box holds
        // functions that refer to a and suporte. As a child of the window it would otherwise
        // outlive the update checks, which are destroyed first.
        delete s.data();
    }
};

// Makes a full application, which the windows, clicks and keys of these tests need.
QTEST_MAIN(TstAtualizacoes)
#include "tst_atualizacoes.moc"
