#pragma once
// The part of the program-wide state the projection reads: how text is drawn and which screen
// mode the operator chose. The operator window owns and writes it; the projection window only
// reads it and reports a failed drawing instead of changing it.
namespace quelvana {

enum class TipoRender {
    Label, // text blocks with outline and shadow made of copies of the block
    Print, // line by line into the finished picture (the fallback)
    Bitblt // composite drawing into the finished picture (normal operation)
};

// What the projection shows, by the index of the operator's mode buttons.
enum class ModoDaTela {
    Fundo = 0,  // the theme's background alone
    Texto = 1,  // the text on the background (normal operation)
    Preto = 2,  // black
    Padrao = 3, // the default picture
};

struct EstadoProjecao {
    TipoRender ModoRender = TipoRender::Bitblt;
    ModoDaTela ModoTela = ModoDaTela::Texto;
};

} // namespace quelvana
