/*
 * Opens the windows that need the network and shares one HTTP client among them. The client and
 * the update service are created on first use, so constructing this object starts no traffic. The
 * about, Bible download and song search windows are kept and reused, while each image search gets
 * a new window that deletes itself. After Encerra, the start-up checks and live notices are no
 * longer passed on.
 */
#include "JanelasDaInternet.h"

#include "bible/FrmBaixarBiblia.h"
#include "controles/posicao_janela.h"
#include "gallery/FrmImageNet.h"
#include "library/FrmBusca.h"
#include "net/cliente_http.h"
#include "settings/ajustes.h"
#include "update/Atualizacoes.h"
#include "update/FrmComunicado.h"
#include "update/FrmSobre.h"
#include "util/dialogos.h"

#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace quelvana {

// The operator window becomes the Qt parent and so owns this object. The settings and dialogs are
// kept by reference and must outlive it.
JanelasDaInternet::JanelasDaInternet(Ajustes& ajustes, Dialogos& dialogos, QString pastaPrograma,
                                     QWidget& janela, std::function<void(int)> encerra)
    : QObject(&janela), ajustes_(ajustes), dialogos_(dialogos),
      pastaPrograma_(std::move(pastaPrograma)), janela_(janela), encerra_(std::move(encerra)) {}

JanelasDaInternet::~JanelasDaInternet() {
    // These windows' transfers belong to the network client, which goes after them.
    delete frmComunicado_;
    // Members are destroyed only after this body has run, so deleting here puts the windows before
    // the client. Deleting a null pointer does nothing, and a deleted window takes itself off its
    // parent's list, so it isn't deleted twice.
    delete frmBaixarBiblia_;
    delete frmBusca_;
}

FrmSobre* JanelasDaInternet::Sobre() const {
    return frmSobre_;
}

FrmComunicado* JanelasDaInternet::Comunicado() const {
    return frmComunicado_;
}

FrmBaixarBiblia* JanelasDaInternet::BaixarBiblia() const {
    return frmBaixarBiblia_;
}

FrmBusca* JanelasDaInternet::BuscaDeLetras() const {
    return frmBusca_;
}

// Each caller gets the same client, by reference; it lives as long as this object does.
ClienteHttp& JanelasDaInternet::Internet() {
    if (!cliente_) cliente_ = std::make_unique<ClienteHttp>();
    return *cliente_;
}

Atualizacoes& JanelasDaInternet::Updates() {
    if (!atualizacoes_) {
        atualizacoes_ =
            std::make_unique<Atualizacoes>(Internet(), ajustes_, dialogos_, &janela_, encerra_);
        // Hands over a function that arrived before the service existed. UsaAoVivo covers the
        // opposite order, so the two calls may come in any order.
        atualizacoes_->UsaAoVivo(aoVivo_);
    }
    return *atualizacoes_;
}

void JanelasDaInternet::UsaAoVivo(std::function<bool()> f) {
    aoVivo_ = std::move(f);
    if (atualizacoes_) atualizacoes_->UsaAoVivo(aoVivo_);
}

// Doesn't create the service just to notify it: when there is none, nobody is waiting for the
// change.
void JanelasDaInternet::AoVivoMudou() {
    if (atualizacoes_ && !encerrado_) atualizacoes_->AoVivoMudou();
}

// Runs at most once. The flag is set before the request goes out, so a second call while the
// answer is pending does nothing.
void JanelasDaInternet::VerificacoesDaPartida() {
    if (encerrado_ || verificado_) return;
    verificado_ = true;
    // The announcement is asked for once the update service has answered (and only when no
    // mandatory update is being installed).
    Updates().VerificaUpdateObrigatorio(2, [this](bool mostrou) {
        // encerrado_ is tested again because the answer can come after Encerra. When mostrou is
        // true the announcement is skipped.
        if (mostrou || encerrado_) return;
        VerificaComunicado(Internet(), ajustes_, dialogos_, &janela_, 2,
                           [this](FrmComunicado* f) { frmComunicado_ = f; });
    });
}

// The flag is never cleared, so this is final.
void JanelasDaInternet::Encerra() {
    encerrado_ = true;
    if (frmBaixarBiblia_) frmBaixarBiblia_->Interrompe();
}

void JanelasDaInternet::Centraliza(QWidget& w) const {
    AbreCentrada(w, janela_);
}

void JanelasDaInternet::AbreSobre() {
    // The lambdas run only when used from the window, so opening it creates neither the client nor
    // the update service.
    if (!frmSobre_)
        frmSobre_ = new FrmSobre(
            [this] { AbreSuporte(); },
            [this](QObject* dono) { return Updates().AtualizaPeloSobre(dono); }, &janela_);
    frmSobre_->show();
    // For a window that is already open but covered, show() alone changes nothing; these two bring
    // it to the front and give it the focus.
    frmSobre_->raise();
    frmSobre_->activateWindow();
}

void JanelasDaInternet::AbreSuporte() {
    QUrl endereco(ajustes_.SiteFabricante());
    // Only a web address of the maker's site is opened with the system.
    if (!endereco.isValid() || (endereco.scheme() != u"https" && endereco.scheme() != u"http"))
        return;
    // Replaces the path and query of the configured address and keeps its scheme and host:
    // "/inicio?x=1" becomes "/html/suporte.php?programa=Quelvana". An empty setting or another
    // scheme has already returned above, without a message.
    endereco.setPath(QStringLiteral("/html/suporte.php"));
    endereco.setQuery(QStringLiteral("programa=Quelvana"));
    dialogos_.AbreOuAvisa(endereco.toString());
}

// pastaBiblias counts only when the window is made; a call that finds the window there just shows
// it again.
void JanelasDaInternet::AbreBaixarBiblia(const QString& pastaBiblias) {
    if (!frmBaixarBiblia_) {
        frmBaixarBiblia_ = new FrmBaixarBiblia(Internet(), dialogos_, ajustes_.ServicoBiblias(),
                                               pastaBiblias, &janela_);
        connect(frmBaixarBiblia_, &FrmBaixarBiblia::versaoInstalada, this,
                [this](const QString& tag, const QString& nome) {
                    // A name that can't be stored is only logged; the operator gets no message.
                    if (!ajustes_.GravaNomeVersaoBiblia(tag, nome))
                        qWarning("The name of the version %s could not be stored", qPrintable(tag));
                });
        connect(frmBaixarBiblia_, &FrmBaixarBiblia::versoesMudaram, this,
                &JanelasDaInternet::versoesMudaram);
        Centraliza(*frmBaixarBiblia_);
    }
    frmBaixarBiblia_->Mostra();
}

// The projection and the folder are used only when the window is made, but termo is passed on at
// each call, so a new search reuses the open window.
void JanelasDaInternet::AbreBusca(const QString& termo, const ProjecaoDoEditor& projecao,
                                  const QString& pastaMusicas) {
    if (!frmBusca_) {
        EnderecosDeLetras e{ajustes_.ServicoBuscaWeb(), ajustes_.SiteLetras(),
                            ajustes_.SiteLetras2()};
        frmBusca_ = new FrmBusca(Internet(), dialogos_, std::move(e), projecao, pastaMusicas,
                                 pastaPrograma_, &janela_);
        connect(frmBusca_, &FrmBusca::musicaAdicionada, this, &JanelasDaInternet::musicaAdicionada);
        connect(frmBusca_, &FrmBusca::fechada, this, &JanelasDaInternet::buscaFechada);
        Centraliza(*frmBusca_);
        frmBusca_->show();
        // The site is chosen with the window up and answering.
        frmBusca_->DefineSiteMusicas();
    }
    frmBusca_->FocaBusca(termo);
}

void JanelasDaInternet::BuscaImagens(const QString& pastaImagens, FonteAleatoria& sorte,
                                     QWidget* dono, std::function<void(ImagemDaInternet)> depois) {
    // Without an owner the operator window is used. The owner should be a top-level window, since
    // geometry() is in screen coordinates only for one.
    QWidget& sobre = dono ? *dono : janela_;
    auto* busca =
        new FrmImageNet(Internet(), {ajustes_.ServicoBuscaImagens(), ajustes_.ServicoImagens()},
                        pastaImagens, sorte, &sobre);
    FrmImageNet& janela = *busca;
    // Centred on its owner, but whole on the owner's screen (a scaled desktop can push the
    // owner past the edge).
    QRect r = janela.rect();
    r.moveCenter(sobre.geometry().center());
    if (const QScreen* tela = sobre.screen()) {
        const QRect area = tela->availableGeometry();
        // On an area from 0 to 1919, a window 600 wide may start at 1320 at most, so a left edge
        // of 1500 becomes 1320. If the window is wider than the area, std::max keeps the upper
        // bound from falling below the lower one, which std::clamp requires, and the left edge
        // stays on screen.
        r.moveLeft(
            std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
        r.moveTop(
            std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
    }
    janela.move(r.topLeft());
    // Opened, not run in a loop of its own: what it gave comes back when it closes (and
    // nothing, should its owner go first).
    connect(busca, &QDialog::finished, busca, [busca, depois = std::move(depois)] {
        // The deletion waits for the event loop, so the window can still be read on the next line.
        // This runs on cancelling too, so depois must cope with a search in which nothing was
        // chosen.
        busca->deleteLater();
        if (depois) depois({busca->ImagemEscolhida(), busca->ExibirAgora()});
    });
    // Returns at once, with the owner blocked until the search closes. sorte is passed by
    // reference and has to stay alive until then.
    busca->open();
}

} // namespace quelvana
