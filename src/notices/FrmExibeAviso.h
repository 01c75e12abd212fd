#pragma once
// The notices window: the notice to show, how many times it passes, the stored list of notices
// (add, delete, clear, double-click to take one), "&Exibir" to start the ticker and "&Cancelar"
// to stop it. Opened from "Avisos" on the operator window, not modal.
#include "FrmAvisoConfig.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quelvana {

class Ajustes;
class Dialogos;
class FrmQuelvana;
class TickerAviso;

class FrmExibeAviso final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmExibeAviso)
public:
    FrmExibeAviso(QString pastaPrograma, Ajustes& ajustes, Dialogos& dialogos, TickerAviso& ticker,
                  const FrmQuelvana& projecao, QWidget* dono);

    void Form_Load();
    void ListarAvisos();
    void GravaListaAvisos();

    FrmAvisoConfig* Config() const { return config_; }

    static constexpr QSize kTamanho{520, 420};

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Its controls' handlers.
    void Command1_Click(); // "&Exibir"
    void Command2_Click(); // "&Cancelar"
    void Command5_Click(); // add a notice
    void Command3_Click(); // delete the selected notice
    void Command4_Click(); // clear the list
    void List1_DblClick();
    void Text2_Change();
    void Label4_Click();        // the band's settings
    QLineEdit* Text1 = nullptr; // the notice
    QLineEdit* Text2 = nullptr; // how many times
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* CmdParar = nullptr; // "Parar aviso": the notice gliding goes at once
    QLabel* Label4 = nullptr;
    QString pasta_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    TickerAviso& ticker_;
    const FrmQuelvana& projecao_;
    QPointer<FrmAvisoConfig> config_; // deleted on close, and with this window
    bool listaInteira_ = true;        // the stored list was read whole and may be written back
    // Whether the stored list may be changed; tells the operator when it may not.
    bool PodeAlterarLista();
};

} // namespace quelvana
