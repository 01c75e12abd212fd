// The operator window's event list (the order of the service).
#include "FrmMonitor.h"

#include "PainelBiblioteca.h"
#include "bible/PainelBiblia.h"
#include "library/FrmLista.h"
#include "library/agenda.h"
#include "live/ControleAoVivo.h"
#include "util/dialogos.h"
#include "util/pastas.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace quelvana {

// ---- The event list ------------------------------------------------------------------------

FrmLista* FrmMonitor::AbreLista() {
    // The path, the connection and Form_Load belong to the creation only; later calls just show
    // the same window again.
    if (!frmLista_) {
        frmLista_ = new FrmLista(
            CaminhoPrograma(estado_.PastaPrograma, QStringLiteral("\\Dados\\agenda.dat")),
            dialogos_, this);
        connect(frmLista_, &FrmLista::mostrar, this, &FrmMonitor::MostraEntradaDaLista);
        const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
        // Form_Load gets the operator window's geometry and the screen width, taken as 1920 when
        // there is no screen at all.
        frmLista_->Form_Load(geometry(), tela ? tela->geometry().width() : 1920);
    }
    frmLista_->show();
    frmLista_->raise();
    return frmLista_;
}

void FrmMonitor::AbreListaSeNaoVazia() {
    const QString arquivo =
        CaminhoPrograma(estado_.PastaPrograma, QStringLiteral("\\Dados\\agenda.dat"));
    // The file is read before any window exists, so an empty list opens nothing. The warning about
    // a moved file does not depend on there being entries.
    const AgendaLida lida = LeAgenda(arquivo);
    if (!lida.movidoPara.isEmpty())
        dialogos_.Mensagem(MensagemAgendaMovida(lida.movidoPara), IconeMensagem::Aviso);
    if (!lida.entradas.isEmpty()) AbreLista();
}

void FrmMonitor::Label19_Click() {
    if (frmLista_ && frmLista_->isVisible())
        frmLista_->close();
    else
        AbreLista();
}

void FrmMonitor::PorNaLista(const QString& entrada) {
    // AbreLista() returns the window, so adding an entry also brings the list into view.
    AbreLista()->PorNaLista(entrada);
}

void FrmMonitor::MostraEntradaDaLista(const QString& entrada) {
    // The keys go back to the operator window: the next Down steps the stanza or the list.
    activateWindow();
    raise();
    // The decision needs to know which files exist; the lambda answers for paths relative to the
    // program folder.
    const ComoMostrar c = DecideComoMostrar(entrada, [this](const QString& relativo) {
        return ArquivoExiste(CaminhoPrograma(estado_.PastaPrograma, relativo));
    });
    if (c.biblia) {
        // A passage is handled entirely by the Bible panel and returns here, so the library
        // selection is not touched.
        ImgTipo_Click(2);
        painelBiblia_->Text2->clear();
        painelBiblia_->List1DblClick(c.referencia);
        return;
    }
    ImgTipo_Click(1);
    biblioteca_->MostraDaLista(c, entrada);
    // Focus moves last, after the panel switch and the song selection, so that neither takes the
    // keys away from the preview.
    aoVivo_->FocaPrevia();
}

} // namespace quelvana
