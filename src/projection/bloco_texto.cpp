#include "bloco_texto.h"

#include <QPainter>

namespace quelvana {

void BlocoTexto::Desenha(QPainter& p, double dpi) const {
    if (!visivel_ || caption_.isEmpty()) return;
    p.setPen(cor_);
    // Blocks of the operator window are placed in twips; painting is in pixels.
    const double f = superficie_ == Superficie::Operador ? 1.0 / kTwipsPorPixel : 1.0;
    DesenhaLinhas(p, caption_, fonte_, tamanho_, negrito_, alinhamento_ == Alinhamento::Centro,
                  left_ * f, top_ * f, Width() * f, dpi);
}

} // namespace quelvana
