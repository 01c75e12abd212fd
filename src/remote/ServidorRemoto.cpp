/*
 * Carries the remote's HTTP requests and event pages between the network and `ApiRemota`. A new
 * socket is admitted, its bytes are counted as they arrive, and each parsed request goes through
 * `TrataPedido`, which either lets a WebSocket upgrade pass or puts an answer in the connection's
 * queue. `Descarrega` sends that queue in order, and `RespondeBusca` fills in the answers that had
 * to wait for a search. The table of connections, keyed by socket, is shared by all these steps
 * and may change whenever a socket closes or a signal runs foreign code, so it is looked up again
 * after such points. A one-second timer applies the time limits and sweeps what has ended.
 */
#include "ServidorRemoto.h"

#include <QAbstractHttpServer>
#include <QHostInfo>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QNetworkInterface>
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
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 421:
        return "Misdirected Request";
    case 429:
        return "Too Many Requests";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Whether a "Connection" header asks for the connection to end after this answer.
bool PedeFechar(const CabecalhosHttp& cabecalhos) {
    // The header is a comma-separated list, so "keep-alive, Close" is split and its second part,
    // trimmed, matches whatever its case.
    for (const QByteArray& parte : Cabecalho(cabecalhos, "Connection").split(','))
        if (parte.trimmed().compare("close", Qt::CaseInsensitive) == 0) return true;
    return false;
}
} // namespace

// The connections of the server: each socket is let in (or not) by the server's bounds and
// watched before the HTTP parser reads it, so a request that grows past the bound is cut off
// instead of being held whole in memory.
class ServidorTcp final : public QTcpServer {
public:
    ServidorTcp(ServidorRemoto& dono, QObject* pai) : QTcpServer(pai), dono_(dono) {}

protected:
    void incomingConnection(qintptr descritor) override {
        auto* s = new QTcpSocket(this);
        // The descriptor is set first because `Admite` groups connections by the peer address,
        // which the socket only has from then on.
        if (!s->setSocketDescriptor(descritor) || !dono_.Admite(s)) {
            s->abort();
            s->deleteLater();
            return;
        }
        // Connected before the parser's own slot, so it sees every chunk first.
        connect(s, &QTcpSocket::readyRead, s, [this, s] { dono_.Leu(s); });
        // An override of `incomingConnection` must queue the socket itself; without this the HTTP
        // server would never be offered it.
        addPendingConnection(s);
    }

private:
    ServidorRemoto& dono_;
};

// The length is that of the body in bytes, which is how a client on a kept connection knows where
// this answer ends and the next begins.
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
        PedidoRemoto p;
        p.metodo = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                                  static_cast<int>(pedido.method())))
                       .toUpper();
        const QUrl url = pedido.url();
        // Path and query stay percent-encoded, so the target is plain ASCII and an encoded "?" or
        // "&" inside a value is not taken for a separator.
        p.alvo = url.path(QUrl::FullyEncoded).toLatin1();
        if (url.hasQuery()) p.alvo += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        p.cabecalhos = pedido.headers();
        p.corpo = pedido.body();
        p.endereco = pedido.remoteAddress().toString();
        return dono_.TrataPedido(p, socket);
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override {
        // Reached when `TrataPedido` returned false: either the socket has no record, and gets the
        // 404, or an upgrade was refused and its answer is already written, where a second one
        // would corrupt the stream.
        const auto it = dono_.conexoes_.find(socket);
        if (it != dono_.conexoes_.end() && it->respondida) return; // a refused upgrade
        socket->write(RespostaHttp(Erro(404, QStringLiteral("não encontrado"))));
    }

private:
    ServidorRemoto& dono_;
};

ServidorRemoto::ServidorRemoto(AcessoRemoto& acesso, const ApiRemota& api, QObject* pai,
                               std::function<qint64()> agora)
    : QObject(pai), acesso_(acesso), api_(api), agora_(std::move(agora)) {
    prazos_.setInterval(1000);
    connect(&prazos_, &QTimer::timeout, this, &ServidorRemoto::VerificaPrazos);
}

ServidorRemoto::~ServidorRemoto() {
    // Run while the members still exist, because sockets being destroyed call back into the
    // connection table.
    Para(false);
}

QString ServidorRemoto::Inicia(quint16 porta) {
    // Starting again, perhaps on another port, drops the connections but keeps the sessions, so
    // the phones need not sign in again.
    Para(false);
    http_ = std::make_unique<ServidorHttpRemoto>(*this);
    auto* tcp = new ServidorTcp(*this, http_.get());
    if (!tcp->listen(QHostAddress::Any, porta)) {
        const QString motivo =
            tcp->serverError() == QAbstractSocket::AddressInUseError
                ? QStringLiteral("A porta %1 já está em uso por outro programa. Escolha outra "
                                 "porta ou feche o programa que a usa.")
                      .arg(porta)
                : QStringLiteral("Não foi possível abrir a porta %1: %2")
                      .arg(porta)
                      .arg(tcp->errorString());
        // `Ativo` goes by this pointer, so a failed start must leave it null.
        http_.reset();
        return motivo;
    }
    http_->bind(tcp);
    // Read back rather than copied from `porta`: asking for port 0 lets the system choose one, and
    // `HostPermitido` compares against the real number.
    porta_ = tcp->serverPort();
    enderecosLidos_ = -1;
    connect(http_.get(), &QAbstractHttpServer::newWebSocketConnection, this,
            &ServidorRemoto::NovaPaginaDeEventos);
    prazos_.start();
    return {};
}

void ServidorRemoto::Para(bool encerraSessoes) {
    prazos_.stop();
    for (const Pagina& p : std::as_const(paginas_))
        if (p.w) p.w->abort();
    // The pages are children of this object, not of the HTTP server, so they are deleted here. The
    // pointers are guarded: one already gone is null, and deleting null does nothing.
    for (const Pagina& p : std::as_const(paginas_))
        delete p.w.data();
    paginas_.clear();
    // A search answered after this finds no entry and is dropped. `ultimaBusca_` is not reset, so
    // a late answer from before a restart cannot match a new search.
    buscas_.clear();
    conexoes_.clear();
    http_.reset();
    porta_ = 0;
    if (encerraSessoes) acesso_.EncerraSessoes();
}

bool ServidorRemoto::Ativo() const {
    return http_ != nullptr;
}

int ServidorRemoto::PaginasConectadas() const {
    int n = 0;
    for (const Pagina& p : paginas_)
        n += p.w != nullptr;
    return n;
}

int ServidorRemoto::Conexoes() const {
    int n = 0;
    for (const Conexao& c : conexoes_)
        n += c.socket && !c.pagina && c.socket->state() == QAbstractSocket::ConnectedState;
    return n;
}

qint64 ServidorRemoto::MaiorFilaDePagina() const {
    qint64 maior = 0;
    for (const Pagina& p : paginas_)
        if (p.w) maior = std::max(maior, p.w->bytesToWrite());
    return maior;
}

void ServidorRemoto::LimpaConexoes() {
    // The table's keys are raw pointers; the guarded pointer in each entry is what tells that the
    // socket was destroyed. For plain HTTP connections this sweep is what removes such entries.
    for (auto it = conexoes_.begin(); it != conexoes_.end();)
        it = it->socket ? std::next(it) : conexoes_.erase(it);
}

bool ServidorRemoto::Admite(QTcpSocket* s) {
    LimpaConexoes();
    const qint64 agora = agora_();
    const QString grupo = AcessoRemoto::GrupoDoEndereco(s->peerAddress().toString());
    // Past a bound, the oldest connection that never showed a session makes room; when every
    // one showed a session, the newcomer is refused.
    auto daLugar = [&](bool doGrupo, int limite) {
        int n = 0;
        Conexao* sai = nullptr;
        for (Conexao& c : conexoes_) {
            // Upgraded pages are left out of both counts; `kMaxPaginas` bounds them when they ask
            // for the upgrade.
            if (c.pagina || (doGrupo && c.grupo != grupo)) continue;
            ++n;
            if (!c.sessao && (!sai || c.aberta < sai->aberta)) sai = &c;
        }
        if (n < limite) return true;
        if (!sai) return false;
        // Copied out first, since `remove` destroys the entry `sai` points to.
        QTcpSocket* velho = sai->socket;
        conexoes_.remove(velho);
        velho->abort();
        velho->deleteLater();
        return true;
    };
    // The address's own bound comes first. With 256 connections in all and 32 from this address,
    // the first call drops one of its own, the second then counts 255, and no other address loses
    // a connection.
    if (!daLugar(true, kMaxPorEndereco) || !daLugar(false, kMaxConexoes)) return false;
    Conexao c;
    c.socket = s;
    c.grupo = grupo;
    c.aberta = c.atividade = agora;
    conexoes_.insert(s, std::move(c));
    return true;
}

void ServidorRemoto::Leu(QTcpSocket* s) {
    const auto it = conexoes_.find(s);
    if (it == conexoes_.end()) return;
    // Set by the first chunk only, so a request that trickles in cannot push its deadline forward.
    if (it->inicioPedido < 0) it->inicioPedido = agora_();
    it->lidos += s->bytesAvailable();
    // The count includes the request line and headers, hence the 16 KiB allowed beyond the largest
    // body.
    if (it->lidos > ApiRemota::kMaxCorpo + 16 * 1024) {
        s->write(RespostaHttp(Erro(413, QStringLiteral("pedido grande demais"))));
        // `abort` discards whatever is still buffered, so the answer is flushed before it.
        s->flush();
        s->abort();
    }
}

bool ServidorRemoto::TrataPedido(const PedidoRemoto& p, QTcpSocket* socket) {
    const auto it = conexoes_.find(socket);
    if (it == conexoes_.end()) return false;
    Conexao& c = *it;
    const qint64 agora = agora_();
    c.lidos = 0;
    c.atividade = agora;
    // The next request pipelined behind this one has started already.
    c.inicioPedido = socket->bytesAvailable() > 0 ? agora : -1;
    if (Cabecalho(p.cabecalhos, "Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
        // Who may open the events is settled before the upgrade: a refusal is a plain answer
        // (Qt's WebSocket server then never answers 101), and the connection closes.
        const bool cabe = PaginasConectadas() < kMaxPaginas;
        // The target is compared whole, query included: "/api/eventos?x=1" gets the 404 below.
        if (p.alvo == "/api/eventos" && cabe && api_.EventosPermitidos(p)) {
            // Marked before the page object exists: `NovaPaginaDeEventos` recognises the
            // connection by this flag.
            c.pagina = c.sessao = true;
            c.sessaoDaPagina = AcessoRemoto::Resumo(TokenDoPedido(p));
            return true; // the page comes with NovaPaginaDeEventos
        }
        const RespostaRemota r = p.alvo != "/api/eventos"
                                     ? Erro(404, QStringLiteral("não encontrado"))
                                 : !cabe ? Erro(503, QStringLiteral("páginas demais conectadas"))
                                         : api_.EventosRecusados(p);
        socket->write(RespostaHttp(r));
        c.respondida = true;
        return false;
    }
    ComandoRemoto cmd;
    RespostaRemota r = api_.Trata(p, cmd);
    if (!cmd.sessao.isEmpty()) c.sessao = true;
    const bool fecha = PedeFechar(p.cabecalhos);
    quint64 busca = 0;
    // Status 0 means the answer will come later. The counter is incremented before use, so numbers
    // start at 1 and 0 stays free to mean "ready" in the queue. The place is taken before the
    // signal goes out, so a slot that calls `RespondeBusca` at once finds it.
    if (r.status == 0) {
        busca = ++ultimaBusca_;
        buscas_.insert(busca, socket);
        c.fila.push_back({busca, {}, fecha});
    }
    // The slots may close the socket or stop the server, which leaves `c` and `it` dangling. Hence
    // the guarded pointer and the second lookup; neither old reference may be used below the
    // signal.
    const QPointer<QTcpSocket> vivo(socket);
    if (cmd.acao != ComandoRemoto::Acao::Nenhuma) emit comando(cmd, busca, &r);
    if (!vivo) return true;
    const auto ainda = conexoes_.find(socket);
    if (ainda == conexoes_.end()) return true;
    if (r.status != 0) {
        ainda->fila.push_back({0, RespostaHttp(r), fecha});
        Descarrega(*ainda);
    }
    // Closes the ended session's pages now instead of at the next tick of the timer.
    if (p.alvo.startsWith("/api/sair")) FechaPaginasSemSessao();
    return true;
}

// Sends from the front until an answer that still waits. With search 7 queued before a ready
// answer, nothing goes out; once `RespondeBusca(7)` marks the first ready, both leave in the order
// asked.
void ServidorRemoto::Descarrega(Conexao& c) {
    while (!c.fila.empty() && c.fila.front().busca == 0 && c.socket) {
        const Saida s = std::move(c.fila.front());
        c.fila.pop_front();
        c.socket->write(s.bytes);
        c.atividade = agora_();
        if (s.fecha) {
            // Nothing may follow an answer that ends the connection, so later ones are dropped.
            // `disconnectFromHost` still sends what is already written.
            c.fila.clear();
            c.socket->disconnectFromHost();
            return;
        }
    }
}

void ServidorRemoto::RespondeBusca(quint64 busca, const RespostaRemota& r) {
    // Taking the entry out makes a second answer to the same search do nothing.
    const QPointer<QTcpSocket> s = buscas_.take(busca);
    if (!s || s->state() != QAbstractSocket::ConnectedState) return;
    const auto it = conexoes_.find(s.data());
    if (it == conexoes_.end()) return;
    for (Saida& saida : it->fila)
        if (saida.busca == busca) {
            saida.busca = 0;
            saida.bytes = RespostaHttp(r);
        }
    Descarrega(*it);
}

void ServidorRemoto::NovaPaginaDeEventos() {
    while (http_ && http_->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> w = http_->nextPendingWebSocketConnection();
        if (!w) continue;
        // Its connection, let through by TrataPedido (nothing else opens a page).
        QTcpSocket* tcp = nullptr;
        QByteArray sessao;
        // The WebSocket does not expose its TCP socket, so the two are paired by the peer's
        // address and port.
        for (Conexao& c : conexoes_)
            if (c.pagina && c.socket && c.socket->peerPort() == w->peerPort() &&
                c.socket->peerAddress() == w->peerAddress()) {
                tcp = c.socket;
                sessao = c.sessaoDaPagina;
            }
        // The session is checked again because it may have ended since the upgrade was allowed.
        if (!tcp || !acesso_.ResumoValido(sessao)) {
            w->abort();
            w.release()->deleteLater();
            continue;
        }
        QWebSocket* pagina = w.release();
        pagina->setParent(this);
        paginas_.append({pagina, sessao, -1});
        // A page only listens: whatever it sends is ignored, a huge frame ends it, and it is
        // read a little at a time, so the answers to its pings are checked as they queue.
        pagina->setMaxAllowedIncomingFrameSize(4096);
        pagina->setMaxAllowedIncomingMessageSize(4096);
        pagina->setReadBufferSize(64 * 1024);
        connect(pagina, &QWebSocket::disconnected, pagina, &QObject::deleteLater);
        connect(pagina, &QWebSocket::disconnected, tcp, &QObject::deleteLater);
        connect(pagina, &QWebSocket::bytesWritten, this, [this, pagina] {
            // Any progress restarts the clock and an empty queue stops it, so `kPrazoPaginaMs`
            // measures time without progress, not the age of the oldest event.
            for (Pagina& p : paginas_)
                if (p.w == pagina) p.semLer = pagina->bytesToWrite() > 0 ? agora_() : -1;
        });
        // After the WebSocket's own reading (connected before): what it queued in answer.
        connect(tcp, &QTcpSocket::readyRead, pagina, [pagina] {
            if (pagina->bytesToWrite() > kMaxFilaPagina) pagina->abort();
        });
        // `tcp` serves only as a key here; the object is already being destroyed and must not be
        // used.
        connect(tcp, &QObject::destroyed, this, [this, tcp] { conexoes_.remove(tcp); });
    }
}

void ServidorRemoto::FechaPaginasSemSessao() {
    for (Pagina& p : paginas_)
        if (p.w && !acesso_.ResumoValido(p.sessao))
            p.w->close(QWebSocketProtocol::CloseCodePolicyViolated);
}

void ServidorRemoto::Publica(const QByteArray& evento) {
    const qint64 agora = agora_();
    for (Pagina& p : paginas_) {
        if (!p.w || p.w->state() != QAbstractSocket::ConnectedState) continue;
        // A page that does not read (a phone asleep) is left behind rather than waited for.
        if (p.w->bytesToWrite() + evento.size() > kMaxFilaPagina) {
            // The entry stays in `paginas_`, which this loop is walking; `VerificaPrazos` removes
            // it once the pointer is null.
            p.w->abort();
            continue;
        }
        p.w->sendTextMessage(QString::fromUtf8(evento));
        // A clock already running is left alone, or frequent events would keep a stalled page from
        // ever timing out.
        if (p.w->bytesToWrite() > 0 && p.semLer < 0) p.semLer = agora;
    }
}

void ServidorRemoto::VerificaPrazos() {
    if (!http_) return;
    const qint64 agora = agora_();
    LimpaConexoes();
    // Collected first and closed afterwards, since closing removes entries from the table being
    // walked.
    QList<QTcpSocket*> vencidas, ociosas;
    for (const Conexao& c : std::as_const(conexoes_)) {
        if (c.pagina || !c.socket) continue;
        if (c.inicioPedido >= 0 && agora - c.inicioPedido > kPrazoPedidoMs)
            vencidas.append(c.socket);
        else if (c.inicioPedido < 0 && c.fila.empty() && agora - c.atividade > kPrazoOciosoMs)
            ociosas.append(c.socket);
    }
    for (QTcpSocket* s : std::as_const(vencidas)) {
        conexoes_.remove(s);
        s->write(RespostaHttp(Erro(408, QStringLiteral("pedido lento demais"))));
        s->disconnectFromHost();
    }
    for (QTcpSocket* s : std::as_const(ociosas)) {
        conexoes_.remove(s);
        s->disconnectFromHost();
    }
    // Expiry comes first, so the pages of sessions that end now are closed in this same pass.
    acesso_.Expira();
    FechaPaginasSemSessao();
    for (Pagina& p : paginas_)
        if (p.w && p.semLer >= 0 && p.w->bytesToWrite() > 0 && agora - p.semLer > kPrazoPaginaMs)
            p.w->abort();
    paginas_.removeIf([](const Pagina& p) { return !p.w; });
}

bool ServidorRemoto::HostPermitido(const QByteArray& host) {
    auto le = [this] {
        const QString nome = QHostInfo::localHostName();
        nomes_ = {QStringLiteral("localhost")};
        if (!nome.isEmpty()) nomes_ << nome << nome + QStringLiteral(".local");
        enderecos_ = QNetworkInterface::allAddresses();
        enderecosLidos_ = agora_();
    };
    if (enderecosLidos_ < 0) le();
    if (HostNaLista(host, porta_, nomes_, enderecos_)) return true;
    // Limits how often unknown names cause a new reading: after one at 10000 ms, a miss at 11500
    // is refused from the lists held, and one at 12000 reads them again.
    if (agora_() - enderecosLidos_ < 2000) return false;
    le();
    return HostNaLista(host, porta_, nomes_, enderecos_);
}

} // namespace quelvana
