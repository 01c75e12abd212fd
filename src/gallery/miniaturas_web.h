#pragma once
// The thumbnails of a picture search, fetched through the one HTTP client for the gallery's
// grid: each reply is capped in size and decoded small off the user-interface thread (a reply
// that is not a picture gives an empty cell), and the last few hundred are kept by address, so
// going back a page shows them at once. The grid asks a few at a time: a thumbnail not in
// within kEsperaMs is given up (its cell stays empty), so a host that never answers holds no
// reader of the grid for long.
#include "gallery/cExibeMiniaturas.h"
#include "util/adiamento.h"

#include <QCache>
#include <QImage>
#include <QObject>

#include <functional>
#include <map>
#include <memory>

class QNetworkReply;

namespace quelvana {

class ClienteHttp;

class MiniaturasWeb final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MiniaturasWeb)
public:
    // How a thumbnail's time limit is waited for (the event loop's clock; tests fire their own).
    using FazEspera = std::function<std::unique_ptr<Adiamento>(int ms)>;
    explicit MiniaturasWeb(ClienteHttp& cliente, QObject* pai = nullptr,
                           FazEspera espera = AdiamentoDoRelogio);
    ~MiniaturasWeb() override;

    // `pronta` is always called later, never from within this call.
    void BuscaMiniatura(const QString& url, std::function<void(const QImage&)> pronta);
    LeitorDeFiguras Leitor();
    // Stops the fetches under way (a new page is shown); their cells stay empty.
    void Interrompe();
    bool EmCache(const QString& url) const { return cache_.contains(url); }

    // A thumbnail address may give the whole picture (a service without thumbnails).
    static constexpr qint64 kLimiteBytes = 8 * 1024 * 1024;
    static constexpr QSize kTamanhoMaximo{320, 240};
    // The time one thumbnail may take to come.
    static constexpr int kEsperaMs = 6000;

private:
    struct Pedido {
        QNetworkReply* resposta = nullptr;
        std::function<void(const QImage&)> pronta;
        std::unique_ptr<Adiamento> espera;
    };
    // The request `id` taken out of the list (its wait is dropped once the call that ends it
    // has returned); its `pronta`, or nothing when it was already taken.
    std::function<void(const QImage&)> Solta(quint64 id);
    void Esgota(quint64 id);
    ClienteHttp& cliente_;
    FazEspera fazEspera_;
    QCache<QString, QImage> cache_; // cost in KB
    std::map<quint64, Pedido> pedidos_;
    quint64 ultimo_ = 0;
};

} // namespace quelvana
