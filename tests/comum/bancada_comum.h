#pragma once
// What most test benches start from: a temporary program folder with its per-user store, its
// configuration file and the settings over both; and a projection window shown as a projector.
#include "settings/ajustes.h"
#include "settings/config_dat.h"
#include "settings/registro.h"

#include <QSize>
#include <QTemporaryDir>

struct AjustesTemporarios {
    QTemporaryDir dir;
    quelvana::clsRegistryAccess registro{dir.path() + QStringLiteral("/r.reg")};
    quelvana::ArquivoConfig config{dir.path()};
    quelvana::Ajustes ajustes{registro, config};
};

// Shows `projecao` maximised at a projector's size (the window takes its screen's size when
// maximised; the test's screen is sized back to the projector's).
template <typename Projecao>
void MostraComoProjetor(Projecao& projecao, QSize tamanho = {1920, 1080}) {
    projecao.resize(tamanho);
    projecao.show();
    projecao.Maximiza();
    projecao.resize(tamanho);
}
