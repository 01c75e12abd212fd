/*
 * Lets the operator write or pick a notice, choose how often it passes and start or stop it, and
 * keeps the stored list of notices. List1 is the working copy of that list: ListarAvisos fills it
 * from the file, and adding, deleting or clearing changes it and then rewrites the file whole.
 * PodeAlterarLista must agree before such a change. The notice itself runs in the ticker, which is
 * only borrowed, so it goes on after this window closes and destroys itself.
 */
#include "FrmExibeAviso.h"

#include "FrmAvisoConfig.h"
#include "TickerAviso.h"
#include "aviso.h"
#include "controles/FaixaTitulo.h"
#include "controles/posicao_janela.h"
#include "settings/ajustes.h"
#include "util/dialogos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace quelvana {

// The settings, dialogs, ticker and projection are held by reference and must outlive the window.
// Form_Load runs last because it fills controls created here.
FrmExibeAviso::FrmExibeAviso(QString pastaPrograma, Ajustes& ajustes, Dialogos& dialogos,
                             TickerAviso& ticker, const FrmQuelvana& projecao, QWidget* dono)
    : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint), pasta_(std::move(pastaPrograma)),
      ajustes_(ajustes), dialogos_(dialogos), ticker_(ticker), projecao_(projecao) {
    setObjectName(QStringLiteral("FrmExibeAviso"));
    setWindowTitle(QStringLiteral("Avisos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kTamanho);
    auto* faixa = VesteSemBorda(*this, QStringLiteral("Avisos"));
    connect(faixa, &FaixaTitulo::fechar, this, &QWidget::close);

    auto* rotulo = new QLabel(QStringLiteral("Aviso a exibir na tela de projeção:"), this);
    rotulo->setGeometry(16, 40, 360, 20);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(16, 62, 488, 28);
    auto* vezes = new QLabel(QStringLiteral("Quantas vezes o aviso passa:"), this);
    vezes->setGeometry(16, 100, 200, 24);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(216, 98, 50, 28);
    connect(Text2, &QLineEdit::textChanged, this, &FrmExibeAviso::Text2_Change);
    Command1 = new QPushButton(QStringLiteral("&Exibir"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(300, 96, 96, 32);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &FrmExibeAviso::Command1_Click);
    Command2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(408, 96, 96, 32);
    connect(Command2, &QPushButton::clicked, this, &FrmExibeAviso::Command2_Click);

    auto* lista = new QLabel(QStringLiteral("Avisos guardados (duplo clique para usar):"), this);
    lista->setGeometry(16, 140, 360, 20);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(16, 162, 330, 200);
    connect(List1, &QListWidget::itemDoubleClicked, this, &FrmExibeAviso::List1_DblClick);
    auto botao = [this](const QString& nome, const QString& texto, int y) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setGeometry(356, y, 148, 44);
        b->setProperty("esquerda", true);
        return b;
    };
    Command5 =
        botao(QStringLiteral("Command5"), QStringLiteral("Adicionar um novo\naviso na lista"), 162);
    Command3 = botao(QStringLiteral("Command3"), QStringLiteral("Excluir aviso\nselecionado"), 212);
    Command4 = botao(QStringLiteral("Command4"), QStringLiteral("Limpar lista\ncompleta"), 262);
    Command5->setToolTip(QStringLiteral("Adicionar um novo aviso na lista"));
    Command3->setToolTip(QStringLiteral("Excluir aviso selecionado"));
    Command4->setToolTip(QStringLiteral("Limpar lista completa"));
    connect(Command5, &QPushButton::clicked, this, &FrmExibeAviso::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmExibeAviso::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmExibeAviso::Command4_Click);
    CmdParar = botao(QStringLiteral("CmdParar"), QStringLiteral("Parar aviso"), 312);
    CmdParar->setToolTip(QStringLiteral("Tira da tela o aviso que está passando"));
    // The signal below reports changes only, and a notice may already be passing when the window
    // opens, so the first state is asked for.
    CmdParar->setEnabled(ticker_.Ativo());
    // Goes straight to the ticker and leaves this window open, unlike "&Cancelar", which also
    // closes it.
    connect(CmdParar, &QPushButton::clicked, &ticker_, &TickerAviso::Cancela);
    connect(&ticker_, &TickerAviso::ativoMudou, CmdParar, &QWidget::setEnabled);
    Label4 = new QLabel(QStringLiteral("<a href=\"#\">Configurar modo de exibição dos avisos</a>"),
                        this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(16, 376, 330, 24);
    connect(Label4, &QLabel::linkActivated, this, &FrmExibeAviso::Label4_Click);
    Form_Load();
}

void FrmExibeAviso::Form_Load() {
    Text1->setText(ajustes_.Aviso());
    // Selected and focused, so that typing replaces the last notice at once.
    Text1->selectAll();
    Text1->setFocus();
    Text2->setText(QString::number(std::clamp(ajustes_.AvisoVezes(), kMinVezes, kMaxVezes)));
    ListarAvisos();
}

void FrmExibeAviso::ListarAvisos() {
    List1->clear();
    const AvisosLidos lidos = LeAvisos(pasta_);
    // Kept for PodeAlterarLista: what could be read is listed even when the file was not read
    // whole.
    listaInteira_ = lidos.inteiro;
    List1->addItems(lidos.avisos);
}

// Saving writes just what List1 holds, so after a partial read it would drop the notices that were
// not loaded. Callers ask before they touch List1, which keeps the screen and the file alike.
bool FrmExibeAviso::PodeAlterarLista() {
    if (listaInteira_) return true;
    dialogos_.Mensagem(QStringLiteral("O arquivo da lista de avisos (Dados\\avisos.txt) é grande "
                                      "demais ou não pôde ser lido por inteiro, e por isso não "
                                      "pode ser alterado aqui. Nada foi gravado."),
                       IconeMensagem::Aviso);
    return false;
}

void FrmExibeAviso::GravaListaAvisos() {
    QStringList avisos;
    for (int i = 0; i < List1->count(); ++i)
        avisos.append(List1->item(i)->text());
    // The namespace is needed: the bare name would find this member function, which takes no
    // arguments. When writing fails, the list on screen keeps the change.
    if (!quelvana::GravaListaAvisos(pasta_, avisos))
        dialogos_.Mensagem(QStringLiteral("Não foi possível gravar a lista de avisos."),
                           IconeMensagem::Erro);
}

void FrmExibeAviso::Text2_Change() {
    // Empty is allowed so that a number can be retyped; Command1_Click limits it again before use.
    if (Text2->text().isEmpty()) return;
    const QString limitado = QString::number(LimitaVezes(Text2->text()));
    // setText calls this handler again; the comparison ends the recursion once the text equals its
    // limited form.
    if (Text2->text() != limitado) Text2->setText(limitado);
}

void FrmExibeAviso::Command1_Click() {
    const int vezes = LimitaVezes(Text2->text());
    Text2->setText(QString::number(vezes));
    // Stored before the ticker starts, because the ticker takes the count from the settings and
    // not from Exibe. It reads them while running, so a notice already passing can follow the new
    // count too.
    ajustes_.GravaAvisoVezes(vezes);
    // A notice of spaces (or control characters only) shows nothing; a running one goes on.
    QString aviso = Text1->text();
    // trimmed() removes white space only, so a text of just U+0001 would count as a notice without
    // this step. The copy with spaces is what is shown; the settings keep the text as typed.
    for (QChar& c : aviso)
        if (c.category() == QChar::Other_Control) c = u' ';
    if (!aviso.trimmed().isEmpty()) ticker_.Exibe(aviso);
    ajustes_.GravaAviso(Text1->text());
    close();
}

void FrmExibeAviso::Command2_Click() {
    // Stops a passing notice, while closing from the title bar leaves it running. The edited text
    // and count are not stored, but changes to the list have already been written.
    ticker_.Cancela();
    close();
}

void FrmExibeAviso::Command5_Click() {
    const QString novo =
        dialogos_.Entrada(QStringLiteral("Digite o novo aviso"), QStringLiteral("Novo Aviso"));
    // Blank text ends here before the permission is asked, so no message appears for it. Equal
    // notices are not filtered out.
    if (novo.trimmed().isEmpty() || !PodeAlterarLista()) return;
    List1->addItem(novo);
    GravaListaAvisos();
}

void FrmExibeAviso::Command3_Click() {
    if (List1->count() == 0) {
        dialogos_.Mensagem(QStringLiteral("A lista de avisos está vazia"));
        return;
    }
    // A list can have a current row that is not selected, for example after Ctrl+click takes the
    // selection off. Both are checked, so a row that is not highlighted is never deleted.
    if (!List1->currentItem() || !List1->currentItem()->isSelected()) {
        dialogos_.Mensagem(QStringLiteral("Selecione primeiro o aviso que deseja excluir"));
        return;
    }
    if (!PodeAlterarLista()) return;
    // takeItem hands the item over to the caller, who has to delete it.
    delete List1->takeItem(List1->currentRow());
    GravaListaAvisos();
}

void FrmExibeAviso::Command4_Click() {
    if (List1->count() == 0) {
        dialogos_.Mensagem(QStringLiteral("A lista de avisos já está vazia"));
        return;
    }
    // Permission comes first, so the operator is not asked to confirm something that will then be
    // refused.
    if (!PodeAlterarLista() ||
        !dialogos_.Pergunta(QStringLiteral("Deseja excluir todos os avisos da lista?")))
        return;
    List1->clear();
    GravaListaAvisos();
}

void FrmExibeAviso::List1_DblClick() {
    // Only fills the field; the notice starts with "&Exibir".
    if (const QListWidgetItem* item = List1->currentItem()) Text1->setText(item->text());
}

void FrmExibeAviso::Label4_Click() {
    // The pointer becomes null once the settings window has destroyed itself, and a new one is
    // then made and placed. While one is open it is brought forward where it stands, with its
    // unsaved values.
    if (!config_) {
        config_ = new FrmAvisoConfig(ajustes_, projecao_, this);
        AbreCentrada(*config_, *this); // over the notices window it belongs to
    }
    config_->show();
    config_->raise();
    config_->activateWindow();
}

// A plain QWidget has no Escape or default button handling of its own as a QDialog has, so both
// are done here for keys the focused control did not take.
void FrmExibeAviso::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Command2_Click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A button with the focus takes Enter ("&Cancelar" reached with Tab cancels); anywhere
        // else Enter shows the notice.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b != Command1) {
            b->click();
            return;
        }
        Command1_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace quelvana
