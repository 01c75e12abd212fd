#pragma once
// Frame-sized pictures on recycled buffers. A fresh buffer of megabytes is mapped page by page
// on first touch: thousands of page faults, tens of milliseconds on some machines, at every
// theme change. The buffers of the last two frames let go are kept for the next frames of the
// same size.
#include <QImage>
#include <QSize>

#include <chrono>

namespace quelvana {

// A picture of `tamanho` whose pixels are not initialised. Small pictures come from the
// allocator as usual.
QImage QuadroReciclado(QSize tamanho, QImage::Format formato = QImage::Format_RGB32);

// Frees the kept buffers let go more than `idade` ago: they serve bursts (a theme changed, a
// fade started), not a program left idle.
void LiberaRecicladosParados(std::chrono::milliseconds idade);

// The bytes of the buffers kept for reuse now.
qsizetype BytesReciclados();

} // namespace quelvana
