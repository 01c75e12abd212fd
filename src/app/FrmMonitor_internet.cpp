// The operator window's side of the maker's services: the update checks, the announcement,
// the about box and the Bible version download.
#include "FrmMonitor.h"

#include "bible/FrmBaixarBiblia.h"
#include "bible/PainelBiblia.h"
#include "net/cliente_http.h"
#include "settings/ajustes.h"
#include "update/Atualizacoes.h"
#include "update/FrmComunicado.h"
#include "update/FrmSobre.h"

#include <QCoreApplication>
#include <QLineEdit>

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
    if (encerrado_ || servicosVerificados_) return;
    servicosVerificados_ = true;
    if (Updates().VerificaUpdateObrigatorio(2) || encerrado_) return;
    frmComunicado_ = VerificaComunicado(Internet(), ajustes_, dialogos_, this, 2);
}

FrmSobre* FrmMonitor::Sobre() const {
    return frmSobre_;
}

FrmComunicado* FrmMonitor::Comunicado() const {
    return frmComunicado_;
}

void FrmMonitor::AbreSobre() {
    if (!frmSobre_) {
        frmSobre_ = new FrmSobre([this] { AbreSuporte(); },
                                 [this] { Updates().AtualizaPeloSobre(); }, this);
    }
    frmSobre_->show();
    frmSobre_->raise();
    frmSobre_->activateWindow();
}

FrmBaixarBiblia* FrmMonitor::BaixarBiblia() const {
    return frmBaixarBiblia_;
}

void FrmMonitor::AbreBaixarBiblia() {
    if (!frmBaixarBiblia_) {
        frmBaixarBiblia_ = new FrmBaixarBiblia(Internet(), dialogos_, ajustes_.ServicoBiblias(),
                                               acervo_->Pasta(), this);
        connect(frmBaixarBiblia_, &FrmBaixarBiblia::versoesMudaram, painelBiblia_,
                &PainelBiblia::VersoesMudaram);
        frmBaixarBiblia_->move(geometry().center() - frmBaixarBiblia_->rect().center());
    }
    frmBaixarBiblia_->show();
    frmBaixarBiblia_->raise();
    frmBaixarBiblia_->activateWindow();
    frmBaixarBiblia_->Text1->setFocus();
}

} // namespace quelvana
