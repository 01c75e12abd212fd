/*
 * Shows the state of the remote control and passes the operator's clicks on to it. The state
 * itself lives in the ControleRemoto object: the handlers call it, and Atualiza then reads
 * everything back and redraws. The object's own signals lead to the same Atualiza, so a change
 * made elsewhere shows up too. The port box and the message field are the exception: they are
 * filled at construction and Atualiza leaves them alone, so it can't overwrite what is being
 * typed.
 */
#include "FrmControleRemoto.h"

#include "ControleRemoto.h"

#include "controles/FaixaTitulo.h"
#include "remote/qr.h"
#include "util/dialogos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

namespace quelvana {

// Both references are kept, not copied, so the remote and the dialogs have to outlive this window.
FrmControleRemoto::FrmControleRemoto(ControleRemoto& remoto, Dialogos& dialogos, QWidget* dono)
    : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint), remoto_(remoto), dialogos_(dialogos) {
    setObjectName(QStringLiteral("FrmControleRemoto"));
    setWindowTitle(QStringLiteral("Controle remoto"));
    // Closing destroys the window, so it must be created with new, and a caller must not use its
    // pointer after a close. The connections to the remote end with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kTamanho);
    auto* faixa = VesteSemBorda(*this, QStringLiteral("Controle remoto"));
    connect(faixa, &FaixaTitulo::fechar, this, &QWidget::close);
    // The controls below are placed relative to this line, 12 pixels under the title strip.
    const int topo = FaixaTitulo::kAltura + 12;

    ChkAtivo =
        new QCheckBox(QStringLiteral("Permitir o controle pela rede (celular, tablet)"), this);
    ChkAtivo->setObjectName(QStringLiteral("ChkAtivo"));
    ChkAtivo->setGeometry(16, topo, 428, 24);
    // clicked, not toggled: Atualiza calls setChecked, which would emit toggled and run the
    // handler again without the operator having done anything.
    connect(ChkAtivo, &QCheckBox::clicked, this, &FrmControleRemoto::ChkAtivo_Click);
    LabelEstado = new QLabel(this);
    LabelEstado->setObjectName(QStringLiteral("LabelEstado"));
    LabelEstado->setWordWrap(true);
    LabelEstado->setGeometry(16, topo + 28, 428, 40);
    LabelEnderecos = new QLabel(this);
    LabelEnderecos->setObjectName(QStringLiteral("LabelEnderecos"));
    // Plain text, so that the addresses are shown literally and the line breaks between them are
    // kept. The default would guess whether the text is rich text.
    LabelEnderecos->setTextFormat(Qt::PlainText);
    LabelEnderecos->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelEnderecos->setWordWrap(true);
    LabelEnderecos->setGeometry(16, topo + 70, 428, 64);
    PicQr = new QLabel(this);
    PicQr->setObjectName(QStringLiteral("PicQr"));
    PicQr->setAlignment(Qt::AlignCenter);
    PicQr->setGeometry(16, topo + 138, 200, 200);
    auto* rotuloPin = new QLabel(QStringLiteral("PIN para entrar:"), this);
    rotuloPin->setGeometry(232, topo + 150, 212, 22);
    LabelPin = new QLabel(this);
    LabelPin->setObjectName(QStringLiteral("LabelPin"));
    LabelPin->setTextFormat(Qt::PlainText);
    QFont grande = LabelPin->font();
    grande.setPointSize(28);
    grande.setBold(true);
    LabelPin->setFont(grande);
    LabelPin->setGeometry(232, topo + 176, 212, 52);
    CmdRenovar = new QPushButton(QStringLiteral("Renovar PIN"), this);
    CmdRenovar->setObjectName(QStringLiteral("CmdRenovar"));
    CmdRenovar->setToolTip(
        QStringLiteral("Um PIN novo: todos os aparelhos precisam entrar de novo"));
    CmdRenovar->setGeometry(232, topo + 236, 140, 30);
    connect(CmdRenovar, &QPushButton::clicked, this, &FrmControleRemoto::CmdRenovar_Click);
    LabelPausa = new QLabel(this);
    LabelPausa->setObjectName(QStringLiteral("LabelPausa"));
    LabelPausa->setTextFormat(Qt::PlainText);
    LabelPausa->setWordWrap(true);
    LabelPausa->setStyleSheet(QStringLiteral("color: #b00020;"));
    LabelPausa->setGeometry(232, topo + 272, 212, 72);

    auto* rotuloMensagem = new QLabel(QStringLiteral("Mensagem para o palco"), this);
    rotuloMensagem->setGeometry(16, topo + 352, 428, 22);
    TextMensagem = new QLineEdit(this);
    TextMensagem->setObjectName(QStringLiteral("TextMensagem"));
    // Set before the text is filled in, so a stored message longer than 200 characters is cut to
    // fit as well.
    TextMensagem->setMaxLength(200);
    TextMensagem->setPlaceholderText(QStringLiteral("Ex.: Repetir o coro"));
    TextMensagem->setGeometry(16, topo + 378, 316, 30);
    TextMensagem->setText(remoto_.MensagemDoPalco());
    // Enter in the field and the "Enviar" button share one handler.
    connect(TextMensagem, &QLineEdit::returnPressed, this, &FrmControleRemoto::CmdMensagem_Click);
    CmdMensagem = new QPushButton(QStringLiteral("Enviar"), this);
    CmdMensagem->setObjectName(QStringLiteral("CmdMensagem"));
    CmdMensagem->setGeometry(340, topo + 378, 104, 30);
    connect(CmdMensagem, &QPushButton::clicked, this, &FrmControleRemoto::CmdMensagem_Click);

    // The port, for when another program holds the one in use.
    auto* rotuloPorta = new QLabel(QStringLiteral("Porta:"), this);
    rotuloPorta->setGeometry(16, topo + 422, 50, 22);
    SpinPorta = new QSpinBox(this);
    SpinPorta->setObjectName(QStringLiteral("SpinPorta"));
    // The range has to come before the value: a spin box starts with a maximum of 99, so a port
    // such as 8080 would be clamped to 99. Port 0 is left out.
    SpinPorta->setRange(1, 65535);
    SpinPorta->setValue(remoto_.PortaEscolhida());
    SpinPorta->setGeometry(68, topo + 418, 100, 30);
    CmdPorta = new QPushButton(QStringLiteral("Usar esta porta"), this);
    CmdPorta->setObjectName(QStringLiteral("CmdPorta"));
    CmdPorta->setToolTip(QStringLiteral("Os aparelhos passam a abrir o endereço com a porta nova"));
    CmdPorta->setGeometry(176, topo + 418, 140, 30);
    connect(CmdPorta, &QPushButton::clicked, this, &FrmControleRemoto::CmdPorta_Click);

    connect(&remoto_, &ControleRemoto::ligadoMudou, this, &FrmControleRemoto::Atualiza);
    // A phone used the QR code (a new one is drawn), or PIN entry paused.
    connect(&remoto_, &ControleRemoto::pareamentoMudou, this, &FrmControleRemoto::Atualiza);
    connect(&remoto_, &ControleRemoto::pinPausou, this, &FrmControleRemoto::Atualiza);
    // The first fill, since the signals only report later changes.
    Atualiza();
}

// Rebuilds the view from the remote alone and keeps no memory of what it showed before, so it can
// be called at any time and any number of times.
void FrmControleRemoto::Atualiza() {
    const bool ligado = remoto_.Ligado();
    // Also puts the box back when turning on failed: the click has already checked it, and this
    // unchecks it if Ligado() is still false.
    ChkAtivo->setChecked(ligado);
    CmdRenovar->setEnabled(ligado);
    // While off, each field is emptied so that no old PIN, address or QR code stays on screen, and
    // the remote isn't asked for them.
    if (!ligado) {
        LabelEstado->setText(QStringLiteral("Desligado: ninguém na rede controla a projeção."));
        LabelEnderecos->clear();
        PicQr->clear();
        LabelPin->clear();
        LabelPausa->clear();
        return;
    }
    const QStringList enderecos = remoto_.Enderecos();
    LabelEstado->setText(QStringLiteral("Ligado. No celular ou tablet (na mesma rede), abra:"));
    QStringList linhas;
    for (const QString& e : enderecos)
        linhas.append(e + QStringLiteral("   (palco: ") + e + QStringLiteral("/palco)"));
    // One line for each address, which appears twice in it: A becomes "A   (palco: A/palco)". An
    // empty list leaves the label blank.
    LabelEnderecos->setText(linhas.join(u'\n'));
    // The QR code carries a one-time pairing token: the phone that scans it needs no PIN.
    const QString pareamento = remoto_.EnderecoDePareamento();
    // With no pairing address no code is made, and the null image then becomes an empty pixmap
    // that removes the previous code.
    const QImage qr = pareamento.isEmpty() ? QImage() : QrDoTexto(pareamento, 5);
    // Scaled to fit the 200 by 200 label with the proportions kept. The fast transformation
    // doesn't blend neighbouring pixels, so the edges of the squares stay sharp for a camera.
    PicQr->setPixmap(qr.isNull() ? QPixmap()
                                 : QPixmap::fromImage(qr).scaled(PicQr->size(), Qt::KeepAspectRatio,
                                                                 Qt::FastTransformation));
    LabelPin->setText(remoto_.Pin());
    LabelPausa->setText(remoto_.PinPausado()
                            ? QStringLiteral("A entrada pelo PIN está pausada: houve tentativas "
                                             "erradas demais. Clique em \"Renovar PIN\" "
                                             "para liberá-la (o código QR continua valendo).")
                            : QString());
}

// Runs after the box has changed, so isChecked() is what the operator now wants. Liga returns the
// reason it failed, or an empty string when there is nothing to report.
void FrmControleRemoto::ChkAtivo_Click() {
    if (ChkAtivo->isChecked()) {
        const QString motivo = remoto_.Liga();
        if (!motivo.isEmpty()) dialogos_.Mensagem(motivo, IconeMensagem::Aviso);
    } else {
        remoto_.Desliga();
    }
    // Done in both branches and after a failure, so the window shows the real state and not the
    // requested one.
    Atualiza();
}

void FrmControleRemoto::CmdRenovar_Click() {
    remoto_.RenovaPin();
    Atualiza();
}

// MudaPorta reports a failure as text, in the same way as Liga.
void FrmControleRemoto::CmdPorta_Click() {
    const QString motivo = remoto_.MudaPorta(SpinPorta->value());
    if (!motivo.isEmpty()) dialogos_.Mensagem(motivo, IconeMensagem::Aviso);
    // The box is set from the remote, not left at what was typed: after a refused change it shows
    // the port that is still chosen. Atualiza doesn't touch this box, so it has to be done here.
    SpinPorta->setValue(remoto_.PortaEscolhida());
    Atualiza();
}

// Sends the text as it stands, even when empty, and leaves it in the field. No refresh follows,
// because Atualiza shows nothing that depends on the message.
void FrmControleRemoto::CmdMensagem_Click() {
    remoto_.MensagemParaOPalco(TextMensagem->text());
}

} // namespace quelvana
