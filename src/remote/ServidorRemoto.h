#pragma once
// The remote control's server on the church's network: HTTP for the pages and the JSON API, a
// WebSocket (/api/eventos) that pushes every change to the pages, so they never poll. It only
// carries: what a request may do is `ApiRemota`'s, and what a command does is the program's
// (`comando`). Nothing here waits: a request is answered when it arrives, a search when the
// program has its songs (the answers of one connection always in the order asked), and a phone
// that drops off mid-request costs only its socket. What the network can make it hold is
// bounded: connections per address (an IPv6 address with its /64) and in all, the time a
// request may take to arrive and a connection may idle, what is queued for a page that does not
// read. When the connections run out, one that has not shown a session gives way, so idle
// connections never shut out the operator's phones.
#include "api_remota.h"
#include "util/relogio.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class QTcpSocket;
class QWebSocket;

namespace quelvana {

class ServidorHttpRemoto;

class ServidorRemoto final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServidorRemoto)
public:
    // `agora`: a monotonic clock in milliseconds, for the time-outs.
    ServidorRemoto(AcessoRemoto& acesso, const ApiRemota& api, QObject* pai = nullptr,
                   std::function<qint64()> agora = MilissegundosMonotonicos);
    ~ServidorRemoto() override;

    // Serves on `porta` of every address of this computer: "" when it does, else why not (in
    // the operator's words: a port in use is a message, never a crash).
    [[nodiscard]] QString Inicia(quint16 porta);
    // Stops serving: every connection and page ends, and every session unless the program only
    // closes (`encerraSessoes` false: the phones keep their sessions for the next start).
    void Para(bool encerraSessoes = true);
    bool Ativo() const;
    quint16 Porta() const { return porta_; }

    // Sends `evento` (a JSON object) to every page connected to the events.
    void Publica(const QByteArray& evento);
    // The answer to the search that waits under `busca` (nothing when its phone went away).
    void RespondeBusca(quint64 busca, const RespostaRemota& r);
    int PaginasConectadas() const;
    // HTTP connections held now (pages not counted).
    int Conexoes() const;
    // The most that waits to be sent to one page now, in bytes.
    qint64 MaiorFilaDePagina() const;

    // Whether a "Host" value names this server: one of this computer's addresses or its names
    // (its host name, that name with ".local", "localhost"), with this port. The addresses are
    // read again (at most every 2 s) when a value is not among them, so a new Wi-Fi address
    // serves at once.
    bool HostPermitido(const QByteArray& host);
    // The time-outs, the pages of ended sessions and the pages that do not read: run every
    // second while serving (tests call it after moving their clock).
    void VerificaPrazos();

    // Bounds on what the network can make it hold.
    static constexpr int kMaxConexoes = 256;
    static constexpr int kMaxPorEndereco = 32;
    static constexpr int kMaxPaginas = 64;
    // A request must arrive whole within this once it started; a connection with no request
    // under way is closed after the idle time.
    static constexpr qint64 kPrazoPedidoMs = 10000;
    static constexpr qint64 kPrazoOciosoMs = 60000;
    // What may wait to be sent to a page (events, answers to its pings), and how long a page may
    // leave it unread.
    static constexpr qint64 kMaxFilaPagina = 1024 * 1024;
    static constexpr qint64 kPrazoPaginaMs = 30000;

signals:
    // A command of a valid session for the program to run, before its answer goes: the program
    // may change `resposta` (a passage it did not find). A search's answer waits under `busca`
    // (0 for any other command).
    void comando(const ComandoRemoto& c, quint64 busca, RespostaRemota* resposta);

private:
    friend class ServidorHttpRemoto;
    friend class ServidorTcp;
    // One answer of a connection, in the order of its requests.
    struct Saida {
        quint64 busca = 0; // the search it waits for (0: ready)
        QByteArray bytes;
        bool fecha = false; // "Connection: close": the connection ends once it is sent
    };
    struct Conexao {
        QPointer<QTcpSocket> socket;
        QString grupo;
        qint64 aberta = 0;
        qint64 inicioPedido = -1;  // when the request under way started (-1: none)
        qint64 atividade = 0;      // the last request or answer
        qint64 lidos = 0;          // bytes of the request under way
        bool sessao = false;       // a request of a valid session came on it
        bool pagina = false;       // upgraded to the events' WebSocket
        bool respondida = false;   // a refused upgrade, already answered
        QByteArray sessaoDaPagina; // the upgraded page's session (its token's SHA-256)
        std::deque<Saida> fila;
    };
    struct Pagina {
        QPointer<QWebSocket> w;
        QByteArray sessao;  // the session's SHA-256
        qint64 semLer = -1; // since when what it was sent waits unread (-1: nothing waits)
    };
    // A new connection: let in (maybe in place of one without a session), or refused.
    bool Admite(QTcpSocket* s);
    void Leu(QTcpSocket* s);
    bool TrataPedido(const PedidoRemoto& p, QTcpSocket* socket);
    void Descarrega(Conexao& c);
    void NovaPaginaDeEventos();
    void FechaPaginasSemSessao();
    void LimpaConexoes();

    AcessoRemoto& acesso_;
    const ApiRemota& api_;
    std::function<qint64()> agora_;
    std::unique_ptr<ServidorHttpRemoto> http_;
    quint16 porta_ = 0;
    quint64 ultimaBusca_ = 0;
    QHash<quint64, QPointer<QTcpSocket>> buscas_;
    QHash<QTcpSocket*, Conexao> conexoes_;
    QList<Pagina> paginas_;
    QTimer prazos_;
    QStringList nomes_;
    QList<QHostAddress> enderecos_;
    qint64 enderecosLidos_ = -1;
};

// The bytes of an HTTP/1.1 response.
QByteArray RespostaHttp(const RespostaRemota& r);

} // namespace quelvana
