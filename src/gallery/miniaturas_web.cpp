/*
 * Fetches thumbnails by address for a grid, from a memory cache when it can. BuscaMiniatura files
 * each request in pedidos_ under a new number; the end of the reply or the time limit, whichever
 * comes first, takes it out through Solta, so its callback is handed over once. A good reply is
 * decoded in the background and cached before delivery.
 */
#include "miniaturas_web.h"

#include "net/cliente_http.h"
#include "projection/figura.h"
#include "util/segundo_plano.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace quelvana {

namespace {
// A 160 x 120 picture at 4 bytes a pixel costs 75 KB, so about 218 of them fit.
constexpr int kCacheKb = 16 * 1024;
}

MiniaturasWeb::MiniaturasWeb(ClienteHttp& cliente, QObject* pai, FazEspera espera)
    : QObject(pai), cliente_(cliente), fazEspera_(std::move(espera)) {
    cache_.setMaxCost(kCacheKb);
}

MiniaturasWeb::~MiniaturasWeb() {
    Interrompe();
}

std::function<void(const QImage&)> MiniaturasWeb::Solta(quint64 id) {
    const auto it = pedidos_.find(id);
    if (it == pedidos_.end()) return {};
    auto pronta = std::move(it->second.pronta);
    // The wait may be the caller (its time ran out): it goes after the call returns.
    std::shared_ptr<Adiamento> espera(std::move(it->second.espera));
    pedidos_.erase(it);
    // The empty function only holds the last reference; the wait dies when the event loop discards
    // it.
    if (espera)
        QMetaObject::invokeMethod(
            this, [espera] {}, Qt::QueuedConnection);
    return pronta;
}

void MiniaturasWeb::Esgota(quint64 id) {
    const auto it = pedidos_.find(id);
    if (it == pedidos_.end()) return;
    // Aborted, the reply ends (its cell empty); the grid then asks the next thumbnail.
    QNetworkReply* r = it->second.resposta;
    // Abort may emit finished at once, and that handler erases the entry, so `it` must not be used
    // from here on.
    r->abort();
    // Empty when the finished handler has already answered; otherwise the cell gets its empty
    // picture here.
    if (auto pronta = Solta(id)) {
        r->disconnect(this);
        r->deleteLater();
        pronta(QImage());
    }
}

void MiniaturasWeb::BuscaMiniatura(const QString& url, std::function<void(const QImage&)> pronta) {
    if (const QImage* img = cache_.object(url)) {
        // The picture is copied because the cache may drop its own before the timer fires.
        QTimer::singleShot(0, this, [pronta = std::move(pronta), img = *img] { pronta(img); });
        return;
    }
    QNetworkReply* r = cliente_.Pede(url, QString(), kLimiteBytes);
    if (!r) {
        QTimer::singleShot(0, this, [pronta = std::move(pronta)] { pronta(QImage()); });
        return;
    }
    const quint64 id = ++ultimo_;
    Pedido& p = pedidos_[id];
    p.resposta = r;
    p.pronta = std::move(pronta);
    p.espera = fazEspera_(kEsperaMs);
    p.espera->Agenda([this, id] { Esgota(id); });
    connect(r, &QNetworkReply::finished, this, [this, r, url, id] {
        r->deleteLater();
        const auto pronta = Solta(id);
        if (!pronta) return;
        const int http = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!ClienteHttp::Respondeu(r) || http >= 400) {
            pronta(QImage());
            return;
        }
        const QByteArray dados = ClienteHttp::Corpo(r);
        QuandoPronto(this, EmSegundoPlano([dados] {
                         return DecodificaFigura(dados, kTamanhoMaximo, kMemoriaMiniatura);
                     }),
                     [this, url, pronta](const QImage& img) {
                         // Failures are not cached, so the same address is fetched again next
                         // time. The cost is at least 1, or a picture under 1 KB would count as
                         // nothing.
                         if (!img.isNull())
                             cache_.insert(url, new QImage(img),
                                           std::max<int>(1, int(img.sizeInBytes() / 1024)));
                         pronta(img);
                     });
    });
}

LeitorDeFiguras MiniaturasWeb::Leitor() {
    // The reader may outlive this object; a call after that does nothing.
    QPointer<MiniaturasWeb> eu(this);
    return [eu](const QString& url, std::function<void(const QImage&)> pronta) {
        if (eu) eu->BuscaMiniatura(url, std::move(pronta));
    };
}

void MiniaturasWeb::Interrompe() {
    std::map<quint64, Pedido> pedidos = std::exchange(pedidos_, {});
    for (auto& [id, p] : pedidos) {
        // Disconnected before the abort, or finished would run the handler for a request that was
        // dropped.
        p.resposta->disconnect(this);
        p.resposta->abort();
        p.resposta->deleteLater();
    }
}

} // namespace quelvana
