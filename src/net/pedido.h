#pragma once
// Fetches that never wait inside a call. A request starts in its constructor and reports once,
// later, through `pronto` (with "" when it failed); it belongs to the object handed in as its
// owner, so closing a window stops what the window asked for. After reporting it deletes itself.
// Each request has one deadline, counted from its start. A failure the network reports (a name
// that does not resolve, a refused connection, no route) ends it at once.
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QTcpSocket;
class QTimer;

namespace quelvana {

class ClienteHttp;

class Pedido : public QObject {
    Q_OBJECT
public:
    explicit Pedido(QObject* dono);
    // Stops the fetch: nothing more is reported, and the request goes.
    void Cancela();
    bool Terminado() const { return terminado_; }

signals:
    void pronto(const QString& texto);

protected:
    // Reports `texto` once (queued: never from inside the call that started the request).
    void Conclui(const QString& texto);
    virtual void Interrompe() = 0;

private:
    bool terminado_ = false;
};

// How the reply of a page fetch is read, after the ways the program has always fetched.
enum class Leitura {
    Texto,    // the body as text whatever the HTTP status (the request objects)
    Arquivo,  // as a text file: nothing on an HTTP error status (the download to a file)
    Controle, // the transfer control: the body's lines each ended by CR LF, an error page too
};

// A GET through the one HTTP client; what the reply means is the subclass's (Chegou).
class PedidoHttp : public Pedido {
    Q_OBJECT
public:
    ~PedidoHttp() override;

protected:
    PedidoHttp(ClienteHttp& cliente, const QString& url, const QString& userAgent,
               qint64 limiteBytes, int segundos, QObject* dono);
    // The reply is in (a page, an error page, or a failure).
    virtual void Chegou(QNetworkReply& resposta) = 0;

private:
    void Interrompe() override;
    // The reply stays the client's: a client gone first takes its replies with it.
    QPointer<QNetworkReply> resposta_;
};

class PedidoPagina final : public PedidoHttp {
    Q_OBJECT
public:
    // A reply longer than `limiteBytes` fails.
    PedidoPagina(ClienteHttp& cliente, const QString& url, const QString& userAgent, int segundos,
                 Leitura leitura, QObject* dono, qint64 limiteBytes = kLimitePagina);
    static constexpr qint64 kLimitePagina = 8 * 1024 * 1024;

private:
    void Chegou(QNetworkReply& resposta) override;
    Leitura leitura_;
};

// The download to a file the preview falls back on: the body written whole into `destino`
// (reported as `destino`), or nothing and "" (a failed fetch, an error page, more than
// `limiteBytes`, no answer within `segundos`).
class PedidoArquivo final : public PedidoHttp {
    Q_OBJECT
public:
    PedidoArquivo(ClienteHttp& cliente, const QString& url, QString destino, qint64 limiteBytes,
                  int segundos, QObject* dono);

private:
    void Chegou(QNetworkReply& resposta) override;
    QString destino_;
};

// The plainest fetch: an HTTP/1.0 GET written on a TCP connection to port 80, the whole address
// as the request target, the body everything after the first empty line of the answer. A
// secure (https) address is refused rather than sent in the clear to port 80. The answer is
// waited for at most `segundos` before its first bytes and as long again after them, and read up
// to `limiteBytes` (a longer answer fails, and nothing more is read); its body is read in the
// character set its header names (else UTF-8 when valid, else Windows-1252). `porta` is 80 but for
// the tests, which run their own server.
class PedidoSocket final : public Pedido {
    Q_OBJECT
public:
    PedidoSocket(const QString& url, int segundos, const QString& userAgent, QObject* dono,
                 quint16 porta = 80, qint64 limiteBytes = PedidoPagina::kLimitePagina);

private:
    void Interrompe() override;
    void Leu();
    void Fim();
    QTcpSocket* socket_ = nullptr;
    QTimer* prazo_ = nullptr;
    QByteArray pedido_, recebido_;
    qint64 limite_;
    qsizetype corpo_ = -1; // where the body starts, once the headers are in
    bool chegou_ = false;
};

// The ways the internet windows try in turn, by number: 1 the download to a file, 2 and 3 the
// first request object with the Trident and the MSIE agent, 4 and 5 the second one likewise, 6 a
// fresh transfer control asked for the page for six seconds. Null for any other number. The
// request objects had no time-out of their own; here they give up after kEsperaMaximaSegundos.
inline constexpr int kEsperaMaximaSegundos = 30;
Pedido* PedidoPorMetodo(int metodo, ClienteHttp& cliente, const QString& url, QObject* dono);

// One fetch after the other until a reply is accepted: `terminou` gives the accepted reply, or
// "" once the last one failed too. `tentativa` tells which step (1-based) starts.
class CadeiaDePedidos final : public QObject {
    Q_OBJECT
public:
    using Passo = std::function<Pedido*(QObject* dono)>;
    using Aceita = std::function<bool(const QString& resposta)>;
    CadeiaDePedidos(std::vector<Passo> passos, Aceita aceita, QObject* dono);
    // Starts the first step (the report always comes later, even with no steps).
    void Inicia();
    int Passos() const { return int(passos_.size()); }
    // Some step got a reply (a page, an error page): false when the network gave nothing at
    // all, as offline.
    bool AlgumaResposta() const { return algumaResposta_; }

signals:
    void tentativa(int passo, int de);
    void terminou(const QString& resposta);

private:
    void Proximo();
    void Termina(const QString& resposta);
    std::vector<Passo> passos_;
    Aceita aceita_;
    size_t proximo_ = 0;
    bool algumaResposta_ = false;
};

// The numbered ways `primeiro` to `ultimo` of PedidoPorMetodo, for one address.
std::vector<CadeiaDePedidos::Passo> PassosPorMetodo(ClienteHttp& cliente, const QString& url,
                                                    int primeiro, int ultimo);

} // namespace quelvana
