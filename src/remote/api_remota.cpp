/*
 * Turns a parsed HTTP request into a reply and, where the projection must act, a command for the
 * caller to carry out. Trata checks size and Host, serves pages without a session, then checks
 * Origin and session before it reads the command. Logins go to AcessoRemoto through Entra, and the
 * token handed out there comes back in a header or cookie that TokenDoPedido reads. A song search
 * ends with status 0: the caller finds the songs and replies with RespostaDasMusicas. The event
 * channel is judged apart, by EventosPermitidos and EventosRecusados.
 */
#include "api_remota.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace quelvana {

namespace {
RespostaRemota Json(const QJsonObject& o, int status = 200) {
    RespostaRemota r;
    r.status = status;
    r.corpo = QJsonDocument(o).toJson(QJsonDocument::Compact);
    return r;
}

RespostaRemota Ok() {
    return Json(QJsonObject{{QStringLiteral("ok"), true}});
}

// Text from a phone as the program takes it: control characters are spaces, the ends trimmed,
// and no longer than a notice may be.
QString TextoLimpo(QString t) {
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    // Runs of spaces also become one, so "a\n\nb" ends as "a b"; the cut comes last, so that
    // dropped spaces do not use up the length.
    return t.simplified().left(ApiRemota::kMaxTexto);
}

// A string field of the JSON object in the body; false when the body is no object or the field
// no string (a number counts, as its digits, where `numeroServe`).
bool CampoDoCorpo(const QByteArray& corpo, const QString& nome, QString& valor,
                  bool numeroServe = false) {
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !d.isObject()) return false;
    const QJsonValue v = d.object().value(nome);
    if (v.isString()) {
        valor = v.toString();
        return true;
    }
    if (numeroServe && v.isDouble()) {
        const double n = v.toDouble();
        // The range is tested before the cast, which would be undefined for a double too large for
        // qint64. A fraction fails the comparison: 2.5 casts to 2 and is refused, while 7.0 passes
        // as "7".
        if (n < 0 || n > 1e9 || n != static_cast<double>(static_cast<qint64>(n))) return false;
        valor = QString::number(static_cast<qint64>(n));
        return true;
    }
    return false;
}

// The limit on digits also keeps the callers' later conversions from overflowing: they allow 3 or
// 4 digits before toInt and 12 before toLongLong.
bool SoDigitos(const QByteArray& s, int maximo) {
    if (s.isEmpty() || s.size() > maximo) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Appends without looking for earlier copies, so each reply should pass here once. Trata does it
// for all its replies except those with status 0.
void CabecalhosDeSeguranca(RespostaRemota& r) {
    r.cabecalhos.append(QPair<QByteArray, QByteArray>{"X-Content-Type-Options", "nosniff"});
    r.cabecalhos.append(QPair<QByteArray, QByteArray>{"Referrer-Policy", "no-referrer"});
    r.cabecalhos.append(QPair<QByteArray, QByteArray>{"Cache-Control", "no-store"});
}

RespostaRemota MetodoErrado(const QByteArray& permitido) {
    RespostaRemota r = Erro(405, QStringLiteral("método não permitido"));
    r.cabecalhos.append(QPair<QByteArray, QByteArray>{"Allow", permitido});
    return r;
}
} // namespace

QByteArray Cabecalho(const CabecalhosHttp& cabecalhos, const QByteArray& nome) {
    // HTTP header names ignore case, and the first match wins. A missing header and an empty one
    // both give an empty value, so callers cannot tell them apart.
    for (const auto& [k, v] : cabecalhos)
        if (k.compare(nome, Qt::CaseInsensitive) == 0) return v.trimmed();
    return {};
}

QString TokenDoPedido(const PedidoRemoto& p) {
    const QByteArray autorizacao = Cabecalho(p.cabecalhos, "Authorization");
    // The Authorization header goes before the cookie; one with another scheme, or with nothing
    // after "Bearer", falls through to the cookie.
    if (autorizacao.size() > 7 && autorizacao.left(7).compare("Bearer ", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(autorizacao.mid(7).trimmed());
    for (const QByteArray& parte : Cabecalho(p.cabecalhos, "Cookie").split(';')) {
        const QByteArray c = parte.trimmed();
        // The '=' is part of the match, so a cookie whose longer name merely begins the same way
        // is not taken.
        if (c.startsWith(ApiRemota::kCookie + '='))
            return QString::fromLatin1(c.mid(ApiRemota::kCookie.size() + 1));
    }
    return {};
}

bool HostNaLista(const QByteArray& host, quint16 porta, const QStringList& nomes,
                 const QList<QHostAddress>& enderecos) {
    if (host.isEmpty() || host.size() > 255) return false;
    QByteArray nome = host;
    // A Host without a port means HTTP's default, so it passes only when the server listens on 80.
    QByteArray portaDada = "80";
    if (host.startsWith('[')) {
        const qsizetype fim = host.indexOf(']');
        if (fim < 0) return false;
        nome = host.mid(1, fim - 1);
        const QByteArray resto = host.mid(fim + 1);
        if (!resto.isEmpty()) {
            if (!resto.startsWith(':')) return false;
            portaDada = resto.mid(1);
        }
        if (QHostAddress(QString::fromLatin1(nome)).protocol() != QAbstractSocket::IPv6Protocol)
            return false;
    } else if (const qsizetype dois = host.lastIndexOf(':'); dois >= 0) {
        if (host.indexOf(':') != dois) return false; // an IPv6 address without its brackets
        nome = host.left(dois);
        portaDada = host.mid(dois + 1);
    }
    // "name:" with nothing after the colon is refused, and five digits at most cannot overflow
    // toUInt.
    if (portaDada.isEmpty() || portaDada.size() > 5) return false;
    for (char c : portaDada)
        if (c < '0' || c > '9') return false;
    if (portaDada.toUInt() != porta) return false;
    // A final dot marks a fully qualified DNS name, so "pc.local." and "pc.local" count as the
    // same.
    if (nome.endsWith('.')) nome.chop(1);
    if (nome.isEmpty()) return false;
    const QString texto = QString::fromLatin1(nome);
    const QHostAddress endereco(texto);
    if (!endereco.isNull()) {
        for (const QHostAddress& e : enderecos)
            if (e.isEqual(endereco, QHostAddress::ConvertV4MappedToIPv4)) return true;
        return false;
    }
    for (const QString& n : nomes)
        if (!n.isEmpty() && n.compare(texto, Qt::CaseInsensitive) == 0) return true;
    return false;
}

RespostaRemota Erro(int status, const QString& mensagem) {
    return Json(QJsonObject{{QStringLiteral("erro"), mensagem}}, status);
}

// Completes a search that Trata left at status 0, so it must add the security headers itself. No
// songs found gives "[]".
RespostaRemota RespostaDasMusicas(const QList<MusicaRemota>& musicas) {
    QJsonArray a;
    for (const MusicaRemota& m : musicas)
        a.append(QJsonObject{{QStringLiteral("id"), m.id}, {QStringLiteral("nome"), m.nome}});
    RespostaRemota r;
    r.corpo = QJsonDocument(a).toJson(QJsonDocument::Compact);
    CabecalhosDeSeguranca(r);
    return r;
}

ApiRemota::ApiRemota(AcessoRemoto& acesso, std::function<bool(const QByteArray&, Pagina&)> pagina)
    : acesso_(acesso), pagina_(std::move(pagina)) {}

bool ApiRemota::HostPermitido(const PedidoRemoto& p) const {
    // Until a host check is set, every request is refused.
    return hostPermitido_ && hostPermitido_(Cabecalho(p.cabecalhos, "Host"));
}

bool ApiRemota::OrigemPermitida(const QByteArray& origem) const {
    return origem.startsWith("http://") && hostPermitido_ && hostPermitido_(origem.mid(7));
}

bool ApiRemota::EventosPermitidos(const PedidoRemoto& p) const {
    // Stricter than Trata: a missing Origin is refused here. SessaoValida only looks, so opening
    // the channel does not count as a use of the session.
    return HostPermitido(p) && OrigemPermitida(Cabecalho(p.cabecalhos, "Origin")) &&
           acesso_.SessaoValida(TokenDoPedido(p));
}

RespostaRemota ApiRemota::EventosRecusados(const PedidoRemoto& p) const {
    // Asks again about the Host to pick the reason; 403 covers both a refused Origin and a session
    // that is not open.
    RespostaRemota r = HostPermitido(p) ? Erro(403, QStringLiteral("eventos não permitidos"))
                                        : Erro(421, QStringLiteral("endereço não reconhecido"));
    CabecalhosDeSeguranca(r);
    return r;
}

RespostaRemota ApiRemota::Trata(const PedidoRemoto& p, ComandoRemoto& comando) const {
    comando = {};
    // The checks sit in a lambda so that each early return still reaches the security headers
    // below. The action is set only once a request has passed its checks, so an error never leaves
    // one for the caller.
    RespostaRemota r = [&]() -> RespostaRemota {
        const QByteArray tamanho = Cabecalho(p.cabecalhos, "Content-Length");
        // Both the bytes received and the length announced are held to the limit; a missing
        // Content-Length converts to 0 and passes.
        if (p.corpo.size() > kMaxCorpo || (!tamanho.isEmpty() && !SoDigitos(tamanho, 12)) ||
            tamanho.toLongLong() > kMaxCorpo)
            return Erro(413, QStringLiteral("pedido grande demais"));
        // A name rebound to this computer by another site's DNS is not this server's.
        if (!HostPermitido(p)) return Erro(421, QStringLiteral("endereço não reconhecido"));
        const qsizetype q = p.alvo.indexOf('?');
        // The query is cut off before decoding, so an encoded "%3F" stays part of the path.
        const QByteArray caminho = QByteArray::fromPercentEncoding(q < 0 ? p.alvo : p.alvo.left(q));
        const QByteArray consulta = q < 0 ? QByteArray() : p.alvo.mid(q + 1);
        const bool get = p.metodo == "GET", post = p.metodo == "POST";

        if (!caminho.startsWith("/api/")) {
            if (!get && p.metodo != "HEAD") return MetodoErrado("GET");
            Pagina pg;
            if (!pagina_ || !pagina_(caminho, pg))
                return Erro(404, QStringLiteral("não encontrado"));
            RespostaRemota ok;
            ok.tipo = pg.tipo;
            // HEAD gets the same type and headers as GET, without the body.
            ok.corpo = p.metodo == "HEAD" ? QByteArray() : pg.corpo;
            ok.cabecalhos.append(QPair<QByteArray, QByteArray>{
                "Content-Security-Policy",
                "default-src 'self'; connect-src 'self'; img-src 'self' data:; "
                "frame-ancestors 'none'; base-uri 'none'; form-action 'self'"});
            return ok;
        }
        // A page of another site may not drive the projection through the operator's phone.
        const QByteArray origem = Cabecalho(p.cabecalhos, "Origin");
        if (!origem.isEmpty() && !OrigemPermitida(origem))
            return Erro(403, QStringLiteral("origem não permitida"));
        // Must stay ahead of the session check, since this is the call that opens a session.
        if (caminho == "/api/entrar") return post ? Entra(p) : MetodoErrado("POST");
        const QString token = TokenDoPedido(p);
        // Counts as a use, so a phone that keeps sending requests is not the first to be dropped
        // when sessions reach their bound.
        if (!acesso_.UsaSessao(token)) return Erro(401, QStringLiteral("entre com o PIN"));
        // The command carries the hash, never the token; ResumoValido takes it as it is.
        comando.sessao = AcessoRemoto::Resumo(token);
        if (caminho == "/api/sair") {
            if (!post) return MetodoErrado("POST");
            acesso_.Sai(token);
            RespostaRemota fim = Ok();
            // A browser drops the cookie only when name and path match those set in Entra, so the
            // two must change together.
            fim.cabecalhos.append(
                {"Set-Cookie", kCookie + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict"});
            return fim;
        }

        if (caminho == "/api/estado") {
            if (!get) return MetodoErrado("GET");
            RespostaRemota e;
            e.corpo = estado_ ? estado_() : QByteArrayLiteral("{}");
            return e;
        }
        if (caminho == "/api/musicas") {
            if (!get) return MetodoErrado("GET");
            QString termo;
            // Splitting comes before decoding, so "%26" stays inside the term, and '+' becomes a
            // space before "%2B" becomes a plus: "q=a%2Bb+c" gives "a+b c". With several q= the
            // last one counts.
            for (const QByteArray& par : consulta.split('&'))
                if (par.startsWith("q="))
                    termo = QString::fromUtf8(
                        QByteArray::fromPercentEncoding(par.mid(2).replace('+', ' ')));
            comando.acao = ComandoRemoto::Acao::BuscaMusicas;
            comando.texto = TextoLimpo(termo);
            RespostaRemota depois;
            depois.status = 0; // the program answers with the songs found
            return depois;
        }
        // Lets an unknown path answer 404 before the method is judged. A new fixed path needs an
        // entry here as well as a branch below; with only one of the two it still ends in 404.
        static const QList<QByteArray> kVerbos = {
            "/api/proxima",    "/api/anterior",     "/api/titulo",          "/api/tela/texto",
            "/api/tela/fundo", "/api/tela/preta",   "/api/musicas/projeta", "/api/biblia",
            "/api/aviso",      "/api/lista/projeta"};
        if (!kVerbos.contains(caminho) && caminho != "/api/aviso/parar" &&
            !caminho.startsWith("/api/estrofe/"))
            return Erro(404, QStringLiteral("não encontrado"));
        if (!post) return MetodoErrado("POST");
        using A = ComandoRemoto::Acao;
        // Kept aside because the braced assignments below replace the whole command and would lose
        // the session.
        const QByteArray sessao = comando.sessao;
        if (caminho == "/api/proxima")
            comando.acao = A::Proxima;
        else if (caminho == "/api/anterior")
            comando.acao = A::Anterior;
        else if (caminho == "/api/titulo")
            comando.acao = A::Titulo;
        else if (caminho == "/api/aviso/parar")
            comando.acao = A::PararAviso;
        else if (caminho == "/api/tela/texto")
            comando = {A::Tela, 1, {}, sessao};
        else if (caminho == "/api/tela/fundo")
            comando = {A::Tela, 2, {}, sessao};
        else if (caminho == "/api/tela/preta")
            comando = {A::Tela, 3, {}, sessao};
        else if (caminho.startsWith("/api/estrofe/")) {
            // 13 is the length of "/api/estrofe/", so "/api/estrofe/2" leaves "2". The range is 1
            // to 999; an empty number, "0" and "1000" are refused.
            const QByteArray n = caminho.mid(13);
            if (!SoDigitos(n, 3) || n.toInt() < 1)
                return Erro(400, QStringLiteral("estrofe inválida"));
            comando = {A::Estrofe, n.toInt(), {}, sessao};
        } else if (caminho == "/api/lista/projeta") {
            QString indice;
            // The index may come as 3 or "3" and, unlike a verse, may be 0. 12345 gets through
            // CampoDoCorpo but fails the four-digit limit.
            if (!CampoDoCorpo(p.corpo, QStringLiteral("indice"), indice, true) ||
                !SoDigitos(indice.toLatin1(), 4))
                return Erro(400, QStringLiteral("falta \"indice\""));
            comando = {A::ItemDaLista, indice.toInt(), {}, sessao};
        } else if (caminho == "/api/musicas/projeta" || caminho == "/api/biblia" ||
                   caminho == "/api/aviso") {
            const bool musica = caminho == "/api/musicas/projeta";
            const QString campo = musica                     ? QStringLiteral("id")
                                  : caminho == "/api/biblia" ? QStringLiteral("referencia")
                                                             : QStringLiteral("texto");
            QString valor;
            // Only the song's id may be a JSON number; a reference or a notice must be a string.
            if (!CampoDoCorpo(p.corpo, campo, valor, musica))
                return Erro(400, QStringLiteral("falta \"%1\"").arg(campo));
            valor = TextoLimpo(valor);
            // Tested after cleaning, so a text made only of spaces and line breaks counts as
            // empty.
            if (valor.isEmpty()) return Erro(400, QStringLiteral("\"%1\" vazio").arg(campo));
            comando.acao = musica                   ? A::ProjetaMusica
                           : campo == u"referencia" ? A::Biblia
                                                    : A::Aviso;
            comando.texto = valor;
        } else {
            return Erro(404, QStringLiteral("não encontrado"));
        }
        // Says that the command was understood; the caller carries it out after this returns.
        return Ok();
    }();
    if (r.status != 0) CabecalhosDeSeguranca(r);
    return r;
}

RespostaRemota ApiRemota::Entra(const PedidoRemoto& p) const {
    QString pin, pareamento;
    const bool pareando = CampoDoCorpo(p.corpo, QStringLiteral("pareamento"), pareamento);
    // When both fields are sent the pairing token wins. A body with neither goes on as an empty
    // PIN and counts as a miss, and a PIN sent as a number is not read, since 42 would have lost
    // the zeros of "000042".
    if (!pareando && !CampoDoCorpo(p.corpo, QStringLiteral("pin"), pin)) pin.clear();
    const AcessoRemoto::Entrada e = pareando
                                        ? acesso_.EntraPareando(p.endereco, pareamento.trimmed())
                                        : acesso_.Entra(p.endereco, pin.trimmed());
    switch (e.resultado) {
    case AcessoRemoto::Resultado::Aceito: {
        // The token goes out twice, in the body for clients that send it as Bearer and in a cookie
        // that page scripts cannot read.
        RespostaRemota r = Json(QJsonObject{{QStringLiteral("token"), e.token}});
        r.cabecalhos.append({"Set-Cookie", kCookie + '=' + e.token.toLatin1() +
                                               "; Path=/; HttpOnly; SameSite=Strict"});
        return r;
    }
    case AcessoRemoto::Resultado::Bloqueado: {
        RespostaRemota r = Erro(
            429,
            QStringLiteral("Muitas tentativas. Tente de novo em %1 s.").arg(e.segundosRestantes));
        // The same rounded-up seconds as in the message, so a client that waits this long finds
        // the lockout over.
        r.cabecalhos.append(
            QPair<QByteArray, QByteArray>{"Retry-After", QByteArray::number(e.segundosRestantes)});
        return r;
    }
    case AcessoRemoto::Resultado::Pausado:
        return Erro(503, QStringLiteral("A entrada pelo PIN está pausada depois de muitas "
                                        "tentativas erradas. Peça ao operador para renovar o "
                                        "PIN ou use o código QR."));
    case AcessoRemoto::Resultado::PinErrado:
        break;
    }
    // A wrong pairing token gets the message about a used code, since each successful pairing
    // replaces the token and an older QR code stops matching.
    return Erro(401, pareando ? QStringLiteral("Este código QR já foi usado. Entre com o PIN.")
                              : QStringLiteral("PIN incorreto"));
}

} // namespace quelvana
