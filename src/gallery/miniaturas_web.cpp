#include "miniaturas_web.h"

#include "net/cliente_http.h"
#include "projection/figura.h"
#include "util/segundo_plano.h"

#include <QFutureWatcher>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace quelvana {

namespace {
constexpr int kCacheKb = 16 * 1024;
}

MiniaturasWeb::MiniaturasWeb(ClienteHttp& cliente, QObject* pai) : QObject(pai), cliente_(cliente) {
    cache_.setMaxCost(kCacheKb);
}

MiniaturasWeb::~MiniaturasWeb() {
    Interrompe();
}

void MiniaturasWeb::BuscaMiniatura(const QString& url, std::function<void(const QImage&)> pronta) {
    if (const QImage* img = cache_.object(url)) {
        QTimer::singleShot(0, this, [pronta = std::move(pronta), img = *img] { pronta(img); });
        return;
    }
    QNetworkReply* r = cliente_.Pede(url, QString(), kLimiteBytes);
    if (!r) {
        QTimer::singleShot(0, this, [pronta = std::move(pronta)] { pronta(QImage()); });
        return;
    }
    respostas_.insert(r);
    connect(r, &QNetworkReply::finished, this, [this, r, url, pronta = std::move(pronta)] {
        respostas_.remove(r);
        r->deleteLater();
        const int http = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!ClienteHttp::Respondeu(r) || http >= 400) {
            pronta(QImage());
            return;
        }
        const QByteArray dados = ClienteHttp::Corpo(r);
        auto* vigia = new QFutureWatcher<QImage>(this);
        connect(vigia, &QFutureWatcher<QImage>::finished, this, [this, vigia, url, pronta] {
            const QImage img = vigia->result();
            vigia->deleteLater();
            if (!img.isNull())
                cache_.insert(url, new QImage(img),
                              std::max<int>(1, int(img.sizeInBytes() / 1024)));
            pronta(img);
        });
        vigia->setFuture(EmSegundoPlano(
            [dados] { return DecodificaFigura(dados, kTamanhoMaximo, kMemoriaMiniatura); }));
    });
}

LeitorDeFiguras MiniaturasWeb::Leitor() {
    QPointer<MiniaturasWeb> eu(this);
    return [eu](const QString& url, std::function<void(const QImage&)> pronta) {
        if (eu) eu->BuscaMiniatura(url, std::move(pronta));
    };
}

void MiniaturasWeb::Interrompe() {
    const QSet<QNetworkReply*> respostas = std::exchange(respostas_, {});
    for (QNetworkReply* r : respostas) {
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

} // namespace quelvana
