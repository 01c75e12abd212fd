#pragma once
// The operator window: a borderless window that shows the areas the program hands it (the title
// strip, the two panes, the live column, the theme column) beside its own few controls (the pane
// tabs, the screen-mode strip, "Exibir", the gallery's button and link, the hidden developer
// panel). It decides nothing: its controls say what was asked through signals, and whether it
// may close is asked of the program.
#include "projection/estado_projecao.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QPushButton;

namespace quelvana {

class FaixaDoOperador;
class FaixaModoTela;
class RotuloClicavel;

// The two panes the tabs switch between.
enum class Painel { Louvor = 1, Biblia = 2 };

inline const QString kPerguntaFechar = QStringLiteral("Deseja fechar o Quelvana?");

class FrmMonitor final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmMonitor)
public:
    explicit FrmMonitor(QWidget* pai = nullptr);

    // The areas the window shows (made as its children), placed where they belong.
    struct Areas {
        FaixaDoOperador* faixa = nullptr;
        QWidget* biblioteca = nullptr;
        QWidget* biblia = nullptr;
        QWidget* aoVivo = nullptr;
        QWidget* colunaTemas = nullptr;
    };
    void MostraAreas(const Areas& areas);

    // The pane showing (the tabs and the two panes follow).
    void MostraPainel(Painel painel);
    bool PainelBibliaVisivel() const;
    // The screen-mode strip shows mode `modo`.
    void MostraModoDeTela(ModoDaTela modo);
    // Asked when the window is to close: false keeps it open. Given once, by the program.
    void UsaPermissaoDeFechar(std::function<bool()> podeFechar);

    static constexpr QSize kTamanho{979, 635}; // 14685 x 9525 twips

signals:
    // A tab (or Alt+M, Alt+B).
    void painelPedido(Painel painel);
    // A click on the screen-mode strip: a mode, or the default picture to choose.
    void modoDeTelaPedido(ModoDaTela modo);
    void padraoDeFundoPedido();
    // "Exibir": the projection window shown or hidden.
    void exibirMudou(bool exibir);
    // "Galeria de Imagens" and "Buscar imagens na internet".
    void galeriaPedida();
    void buscaDeImagensPedida();
    // The hidden developer panel: "Label", "Print", "Bitblt".
    void modoDeDesenhoPedido(TipoRender modo);
    // The window became active; `primeira` the first time.
    void ativada(bool primeira);

protected:
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void MontaControles();

    std::array<QPushButton*, 2> Picture5{}; // the tabs: songs, Bible
    FaixaModoTela* Picture7 = nullptr;
    QCheckBox* ChkShow = nullptr;
    QPushButton* galeria_ = nullptr;
    RotuloClicavel* buscarImagens_ = nullptr;
    QWidget* Picture9 = nullptr; // the developer panel
    QWidget* biblioteca_ = nullptr;
    QWidget* biblia_ = nullptr;
    std::function<bool()> podeFechar_;
    bool ativado_ = false;
    bool encerrado_ = false;
};

} // namespace quelvana
