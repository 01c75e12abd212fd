#pragma once
// "Controle remoto": turns the remote control on and off, shows the addresses a phone opens on
// the church's network (and a QR code of the first, which lets the phone that scans it in without
// the PIN, once), the PIN to enter there with "Renovar PIN" (and says when PIN entry is paused
// after too many wrong PINs), takes the operator's short message to the stage view, and the port
// it serves on.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quelvana {

class ControleRemoto;
class Dialogos;

class FrmControleRemoto final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmControleRemoto)
public:
    FrmControleRemoto(ControleRemoto& remoto, Dialogos& dialogos, QWidget* dono);

    static constexpr QSize kTamanho{460, 520};

private:
    // Shows what the remote is now: on or off, its addresses, its QR code, its PIN.
    void Atualiza();
    void ChkAtivo_Click();
    void CmdRenovar_Click();
    void CmdMensagem_Click();
    void CmdPorta_Click();

    ControleRemoto& remoto_;
    Dialogos& dialogos_;
    QCheckBox* ChkAtivo = nullptr;
    QLabel* LabelEstado = nullptr;
    QLabel* LabelEnderecos = nullptr;
    QLabel* PicQr = nullptr;
    QLabel* LabelPin = nullptr;
    QPushButton* CmdRenovar = nullptr;
    QLabel* LabelPausa = nullptr;
    QLineEdit* TextMensagem = nullptr;
    QPushButton* CmdMensagem = nullptr;
    QSpinBox* SpinPorta = nullptr;
    QPushButton* CmdPorta = nullptr;
};

} // namespace quelvana
