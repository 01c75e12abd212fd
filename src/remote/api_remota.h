#pragma once
// The remote control's requests, as plain data in and out, whatever carries them: who may ask
// (the session token in "Authorization: Bearer …" or the pages' cookie), what may be asked
// (the JSON API under /api/ and the program's own pages, nothing else), by which name (the
// "Host" must be one this computer is reached by, so a name rebound to it by another site's DNS
// is refused, and an "Origin" must be one of those too), and what a request asks the program to
// do. It runs nothing itself: the server hands the command to the program's
// verbs and the answer back to the phone.
#include "acesso_remoto.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace quelvana {

using CabecalhosHttp = QList<QPair<QByteArray, QByteArray>>;

struct PedidoRemoto {
    QByteArray metodo; // "GET", "POST", …
    QByteArray alvo;   // the path and the query as sent: "/api/estrofe/3", "/api/musicas?q=x"
    CabecalhosHttp cabecalhos;
    QByteArray corpo;
    QString endereco; // the peer's address
};

struct RespostaRemota {
    int status = 200;
    QByteArray tipo = "application/json; charset=utf-8";
    QByteArray corpo;
    CabecalhosHttp cabecalhos; // besides the type: Set-Cookie, Retry-After, Allow
};

// What a request asks of the program.
struct ComandoRemoto {
    enum class Acao {
        Nenhuma,
        Proxima,
        Anterior,
        Titulo,
        Estrofe,       // n: stanza from 1
        Tela,          // n: 1 text, 2 the background only, 3 black
        BuscaMusicas,  // texto: the search; answered later with the songs found
        ProjetaMusica, // texto: the song's id
        Biblia,        // texto: the reference typed
        Aviso,         // texto: the notice for the ticker
        ItemDaLista,   // n: the entry of the service's list, from 0, shown as the list shows it
        PararAviso,    // the notice gliding goes
    };
    Acao acao = Acao::Nenhuma;
    int n = 0;
    QString texto;
    QByteArray sessao; // who asks: the session token's SHA-256
};

// A header's value (the first of that name, any case); empty when missing.
QByteArray Cabecalho(const CabecalhosHttp& cabecalhos, const QByteArray& nome);
// The session token a request carries: the bearer header, else the "quelvana" cookie.
QString TokenDoPedido(const PedidoRemoto& p);
// Whether a "Host" value (or an origin without its "http://") names this server: one of
// `enderecos` or of `nomes` (any case, a final dot ignored), with `porta` (none given: 80).
bool HostNaLista(const QByteArray& host, quint16 porta, const QStringList& nomes,
                 const QList<QHostAddress>& enderecos);

class ApiRemota {
public:
    // `pagina`: the bytes and type of one of the program's own pages ("/" the remote, "/palco"
    // the stage view, and their scripts and styles), or nothing for any other path.
    struct Pagina {
        QByteArray tipo;
        QByteArray corpo;
    };
    ApiRemota(AcessoRemoto& acesso, std::function<bool(const QByteArray&, Pagina&)> pagina);

    // The state the pages show (`GET /api/estado`), as the program builds it.
    void UsaEstado(std::function<QByteArray()> estadoJson) { estado_ = std::move(estadoJson); }
    // Which "Host" values name this server (the server knows its addresses and port); until
    // given, none does and every request is refused with 421.
    void UsaHosts(std::function<bool(const QByteArray& host)> permitido) {
        hostPermitido_ = std::move(permitido);
    }

    // The answer to `p`, and in `comando` what the program is to do (Nenhuma when nothing). A
    // command comes only from a valid session. A search's answer is the program's: status 0
    // says so (the program answers with the songs found, `RespostaDasMusicas`).
    RespostaRemota Trata(const PedidoRemoto& p, ComandoRemoto& comando) const;
    // Whether the upgrade to the events' WebSocket (`/api/eventos`) may go on: a valid session,
    // this server's name in "Host", and a page of this server asking (its "Origin").
    bool EventosPermitidos(const PedidoRemoto& p) const;
    // The answer to a refused upgrade: 421 for another name, else 403.
    RespostaRemota EventosRecusados(const PedidoRemoto& p) const;

    static constexpr qsizetype kMaxCorpo = 64 * 1024;
    static constexpr qsizetype kMaxTexto = 500; // a notice, a reference or a search from a phone
    static inline const QByteArray kCookie = "quelvana";

private:
    RespostaRemota Entra(const PedidoRemoto& p) const;
    bool HostPermitido(const PedidoRemoto& p) const;
    bool OrigemPermitida(const QByteArray& origem) const;

    AcessoRemoto& acesso_;
    std::function<bool(const QByteArray&, Pagina&)> pagina_;
    std::function<QByteArray()> estado_;
    std::function<bool(const QByteArray&)> hostPermitido_;
};

// A JSON error body: {"erro": "…"}.
RespostaRemota Erro(int status, const QString& mensagem);
// The songs found, in the operator's order: [{"id": …, "nome": …}].
struct MusicaRemota {
    QString id;
    QString nome;
};
RespostaRemota RespostaDasMusicas(const QList<MusicaRemota>& musicas);

} // namespace quelvana
