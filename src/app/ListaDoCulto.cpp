/*
 * Links the operator window to the event list: it makes the FrmLista window when first needed,
 * reads the entries from it or, while there is no window, from agenda.dat, and turns them into
 * song files or into a request to show one. An entry chosen in the window and one asked for
 * through MostraEntrada both end in Mostra, which emits mostrar. A change in the window emits
 * musicasMudaram with the song files worked out afresh.
 */
#include "ListaDoCulto.h"

#include "library/FrmLista.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QWidget>

namespace quelvana {

ListaDoCulto::ListaDoCulto(QString pastaPrograma, Dialogos& dialogos, QWidget& janela)
    : QObject(&janela), pasta_(std::move(pastaPrograma)), dialogos_(dialogos), janela_(janela) {}

QStringList ListaDoCulto::Entradas() const {
    return frmLista_ ? frmLista_->Entradas() : LeAgenda(Arquivo()).entradas;
}

bool ListaDoCulto::MostraEntrada(int i) {
    const QStringList e = Entradas();
    if (i < 0 || i >= e.size()) return false;
    Mostra(e[i]);
    return true;
}

QStringList ListaDoCulto::ArquivosDasMusicas() const {
    QStringList arquivos;
    for (const QString& entrada : Entradas()) {
        // The prefix is seven characters long, hence left(7); a passage has no song file to look
        // for.
        if (entrada.left(7) == u"Bíblia:") continue;
        const QString nome = u'\\' + entrada + QStringLiteral(".txt");
        // As showing the entry finds it: a numbered entry in a hymnal first.
        QStringList pastas;
        // "12 - Nome" is looked for in \Harpa, then \Cantor, then \Musicas, and the first file
        // found wins; an entry without a leading number goes straight to \Musicas.
        if (InteiroInicial(entrada) > 0)
            pastas << QStringLiteral("\\Harpa") << QStringLiteral("\\Cantor");
        pastas << QStringLiteral("\\Musicas");
        for (const QString& pasta : pastas) {
            const QString arquivo = CaminhoPrograma(pasta_, pasta + nome);
            if (ArquivoExiste(arquivo)) {
                arquivos.append(arquivo);
                break;
            }
        }
    }
    return arquivos;
}

QString ListaDoCulto::Arquivo() const {
    return CaminhoPrograma(pasta_, QStringLiteral("\\Dados\\agenda.dat"));
}

FrmLista* ListaDoCulto::Abre() {
    if (!frmLista_) {
        frmLista_ = new FrmLista(Arquivo(), dialogos_, &janela_);
        // Connected before Form_Load, so that a change reported while the list loads is heard too.
        connect(frmLista_, &FrmLista::mostrar, this, &ListaDoCulto::Mostra);
        connect(frmLista_, &FrmLista::mudou, this,
                [this] { emit musicasMudaram(ArquivosDasMusicas()); });
        frmLista_->Form_Load();
    }
    frmLista_->show();
    frmLista_->raise();
    return frmLista_;
}

FrmLista* ListaDoCulto::Janela() const {
    return frmLista_;
}

void ListaDoCulto::AbreSeNaoVazia() {
    const AgendaLida lida = LeAgenda(Arquivo());
    // Told even when the list turns out empty, as the two tests are independent.
    if (!lida.movidoPara.isEmpty())
        dialogos_.Mensagem(MensagemAgendaMovida(lida.movidoPara), IconeMensagem::Aviso);
    if (!lida.entradas.isEmpty()) Abre();
}

void ListaDoCulto::Alterna() {
    if (frmLista_ && frmLista_->isVisible())
        frmLista_->close();
    else
        Abre();
}

void ListaDoCulto::PorNaLista(const QString& entrada) {
    Abre()->PorNaLista(entrada);
}

void ListaDoCulto::Fecha() {
    if (frmLista_) frmLista_->close();
}

void ListaDoCulto::Mostra(const QString& entrada) {
    // The keys go back to the operator window: the next Down steps the stanza or the list.
    janela_.activateWindow();
    janela_.raise();
    const ComoMostrar c = DecideComoMostrar(entrada, [this](const QString& relativo) {
        return ArquivoExiste(CaminhoPrograma(pasta_, relativo));
    });
    emit mostrar(c, entrada);
}

} // namespace quelvana
