#pragma once
// The operator window: a borderless window that shows the areas the program hands it (the title
// strip, the two panes, the live column, the theme column) beside its own few controls (the pane
// tabs, the screen-mode strip, "Exibir", the gallery's button and link, the hidden developer
// panel). It decides nothing: its controls say what was asked through signals, and whether it
// may close is asked of the program.
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QPushButton;

namespace quelvana {

class FaixaDoOperador;
class FaixaModoTela;
class RotuloClicavel;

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

    // The pane showing: 1 songs, 2 Bible (the tabs and the two panes follow).
    void MostraPainel(int painel);
    bool PainelBibliaVisivel() const;
    // The screen-mode strip shows mode `index` (0..3).
    void MostraModoDeTela(int index);
    // Asked when the window is to close: false keeps it open. Given once, by the program.
    void UsaPermissaoDeFechar(std::function<bool()> podeFechar);

    static constexpr QSize kTamanho{979, 635}; // 14685 x 9525 twips

signals:
    // A tab (or Alt+M, Alt+B): 1 songs, 2 Bible.
    void painelPedido(int painel);
    // A click on the screen-mode strip: a mode 0..3, or the default picture to choose.
    void modoDeTelaPedido(int index);
    void padraoDeFundoPedido();
    // "Exibir": the projection window shown or hidden.
    void exibirMudou(bool exibir);
    // "Galeria de Imagens" and "Buscar imagens na internet".
    void galeriaPedida();
    void buscaDeImagensPedida();
    // The hidden developer panel: 1 "Label", 2 "Print", 3 "Bitblt".
    void modoDeDesenhoPedido(int index);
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
