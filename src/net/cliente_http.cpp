#include "cliente_http.h"

#include "util/arquivo_texto.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <limits>

namespace quelvana {

namespace {
const char* const kGrandeDemais = "quelvanaGrandeDemais";
const char* const kCorpo = "quelvanaCorpo";
} // namespace

// The body of a reply read at the end, taken as it arrives.
class CorpoDaResposta final : public QObject {
public:
    using QObject::QObject;
    QByteArray bytes;
    qint64 limite = 0;
    bool ativo = true;
};

ClienteHttp::ClienteHttp() {
    rede_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

bool EnderecoDaWeb(const QUrl& url) {
    const QString esquema = url.scheme().toLower();
    return url.isValid() && (esquema == u"http" || esquema == u"https") && !url.host().isEmpty();
}

QNetworkReply* ClienteHttp::Pede(const QString& url, const QString& userAgent, qint64 limiteBytes,
                                 Entrega entrega) {
    const QUrl endereco(url, QUrl::TolerantMode);
    if (!EnderecoDaWeb(endereco)) return nullptr;
    QNetworkRequest pedido(endereco);
    if (!userAgent.isEmpty()) pedido.setRawHeader("User-Agent", userAgent.toUtf8());
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pedido.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::NoLessSafeRedirectPolicy);
    pedido.setMaximumRedirectsAllowed(kRedirecionamentos);
    pedido.setTransferTimeout(0); // the callers keep their own time-outs
    QNetworkReply* resposta = rede_.get(pedido);
    // One byte past the limit is enough to know it is past; the network thread reads no more
    // than that ahead of the caller.
    // The network thread reads no further ahead of what is counted than this.
    resposta->setReadBufferSize(kPedacoAosPoucos);
    // A redirect to anything but the web (a local file) ends the fetch.
    QObject::connect(resposta, &QNetworkReply::redirected, resposta, [resposta](const QUrl& para) {
        if (!EnderecoDaWeb(para)) resposta->abort();
    });
    // A length announced too large ends the fetch as soon as the headers arrive; a body that
    // grows past the limit as soon as it does.
    auto limita = [resposta, limiteBytes](qint64 bytes) {
        if (bytes <= limiteBytes) return;
        resposta->setProperty(kGrandeDemais, true);
        resposta->abort();
    };
    QObject::connect(resposta, &QNetworkReply::metaDataChanged, resposta, [resposta, limita] {
        const QVariant n = resposta->header(QNetworkRequest::ContentLengthHeader);
        if (n.isValid()) limita(n.toLongLong());
    });
    QObject::connect(
        resposta, &QNetworkReply::downloadProgress, resposta,
        [limita](qint64 recebidos, qint64 total) { limita(std::max(recebidos, total)); });
    if (entrega == Entrega::NoFim) {
        // Read as it comes, counted, kept for Corpo.
        auto* corpo = new CorpoDaResposta(resposta);
        corpo->setObjectName(QLatin1String(kCorpo));
        QObject::connect(resposta, &QNetworkReply::readyRead, corpo, [resposta, corpo, limita] {
            if (!corpo->ativo) return;
            corpo->bytes += resposta->readAll();
            if (corpo->bytes.size() > std::max<qint64>(0, corpo->limite)) {
                corpo->ativo = false;
                corpo->bytes.clear();
                limita(std::numeric_limits<qint64>::max());
            }
        });
        corpo->limite = limiteBytes;
    } else {
        QObject::connect(resposta, &QNetworkReply::readyRead, resposta,
                         [resposta, limita] { limita(resposta->bytesAvailable()); });
    }
    return resposta;
}

QByteArray ClienteHttp::Corpo(QNetworkReply* resposta) {
    auto* corpo = static_cast<CorpoDaResposta*>(resposta->findChild<QObject*>(
        QLatin1String(kCorpo), Qt::FindDirectChildrenOnly)); // only Pede makes one of that name
    if (!corpo) return resposta->readAll();
    if (!corpo->ativo) return {};
    corpo->bytes += resposta->readAll();
    return corpo->bytes;
}

bool ClienteHttp::GrandeDemais(const QNetworkReply* resposta) {
    return resposta && resposta->property(kGrandeDemais).toBool();
}

// Accepts an HTTP error such as 404, whose body is still readable. A connection lost midway also
// has a status, but its error lies outside both ranges and counts as no answer.
bool ClienteHttp::Respondeu(const QNetworkReply* resposta) {
    const auto e = resposta->error();
    if (e == QNetworkReply::NoError) return true;
    const bool comStatus =
        resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0;
    return comStatus && !GrandeDemais(resposta) &&
           ((e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
            (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError));
}

QString TextoDoCorpo(const QByteArray& corpo, const QByteArray& tipoDeConteudo) {
    const QByteArray tipo = tipoDeConteudo.toLower();
    const qsizetype i = tipo.indexOf("charset=");
    if (i >= 0) {
        // For `text/html; charset="UTF-8"` this leaves `"utf-8"`, then `utf-8"` without the
        // opening quote. Comparing prefixes makes the closing quote or further parameters
        // harmless.
        QByteArray cs = tipo.mid(i + 8).trimmed();
        if (cs.startsWith('"')) cs = cs.mid(1);
        if (cs.startsWith("utf-8") || cs.startsWith("utf8"))
            return Decodifica(corpo, corpo.startsWith("\xEF\xBB\xBF") ? Codificacao::Utf8ComBom
                                                                      : Codificacao::Utf8);
        // Windows-1252 agrees with these sets on their printable characters, so one decoder serves
        // them. A charset not listed falls through to detection from the bytes.
        if (cs.startsWith("iso-8859-1") || cs.startsWith("windows-1252") ||
            cs.startsWith("latin1") || cs.startsWith("us-ascii"))
            return DecodificaWindows1252(corpo);
    }
    return Decodifica(corpo, DetectaCodificacao(corpo));
}

// "\r", "\n" and "\r\n" each count as one break, so "a\rb\n\nc" becomes "a\r\nb\r\n\r\nc\r\n". A
// last line without a break gains one, a text already ending in one gets no extra line, and empty
// text stays empty.
QString LinhasComCrLf(const QString& texto) {
    QString r;
    r.reserve(texto.size() + texto.size() / 16);
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    while (inicio < n) {
        qsizetype fim = inicio;
        while (fim < n && texto.at(fim) != u'\r' && texto.at(fim) != u'\n')
            ++fim;
        r += QStringView(texto).mid(inicio, fim - inicio);
        r += QLatin1String("\r\n");
        // Steps over the "\n" of a pair, which would otherwise yield a second, empty line.
        if (fim < n && texto.at(fim) == u'\r' && fim + 1 < n && texto.at(fim + 1) == u'\n') ++fim;
        inicio = fim + 1;
    }
    return r;
}

} // namespace quelvana
