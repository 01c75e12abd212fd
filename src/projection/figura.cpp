#include "figura.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

#include <mutex>

namespace quelvana {

namespace {
// Qt refuses pictures whose decoding needs more than 128 MB: a 16-bit PNG poster of 5000 x 3400
// already does (a 12000 x 9000 one needs 860 MB). They are decoded off the user-interface thread
// and scaled down at once, so the memory is only borrowed.
constexpr int kLimiteDecodificacaoMB = 1024;

QImage Le(QImageReader& leitor, QSize maximo) {
    leitor.setAutoTransform(true);
    if (!leitor.canRead()) return {};
    const QSize tamanho = leitor.size();
    if (tamanho.isValid() &&
        (tamanho.width() > maximo.width() || tamanho.height() > maximo.height()))
        leitor.setScaledSize(tamanho.scaled(maximo, Qt::KeepAspectRatio));
    return leitor.read();
}

void DefineLimite() {
    static std::once_flag limite;
    std::call_once(limite, [] { QImageReader::setAllocationLimit(kLimiteDecodificacaoMB); });
}

struct Marca {
    qint64 tamanho;
    QDateTime mudado;
    bool operator==(const Marca&) const = default;
};
Marca MarcaDe(const QString& caminho) {
    const QFileInfo f(caminho);
    return {f.size(), f.lastModified()};
}
} // namespace

QImage CarregaFigura(const QString& caminho, QSize maximo) {
    DefineLimite();
    QImage img;
    // A file being replaced while it is read gives a picture half old, half grey: it is read
    // again once the file has stopped changing.
    for (int tentativa = 0; tentativa < 4; ++tentativa) {
        const Marca antes = MarcaDe(caminho);
        QImageReader leitor(caminho);
        img = Le(leitor, maximo);
        if (MarcaDe(caminho) == antes) break;
        img = QImage();
        QThread::msleep(150);
    }
    if (img.isNull()) return {};
    img = img.convertToFormat(QImage::Format_RGB32);
    // 96 DPI, as every frame the projection draws on: a stretched copy can then share it.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

QImage DecodificaFigura(const QByteArray& dados, QSize maximo) {
    DefineLimite();
    QBuffer buffer;
    buffer.setData(dados);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    const QSize tamanho = leitor.size();
    if (tamanho.isValid() && qint64(tamanho.width()) * tamanho.height() > kPixelsMaximos) return {};
    QImage img = Le(leitor, maximo);
    if (img.isNull()) return {};
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace quelvana
