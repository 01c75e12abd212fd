#include "ServidorRemoto.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

namespace quelvana {

namespace {
QByteArray TextoDoStatus(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// The connections of the server: each socket is watched before the HTTP parser reads it, so a
// request that grows past the bound is cut off instead of being held whole in memory.
class ServidorTcp final : public QTcpServer {
public:
    explicit ServidorTcp(QObject* pai) : QTcpServer(pai) {}
    // Bytes read on the socket since its last whole request, reset by the HTTP side.
    static constexpr const char* kLidos = "quelvanaLidos";

protected:
    void incomingConnection(qintptr descritor) override {
        auto* s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(descritor)) {
            delete s;
            return;
        }
        if (findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly).size() >
            ServidorRemoto::kMaxConexoes) {
            s->abort();
            s->deleteLater();
            return;
        }
        s->setProperty(kLidos, qint64(0));
        // Connected before the parser's own slot, so it sees every chunk first.
        connect(s, &QTcpSocket::readyRead, s, [s] {
            const qint64 lidos = s->property(kLidos).toLongLong() + s->bytesAvailable();
            s->setProperty(kLidos, lidos);
            if (lidos > ApiRemota::kMaxCorpo + 16 * 1024) {
                s->write(RespostaHttp(Erro(413, QStringLiteral("pedido grande demais"))));
                s->flush();
                s->abort();
            }
        });
        addPendingConnection(s);
    }
};
} // namespace

QByteArray RespostaHttp(const RespostaRemota& r) {
    QByteArray h = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + TextoDoStatus(r.status) +
                   "\r\nContent-Type: " + r.tipo +
                   "\r\nContent-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
    for (const auto& [k, v] : r.cabecalhos)
        h += k + ": " + v + "\r\n";
    return h + "\r\n" + r.corpo;
}

// Qt's HTTP parser and its WebSocket upgrade, handing every request to the remote's server.
class ServidorHttpRemoto final : public QAbstractHttpServer {
public:
    explicit ServidorHttpRemoto(ServidorRemoto& dono) : dono_(dono) {}

protected:
    bool handleRequest(const QHttpServerRequest& pedido, QTcpSocket* socket) override {
        socket->setProperty(ServidorTcp::kLidos, qint64(0));
        PedidoRemoto p;
        p.metodo = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                                  static_cast<int>(pedido.method())))
                       .toUpper();
        const QUrl url = pedido.url();
        p.alvo = url.path(QUrl::FullyEncoded).toLatin1();
        if (url.hasQuery()) p.alvo += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        p.cabecalhos = pedido.headers();
        p.corpo = pedido.body();
        p.endereco = pedido.remoteAddress().toString();
        return dono_.TrataPedido(p, socket);
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override {
        socket->write(RespostaHttp(Erro(404, QStringLiteral("não encontrado"))));
    }

private:
    ServidorRemoto& dono_;
};

ServidorRemoto::ServidorRemoto(AcessoRemoto& acesso, const ApiRemota& api, QObject* pai)
    : QObject(pai), acesso_(acesso), api_(api) {}

ServidorRemoto::~ServidorRemoto() {
    Para();
}

QString ServidorRemoto::Inicia(quint16 porta) {
    Para();
    http_ = std::make_unique<ServidorHttpRemoto>(*this);
    auto* tcp = new ServidorTcp(http_.get());
    if (!tcp->listen(QHostAddress::Any, porta)) {
        const QString motivo =
            tcp->serverError() == QAbstractSocket::AddressInUseError
                ? QStringLiteral("A porta %1 já está em uso por outro programa. Escolha outra "
                                 "porta ou feche o programa que a usa.")
                      .arg(porta)
                : QStringLiteral("Não foi possível abrir a porta %1: %2")
                      .arg(porta)
                      .arg(tcp->errorString());
        http_.reset();
        return motivo;
    }
    http_->bind(tcp);
    porta_ = tcp->serverPort();
    connect(http_.get(), &QAbstractHttpServer::newWebSocketConnection, this,
            &ServidorRemoto::NovaPaginaDeEventos);
    return {};
}

void ServidorRemoto::Para() {
    for (const QPointer<QWebSocket>& w : std::as_const(eventos_))
        if (w) w->abort();
    qDeleteAll(eventos_);
    eventos_.clear();
    buscas_.clear();
    http_.reset();
    porta_ = 0;
    acesso_.EncerraSessoes();
}

bool ServidorRemoto::Ativo() const {
    return http_ != nullptr;
}

bool ServidorRemoto::TrataPedido(const PedidoRemoto& p, QTcpSocket* socket) {
    // The upgrade to the events' WebSocket goes on in Qt's WebSocket server, which answers it;
    // who may keep it open is checked as soon as it is up (NovaPaginaDeEventos).
    if (Cabecalho(p.cabecalhos, "Upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return true;
    ComandoRemoto c;
    RespostaRemota r = api_.Trata(p, c);
    quint64 busca = 0;
    if (r.status == 0) {
        busca = ++ultimaBusca_;
        buscas_.insert(busca, socket);
    }
    const QPointer<QTcpSocket> vivo(socket);
    if (c.acao != ComandoRemoto::Acao::Nenhuma) emit comando(c, busca, &r);
    if (r.status != 0 && vivo) socket->write(RespostaHttp(r));
    return true;
}

void ServidorRemoto::RespondeBusca(quint64 busca, const RespostaRemota& r) {
    const QPointer<QTcpSocket> s = buscas_.take(busca);
    if (s && s->state() == QAbstractSocket::ConnectedState) s->write(RespostaHttp(r));
}

void ServidorRemoto::NovaPaginaDeEventos() {
    while (http_ && http_->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> w = http_->nextPendingWebSocketConnection();
        if (!w) continue;
        PedidoRemoto p;
        p.metodo = "GET";
        p.alvo = w->requestUrl().path(QUrl::FullyEncoded).toLatin1();
        const QNetworkRequest& pedido = w->request();
        for (const QByteArray& nome : pedido.rawHeaderList())
            p.cabecalhos.append({nome, pedido.rawHeader(nome)});
        if (!Cabecalho(p.cabecalhos, "Origin").size())
            p.cabecalhos.append({"Origin", w->origin().toLatin1()});
        eventos_.removeAll(nullptr);
        if (p.alvo != "/api/eventos" || !api_.EventosPermitidos(p) ||
            eventos_.size() >= kMaxPaginas) {
            w->close(QWebSocketProtocol::CloseCodePolicyViolated);
            w.release()->deleteLater();
            continue;
        }
        QWebSocket* pagina = w.release();
        pagina->setParent(this);
        // A page only listens; whatever it sends is ignored, a huge frame ends it.
        pagina->setMaxAllowedIncomingFrameSize(4096);
        pagina->setMaxAllowedIncomingMessageSize(4096);
        connect(pagina, &QWebSocket::disconnected, pagina, &QObject::deleteLater);
        eventos_.append(pagina);
    }
}

void ServidorRemoto::Publica(const QByteArray& evento) {
    eventos_.removeAll(nullptr);
    for (const QPointer<QWebSocket>& w : std::as_const(eventos_)) {
        if (w && w->state() == QAbstractSocket::ConnectedState) {
            // A page that does not read (a phone asleep) is left behind rather than waited for.
            if (w->bytesToWrite() > 1024 * 1024) {
                w->abort();
                continue;
            }
            w->sendTextMessage(QString::fromUtf8(evento));
        }
    }
}

} // namespace quelvana
