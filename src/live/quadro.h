#pragma once
// The frame of the preview: the part of the preview column that stands for the projection.
namespace quelvana {

// The preview frame inside the preview area (twips).
struct Quadro {
    int left = 300, top = 1800, width = 4200, height = 0;
};
Quadro AjustaQuadro(bool Ajusta, double alturaBlocoProjetado, int larguraTela, int alturaTela,
                    bool EhHinario, int larguraAreaPrevia);

} // namespace quelvana
