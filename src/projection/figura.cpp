#include "figura.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <limits>
#include <mutex>

namespace quelvana {

namespace {
// Every picture is decoded here and checked against its own use's limit first. Qt's own check,
// made for any reader of the program, refuses more than 128 MB (a 16-bit PNG poster of
// 5000 x 3400 already needs more); it stays only as a backstop, at the largest use's limit.
void DefineLimiteDoQt() {
    static std::once_flag limite;
    std::call_once(limite, [] {
        QImageReader::setAllocationLimit(int(std::max(kMemoriaProjecao, kMemoriaMiniatura) >> 20));
    });
}

// What the first bytes of a picture say it is. Only the formats a picture of this program can
// be are ever decoded (JPEG, PNG, GIF, BMP), each by its own decoder, chosen here and forced on
// the reader: bytes that look like something else (an XPM, an icon, a portable bitmap) or that
// start as one format and hold another further on are never handed to another decoder.
struct Assinatura {
    QByteArray formato; // empty: not a picture of the program
    // PNG: decoded straight at the asked size (8 bits a channel, truecolour or with alpha,
    // not interlaced); otherwise Qt decodes the whole picture and scales it after.
    bool pngReduzLendo = false;
};

Assinatura AssinaturaDe(const QByteArray& b) {
    Assinatura a;
    if (b.startsWith("\xFF\xD8\xFF"))
        a.formato = "jpeg";
    else if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        a.formato = "gif";
    else if (b.startsWith("BM"))
        a.formato = "bmp";
    else if (b.startsWith("\x89PNG\r\n\x1A\n")) {
        a.formato = "png";
        // The header chunk comes first: bit depth at 24, colour type at 25, interlace at 28.
        if (b.size() >= 29 && b.mid(12, 4) == "IHDR") {
            const int profundidade = uchar(b[24]), cor = uchar(b[25]), entrelacado = uchar(b[28]);
            a.pngReduzLendo =
                profundidade == 8 && (cor == 2 || cor == 4 || cor == 6) && !entrelacado;
        }
    }
    return a;
}

qint64 Bytes(QSize s, int bits) {
    return (qint64(s.width()) * bits + 31) / 32 * 4 * s.height();
}

// The bytes decoding takes, by how each decoder works: a JPEG is decoded at 1/2, 1/4 or 1/8 of
// its size (no smaller than asked) and scaled after; a PNG of 8-bit truecolour is read straight
// at the asked size; anything else is decoded whole at its depth, then (when reduced) made
// 32 bits a pixel and scaled. A GIF is always decoded into 32 bits a pixel.
qint64 MemoriaDaDecodificacao(const Assinatura& a, QImageReader& leitor, QSize tamanho,
                              QSize lido) {
    const QImage::Format formato = leitor.imageFormat();
    const int bits = a.formato == "gif" || formato == QImage::Format_Invalid
                         ? 32
                         : std::max(1, int(QImage::toPixelFormat(formato).bitsPerPixel()));
    const bool reduz = lido != tamanho;
    if (!reduz) return Bytes(tamanho, bits);
    if (a.formato == "jpeg") {
        const int razao = std::min(tamanho.width() / std::max(1, lido.width()),
                                   tamanho.height() / std::max(1, lido.height()));
        const int d = razao >= 8 ? 8 : razao >= 4 ? 4 : razao >= 2 ? 2 : 1;
        const QSize dct((tamanho.width() + d - 1) / d, (tamanho.height() + d - 1) / d);
        return Bytes(dct, bits) + Bytes(lido, 32);
    }
    if (a.pngReduzLendo) return Bytes(lido, std::max(bits, 32)) + Bytes({tamanho.width(), 4}, 64);
    return Bytes(tamanho, bits) + (bits == 32 ? 0 : Bytes(tamanho, 32)) + Bytes(lido, 32);
}

// Whether every chunk of a PNG lies within its bytes, up to its end chunk. The PNG decoder
// allocates what a chunk's header announces before reading it: 300 bytes whose text chunk
// claims 1.6 GB would take that much.
bool PedacosDoPngCabem(QIODevice& d) {
    const qint64 inicio = d.pos();
    const qint64 total = d.size() - inicio;
    qint64 pos = 8; // after the signature
    bool cabem = false;
    for (;;) {
        if (!d.seek(inicio + pos)) break;
        const QByteArray h = d.read(8);
        if (h.size() < 8) break; // cut short
        const quint32 tamanho = (quint32(uchar(h[0])) << 24) | (quint32(uchar(h[1])) << 16) |
                                (quint32(uchar(h[2])) << 8) | quint32(uchar(h[3]));
        if (pos + 12 + qint64(tamanho) > total) break;
        if (h.mid(4, 4) == "IEND") {
            cabem = true;
            break;
        }
        pos += 12 + qint64(tamanho);
    }
    d.seek(inicio);
    return cabem;
}

QImage DecodificaComLimite(QIODevice& dispositivo, QSize maximo, qint64 memoria,
                           qint64 pixels = std::numeric_limits<qint64>::max()) {
    DefineLimiteDoQt();
    const Assinatura a = AssinaturaDe(dispositivo.peek(32));
    if (a.formato.isEmpty() || (a.formato == "png" && !PedacosDoPngCabem(dispositivo))) return {};
    QImageReader leitor(&dispositivo, a.formato);
    leitor.setAutoDetectImageFormat(false);
    leitor.setDecideFormatFromContent(false);
    leitor.setAutoTransform(true);
    if (!leitor.canRead()) return {};
    // Each of these formats gives its size in its header: one that does not is refused, so the
    // limit always holds.
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid() || tamanho.isEmpty() ||
        qint64(tamanho.width()) * tamanho.height() > pixels)
        return {};
    const bool reduz = tamanho.width() > maximo.width() || tamanho.height() > maximo.height();
    const QSize lido = reduz ? tamanho.scaled(maximo, Qt::KeepAspectRatio) : tamanho;
    if (MemoriaDaDecodificacao(a, leitor, tamanho, lido) > memoria) return {};
    if (reduz) leitor.setScaledSize(lido);
    QImage img = leitor.read();
    // A picture larger than its header said (a GIF whose image is not the size of its screen)
    // is refused: the limit was worked out from the header. (A photo turned by its orientation
    // has its sides swapped.)
    const QSize visto = img.size();
    const bool comoDito = (visto.width() <= lido.width() && visto.height() <= lido.height()) ||
                          (visto.width() <= lido.height() && visto.height() <= lido.width());
    return comoDito ? img : QImage();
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
        QFile arquivo(caminho);
        img = arquivo.open(QIODevice::ReadOnly) ? DecodificaComLimite(arquivo, maximo, memoria)
                                                : QImage();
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
    QImage img = DecodificaComLimite(buffer, maximo, memoria, kPixelsMaximos);
    if (img.isNull()) return {};
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace quelvana
