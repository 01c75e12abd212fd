#pragma once
// The thumbnails of a picture search, fetched through the one HTTP client for the gallery's
// grid: each reply is capped in size and decoded small off the user-interface thread (a reply
// that is not a picture gives an empty cell), and the last few hundred are kept by address, so
// going back a page shows them at once. The grid asks a few at a time.
#include "gallery/cExibeMiniaturas.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>

class QNetworkReply;

namespace quelvana {

class ClienteHttp;

class MiniaturasWeb final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MiniaturasWeb)
public:
    explicit MiniaturasWeb(ClienteHttp& cliente, QObject* pai = nullptr);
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

private:
    ClienteHttp& cliente_;
    QCache<QString, QImage> cache_; // cost in KB
    QSet<QNetworkReply*> respostas_;
};

} // namespace quelvana
