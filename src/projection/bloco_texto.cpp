#include "bloco_texto.h"

#include <QPainter>

namespace quelvana {

void BlocoTexto::Desenha(QPainter& p, double dpi) const {
    if (!visivel_ || caption_.isEmpty()) return;
    p.setPen(cor_);
    DesenhaLinhas(p, caption_, fonte_, tamanho_, negrito_, alinhamento_, left_, top_, largura_, dpi);
}

} // namespace quelvana
