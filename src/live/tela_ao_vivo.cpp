/*
 * Drawing the body or the title hides the other, records its caption and lifts the cleared state.
 * Hiding or emptying the blocks leaves the caption and that state alone; only Apaga wipes the one
 * and sets the other.
 */
#include "tela_ao_vivo.h"

namespace quelvana {

void TelaAoVivo::Texto(const BlocoTexto& b, Esmaecimento e) {
    valor_.corpo = TextoDoBloco(b, true);
    valor_.titulo.visivel = false;
    valor_.apagada = false;
    valor_.esmaecimento = e;
    textoNaTela_ = b.Caption();
}

void TelaAoVivo::Titulo(const BlocoTexto& b) {
    valor_.titulo = TextoDoBloco(b, true);
    valor_.corpo.visivel = false;
    valor_.apagada = false;
    valor_.esmaecimento = Esmaecimento::DoTema;
    textoNaTela_ = b.Caption();
}

bool TelaAoVivo::EscondeTitulo() {
    if (!valor_.titulo.visivel) return false;
    valor_.titulo.visivel = false;
    return true;
}

bool TelaAoVivo::Esconde() {
    if (!valor_.corpo.visivel && !valor_.titulo.visivel) return false;
    valor_.corpo.visivel = valor_.titulo.visivel = false;
    return true;
}

void TelaAoVivo::Esvazia() {
    valor_.corpo.visivel = valor_.titulo.visivel = false;
    valor_.corpo.texto.clear();
    valor_.titulo.texto.clear();
}

void TelaAoVivo::Apaga() {
    valor_.corpo.visivel = valor_.titulo.visivel = false;
    valor_.apagada = true;
    textoNaTela_.clear();
}

// As blocks, Esconde makes this false at once; in the picture, the recorded caption keeps it true
// until Apaga or an empty drawing.
bool TelaAoVivo::TextoVisivel(bool emBlocos) const {
    if (emBlocos) return valor_.corpo.visivel;
    return (valor_.corpo.visivel && !valor_.corpo.texto.isEmpty()) ||
           (!valor_.apagada && !textoNaTela_.isEmpty());
}

} // namespace quelvana
