#pragma once
// How the composition root connects the live model to the projection window: the model's value
// of what is shown goes to the window's one verb, the window's size (and its manual toggle) go
// back to the model. The benchmarks and tests that build the two themselves connect them so.
#include "live/modelo_ao_vivo.h"
#include "projection/FrmQuelvana.h"

namespace quelvana {

inline void LigaAoVivoAProjecao(ModeloAoVivo& modelo, FrmQuelvana& projecao) {
    modelo.UsaTamanhoDaProjecao(projecao.size());
    QObject::connect(&modelo, &ModeloAoVivo::mostra, &projecao, &FrmQuelvana::Mostra);
    QObject::connect(&modelo, &ModeloAoVivo::redesenha, &projecao, &FrmQuelvana::Redesenha);
    QObject::connect(&projecao, &FrmQuelvana::tamanhoMudou, &modelo,
                     [&modelo, &projecao] { modelo.UsaTamanhoDaProjecao(projecao.size()); });
    QObject::connect(&projecao, &FrmQuelvana::pedeRecarregarMusica, &modelo,
                     [&modelo] { modelo.Reajusta(); });
}

} // namespace quelvana
