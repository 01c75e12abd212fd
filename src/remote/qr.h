#pragma once
// The QR code of an address for a phone's camera (libqrencode), drawn black on white with its
// quiet zone, each module `lado` pixels wide.
#include <QImage>
#include <QString>

namespace quelvana {

// A null image when the text cannot be encoded.
QImage QrDoTexto(const QString& texto, int lado = 6);

} // namespace quelvana
