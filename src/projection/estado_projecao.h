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

struct EstadoProjecao {
    TipoRender ModoRender = TipoRender::Bitblt;
    int ModoTela = 1; // 0 background, 1 text, 2 black, 3 default picture
};

} // namespace quelvana
