#pragma once
// Loading pictures for the projection without ever freezing on a huge or broken file.
#include <QImage>
#include <QString>

namespace quelvana {

// Pictures are JPEG, PNG, GIF or BMP, told by their first bytes and decoded by that format's
// decoder only (anything else is no picture, whatever its name says).
// The memory one decode may take, by what the picture is for. It is checked against the file's
// header before decoding, by what the decoder allocates: a JPEG (and a PNG of 8-bit truecolour,
// not interlaced) scales while decoding and needs about the asked size, the others the whole
// picture at its own depth, and 32 bits a pixel more when it is reduced.
inline constexpr qint64 kMemoriaProjecao = qint64(640) << 20;  // 80 Mpx at 8 bytes a pixel
inline constexpr qint64 kMemoriaMiniatura = qint64(256) << 20; // 64 Mpx at 4 bytes a pixel

// The picture at `caminho`, decoded at most `maximo` in size (a larger one is scaled down while
// decoding, keeping its proportions). A null image when the file is missing, truncated, not a
// picture, or needs more than `memoria` to decode. A file that changes while it is read is read
// again once it is still. Large pictures take long: call it off the user-interface thread when
// the file is not known to be small.
QImage CarregaFigura(const QString& caminho, QSize maximo = QSize(3840, 2160),
                     qint64 memoria = kMemoriaProjecao);

// A picture received from outside, as bytes, decoded at most `maximo` in size. A null image when
// the bytes are not a picture or announce more than kPixelsMaximos pixels (a small file can
// claim a huge picture).
inline constexpr qint64 kPixelsMaximos = 80'000'000;
QImage DecodificaFigura(const QByteArray& dados, QSize maximo, qint64 memoria = kMemoriaProjecao);

} // namespace quelvana
