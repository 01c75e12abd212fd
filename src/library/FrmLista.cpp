/*
 * Keeps the running order in a list widget whose rows are the only working copy of the entries.
 * Form_Load fills the rows from disk; adding, removing and clearing change the rows first and then
 * call Grava, which writes the complete list and emits mudou. Showing an entry just emits its
 * text, and the receiver decides what to open. Form_Load has to run before an edit or a close,
 * because Grava writes whatever the widget holds, and that is nothing before loading.
 */
#include "FrmLista.h"

#include "agenda.h"
#include "controles/FaixaTitulo.h"
#include "controles/posicao_janela.h"
#include "util/dialogos.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace quelvana {

FrmLista::FrmLista(QString arquivoAgenda, Dialogos& dialogos, QWidget* dono)
    : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint), arquivo_(std::move(arquivoAgenda)),
      dialogos_(dialogos) {
    setObjectName(QStringLiteral("FrmLista"));
    setWindowTitle(QStringLiteral(" Lista de louvores"));
    setFixedSize(kTamanho);
    auto* faixa = VesteSemBorda(*this, QStringLiteral(" Lista de louvores"));
    connect(faixa, &FaixaTitulo::fechar, this, &QWidget::close);
    auto* titulo = new QLabel(QStringLiteral("<b>Lista de eventos</b>"), this);
    titulo->setGeometry(12, 34, 276, 22);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(12, 60, 276, 410);
    // The filter sees key presses before the list does, which lets Enter act as the "Exibir"
    // button.
    List1->installEventFilter(this);
    connect(List1, &QListWidget::itemDoubleClicked, this, &FrmLista::ButtonZv1_Click);
    ButtonZv1 = new QPushButton(QStringLiteral("&Exibir"), this);
    ButtonZv1->setObjectName(QStringLiteral("ButtonZv1"));
    ButtonZv1->setGeometry(12, 478, 276, 32);
    connect(ButtonZv1, &QPushButton::clicked, this, &FrmLista::ButtonZv1_Click);
    ButtonZv2 = new QPushButton(QStringLiteral("Remover Item"), this);
    ButtonZv2->setObjectName(QStringLiteral("ButtonZv2"));
    ButtonZv2->setGeometry(12, 516, 134, 30);
    connect(ButtonZv2, &QPushButton::clicked, this, &FrmLista::ButtonZv2_Click);
    Command1 = new QPushButton(QStringLiteral("Limpar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(154, 516, 134, 30);
    connect(Command1, &QPushButton::clicked, this, &FrmLista::Command1_Click);
}

void FrmLista::Form_Load() {
    List1->clear();
    const AgendaLida lida = LeAgenda(arquivo_);
    List1->addItems(lida.entradas);
    if (!lida.movidoPara.isEmpty())
        dialogos_.Mensagem(MensagemAgendaMovida(lida.movidoPara), IconeMensagem::Aviso);
    // Beside the operator window (the one it belongs to), never over its search and song list.
    if (const QWidget* dono = parentWidget()) AbreAoLado(*this, *dono);
    // Loading announces the change directly instead of through Grava, so reading the file does not
    // rewrite it.
    emit mudou();
}

QStringList FrmLista::Entradas() const {
    QStringList r;
    for (int i = 0; i < List1->count(); ++i)
        r.append(List1->item(i)->text());
    return r;
}

void FrmLista::Grava() {
    // A failed write is logged without interrupting the operator; mudou still goes out because the
    // rows in the window did change.
    if (!GravaAgenda(arquivo_, Entradas()))
        qWarning("The service list %s could not be written", qPrintable(arquivo_));
    emit mudou();
}

void FrmLista::PorNaLista(const QString& entrada) {
    // The match is on the whole text and is case-sensitive, so entries that differ in one letter's
    // case are two entries.
    const auto achados = List1->findItems(entrada, Qt::MatchExactly);
    if (!achados.isEmpty()) {
        List1->setCurrentItem(achados.first()); // an entry is never added twice
        return;
    }
    List1->addItem(entrada);
    // The new row is made current before Grava, so listeners of mudou already find it chosen.
    List1->setCurrentRow(List1->count() - 1);
    Grava();
}

void FrmLista::ButtonZv1_Click() {
    const QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    emit mostrar(item->text());
}

void FrmLista::ButtonZv2_Click() {
    // A row can be current without being selected, so both are checked before anything is removed.
    if (!List1->currentItem() || !List1->currentItem()->isSelected()) {
        dialogos_.Mensagem(QStringLiteral("Primeiro selecione na lista o item que deseja remover"));
        return;
    }
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete List1->takeItem(List1->currentRow());
    Grava();
}

void FrmLista::Command1_Click() {
    List1->clear();
    Grava();
}

void FrmLista::closeEvent(QCloseEvent* e) {
    Grava();
    QWidget::closeEvent(e);
}

bool FrmLista::eventFilter(QObject* o, QEvent* e) {
    if (o == List1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            ButtonZv1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace quelvana
