/*
 * Fetches pages and files synchronously over ClienteHttp. Busca runs a local event loop until the
 * reply finishes or the time runs out, and hands back the bytes, content type and HTTP status. The
 * text fetches differ in how they decode those bytes and in whether an error status counts as
 * failure, while BaixaArquivo writes them to disk. GetConteudoUrl picks one of these by number, or
 * hands the address to a DL.
 */
#include "InternetDown.h"

#include "DL.h"
#include "cliente_http.h"
#include "util/arquivo_texto.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

#include <memory>

namespace quelvana {

namespace {
// The whole body of a GET, or nothing when it failed (an HTTP error status still has a body).
struct Corpo {
    bool ok = false;
    QByteArray bytes;
    QByteArray tipo;
    int status = 0; // HTTP
};
// The time limit covers the whole transfer, not each pause in it. On a refused address or a
// time-out the result keeps ok false and status 0.
Corpo Busca(ClienteHttp& cliente, const QString& url, const QString& userAgent,
            qint64 limiteBytes = ClienteHttp::kLimitePagina) {
    Corpo c;
    // deleteLater() because the reply may still have events queued when this function returns.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> r(
        cliente.Pede(url, userAgent, limiteBytes), [](QNetworkReply* p) { p->deleteLater(); });
    if (!r) return c;
    QEventLoop laco;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(r.get(), &QNetworkReply::finished, &laco, &QEventLoop::quit);
    QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
    limite.start(kEsperaMaximaSegundos * 1000);
    // A quit() sent before exec() is lost, so a reply that has already finished must not enter the
    // loop, or it would wait for the timer.
    if (!r->isFinished()) laco.exec();
    if (!r->isFinished()) {
        r->abort();
        return c;
    }
    // A page the server answered with an error status still comes back (its body is text).
    c.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!ClienteHttp::Respondeu(r.get())) return c;
    c.ok = true;
    c.bytes = r->readAll();
    c.tipo = r->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return c;
}
} // namespace

QString GetConteudoServerXml(ClienteHttp& cliente, const QString& url, const QString& userAgent) {
    const Corpo c = Busca(cliente, url, userAgent);
    return c.ok ? TextoDoCorpo(c.bytes, c.tipo) : QString();
}

QString GetConteudoWinHttp(ClienteHttp& cliente, const QString& url, const QString& userAgent) {
    return GetConteudoServerXml(cliente, url, userAgent);
}

QString GetConteudoViaArquivo(ClienteHttp& cliente, const QString& url) {
    const Corpo c = Busca(cliente, url, QString());
    // ok alone is not enough here: a 404 with a body arrives with ok true and status 404.
    if (!c.ok || c.status >= 400) return {}; // a download to a file fails on an error page
    return Decodifica(c.bytes, DetectaCodificacao(c.bytes));
}

bool BaixaArquivo(ClienteHttp& cliente, const QString& url, const QString& destino,
                  qint64 limiteBytes) {
    const Corpo c = Busca(cliente, url, QString(), limiteBytes);
    if (!c.ok || c.status >= 400) return false;
    // QSaveFile writes to a temporary file and replaces destino only in commit(), so a short write
    // or an early return leaves an existing file as it was.
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly) || f.write(c.bytes) != c.bytes.size()) return false;
    return f.commit();
}

QString GetConteudoUrl(int metodo, const QString& url, ClienteHttp& cliente,
                       const std::function<DL&()>& novoDL) {
    switch (metodo) {
    case 1:
        return GetConteudoViaArquivo(cliente, url);
    case 2:
        return GetConteudoServerXml(cliente, url, kUserAgentTrident);
    case 3:
        return GetConteudoServerXml(cliente, url, kUserAgentMsie);
    case 4:
        return GetConteudoWinHttp(cliente, url, kUserAgentTrident);
    case 5:
        return GetConteudoWinHttp(cliente, url, kUserAgentMsie);
    case 6:
        // novoDL is called for this number only, so the other methods create no control.
        return novoDL().GetConteudo(url, QStringLiteral("ID1"), 6);
    default:
        return {};
    }
}

} // namespace quelvana
