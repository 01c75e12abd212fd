#pragma once
// The one HTTP client every internet feature fetches through. It asks the server every time (no
// cache), sends the user agent it is given, follows at most five redirects and never one from a
// secure address to a plain one, checks certificates (a TLS error fails the fetch), fetches only
// http and https addresses (a server cannot make it read a local file), and stops a reply that
// grows past the caller's limit.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace quelvana {

// The user-agent texts the fetch methods send, exactly as written.
inline const QString kUserAgentTrident =
    QStringLiteral("Mozilla/5.0 (Windows NT x.y; Trident/7.0; rv:11.0) like Gecko");
inline const QString kUserAgentMsie =
    QStringLiteral("Mozilla/5.0 (compatible; MSIE 11.0; Windows NT 10.0)");

class ClienteHttp {
public:
    ClienteHttp();
    ClienteHttp(const ClienteHttp&) = delete;
    ClienteHttp& operator=(const ClienteHttp&) = delete;

    // How the caller reads the body: all of it once the reply has finished (through Corpo), or
    // as it arrives (reading each piece at readyRead).
    enum class Entrega { NoFim, AosPoucos };
    // Starts a GET of `url`; null when the address is not http or https. The reply belongs to
    // the caller (deleteLater it). When more than `limiteBytes` arrive or are announced, the
    // reply is aborted and GrandeDemais tells so: the bytes are counted as they arrive, and the
    // network reads at most kPedacoAosPoucos ahead of that count, so a server sending without
    // end fills no memory before the limit cuts it.
    QNetworkReply* Pede(const QString& url, const QString& userAgent, qint64 limiteBytes,
                        Entrega entrega = Entrega::NoFim);
    // The body of a reply asked for with Entrega::NoFim, once it has finished.
    static QByteArray Corpo(QNetworkReply* resposta);
    static bool GrandeDemais(const QNetworkReply* resposta);
    // Whether the server answered (a page, or an error page with a status): its body is text
    // the callers may read. False for a failed connection, a refused redirect, an abort.
    static bool Respondeu(const QNetworkReply* resposta);

    static constexpr int kRedirecionamentos = 5;
    // A page (a lyrics site's, a search's).
    static constexpr qint64 kLimitePagina = 8 * 1024 * 1024;
    // A service's short reply (the update check, the announcement check).
    static constexpr qint64 kLimiteResposta = 64 * 1024;
    static constexpr qint64 kPedacoAosPoucos = 256 * 1024;

private:
    QNetworkAccessManager rede_;
};

// Whether `url` is an http or https address with a host.
bool EnderecoDaWeb(const QUrl& url);

// A reply's body as text: the charset of its content type when it names UTF-8 or a Latin one,
// otherwise UTF-8 when the bytes are valid UTF-8 holding non-ASCII characters, otherwise
// Windows-1252.
QString TextoDoCorpo(const QByteArray& corpo, const QByteArray& tipoDeConteudo);
// Every line followed by CR LF (lines end in CR LF, LF or CR); "" stays "".
QString LinhasComCrLf(const QString& texto);

} // namespace quelvana
