#pragma once
// The remote control's server on the church's network: HTTP for the pages and the JSON API, a
// WebSocket (/api/eventos) that pushes every change to the pages, so they never poll. It only
// carries: what a request may do is `ApiRemota`'s, and what a command does is the program's
// (`comando`). Nothing here waits: a request is answered when it arrives, a search when the
// program has its songs, and a phone that drops off mid-request costs only its socket.
#include "api_remota.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class QTcpSocket;
class QWebSocket;

namespace quelvana {

class ServidorHttpRemoto;

class ServidorRemoto final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServidorRemoto)
public:
    ServidorRemoto(AcessoRemoto& acesso, const ApiRemota& api, QObject* pai = nullptr);
    ~ServidorRemoto() override;

    // Serves on `porta` of every address of this computer: "" when it does, else why not (in
    // the operator's words: a port in use is a message, never a crash).
    QString Inicia(quint16 porta);
    // Stops serving: every connection, page and session ends.
    void Para();
    bool Ativo() const;
    quint16 Porta() const { return porta_; }

    // Sends `evento` (a JSON object) to every page connected to the events.
    void Publica(const QByteArray& evento);
    // The answer to the search that waits under `busca` (nothing when its phone went away).
    void RespondeBusca(quint64 busca, const RespostaRemota& r);
    int PaginasConectadas() const { return static_cast<int>(eventos_.size()); }

    // Bounds on what the network can make it hold.
    static constexpr int kMaxConexoes = 256;
    static constexpr int kMaxPaginas = 64;

signals:
    // A command of a valid session for the program to run, before its answer goes: the program
    // may change `resposta` (a passage it did not find). A search's answer waits under `busca`
    // (0 for any other command).
    void comando(const ComandoRemoto& c, quint64 busca, RespostaRemota* resposta);

private:
    friend class ServidorHttpRemoto;
    bool TrataPedido(const PedidoRemoto& p, QTcpSocket* socket);
    void NovaPaginaDeEventos();

    AcessoRemoto& acesso_;
    const ApiRemota& api_;
    std::unique_ptr<ServidorHttpRemoto> http_;
    quint16 porta_ = 0;
    quint64 ultimaBusca_ = 0;
    QHash<quint64, QPointer<QTcpSocket>> buscas_;
    QList<QPointer<QWebSocket>> eventos_;
};

// The bytes of an HTTP/1.1 response.
QByteArray RespostaHttp(const RespostaRemota& r);

} // namespace quelvana
