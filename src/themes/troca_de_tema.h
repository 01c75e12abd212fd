#pragma once
// What a new song or passage asks of the themes: the theme to fit its text for (-1: the current
// one stays), then showing that theme once the content is ready.
namespace quelvana {

class TrocaDeTema {
public:
    virtual ~TrocaDeTema() = default;
    virtual int TemaDaNovaMusica() = 0;
    // The theme TemaDaNovaMusica would give now without drawing it: -1 when it would keep the
    // current theme or cannot tell (a theme still to be drawn at random).
    virtual int TemaPrevistoDaNovaMusica() const { return -1; }
    virtual void MostraTemaDaMusica(int tema) = 0;
};

} // namespace quelvana
