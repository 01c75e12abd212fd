#pragma once
// The about box: the program's picture, title and version, "Suporte técnico" (the maker's
// support page in the browser) and "Atualizar" (the update check).
#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;

namespace quelvana {

class Verificacao;

class FrmSobre final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmSobre)
public:
    // `suporte` opens the support page; `atualizar` starts the update check owned by the box
    // and gives the object that stands for it (it goes when the check ends; deleting it stops
    // the check), null when none started.
    using AtualizarFn = std::function<Verificacao*(QObject* dono)>;
    FrmSobre(std::function<void()> suporte, AtualizarFn atualizar, QWidget* dono = nullptr);

    // Whether the update check runs.
    bool Verificando() const { return verificando_; }

    static constexpr QSize kTamanho{420, 200};

private:
    QPushButton* CmdSuporte = nullptr;
    QPushButton* CmdAtualizar = nullptr;
    QPushButton* CmdOK = nullptr;
    QLabel* LbEspera = nullptr;
    void Atualizar_Click(); // "Atualizar", and "Cancelar" while the check runs
    void FimDaVerificacao();
    AtualizarFn atualizar_;
    QPointer<Verificacao> verificacao_;
    bool verificando_ = false;
};

} // namespace quelvana
