#pragma once
// Which theme is on the projection, which one comes next, which one is fixed (-1: none).
namespace quelvana {

struct IndicesTema {
    int TemaAtual = -1;
    int ProximoTema = -1;
    int TemaFixo = -1;
};

} // namespace quelvana
