#pragma once
// Program-wide state of one run: created in main, handed to the windows by reference. Each area
// gets only its own piece: the projection the render and screen modes, the live controller the
// CTRL hold and the alignment, the theme column the theme indexes.
#include "live/estado_ao_vivo.h"
#include "projection/estado_projecao.h"
#include "themes/indices_tema.h"

#include <QString>

namespace quelvana {

struct EstadoPrograma : EstadoProjecao, EstadoAoVivo, IndicesTema {
    QString PastaPrograma;  // every data file lives under it
    QString VersaoPrograma; // major.minor.revision
    int NumTemas = 16;
    bool UsaMaiusculas = true;
    bool CargaConcluida = false;
};

} // namespace quelvana
