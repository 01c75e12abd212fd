#include "console/ProgressBarXP.h"
#include "net/DL.h"
#include "net/InternetDown.h"
#include "net/ModSocket.h"
#include "net/cliente_http.h"
#include "net/url.h"
#include "servidor_http_teste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

class TstNet : public QObject {
    Q_OBJECT
private slots:
    void decodificacao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("simples");
        QTest::addColumn<QString>("hex"); // "ERRO": the conversion fails
        QTest::newRow("plus and upper-case escape") << "a+b%41"
                                                    << "a bA"
                                                    << "a bA";
        QTest::newRow("lower-case escape") << "%4a"
                                           << "%4a"
                                           << "J";
        QTest::newRow("percent at the end") << "abc%"
                                            << "abc%"
                                            << "ERRO";
        QTest::newRow("one digit left") << "x%4"
                                        << "x%4" << QString("x") + QChar(4);
        QTest::newRow("Latin code") << "Jo%E3o"
                                    << "João"
                                    << "João";
        QTest::newRow("not hexadecimal") << "%zz1"
                                         << "%zz1"
                                         << "ERRO";
        QTest::newRow("second not hexadecimal") << "%4z"
                                                << "%4z"
                                                << "ERRO";
        QTest::newRow("double percent") << "%%41"
                                        << "%A"
                                        << "ERRO";
    }
    void decodificacao() {
        QFETCH(QString, texto);
        QFETCH(QString, simples);
        QFETCH(QString, hex);
        QCOMPARE(UrlDecode(texto), simples);
        const auto h = UrlDecodeHex(texto);
        QCOMPARE(h.has_value(), hex != QLatin1String("ERRO"));
        if (h) QCOMPARE(*h, hex);
    }

    void nomesEPastas() {
        QCOMPARE(TiraExtensao(QStringLiteral("arquivo")), QString());
        QCOMPARE(TiraExtensao(QStringLiteral("foto.grande.jpg")), QStringLiteral("foto.grande"));
        for (const char* u : {"http://x.com/a/b/foto.jpg", "C:\\Pasta\\nome.txt", "/fim/"}) {
            const QString url = QString::fromLatin1(u);
            QCOMPARE(PastaDaUrl(url) + NomeDoArquivoUrl(url), url);
        }
        QCOMPARE(NomeDoArquivoUrl(QStringLiteral("x.com/a\\b.jpg")), QStringLiteral("b.jpg"));
        QCOMPARE(NomeDoArquivoUrl(QStringLiteral("semBarra")), QString());
        QCOMPARE(PastaDaUrl(QStringLiteral("semBarra")), QString());
        QCOMPARE(LinhasComCrLf(QStringLiteral("a\nb\r\nc\rd")),
                 QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
        QCOMPARE(LinhasComCrLf(QStringLiteral("a\n\nb\n")), QStringLiteral("a\r\n\r\nb\r\n"));
        QCOMPARE(LinhasComCrLf(QString()), QString());
    }

    // A page: its lines with CR LF, decoded by its charset; an error page comes back as text
    // (the callers look for their marker); anything but a web address, a redirect to a local
    // file, too many redirects and a reply announced too large give "".
    void paginas() {
        ServidorHttpTeste s;
        ClienteHttp c;
        DL dl(c);
        QCOMPARE(dl.size(), DL::kTamanho);
        QCOMPARE(dl.GetConteudo(s.Url("/texto")),
                 QStringLiteral("primeira\r\nsegunda linha\r\nção\r\n"));
        QCOMPARE(dl.Status(), TransferStatus::Completo);
        QVERIFY(!s.cabecalhos.value("user-agent").contains("MSIE"));
        QCOMPARE(dl.GetConteudo(s.Url("/latin")), QStringLiteral("João\r\n"));
        QVERIFY(dl.GetConteudo(s.Url("/pagina-que-falta")).contains(QStringLiteral("não achei")));
        QCOMPARE(dl.GetConteudo(s.Url("/cadeia/3")), QStringLiteral("fim da cadeia\r\n"));
        // Five redirects followed (9 to 4), the sixth refused.
        QCOMPARE(dl.GetConteudo(s.Url("/cadeia/9")), QString());
        QCOMPARE(s.linhaPedido, QByteArray("GET /cadeia/4 HTTP/1.1"));
        QCOMPARE(dl.GetConteudo(s.Url("/loop")), QString());
        QCOMPARE(dl.GetConteudo(s.Url("/local")), QString());
        QCOMPARE(dl.GetConteudo(QStringLiteral("file:///etc/hostname")), QString());
        QElapsedTimer t;
        t.start();
        QCOMPARE(dl.GetConteudo(s.Url("/enorme"), {}, 20), QString());
        QCOMPARE(dl.GetConteudo(s.Url("/sem-fim"), {}, 20), QString());
        QCOMPARE(GetConteudoServerXml(c, s.Url("/sem-fim"), kUserAgentMsie), QString());
        QVERIFY(t.elapsed() < 10000);
        QVERIFY(!dl.Surdo());
        // A secure address on a server that speaks no TLS: nothing is sent in the clear (the
        // handshake gets no answer; the test's clock makes the wait short).
        const int pedidos = s.pedidos;
        DL segura(c);
        qint64 relogio = 0;
        segura.UsaRelogio([&] { return relogio += 20; });
        QCOMPARE(segura.GetConteudo(QStringLiteral("https://127.0.0.1:%1/texto").arg(s.Porta())),
                 QString());
        QCOMPARE(s.pedidos, pedidos);
    }

    // A page timed out counts from the start; the instance is deaf from then on and only a
    // fresh one fetches again. The clock is the test's: six seconds pass in no time.
    void tempoEsgotadoDeixaSurdo() {
        ServidorHttpTeste s;
        ClienteHttp c;
        DL dl(c);
        qint64 relogio = 0;
        dl.UsaRelogio([&] { return relogio += 50; });
        QCOMPARE(dl.GetConteudo(s.Url("/mudo"), QStringLiteral("ID1"), 6), QString());
        QVERIFY(dl.Surdo());
        QVERIFY(relogio >= 6000 && relogio < 6200);
        QCOMPARE(dl.GetConteudo(s.Url("/texto"), QStringLiteral("ID1"), 1), QString());
        DL nova(c);
        QCOMPARE(nova.GetConteudo(s.Url("/texto")).left(8), QStringLiteral("primeira"));
    }

    // Files: moved into place only when whole; a body without a length is 4; a slow but moving
    // transfer never times out while one that stalls does, leaving nothing behind; an existing
    // destination stays; cancelling ends the wait at once; the window's events run meanwhile.
    void arquivos() {
        ServidorHttpTeste s;
        ClienteHttp c;
        QTemporaryDir dir;
        const QString destino = dir.path() + QStringLiteral("/arquivo.bin");
        ProgressBarXP barra;
        {
            DL dl(c);
            QCOMPARE(dl.Download(s.Url("/arquivo"), destino, &barra, QStringLiteral("a"), 5),
                     TransferStatus::Completo);
            QCOMPARE(QFile(destino).size(), 20000);
            QCOMPARE(barra.Value(), 100);
        }
        {
            DL dl(c);
            QVERIFY(GravaOutro(destino));
            QCOMPARE(dl.Download2(s.Url("/arquivo"), destino).status, TransferStatus::Completo);
            QCOMPARE(QFile(destino).size(), 5); // not replaced
            QVERIFY(QFile::remove(destino));
        }
        {
            DL dl(c);
            QCOMPARE(dl.Download2(s.Url("/sem-tamanho"), destino).status,
                     TransferStatus::Incompleto);
            QCOMPARE(QFile(destino).size(), 5000);
            QVERIFY(QFile::remove(destino));
        }
        {
            // Twelve blocks, one every 150 ms: 1.8 s with a time-out of one second.
            DL dl(c);
            int tiques = 0;
            QTimer outro;
            connect(&outro, &QTimer::timeout, [&] { ++tiques; });
            outro.start(50);
            QCOMPARE(dl.Download2(s.Url("/lento"), destino, QStringLiteral("Id"), 1).status,
                     TransferStatus::Completo);
            QCOMPARE(QFile(destino).size(), 1200);
            QVERIFY(tiques > 10);
            QVERIFY(QFile::remove(destino));
        }
        {
            DL dl(c);
            QCOMPARE(dl.Download2(s.Url("/parado"), destino, QStringLiteral("Id"), 1).status,
                     TransferStatus::TempoEsgotado);
            QVERIFY(dl.Surdo());
            QVERIFY(dl.Porcentagem() > 0 && dl.Porcentagem() <= 30);
        }
        {
            DL dl(c);
            connect(&dl, &DL::porcento, &dl, [&] { dl.CancelDownload(QStringLiteral("x")); });
            QCOMPARE(dl.Download2(s.Url("/lento"), destino, QStringLiteral("x"), 5).status,
                     TransferStatus::Cancelado);
            QVERIFY(!dl.Surdo());
        }
        {
            DL dl(c);
            QCOMPARE(dl.Download2(s.Url("/pagina-que-falta"), destino).status,
                     TransferStatus::TempoEsgotado); // an error page is not the file
            QVERIFY(!dl.Download2(QStringLiteral("ftp://x/y"), destino).erro.isEmpty());
        }
        QVERIFY(!QFile::exists(destino));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // While a fetch waits, another fetch of the same instance is refused, not nested.
    void segundaBuscaRecusada() {
        ServidorHttpTeste s;
        ClienteHttp c;
        DL dl(c);
        QString dentro = QStringLiteral("não chamado");
        QTimer::singleShot(100, &dl, [&] {
            QVERIFY(dl.Esperando());
            dentro = dl.GetConteudo(s.Url("/texto"));
        });
        QCOMPARE(dl.Download2(s.Url("/lento"), QStringLiteral("/pasta-que-nao-existe/x"),
                              QStringLiteral("Id"), 5)
                     .status,
                 TransferStatus::TempoEsgotado); // the folder is gone: cannot be written
        QTemporaryDir dir;
        QCOMPARE(dl.Download2(s.Url("/lento"), dir.path() + QStringLiteral("/x")).status,
                 TransferStatus::Completo);
        QCOMPARE(dentro, QString());
    }

    // The synchronous fetches: the body unchanged, the agent as given, an error page as text
    // (but not as a downloaded file); the socket fetch sends the whole address as the target
    // with HTTP/1.0 and refuses a secure address or an agent that would add a header.
    void buscasSincronas() {
        ServidorHttpTeste s;
        ClienteHttp c;
        QCOMPARE(GetConteudoServerXml(c, s.Url("/texto"), kUserAgentTrident),
                 QStringLiteral("primeira\nsegunda linha\r\nção"));
        QCOMPARE(s.cabecalhos.value("user-agent"), kUserAgentTrident.toUtf8());
        QCOMPARE(GetConteudoWinHttp(c, s.Url("/texto"), kUserAgentMsie),
                 QStringLiteral("primeira\nsegunda linha\r\nção"));
        QCOMPARE(s.cabecalhos.value("user-agent"), kUserAgentMsie.toUtf8());
        QVERIFY(GetConteudoWinHttp(c, s.Url("/falta"), kUserAgentMsie).contains(u"não achei"));
        QCOMPARE(GetConteudoViaArquivo(c, s.Url("/falta")), QString());
        QCOMPARE(GetConteudoViaArquivo(c, s.Url("/latin")), QStringLiteral("João\r\n"));

        // The numbered methods: each its way and its agent; 6 a fresh transfer control.
        std::unique_ptr<DL> dl;
        auto novo = [&]() -> DL& {
            dl = std::make_unique<DL>(c);
            return *dl;
        };
        const QList<QByteArray> agentes = {"",
                                           "",
                                           kUserAgentTrident.toUtf8(),
                                           kUserAgentMsie.toUtf8(),
                                           kUserAgentTrident.toUtf8(),
                                           kUserAgentMsie.toUtf8(),
                                           ""};
        for (int m = 1; m <= 6; ++m) {
            QVERIFY2(GetConteudoUrl(m, s.Url("/texto"), c, novo).startsWith(u"primeira"),
                     qPrintable(QString::number(m)));
            if (!agentes[m].isEmpty()) QCOMPARE(s.cabecalhos.value("user-agent"), agentes[m]);
        }
        QVERIFY(dl != nullptr);
        QCOMPARE(GetConteudoUrl(7, s.Url("/texto"), c, novo), QString());

        const QString url = QStringLiteral("http://127.0.0.1/texto");
        QCOMPARE(GetHttpSocket(url, 3, kUserAgentMsie, s.Porta()),
                 QStringLiteral("primeira\nsegunda linha\r\nção"));
        QCOMPARE(s.linhaPedido, QByteArray("GET http://127.0.0.1/texto HTTP/1.0"));
        QCOMPARE(s.cabecalhos.value("user-agent"), kUserAgentMsie.toUtf8());
        QCOMPARE(s.cabecalhos.size(), 1);
        QCOMPARE(
            GetHttpSocket(QStringLiteral("http://127.0.0.1/latin"), 3, kUserAgentMsie, s.Porta()),
            QStringLiteral("João\r\n"));
        const int antes = s.pedidos;
        QCOMPARE(
            GetHttpSocket(QStringLiteral("https://127.0.0.1/texto"), 3, kUserAgentMsie, s.Porta()),
            QString());
        QCOMPARE(GetHttpSocket(url, 3, QStringLiteral("x\r\nX-Outro: 1"), s.Porta()), QString());
        QCOMPARE(s.pedidos, antes);
        QElapsedTimer t;
        t.start();
        QCOMPARE(
            GetHttpSocket(QStringLiteral("http://127.0.0.1/mudo"), 1, kUserAgentMsie, s.Porta()),
            QString());
        QVERIFY(t.elapsed() >= 900 && t.elapsed() < 3000);
    }

private:
    static bool GravaOutro(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::WriteOnly) && f.write("velho") == 5;
    }
};

QTEST_MAIN(TstNet)
#include "tst_net.moc"
