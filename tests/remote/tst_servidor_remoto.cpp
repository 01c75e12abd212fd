// The remote control's server on a real port of 127.0.0.1: pages, the API, a search answered
// later, the events' WebSocket, a port in use, a body past the bound, abandoned connections.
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

#include <memory>
#include <vector>

using namespace quelvana;

Q_DECLARE_METATYPE(quelvana::ComandoRemoto)

namespace {
struct Servidor {
    AcessoRemoto acesso{QStringLiteral("123456")};
    ApiRemota api{acesso, [](const QByteArray& caminho, ApiRemota::Pagina& p) {
                      if (caminho != "/") return false;
                      p = {"text/html; charset=utf-8", "<p>Quelvana</p>"};
                      return true;
                  }};
    ServidorRemoto servidor{acesso, api};
    QNetworkAccessManager rede;
    quint16 porta = 0;

    Servidor() {
        api.UsaEstado([] { return QByteArrayLiteral("{\"modo\":\"louvor\"}"); });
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
