#include "controles/ProgressBarXP.h"
#include "net/cliente_http.h"
#include "net/pedido.h"
#include "net/url.h"
#include "servidor_http_teste.h"
#include "transferencias/DL.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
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

    // A page read as the transfer control reads it: its lines with CR LF, decoded by its
    // charset; an error page comes back as text (the callers look for their marker); anything
    // but a web address, a redirect to a local file, too many redirects and a reply announced
    // too large give "".
    void paginas() {
        ServidorHttpTeste s;
        ClienteHttp c;
        auto controle = [&](const QString& url, int segundos = 3) {
            return Resposta(
                new PedidoPagina(c, url, QString(), segundos, Leitura::Controle, nullptr));
        };
        QCOMPARE(controle(s.Url("/texto")), QStringLiteral("primeira\r\nsegunda linha\r\nção\r\n"));
        QVERIFY(!s.cabecalhos.value("user-agent").contains("MSIE"));
        QCOMPARE(controle(s.Url("/latin")), QStringLiteral("João\r\n"));
        QVERIFY(controle(s.Url("/pagina-que-falta")).contains(QStringLiteral("não achei")));
        QCOMPARE(controle(s.Url("/cadeia/3")), QStringLiteral("fim da cadeia\r\n"));
        // Five redirects followed (9 to 4), the sixth refused.
        QCOMPARE(controle(s.Url("/cadeia/9")), QString());
        QCOMPARE(s.linhaPedido, QByteArray("GET /cadeia/4 HTTP/1.1"));
        QCOMPARE(controle(s.Url("/loop")), QString());
        QCOMPARE(controle(s.Url("/local")), QString());
        QCOMPARE(controle(QStringLiteral("file:///etc/hostname")), QString());
        QElapsedTimer t;
        t.start();
        QCOMPARE(controle(s.Url("/enorme"), 20), QString());
        QCOMPARE(controle(s.Url("/sem-fim"), 20), QString());
        QCOMPARE(Resposta(PedidoPorMetodo(3, c, s.Url("/sem-fim"), nullptr)), QString());
        QVERIFY(t.elapsed() < 10000);
        // A secure address on a server that speaks no TLS: nothing is sent in the clear.
        const int pedidos = s.pedidos;
        QCOMPARE(controle(QStringLiteral("https://127.0.0.1:%1/texto").arg(s.Porta()), 1),
                 QString());
        QCOMPARE(s.pedidos, pedidos);
    }

    // One deadline from the start: a server that never answers gives "" after it, and the
    // report never comes from inside the call that started the request.
    void prazoDesdeOInicio() {
        ServidorHttpTeste s;
        ClienteHttp c;
        QElapsedTimer t;
        t.start();
        auto* p = new PedidoPagina(c, s.Url("/mudo"), QString(), 1, Leitura::Controle, nullptr);
        QSignalSpy pronto(p, &Pedido::pronto);
        QVERIFY(pronto.isEmpty());
        QVERIFY(pronto.wait(5000));
        QCOMPARE(pronto.first().first().toString(), QString());
        QVERIFY2(t.elapsed() >= 900 && t.elapsed() < 3000,
                 qPrintable(QString::number(t.elapsed())));
        // A refused address reports later too.
        auto* recusado =
            new PedidoPagina(c, QStringLiteral("ftp://x/y"), QString(), 1, Leitura::Texto, nullptr);
        QSignalSpy r(recusado, &Pedido::pronto);
        QVERIFY(r.isEmpty());
        QVERIFY(r.wait(1000));
    }

    // Closing the owner stops the fetch: the server sees the connection go, nothing is
    // reported; a cancelled request reports nothing either.
    void donoFechadoParaOPedido() {
        ServidorHttpTeste s;
        ClienteHttp c;
        auto* dono = new QObject;
        auto* p = new PedidoPagina(c, s.Url("/mudo"), QString(), 30, Leitura::Texto, dono);
        QSignalSpy pronto(p, &Pedido::pronto);
        QTRY_COMPARE(s.pedidos, 1);
        delete dono;
        QTest::qWait(100);
        QVERIFY(pronto.isEmpty());
        auto* q = new PedidoSocket(QStringLiteral("http://127.0.0.1/mudo"), 30, kUserAgentMsie,
                                   nullptr, s.Porta());
        QPointer<Pedido> vivo(q);
        QSignalSpy prontoSocket(q, &Pedido::pronto);
        q->Cancela();
        QTRY_VERIFY(vivo.isNull());
        QVERIFY(prontoSocket.isEmpty());
    }

    // The chain goes on to the next way when a reply is not accepted and stops at the first
    // one that is; with nothing listening every way fails at once, so the whole chain ends in
    // well under a second (no way waits out its time-out).
    void cadeia() {
        ServidorHttpTeste s;
        ClienteHttp c;
        s.paginas.insert("/p", {"text/plain", "a marca"});
        s.agenteDasPaginas = "MSIE"; // only the MSIE agent gets the page
        auto* cadeia = new CadeiaDePedidos(
            PassosPorMetodo(c, s.Url("/p"), 1, 6),
            [](const QString& t) { return t.contains(u"marca"); }, nullptr);
        QSignalSpy tentativas(cadeia, &CadeiaDePedidos::tentativa);
        QSignalSpy fim(cadeia, &CadeiaDePedidos::terminou);
        cadeia->Inicia();
        QVERIFY(fim.wait(10000));
        QCOMPARE(fim.first().first().toString(), QStringLiteral("a marca"));
        QCOMPARE(tentativas.size(), 3); // 1 and 2 sent no MSIE agent; 3 did

        QTcpServer fechado;
        QVERIFY(fechado.listen(QHostAddress::LocalHost));
        const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(fechado.serverPort());
        fechado.close();
        auto* nada = new CadeiaDePedidos(
            PassosPorMetodo(c, url, 1, 6), [](const QString& t) { return !t.isEmpty(); }, nullptr);
        QSignalSpy fimNada(nada, &CadeiaDePedidos::terminou);
        QElapsedTimer t;
        t.start();
        nada->Inicia();
        QVERIFY(fimNada.wait(10000));
        QCOMPARE(fimNada.first().first().toString(), QString());
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(PedidoPorMetodo(7, c, url, nullptr) == nullptr);
    }

    // Files: moved into place only when whole; a body without a length is 4; a slow but moving
    // transfer never times out while one that stalls does, leaving nothing behind; an existing
    // destination stays; cancelling ends it at once; a second transfer under the same
    // identifier, a folder that cannot be written and an address that is not the web's are
    // refused.
    void arquivos() {
        ServidorHttpTeste s;
        ClienteHttp c;
        QTemporaryDir dir;
        const QString destino = dir.path() + QStringLiteral("/arquivo.bin");
        {
            DL dl(c);
            QCOMPARE(dl.size(), DL::kTamanho);
            ProgressBarXP barra;
            connect(&dl, &DL::porcento, &barra, &ProgressBarXP::SetValue);
            QCOMPARE(Baixa(dl, s.Url("/arquivo"), destino, QStringLiteral("a"), 5),
                     TransferStatus::Completo);
            QCOMPARE(QFile(destino).size(), 20000);
            QCOMPARE(barra.Value(), 100);
        }
        {
            DL dl(c);
            QVERIFY(GravaOutro(destino));
            QCOMPARE(Baixa(dl, s.Url("/arquivo"), destino), TransferStatus::Completo);
            QCOMPARE(QFile(destino).size(), 5); // not replaced
            QVERIFY(QFile::remove(destino));
        }
        {
            DL dl(c);
            QCOMPARE(Baixa(dl, s.Url("/sem-tamanho"), destino), TransferStatus::Incompleto);
            QCOMPARE(QFile(destino).size(), 5000);
            QVERIFY(QFile::remove(destino));
        }
        {
            // Twelve blocks, one every 150 ms: 1.8 s with a time-out of one second.
            DL dl(c);
            QCOMPARE(Baixa(dl, s.Url("/lento"), destino, QStringLiteral("Id"), 1),
                     TransferStatus::Completo);
            QCOMPARE(QFile(destino).size(), 1200);
            QVERIFY(QFile::remove(destino));
        }
        {
            DL dl(c);
            QCOMPARE(Baixa(dl, s.Url("/parado"), destino, QStringLiteral("Id"), 1),
                     TransferStatus::TempoEsgotado);
            QVERIFY(dl.Surdo());
            QVERIFY(dl.Porcentagem() > 0 && dl.Porcentagem() <= 30);
        }
        {
            DL dl(c);
            connect(&dl, &DL::porcento, &dl, [&] { dl.CancelDownload(QStringLiteral("x")); });
            QCOMPARE(Baixa(dl, s.Url("/lento"), destino, QStringLiteral("x"), 5),
                     TransferStatus::Cancelado);
            QVERIFY(!dl.Surdo());
        }
        {
            DL dl(c);
            QCOMPARE(Baixa(dl, s.Url("/pagina-que-falta"), destino),
                     TransferStatus::TempoEsgotado); // an error page is not the file
            QVERIFY(!dl.Download(QStringLiteral("ftp://x/y"), destino).isEmpty());
            QVERIFY(
                !dl.Download(s.Url("/lento"), QStringLiteral("/pasta-que-nao-existe/x")).isEmpty());
            QVERIFY(dl.Download(s.Url("/lento"), dir.path() + QStringLiteral("/y")).isEmpty());
            QVERIFY(dl.Transferindo());
            QVERIFY(!dl.Download(s.Url("/lento"), dir.path() + QStringLiteral("/z")).isEmpty());
            QSignalSpy fim(&dl, &DL::terminado);
            QVERIFY(fim.wait(5000));
            QVERIFY(QFile::remove(dir.path() + QStringLiteral("/y")));
        }
        {
            // Deleted while it runs: the file is not left half written.
            auto* dl = new DL(c);
            QVERIFY(dl->Download(s.Url("/lento"), destino).isEmpty());
            QTest::qWait(200);
            delete dl;
        }
        QVERIFY(!QFile::exists(destino));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The ways of fetching: the body unchanged, the agent as given, an error page as text
    // (but not as a downloaded file); the socket fetch sends the whole address as the target
    // with HTTP/1.0 and refuses a secure address or an agent that would add a header.
    void maneirasDeBuscar() {
        ServidorHttpTeste s;
        ClienteHttp c;
        const QList<QByteArray> agentes = {"",
                                           "",
                                           kUserAgentTrident.toUtf8(),
                                           kUserAgentMsie.toUtf8(),
                                           kUserAgentTrident.toUtf8(),
                                           kUserAgentMsie.toUtf8(),
                                           ""};
        for (int m = 1; m <= 6; ++m) {
            QVERIFY2(
                Resposta(PedidoPorMetodo(m, c, s.Url("/texto"), nullptr)).startsWith(u"primeira"),
                qPrintable(QString::number(m)));
            if (!agentes[m].isEmpty()) QCOMPARE(s.cabecalhos.value("user-agent"), agentes[m]);
        }
        QCOMPARE(Resposta(PedidoPorMetodo(2, c, s.Url("/texto"), nullptr)),
                 QStringLiteral("primeira\nsegunda linha\r\nção"));
        QVERIFY(Resposta(PedidoPorMetodo(5, c, s.Url("/falta"), nullptr)).contains(u"não achei"));
        QCOMPARE(Resposta(PedidoPorMetodo(1, c, s.Url("/falta"), nullptr)), QString());
        QCOMPARE(Resposta(PedidoPorMetodo(1, c, s.Url("/latin"), nullptr)),
                 QStringLiteral("João\r\n"));

        auto socket = [&](const QString& url, int segundos, const QString& agente) {
            return Resposta(new PedidoSocket(url, segundos, agente, nullptr, s.Porta()));
        };
        const QString url = QStringLiteral("http://127.0.0.1/texto");
        QCOMPARE(socket(url, 3, kUserAgentMsie), QStringLiteral("primeira\nsegunda linha\r\nção"));
        QCOMPARE(s.linhaPedido, QByteArray("GET http://127.0.0.1/texto HTTP/1.0"));
        QCOMPARE(s.cabecalhos.value("user-agent"), kUserAgentMsie.toUtf8());
        QCOMPARE(s.cabecalhos.size(), 1);
        QCOMPARE(socket(QStringLiteral("http://127.0.0.1/latin"), 3, kUserAgentMsie),
                 QStringLiteral("João\r\n"));
        const int antes = s.pedidos;
        QCOMPARE(socket(QStringLiteral("https://127.0.0.1/texto"), 3, kUserAgentMsie), QString());
        QCOMPARE(socket(url, 3, QStringLiteral("x\r\nX-Outro: 1")), QString());
        QCOMPARE(s.pedidos, antes);
        QElapsedTimer t;
        t.start();
        QCOMPARE(socket(QStringLiteral("http://127.0.0.1/mudo"), 1, kUserAgentMsie), QString());
        QVERIFY(t.elapsed() >= 900 && t.elapsed() < 3000);
    }

    // Every fetch stops at its bound as the bytes arrive: a body without end is cut there, the
    // network reads no further ahead than the bound, and a download's file is deleted.
    void limiteAoChegar() {
        ServidorHttpTeste s;
        ClienteHttp c;
        QTemporaryDir dir;
        const QString destino = dir.path() + QStringLiteral("/assinatura.minisig");
        {
            DL dl(c);
            dl.LimitaArquivo(4096);
            QCOMPARE(Baixa(dl, s.Url("/sem-fim-pedacos"), destino), TransferStatus::TempoEsgotado);
        }
        QVERIFY(!QFile::exists(destino));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // Read at the end: cut at the bound, the network never far ahead of it.
        QNetworkReply* r = c.Pede(s.Url("/sem-fim-pedacos"), QString(), 64 * 1024);
        QSignalSpy fim(r, &QNetworkReply::finished);
        QVERIFY(fim.wait(10000));
        QVERIFY(ClienteHttp::GrandeDemais(r));
        QVERIFY(r->readBufferSize() > 0 && r->readBufferSize() <= ClienteHttp::kPedacoAosPoucos);
        QVERIFY(ClienteHttp::Corpo(r).isEmpty());
        delete r;
        QCOMPARE(Resposta(new PedidoPagina(c, s.Url("/sem-fim-pedacos"), QString(), 20,
                                           Leitura::Controle, nullptr, 64 * 1024)),
                 QString());
        QCOMPARE(Resposta(new PedidoSocket(QStringLiteral("http://127.0.0.1/sem-fim"), 20,
                                           kUserAgentMsie, nullptr, s.Porta(), 64 * 1024)),
                 QString());
        // Under the bound, the same fetches still bring their page.
        QCOMPARE(Resposta(new PedidoPagina(c, s.Url("/arquivo"), QString(), 5, Leitura::Texto,
                                           nullptr, 20000)),
                 QString(20000, u'z'));
        QCOMPARE(Resposta(new PedidoPagina(c, s.Url("/arquivo"), QString(), 5, Leitura::Texto,
                                           nullptr, 19999)),
                 QString());
    }

    // A trickle is no progress: a byte every 200 ms times out after a second of it; and a
    // transfer moving well still ends at its overall deadline. Either way nothing is left.
    void gotejamentoEPrazoTotal() {
        ServidorHttpTeste s;
        ClienteHttp c;
        QTemporaryDir dir;
        const QString destino = dir.path() + QStringLiteral("/pacote.deb");
        {
            DL dl(c);
            QCOMPARE(Baixa(dl, s.Url("/gotejando"), destino, QStringLiteral("Id"), 1),
                     TransferStatus::TempoEsgotado);
            QVERIFY(dl.Porcentagem() < 5);
        }
        {
            DL dl(c);
            dl.LimitaDuracao(1);
            QCOMPARE(Baixa(dl, s.Url("/constante"), destino, QStringLiteral("Id"), 8),
                     TransferStatus::TempoEsgotado);
            QVERIFY(dl.Porcentagem() > 0 && dl.Porcentagem() < 100);
        }
        QVERIFY(!QFile::exists(destino));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

private:
    // What a request reports (it must report within 40 s).
    static QString Resposta(Pedido* p) {
        if (!p) return QStringLiteral("(nenhum pedido)");
        QSignalSpy pronto(p, &Pedido::pronto);
        if (!pronto.wait(40000)) return QStringLiteral("(sem resposta)");
        return pronto.first().first().toString();
    }
    static TransferStatus Baixa(DL& dl, const QString& url, const QString& destino,
                                const QString& sID = QStringLiteral("Id"), int timeout = 8) {
        QSignalSpy fim(&dl, &DL::terminado);
        if (!dl.Download(url, destino, sID, timeout).isEmpty()) return TransferStatus::EmCurso;
        if (!fim.wait(30000)) return TransferStatus::EmCurso;
        return fim.first().first().value<TransferStatus>();
    }
    static bool GravaOutro(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::WriteOnly) && f.write("velho") == 5;
    }
};

QTEST_MAIN(TstNet)
#include "tst_net.moc"
