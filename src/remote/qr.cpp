/*
 * Encodes the text as UTF-8 with libqrencode, then paints each dark module as a square of `lado`
 * pixels on a white image.
 */
#include "qr.h"

#include <qrencode.h>

#include <QPainter>

#include <memory>

namespace quelvana {

QImage QrDoTexto(const QString& texto, int lado) {
    const QByteArray utf8 = texto.toUtf8();
    std::unique_ptr<QRcode, void (*)(QRcode*)> qr(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!qr || lado < 1) return {};
    constexpr int kMargem = 4; // the quiet zone the standard asks for, in modules
    const int n = qr->width;
    // The margin counts on both sides: 21 modules with `lado` 6 give (21 + 8) * 6 = 174 pixels.
    QImage img((n + 2 * kMargem) * lado, (n + 2 * kMargem) * lado, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (qr->data[y * n + x] & 1)
                p.fillRect((x + kMargem) * lado, (y + kMargem) * lado, lado, lado, Qt::black);
    return img;
}

} // namespace quelvana
