#include "figura.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace quelvana {

namespace {
// Every picture is decoded here and checked against its own use's limit first. Qt's own check,
// made for any reader of the program, refuses more than 128 MB (a 16-bit PNG poster of
// 5000 x 3400 already needs more); it stays only as a backstop, at the largest use's limit, for a
// format whose header gives no size.
void DefineLimiteDoQt() {
    static std::once_flag limite;
    std::call_once(limite, [] {
        QImageReader::setAllocationLimit(int(std::max(kMemoriaProjecao, kMemoriaMiniatura) >> 20));
    });
}

// The bytes decoding takes: the asked size when the format scales while it decodes, the whole
// picture otherwise, at the depth the decoder gives (a 16-bit PNG: 8 bytes a pixel).
qint64 MemoriaDaDecodificacao(QImageReader& leitor, QSize tamanho, QSize lido) {
    const QSize alocado = leitor.supportsOption(QImageIOHandler::ScaledSize) ? lido : tamanho;
    const QImage::Format formato = leitor.imageFormat();
    const int bits = formato == QImage::Format_Invalid
                         ? 32
                         : std::max(1, int(QImage::toPixelFormat(formato).bitsPerPixel()));
    return (qint64(alocado.width()) * bits + 31) / 32 * 4 * alocado.height();
}

QImage DecodificaComLimite(QImageReader& leitor, QSize maximo, qint64 memoria) {
    DefineLimiteDoQt();
    leitor.setAutoTransform(true);
    if (!leitor.canRead()) return {};
    const QSize tamanho = leitor.size();
    if (tamanho.isValid()) {
        const bool reduz = tamanho.width() > maximo.width() || tamanho.height() > maximo.height();
        const QSize lido = reduz ? tamanho.scaled(maximo, Qt::KeepAspectRatio) : tamanho;
        if (MemoriaDaDecodificacao(leitor, tamanho, lido) > memoria) return {};
        if (reduz) leitor.setScaledSize(lido);
    }
    return leitor.read();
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

QImage CarregaFigura(const QString& caminho, QSize maximo, qint64 memoria) {
    QImage img;
    // A file being replaced while it is read gives a picture half old, half grey: it is read
    // again once the file has stopped changing.
    for (int tentativa = 0; tentativa < 4; ++tentativa) {
        const Marca antes = MarcaDe(caminho);
        QImageReader leitor(caminho);
        img = DecodificaComLimite(leitor, maximo, memoria);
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

QImage DecodificaFigura(const QByteArray& dados, QSize maximo, qint64 memoria) {
    QBuffer buffer;
    buffer.setData(dados);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    const QSize tamanho = leitor.size();
    if (tamanho.isValid() && qint64(tamanho.width()) * tamanho.height() > kPixelsMaximos) return {};
    QImage img = DecodificaComLimite(leitor, maximo, memoria);
    if (img.isNull()) return {};
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace quelvana
