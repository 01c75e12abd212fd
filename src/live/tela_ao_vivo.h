#pragma once
// What the live model has put on screen, kept by the model itself (never read back from an
// output), and the value it tells the outputs with.
#include "projection/tela_projetada.h"

namespace quelvana {

class TelaAoVivo {
public:
    // The body shows `b` (drawn again even when it is the text already shown).
    void Texto(const BlocoTexto& b, Esmaecimento e);
    // The title screen shows `b`.
    void Titulo(const BlocoTexto& b);
    // Each of these says whether the screen changed.
    bool EscondeTitulo();
    bool Esconde(); // both blocks; what was drawn stays
    // Both captions go (the blocks are hidden); nothing is drawn.
    void Esvazia();
    // The background alone: what was drawn goes too.
    void Apaga();
    // The body text shows: drawn as blocks (`emBlocos`), while its block shows; drawn into the
    // picture, until the screen is cleared or empty text is drawn over it.
    bool TextoVisivel(bool emBlocos) const;
    bool TituloVisivel() const { return valor_.titulo.visivel; }
    const TelaProjetada& Valor() const { return valor_; }
    // The text of the last drawing, empty once the screen was cleared.
    const QString& TextoNaTela() const { return textoNaTela_; }

private:
    TelaProjetada valor_;
    QString textoNaTela_;
};

} // namespace quelvana
