#pragma once
// The band's settings: its height in percent of the projection and its place (top or bottom),
// shown on a miniature of the projection before they are stored.
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quelvana {

class Ajustes;
class FrmQuelvana;

class FrmAvisoConfig final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmAvisoConfig)
public:
    FrmAvisoConfig(Ajustes& ajustes, const FrmQuelvana& projecao, QWidget* dono);

    void Form_Load();
    void PosicionaMini();

    static constexpr QSize kTamanho{360, 330};

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    void Command1_Click(); // "&OK"
    void Command2_Click(); // "&Cancelar"
    void TxtPCAviso_LostFocus();
    QWidget* Pic1 = nullptr;         // the miniature screen
    QLabel* Img1 = nullptr;          // its sample picture
    QWidget* PicAvisoMini = nullptr; // the miniature band
    QLabel* LbAvisoMini = nullptr;
    QLineEdit* TxtPCAviso = nullptr;
    QComboBox* Combo1 = nullptr;
    Ajustes& ajustes_;
    const FrmQuelvana& projecao_;
};

} // namespace quelvana
