// The operator window's side of the internet: the update checks, the announcement, the about
// box, the Bible version download and the lyrics window.
#include "FrmMonitor.h"

#include "PainelBiblioteca.h"
#include "bible/FrmBaixarBiblia.h"
#include "bible/PainelBiblia.h"
#include "live/ControleAoVivo.h"
#include "net/FrmBusca.h"
#include "net/cliente_http.h"
#include "settings/ajustes.h"
#include "themes/ColunaTemas.h"
#include "update/Atualizacoes.h"
#include "update/FrmComunicado.h"
#include "update/FrmSobre.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

namespace quelvana {

// Made at the first call and then kept, so the update checks, the announcement, the Bible download
// and the lyrics window share one client.
ClienteHttp& FrmMonitor::Internet() {
    if (!cliente_) cliente_ = std::make_unique<ClienteHttp>();
    return *cliente_;
}

// Built on Internet(), so the first call here also creates the network client.
Atualizacoes& FrmMonitor::Updates() {
    if (!atualizacoes_)
        atualizacoes_ = std::make_unique<Atualizacoes>(Internet(), ajustes_, dialogos_, this,
                                                       [this](int codigo) {
                                                           // What the window keeps is saved first.
                                                           close();
                                                           // exit() only tells the event loop to return with
                                                           // codigo; control comes back here first and the
                                                           // callers unwind normally.
                                                           QCoreApplication::exit(codigo);
                                                       });
    return *atualizacoes_;
}

void FrmMonitor::VerificacoesDaPartida() {
    // The flag goes up before the checks begin, so a second call that arrives during them returns
    // at once.
    if (encerrado_ || servicosVerificados_) return;
    servicosVerificados_ = true;
    // encerrado_ is read again because it can change while the update check runs. A true result
    // from the check also skips the announcement.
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
    // show() alone does not bring a window that is already open to the front, hence raise() and
    // activateWindow().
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
        // Connected only when the window is made; doing it at each opening would deliver every
        // change to the panel several times.
        connect(frmBaixarBiblia_, &FrmBaixarBiblia::versoesMudaram, painelBiblia_,
                &PainelBiblia::VersoesMudaram);
        // Centre minus half size gives the top-left corner: an owner centred at 800,450 and a
        // window of 400 x 300, whose rect centre is 199,149, give 601,301.
        frmBaixarBiblia_->move(geometry().center() - frmBaixarBiblia_->rect().center());
    }
    frmBaixarBiblia_->show();
    frmBaixarBiblia_->raise();
    frmBaixarBiblia_->activateWindow();
    frmBaixarBiblia_->Text1->setFocus();
}

ProjecaoDoEditor FrmMonitor::ProjecaoDoMomento() const {
    ProjecaoDoEditor p;
    const QSize tela = aoVivo_->TamanhoDaProjecao();
    p.largura = tela.width();
    p.altura = tela.height();
    const int tema = estado_.TemaAtual;
    // With a theme number outside 0 to kNumTemas - 1, tema and figura stay as ProjecaoDoEditor
    // creates them and the theme column is not indexed.
    if (tema >= 0 && tema < kNumTemas) {
        p.tema = colunaTemas_->Temas[tema];
        p.figura = colunaTemas_->Figura(tema);
    }
    p.alinhamento = estado_.alinhamento;
    return p;
}

FrmBusca* FrmMonitor::BuscaDeLetras() const {
    return frmBusca_;
}

// The addresses, projection and folders are read only when the window is made; a later call reuses
// it and changes at most the search text.
void FrmMonitor::AbreBusca(const QString& termo) {
    if (!frmBusca_) {
        EnderecosDeLetras e{ajustes_.ServicoBuscaWeb(), ajustes_.SiteLetras(),
                            ajustes_.SiteLetras2()};
        frmBusca_ =
            new FrmBusca(Internet(), dialogos_, &Updates(), std::move(e), ProjecaoDoMomento(),
                         biblioteca_->PastaAtual(), estado_.PastaPrograma, this);
        frmBusca_->MusicaAdicionada = [this](const QString& nome) {
            biblioteca_->MusicaAdicionada(nome);
        };
        frmBusca_->AoFechar = [this](const QString& nome) {
            biblioteca_->SelecionaSeListada(nome);
        };
        frmBusca_->move(geometry().center() - frmBusca_->rect().center());
        frmBusca_->show();
        // The site is chosen with the window up and answering.
        QTimer::singleShot(0, frmBusca_, [j = frmBusca_] {
            // frmBusca_ is also the timer's context object, so Qt drops the call if the window is
            // destroyed before the event loop reaches it.
            if (j) j->DefineSiteMusicas();
        });
    }
    // An empty termo leaves the text that is already in the box.
    if (!termo.isEmpty()) frmBusca_->Text1->setText(termo);
    frmBusca_->show();
    frmBusca_->raise();
    frmBusca_->activateWindow();
    frmBusca_->Text1->setFocus();
}

} // namespace quelvana
