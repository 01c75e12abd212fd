/*
 * Runs fetches without blocking: each request reports a text at most once, through a queued
 * signal, and then deletes itself. Finish, failure and deadline all meet in Conclui, whose first
 * call wins, stops the transfer and posts the result, empty on failure. The HTTP requests differ
 * in how they turn a finished reply into that result, while the socket one gathers its bytes and
 * splits off the headers itself. A chain builds requests one at a time, moving on when an answer
 * is not accepted.
 */
#include "pedido.h"

#include "cliente_http.h"
#include "util/arquivo_texto.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>

namespace quelvana {

Pedido::Pedido(QObject* dono) : QObject(dono) {}

// The flag goes up before Interrompe, so whatever stopping sets off finds the request already
// ended. Emission is queued because a constructor may get here, on a refused address, before the
// caller has connected to pronto.
void Pedido::Conclui(const QString& texto) {
    if (terminado_) return;
    terminado_ = true;
    Interrompe();
    QMetaObject::invokeMethod(
        this,
        [this, texto] {
            QPointer<Pedido> vivo(this);
            emit pronto(texto);
            if (vivo) deleteLater(); // the receiver may have closed the owner meanwhile
        },
        Qt::QueuedConnection);
}

// Ends without a report, even when Conclui has already queued one: that call may still run, but
// with pronto disconnected it reaches nobody.
void Pedido::Cancela() {
    if (!terminado_) {
        terminado_ = true;
        Interrompe();
    }
    disconnect(this, &Pedido::pronto, nullptr, nullptr);
    deleteLater();
}

namespace {
// Ends `pedido` with "" when it has not ended within `segundos`.
template <typename P> void PoePrazo(P* pedido, int segundos, std::function<void()> esgotou) {
    // As a child of the request the timer dies with it, and Conclui ignores a firing after the
    // end. A negative number of seconds counts as 0.
    auto* t = new QTimer(pedido);
    t->setSingleShot(true);
    QObject::connect(t, &QTimer::timeout, pedido, std::move(esgotou));
    t->start(std::max(0, segundos) * 1000);
}
} // namespace

PedidoHttp::PedidoHttp(ClienteHttp& cliente, const QString& url, const QString& userAgent,
                       qint64 limiteBytes, int segundos, QObject* dono)
    : Pedido(dono) {
    resposta_ = cliente.Pede(url, userAgent, limiteBytes);
    if (!resposta_) {
        Conclui({});
        return;
    }
    connect(resposta_, &QNetworkReply::finished, this, [this] {
        if (resposta_) Chegou(*resposta_);
    });
    PoePrazo(this, segundos, [this] { Conclui({}); });
}

PedidoHttp::~PedidoHttp() {
    Interrompe();
}

// The pointer is cleared and the signals cut before abort, which can emit finished and would
// otherwise call Chegou for a stopped transfer. deleteLater keeps the reply valid for a Chegou
// still on the stack.
void PedidoHttp::Interrompe() {
    if (!resposta_) return;
    QNetworkReply* r = resposta_.data();
    resposta_ = nullptr;
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

PedidoPagina::PedidoPagina(ClienteHttp& cliente, const QString& url, const QString& userAgent,
                           int segundos, Leitura leitura, QObject* dono, qint64 limiteBytes)
    : PedidoHttp(cliente, url, userAgent, limiteBytes, segundos, dono), leitura_(leitura) {}

// The body must be read before Conclui, which releases the reply. An error page with a status
// passes Respondeu, so Texto and Controle return its text.
void PedidoPagina::Chegou(QNetworkReply& r) {
    if (!ClienteHttp::Respondeu(&r)) {
        Conclui({});
        return;
    }
    const int status = r.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray corpo = ClienteHttp::Corpo(&r);
    const QByteArray tipo = r.header(QNetworkRequest::ContentTypeHeader).toByteArray();
    switch (leitura_) {
    case Leitura::Texto:
        Conclui(TextoDoCorpo(corpo, tipo));
        return;
    case Leitura::Arquivo:
        // A download to a file fails on an error page.
        Conclui(status >= 400 ? QString() : Decodifica(corpo, DetectaCodificacao(corpo)));
        return;
    case Leitura::Controle:
        Conclui(LinhasComCrLf(TextoDoCorpo(corpo, tipo)));
        return;
    }
}

PedidoArquivo::PedidoArquivo(ClienteHttp& cliente, const QString& url, QString destino,
                             qint64 limiteBytes, int segundos, QObject* dono)
    : PedidoHttp(cliente, url, QString(), limiteBytes, segundos, dono),
      destino_(std::move(destino)) {}

void PedidoArquivo::Chegou(QNetworkReply& r) {
    if (!ClienteHttp::Respondeu(&r) ||
        r.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400) {
        Conclui({});
        return;
    }
    const QByteArray corpo = ClienteHttp::Corpo(&r);
    // The save file replaces the destination only at commit, so a failed open or short write
    // leaves an existing file as it was. Success is reported as the path itself.
    QSaveFile f(destino_);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(corpo) == corpo.size() && f.commit();
    Conclui(ok ? destino_ : QString());
}

PedidoSocket::PedidoSocket(const QString& url, int segundos, const QString& userAgent,
                           QObject* dono, quint16 porta, qint64 limiteBytes)
    : Pedido(dono), limite_(limiteBytes) {
    const QStringList partes = url.split(u'/');
    if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || partes.size() < 3 ||
        partes.at(2).isEmpty()) {
        Conclui({});
        return;
    }
    QString host = partes.at(2);
    // With a:b@host:8080 the cut after the last @ leaves host:8080 and the cut at the colon leaves
    // host; in the other order only a would remain.
    if (const qsizetype arroba = host.lastIndexOf(u'@'); arroba >= 0) host = host.mid(arroba + 1);
    host = host.section(u':', 0, 0); // the connection always goes to port 80
    // No line break of the address or the agent may add a header or a second request.
    if (!CodificaWindows1252(QStringLiteral("GET ") + url + QStringLiteral(" HTTP/1.0\r\n") +
                                 QStringLiteral("User-Agent: ") + userAgent +
                                 QStringLiteral("\r\n\r\n"),
                             pedido_) ||
        pedido_.count('\n') != 3) {
        // The request's own text holds three line feeds, one after HTTP/1.0 and two after the
        // agent, so any more came from the address or the agent.
        Conclui({});
        return;
    }
    socket_ = new QTcpSocket(this);
    // The headers and the limit, no more, are held ahead of this reader.
    socket_->setReadBufferSize(limite_ + 64 * 1024);
    prazo_ = new QTimer(this);
    prazo_->setSingleShot(true);
    const int prazoMs = std::max(0, segundos) * 1000;
    prazo_->setInterval(prazoMs);
    connect(prazo_, &QTimer::timeout, this, [this] {
        // No first byte in time: nothing; a reading that goes on too long: what came so far.
        if (chegou_)
            Fim();
        else
            Conclui({});
    });
    connect(socket_, &QTcpSocket::connected, this, [this] {
        if (socket_->write(pedido_) != pedido_.size()) Conclui({});
    });
    connect(socket_, &QTcpSocket::readyRead, this, &PedidoSocket::Leu);
    connect(socket_, &QTcpSocket::disconnected, this, &PedidoSocket::Fim);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError && chegou_)
            Fim();
        else if (e != QAbstractSocket::RemoteHostClosedError)
            Conclui({});
    });
    prazo_->start();
    const QHostAddress numerico(host);
    if (!numerico.isNull())
        socket_->connectToHost(numerico, porta); // an IPv4 address: no name lookup
    else
        socket_->connectToHost(host, porta);
}

void PedidoSocket::Interrompe() {
    if (prazo_) prazo_->stop();
    if (!socket_) return;
    QTcpSocket* s = std::exchange(socket_, nullptr);
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

void PedidoSocket::Leu() {
    if (!socket_) return;
    const QByteArray bloco = socket_->readAll();
    if (bloco.isEmpty()) return;
    // Waiting and reading can thus take twice the given seconds: with 6, a first byte just before
    // 6 lets reading run to about 12. Later blocks do not extend it.
    if (!chegou_) prazo_->start(); // the reading phase has a deadline of its own
    chegou_ = true;
    const qsizetype antes = recebido_.size();
    recebido_ += bloco;
    // The empty line may be split between blocks, so the search backs up three bytes: with 100
    // bytes held, ending in CR LF CR, it starts at 97 and finds the mark once the last LF arrives.
    if (corpo_ < 0) corpo_ = recebido_.indexOf("\r\n\r\n", std::max<qsizetype>(0, antes - 3));
    // Headers of 64 KB at most, and a body up to the limit.
    if ((corpo_ < 0 && recebido_.size() > 64 * 1024) ||
        (corpo_ >= 0 && recebido_.size() - corpo_ - 4 > limite_))
        Conclui({});
}

// Also reached from the deadline, so the body may be cut short. Leu takes the waiting bytes first
// and may itself conclude when they pass the limit, hence the second check.
void PedidoSocket::Fim() {
    if (Terminado()) return;
    if (socket_) Leu();
    if (Terminado()) return;
    const qsizetype corpo = recebido_.indexOf("\r\n\r\n");
    if (corpo < 0) {
        Conclui({});
        return;
    }
    // The body in the character set the header names, as every other fetch reads it.
    QByteArray tipo;
    for (const QByteArray& linha : recebido_.left(corpo).split('\n')) {
        const qsizetype c = linha.indexOf(':');
        if (c > 0 && linha.left(c).trimmed().toLower() == "content-type")
            tipo = linha.mid(c + 1).trimmed();
    }
    Conclui(TextoDoCorpo(recebido_.mid(corpo + 4), tipo));
}

Pedido* PedidoPorMetodo(int metodo, ClienteHttp& cliente, const QString& url, QObject* dono) {
    switch (metodo) {
    case 1:
        return new PedidoPagina(cliente, url, QString(), kEsperaMaximaSegundos, Leitura::Arquivo,
                                dono);
    case 2:
    case 4:
        return new PedidoPagina(cliente, url, kUserAgentTrident, kEsperaMaximaSegundos,
                                Leitura::Texto, dono);
    case 3:
    case 5:
        return new PedidoPagina(cliente, url, kUserAgentMsie, kEsperaMaximaSegundos, Leitura::Texto,
                                dono);
    case 6:
        return new PedidoPagina(cliente, url, QString(), 6, Leitura::Controle, dono);
    default:
        return nullptr;
    }
}

CadeiaDePedidos::CadeiaDePedidos(std::vector<Passo> passos, Aceita aceita, QObject* dono)
    : QObject(dono), passos_(std::move(passos)), aceita_(std::move(aceita)) {}

void CadeiaDePedidos::Inicia() {
    QMetaObject::invokeMethod(this, &CadeiaDePedidos::Proximo, Qt::QueuedConnection);
}

// A step that gives null is passed over in the loop; a real request leaves it, and its handler
// comes back here. An empty answer goes to aceita_ too, and without that function nothing is
// accepted.
void CadeiaDePedidos::Proximo() {
    while (proximo_ < passos_.size()) {
        const int n = int(++proximo_);
        emit tentativa(n, int(passos_.size()));
        Pedido* p = passos_[size_t(n - 1)](this);
        if (!p) continue;
        connect(p, &Pedido::pronto, this, [this](const QString& resposta) {
            if (!resposta.isEmpty()) algumaResposta_ = true;
            if (aceita_ && aceita_(resposta)) {
                Termina(resposta);
                return;
            }
            Proximo();
        });
        return;
    }
    Termina(QString());
}

void CadeiaDePedidos::Termina(const QString& resposta) {
    QPointer<CadeiaDePedidos> vivo(this);
    emit terminou(resposta);
    if (vivo) deleteLater();
}

// Each step copies the address but only refers to the client, which must outlive the chain. From 2
// to 4 gives three steps; primeiro above ultimo gives none, and the chain ends with an empty text.
std::vector<CadeiaDePedidos::Passo> PassosPorMetodo(ClienteHttp& cliente, const QString& url,
                                                    int primeiro, int ultimo) {
    std::vector<CadeiaDePedidos::Passo> passos;
    for (int m = primeiro; m <= ultimo; ++m)
        passos.push_back(
            [&cliente, url, m](QObject* dono) { return PedidoPorMetodo(m, cliente, url, dono); });
    return passos;
}

} // namespace quelvana
