// The operator window's side of the maker's services: the update checks, the announcement and
// the about box.
#include "FrmMonitor.h"

#include "net/cliente_http.h"
#include "settings/ajustes.h"
#include "update/Atualizacoes.h"
#include "update/FrmComunicado.h"
#include "update/FrmSobre.h"

#include <QCoreApplication>

namespace quelvana {

ClienteHttp& FrmMonitor::Internet() {
    if (!cliente_) cliente_ = std::make_unique<ClienteHttp>();
    return *cliente_;
}

Atualizacoes& FrmMonitor::Updates() {
    if (!atualizacoes_)
        atualizacoes_ = std::make_unique<Atualizacoes>(Internet(), ajustes_, dialogos_, this,
                                                       [this](int codigo) {
                                                           // What the window keeps is saved first.
                                                           close();
                                                           QCoreApplication::exit(codigo);
                                                       });
    return *atualizacoes_;
}

void FrmMonitor::VerificacoesDaPartida() {
    if (encerrado_) return;
    if (Updates().VerificaUpdateObrigatorio(2) || encerrado_) return;
    frmComunicado_ = VerificaComunicado(Internet(), ajustes_, dialogos_, this, 2);
    if (frmComunicado_)
        connect(frmComunicado_, &QObject::destroyed, this, [this] { frmComunicado_ = nullptr; });
}

void FrmMonitor::AbreSobre() {
    if (!frmSobre_) {
        frmSobre_ = new FrmSobre([this] { AbreSuporte(); },
                                 [this] { Updates().AtualizaPeloSobre(); }, this);
        connect(frmSobre_, &QObject::destroyed, this, [this] { frmSobre_ = nullptr; });
    }
    frmSobre_->show();
    frmSobre_->raise();
    frmSobre_->activateWindow();
}

} // namespace quelvana
