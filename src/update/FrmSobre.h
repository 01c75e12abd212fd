#pragma once
// The about box: the program's picture, title and version, "Suporte técnico" (the maker's
// support page in the browser) and "Atualizar" (the update check).
#include <QDialog>

#include <functional>

class QPushButton;

namespace quelvana {

class FrmSobre final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmSobre)
public:
    // `suporte` opens the support page; `atualizar` runs the update check.
    FrmSobre(std::function<void()> suporte, std::function<void()> atualizar,
             QWidget* dono = nullptr);

    static constexpr QSize kTamanho{420, 200};

private:
    QPushButton* CmdSuporte = nullptr;
    QPushButton* CmdAtualizar = nullptr;
    QPushButton* CmdOK = nullptr;
    void Atualizar_Click();
    std::function<void()> atualizar_;
};

} // namespace quelvana
