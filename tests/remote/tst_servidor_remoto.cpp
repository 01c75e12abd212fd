// The remote control's server on a real port of 127.0.0.1: pages, the API, a search answered
// later (in the order asked), the events' WebSocket (refused before the upgrade, ended when its
// page does not read), a port in use, a body past the bound, abandoned and idle connections,
// the time-outs on the server's own clock, "Connection: close".
#include "remote/ServidorRemoto.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <memory>
#include <vector>

using namespace quelvana;

Q_DECLARE_METATYPE(quelvana::ComandoRemoto)

namespace {
struct Servidor {
    qint64 agora = 0; // the server's clock, moved by the tests
    AcessoRemoto acesso{QStringLiteral("123456")};
    ApiRemota api{acesso, [](const QByteArray& caminho, ApiRemota::Pagina& p) {
                      if (caminho != "/") return false;
                      p = {"text/html; charset=utf-8", "<p>Quelvana</p>"};
                      return true;
                  }};
    ServidorRemoto servidor{acesso, api, nullptr, [this] { return agora; }};
    QNetworkAccessManager rede;
    quint16 porta = 0;

    Servidor() {
        api.UsaEstado([] { return QByteArrayLiteral("{\"modo\":\"louvor\"}"); });
        api.UsaHosts([this](const QByteArray& host) { return servidor.HostPermitido(host); });
        if (servidor.Inicia(0).isEmpty()) porta = servidor.Porta();
    }
    QUrl Url(const QString& caminho) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(caminho));
    }
    // A request, waited for; its status and body.
    std::pair<int, QByteArray> Pede(const QByteArray& metodo, const QString& caminho,
                                    const QByteArray& corpo = {}, const QString& token = {}) {
        QNetworkRequest r(Url(caminho));
        r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!token.isEmpty()) r.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        std::unique_ptr<QNetworkReply> resposta(rede.sendCustomRequest(r, metodo, corpo));
        if (!QTest::qWaitFor([&] { return resposta->isFinished(); }, 5000)) return {-1, {}};
        return {resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                resposta->readAll()};
    }
    QByteArray Host() const { return "127.0.0.1:" + QByteArray::number(porta); }
    // A connection of its own from `origem` (any address of 127.0.0.0/8).
    std::unique_ptr<QTcpSocket> Bruto(const QString& origem = QStringLiteral("127.0.0.1")) const {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(QHostAddress(origem));
        s->connectToHost(QHostAddress::LocalHost, porta);
        return s;
    }
    // What `b` gets until the server closes it.
    static QByteArray AteFechar(QTcpSocket& b) {
        (void)QTest::qWaitFor([&] { return b.state() == QAbstractSocket::UnconnectedState; }, 5000);
        return b.readAll();
    }
    QString Entra() {
        const auto [status, corpo] =
            Pede("POST", QStringLiteral("/api/entrar"), "{\"pin\":\"123456\"}");
        return status == 200 ? QJsonDocument::fromJson(corpo).object().value("token").toString()
                             : QString();
    }
};
} // namespace

class TstServidorRemoto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<ComandoRemoto>(); }

    void paginasEComandos() {
        Servidor s;
        QVERIFY(s.porta != 0);
        QCOMPARE(s.Pede("GET", QStringLiteral("/")).second, QByteArray("<p>Quelvana</p>"));
        QCOMPARE(s.Pede("GET", QStringLiteral("/nada")).first, 404);
        QSignalSpy comandos(&s.servidor, &ServidorRemoto::comando);
        QCOMPARE(s.Pede("POST", QStringLiteral("/api/proxima")).first, 401);
        QCOMPARE(comandos.size(), 0);
        const QString token = s.Entra();
        QVERIFY(!token.isEmpty());
        QCOMPARE(s.Pede("POST", QStringLiteral("/api/proxima"), {}, token).first, 200);
        QCOMPARE(comandos.size(), 1);
        QCOMPARE(comandos[0][0].value<ComandoRemoto>().acao, ComandoRemoto::Acao::Proxima);
        QCOMPARE(s.Pede("GET", QStringLiteral("/api/estado"), {}, token).second,
                 QByteArray("{\"modo\":\"louvor\"}"));
    }

    // A search's answer comes when the program has it; a phone gone by then costs nothing.
    void buscaRespondidaDepois() {
        Servidor s;
        const QString token = s.Entra();
        QObject::connect(
            &s.servidor, &ServidorRemoto::comando, &s.servidor,
            [&s](const ComandoRemoto& c, quint64 busca, RespostaRemota*) {
                QCOMPARE(c.acao, ComandoRemoto::Acao::BuscaMusicas);
                QVERIFY(busca != 0);
                // Answered on a later turn, as a search on its worker is.
                QTimer::singleShot(20, &s.servidor, [&s, busca, t = c.texto] {
                    s.servidor.RespondeBusca(busca, RespostaDasMusicas({{QStringLiteral("7"), t}}));
                });
            });
        const auto [status, corpo] =
            s.Pede("GET", QStringLiteral("/api/musicas?q=gra%C3%A7a"), {}, token);
        QCOMPARE(status, 200);
        QCOMPARE(corpo, QByteArray("[{\"id\":\"7\",\"nome\":\"graça\"}]"));
        s.servidor.RespondeBusca(12345, RespostaDasMusicas({})); // nobody waits: nothing happens
    }

    // The events reach a page of this host with a session; a page without one is closed.
    void eventos() {
        Servidor s;
        const QString token = s.Entra();
        auto abre = [&s](const QString& cookie, const QString& origem) {
            auto w = std::make_unique<QWebSocket>(origem);
            QNetworkRequest r(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/eventos").arg(s.porta)));
            if (!cookie.isEmpty()) r.setRawHeader("Cookie", "quelvana=" + cookie.toLatin1());
            w->open(r);
            return w;
        };
        const QString daqui = QStringLiteral("http://127.0.0.1:%1").arg(s.porta);
        auto pagina = abre(token, daqui);
        QSignalSpy mensagens(pagina.get(), &QWebSocket::textMessageReceived);
        QTRY_COMPARE(s.servidor.PaginasConectadas(), 1);
        auto semSessao = abre(QString(), daqui);
        auto outroSite = abre(token, QStringLiteral("http://mal.example"));
        QSignalSpy fechou1(semSessao.get(), &QWebSocket::disconnected);
        QSignalSpy fechou2(outroSite.get(), &QWebSocket::disconnected);
        QTRY_VERIFY(fechou1.size() == 1 && fechou2.size() == 1);
        QCOMPARE(s.servidor.PaginasConectadas(), 1);
        QTRY_COMPARE(pagina->state(), QAbstractSocket::ConnectedState);
        s.servidor.Publica("{\"estrofeAtual\":3}");
        QTRY_COMPARE(mensagens.size(), 1);
        QCOMPARE(mensagens[0][0].toString(), QStringLiteral("{\"estrofeAtual\":3}"));
        QSignalSpy fechou(pagina.get(), &QWebSocket::disconnected);
        s.servidor.Para();
        QTRY_COMPARE(fechou.size(), 1);
        QVERIFY(!s.acesso.SessaoValida(token));
    }

    // A page's answers go in the order asked, even when the first is a search answered later.
    void respostasNaOrdem() {
        Servidor s;
        const QByteArray token = s.Entra().toLatin1();
        QObject::connect(&s.servidor, &ServidorRemoto::comando, &s.servidor,
                         [&s](const ComandoRemoto&, quint64 busca, RespostaRemota*) {
                             QTimer::singleShot(30, &s.servidor, [&s, busca] {
                                 s.servidor.RespondeBusca(busca, RespostaDasMusicas({}));
                             });
                         });
        auto b = s.Bruto();
        const QByteArray cabecalhos =
            " HTTP/1.1\r\nHost: " + s.Host() + "\r\nAuthorization: Bearer " + token + "\r\n\r\n";
        b->write("GET /api/musicas?q=x" + cabecalhos + "GET /api/estado" + cabecalhos);
        QByteArray lido;
        QVERIFY(QTest::qWaitFor(
            [&] {
                lido += b->readAll();
                return lido.count("HTTP/1.1 200") == 2 && lido.endsWith("}");
            },
            5000));
        QVERIFY2(lido.indexOf("[]") < lido.indexOf("{\"modo\""), lido.constData());
    }

    // The events' WebSocket is refused before the upgrade: 403 without a session or from
    // another site's page, 421 for a name that is not this server's; never 101 then a close.
    void eventosRecusadosAntesDoUpgrade_data() {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("origem");
        QTest::addColumn<bool>("cookie");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("no session") << QByteArray() << QByteArray() << false << QByteArray("403");
        QTest::newRow("another site")
            << QByteArray() << QByteArray("http://mal.example") << true << QByteArray("403");
        QTest::newRow("rebound name")
            << QByteArray("mal.example:PORTA") << QByteArray("http://mal.example:PORTA") << true
            << QByteArray("421");
        QTest::newRow("its page") << QByteArray() << QByteArray() << true << QByteArray("101");
    }
    void eventosRecusadosAntesDoUpgrade() {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, origem);
        QFETCH(bool, cookie);
        QFETCH(QByteArray, status);
        Servidor s;
        const QByteArray token = s.Entra().toLatin1();
        const QByteArray porta = QByteArray::number(s.porta);
        host = host.isEmpty() ? s.Host() : host.replace("PORTA", porta);
        origem = origem.isEmpty() ? "http://" + s.Host() : origem.replace("PORTA", porta);
        auto b = s.Bruto();
        b->write("GET /api/eventos HTTP/1.1\r\nHost: " + host + "\r\nOrigin: " + origem +
                 "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n" +
                 (cookie ? "Cookie: quelvana=" + token + "\r\n" : QByteArray()) + "\r\n");
        if (status == "101") {
            QTRY_VERIFY(b->bytesAvailable() > 0);
            QVERIFY(b->readAll().startsWith("HTTP/1.1 101"));
            QTRY_COMPARE(s.servidor.PaginasConectadas(), 1);
            return;
        }
        const QByteArray resposta = Servidor::AteFechar(*b);
        QVERIFY2(resposta.startsWith("HTTP/1.1 " + status), resposta.constData());
        QCOMPARE(s.servidor.PaginasConectadas(), 0);
    }

    // A page that floods pings and never reads what it is sent (the answers to its pings pile
    // up) is closed once a megabyte waits for it, and the server goes on.
    void pingsSemLer() {
        Servidor s;
        const QByteArray token = s.Entra().toLatin1();
        auto b = s.Bruto();
        b->setReadBufferSize(4096); // reads nothing more than this
        b->write("GET /api/eventos HTTP/1.1\r\nHost: " + s.Host() + "\r\nOrigin: http://" +
                 s.Host() +
                 "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                 "Cookie: quelvana=" +
                 token + "\r\n\r\n");
        QTRY_COMPARE(s.servidor.PaginasConectadas(), 1);
        // Masked pings with 125 bytes each, a megabyte at a time.
        QByteArray ping("\x89\xfd\x01\x02\x03\x04", 6);
        ping += QByteArray(125, 'p');
        QByteArray rajada;
        while (rajada.size() < 1024 * 1024)
            rajada += ping;
        qint64 enviados = 0;
        const bool fechou = QTest::qWaitFor(
            [&] {
                if (b->state() != QAbstractSocket::ConnectedState) return true;
                if (b->bytesToWrite() < 4 * 1024 * 1024 && enviados < 256LL * 1024 * 1024) {
                    b->write(rajada);
                    enviados += rajada.size();
                }
                return false;
            },
            30000);
        QVERIFY2(fechou, qPrintable(QStringLiteral("%1 MB of pings sent").arg(enviados >> 20)));
        QTRY_COMPARE(s.servidor.PaginasConectadas(), 0);
        QCOMPARE(s.Pede("GET", QStringLiteral("/")).first, 200);
    }

    // A page that stops reading: what it was sent waits, and after 30 s on the server's clock
    // without a byte taken the page is closed (before that it stays); a page that reads stays.
    void paginaQueNaoLe() {
        Servidor s;
        const QString token = s.Entra();
        auto abre = [&s, &token](QWebSocket& w) {
            QNetworkRequest r(QUrl(QStringLiteral("ws://%1/api/eventos").arg(s.Host())));
            r.setRawHeader("Cookie", "quelvana=" + token.toLatin1());
            w.open(r);
        };
        const QString origem = QStringLiteral("http://") + QString::fromLatin1(s.Host());
        QWebSocket parada(origem), leitora(origem);
        parada.setReadBufferSize(1024); // reads nothing past its first kilobyte
        abre(parada);
        QTRY_COMPARE(s.servidor.PaginasConectadas(), 1);
        abre(leitora);
        QTRY_COMPARE(s.servidor.PaginasConectadas(), 2);
        int lidas = 0;
        QObject::connect(&leitora, &QWebSocket::textMessageReceived, [&lidas] { ++lidas; });
        const QByteArray evento = "{\"x\":\"" + QByteArray(64 * 1024, 'x') + "\"}";
        qint64 publicados = 0;
        int pendente = 0;
        // Published until what waits for the stopped page stays waiting (the system's buffers
        // between the two are full).
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (s.servidor.MaiorFilaDePagina() > 0) return ++pendente >= 5;
                pendente = 0;
                if (publicados < 256LL * 1024 * 1024) {
                    s.servidor.Publica(evento);
                    publicados += evento.size();
                }
                return false;
            },
            20000));
        QVERIFY(s.servidor.MaiorFilaDePagina() < ServidorRemoto::kMaxFilaPagina);
        QTRY_VERIFY(lidas > 1);
        s.agora += ServidorRemoto::kPrazoPaginaMs - 1000;
        s.servidor.VerificaPrazos();
        QCOMPARE(s.servidor.PaginasConectadas(), 2);
        s.agora += 2000;
        s.servidor.VerificaPrazos();
        QTRY_COMPARE(s.servidor.PaginasConectadas(), 1);
        QCOMPARE(leitora.state(), QAbstractSocket::ConnectedState);
    }

    // A page with what it was sent unread for longer than its time is closed; the pages of a
    // session that logged out are closed too.
    void paginaParadaESessaoEncerrada() {
        Servidor s;
        const QString token = s.Entra();
        auto abre = [&s, &token] {
            auto w = std::make_unique<QWebSocket>(QStringLiteral("http://") +
                                                  QString::fromLatin1(s.Host()));
            QNetworkRequest r(QUrl(QStringLiteral("ws://%1/api/eventos").arg(s.Host())));
            r.setRawHeader("Cookie", "quelvana=" + token.toLatin1());
            w->open(r);
            return w;
        };
        auto pagina = abre();
        QTRY_COMPARE(s.servidor.PaginasConectadas(), 1);
        QSignalSpy fechou(pagina.get(), &QWebSocket::disconnected);
        QCOMPARE(s.Pede("POST", QStringLiteral("/api/sair"), {}, token).first, 200);
        QTRY_COMPARE(fechou.size(), 1);
        QTRY_COMPARE(s.servidor.PaginasConectadas(), 0);
    }

    // 256 idle connections from many addresses, and twice its share from one, never shut out
    // the phone with a session: its new connection is served in place of an idle one, and one
    // address holds no more than its share.
    void conexoesOciosasNaoTrancam() {
        Servidor s;
        const QString token = s.Entra();
        std::vector<std::unique_ptr<QTcpSocket>> ociosas, deUm;
        for (int i = 0; i < ServidorRemoto::kMaxConexoes + 44; ++i)
            ociosas.push_back(
                s.Bruto(QStringLiteral("127.0.%1.%2").arg(1 + i / 200).arg(1 + i % 200)));
        for (int i = 0; i < 2 * ServidorRemoto::kMaxPorEndereco; ++i) {
            deUm.push_back(s.Bruto(QStringLiteral("127.0.9.9")));
            deUm.back()->write("GET / HTTP/1.1\r\nHo"); // half a request, slowly
        }
        auto estaveis = [](const auto& lista) {
            return std::none_of(lista.begin(), lista.end(), [](const auto& b) {
                return b->state() == QAbstractSocket::ConnectingState ||
                       b->state() == QAbstractSocket::HostLookupState;
            });
        };
        QTRY_VERIFY(estaveis(ociosas) && estaveis(deUm));
        QTRY_VERIFY(std::count_if(deUm.begin(), deUm.end(), [](const auto& b) {
                        return b->state() == QAbstractSocket::ConnectedState;
                    }) <= ServidorRemoto::kMaxPorEndereco);
        QVERIFY(s.servidor.Conexoes() <= ServidorRemoto::kMaxConexoes);
        QCOMPARE(s.Pede("GET", QStringLiteral("/api/estado"), {}, token).first, 200);
        QVERIFY(s.servidor.Conexoes() <= ServidorRemoto::kMaxConexoes);
    }

    // A request must arrive whole within 10 s of its first byte, however it trickles (408 and
    // closed), a connection with nothing under way is closed after 60 s, and one that asks for
    // "Connection: close" is closed after its answer; all on the server's own clock.
    void prazosEFechamento() {
        Servidor s;
        auto lento = s.Bruto();
        auto gotejando = s.Bruto();
        auto ocioso = s.Bruto();
        const QByteArray pedido = "GET / HTTP/1.1\r\nHost: " + s.Host() + "\r\n";
        lento->write("GET / HTTP/1.1\r\nHo");
        ocioso->write(pedido + "\r\n");
        QTRY_VERIFY(ocioso->bytesAvailable() > 0);
        QVERIFY(ocioso->readAll().startsWith("HTTP/1.1 200"));
        for (const char c : pedido.left(10)) {
            gotejando->write(QByteArray(1, c));
            QTRY_COMPARE(gotejando->bytesToWrite(), qint64(0));
            QTest::qWait(20); // the byte reaches the server
            s.servidor.VerificaPrazos();
            s.agora += 1000;
        }
        QCOMPARE(lento->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(gotejando->state(), QAbstractSocket::ConnectedState);
        s.agora += 500; // 10.5 s since the first bytes
        s.servidor.VerificaPrazos();
        const QByteArray cortado = Servidor::AteFechar(*lento);
        QVERIFY2(cortado.startsWith("HTTP/1.1 408"), cortado.constData());
        QVERIFY(Servidor::AteFechar(*gotejando).startsWith("HTTP/1.1 408"));
        QCOMPARE(ocioso->state(), QAbstractSocket::ConnectedState);
        s.agora += ServidorRemoto::kPrazoOciosoMs;
        s.servidor.VerificaPrazos();
        Servidor::AteFechar(*ocioso);
        QCOMPARE(ocioso->state(), QAbstractSocket::UnconnectedState);

        auto fecha = s.Bruto();
        fecha->write(pedido + "Connection: close\r\n\r\n");
        QVERIFY(Servidor::AteFechar(*fecha).startsWith("HTTP/1.1 200"));
        QCOMPARE(fecha->state(), QAbstractSocket::UnconnectedState);
    }

    // Held from before: 200 KB of headers and a 1 MB URL are refused with 413 as they arrive;
    // 500 requests pipelined on one connection are all answered, in order.
    void cabecalhosEnormesEPipeline() {
        Servidor s;
        for (const QByteArray& pedido : {"GET / HTTP/1.1\r\nHost: " + s.Host() + "\r\nX-Grande: " +
                                             QByteArray(200 * 1024, 'a') + "\r\n\r\n",
                                         "GET /" + QByteArray(1024 * 1024, 'b') +
                                             " HTTP/1.1\r\nHost: " + s.Host() + "\r\n\r\n"}) {
            auto b = s.Bruto();
            b->write(pedido);
            const QByteArray resposta = Servidor::AteFechar(*b);
            QVERIFY2(resposta.startsWith("HTTP/1.1 413"), resposta.left(40).constData());
        }
        auto b = s.Bruto();
        QByteArray muitos;
        for (int i = 0; i < 500; ++i)
            muitos += "GET /" + QByteArray(i % 2 ? "" : "nada") + " HTTP/1.1\r\nHost: " + s.Host() +
                      "\r\n\r\n";
        b->write(muitos);
        QByteArray lido;
        // Qt's parser takes one pipelined request per turn of the loop: turns, not time.
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < 50; ++i)
                    QCoreApplication::processEvents();
                lido += b->readAll();
                return lido.count("HTTP/1.1 ") >= 500;
            },
            10000));
        QList<QByteArray> status; // each answer's, in the order they came
        for (qsizetype i = lido.indexOf("HTTP/1.1 "); i >= 0; i = lido.indexOf("HTTP/1.1 ", i + 1))
            status.append(lido.mid(i + 9, 3));
        QCOMPARE(status.size(), 500);
        for (int i = 0; i < 500; ++i)
            QCOMPARE(status[i], QByteArray(i % 2 ? "200" : "404"));
    }

    void portaEmUso() {
        QTcpServer ocupada;
        QVERIFY(ocupada.listen(QHostAddress::Any, 0));
        AcessoRemoto acesso(QStringLiteral("123456"));
        ApiRemota api(acesso, {});
        ServidorRemoto servidor(acesso, api);
        const QString motivo = servidor.Inicia(ocupada.serverPort());
        QVERIFY2(motivo.contains(QStringLiteral("já está em uso")), qPrintable(motivo));
        QVERIFY(!servidor.Ativo());
    }

    // A body that grows past the bound is cut off as it arrives; 200 connections opened and left
    // cost the server nothing it cannot bear, and it answers on.
    void limitesDaRede() {
        Servidor s;
        QTcpSocket grande;
        grande.connectToHost(QHostAddress::LocalHost, s.porta);
        QVERIFY(grande.waitForConnected(2000));
        grande.write("POST /api/aviso HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n");
        const QByteArray pedaco(16 * 1024, 'a');
        for (int i = 0; i < 10 && grande.state() == QAbstractSocket::ConnectedState; ++i) {
            grande.write(pedaco);
            grande.waitForBytesWritten(1000);
            QTest::qWait(20);
        }
        QTRY_VERIFY(grande.state() != QAbstractSocket::ConnectedState);
        QVERIFY(grande.readAll().startsWith("HTTP/1.1 413"));

        std::vector<std::unique_ptr<QTcpSocket>> largadas;
        for (int i = 0; i < 200; ++i) {
            largadas.push_back(std::make_unique<QTcpSocket>());
            largadas.back()->connectToHost(QHostAddress::LocalHost, s.porta);
            if (i % 2) largadas.back()->write("GET / HTTP/1.1\r\nHo"); // half a request
        }
        QTest::qWait(200);
        QCOMPARE(s.Pede("GET", QStringLiteral("/")).first, 200);
    }
};

QTEST_GUILESS_MAIN(TstServidorRemoto)
#include "tst_servidor_remoto.moc"
