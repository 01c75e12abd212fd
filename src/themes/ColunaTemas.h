#pragma once
// The theme column of the operator window, a view of the themes: sixteen tiles (picture or
// colour, the switch that takes the theme into the rotation, the small menu button), the marks
// of the current and the next theme, and what the operator does with them: apply a theme now,
// choose the next one, fix one, switch themes in and out of the rotation.
#include "tema.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QTimer;

namespace quelvana {

class Dialogos;
class ModeloTemas;

// What an entry of the theme menu asks for.
enum class ComandoTema { Nenhum, UsarImagem, Configurar, StatusAtivar, FixarTema };

class ColunaTemas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColunaTemas)
public:
    // `cargaConcluida`: the tiles answer clicks only once the start-up is done.
    ColunaTemas(ModeloTemas& modelo, const bool& cargaConcluida, Dialogos& dialogos,
                QWidget* pai = nullptr);

    // Creates the tiles 1..n-1 as copies of tile 0.
    void carregaObjetos(int n);

    void MenuPopup(int index, bool parcial);
    // Builds the theme menu for tile `index` (also for tests to read).
    QMenu* MontaMenu(int index, bool parcial);
    // Acts on the command word a menu entry of tile `tema` left.
    void AgeNoComando(int tema, ComandoTema comando);
    // Opens the menu and returns when it closed (tests answer instead).
    void SetExecutaMenu(std::function<void(QMenu&)> executa) { executaMenu_ = std::move(executa); }

    // Geometry in twips: tile 1125 x 780, tile 0 at (75, 75), 130 between tiles.
    static QRect GeometriaTile(int i);

signals:
    // "Configurar Tema" of tile `tema`'s menu.
    void configurar(int tema);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    // Tiles and menu, as the mouse reaches them.
    void ImgFundo_Click(int i);
    void ImgFundo_DblClick(int i);
    // After the switch of tile i was clicked.
    void ChkIM_Click(int i);
    void TimerProximoTema_Timer();
    struct Tile {
        QWidget* fundo = nullptr;
        QLabel* figura = nullptr;
        QCheckBox* chave = nullptr;
        QLabel* menu = nullptr;
    };
    void VesteTile(int i);
    void PoeMarca(QWidget* marca, int i);
    void MarcaAtual();
    void MarcaProximo(int i);
    // The operator switches theme i on or off (the last one on stays, with a word).
    void PoeChave(int i, bool ligada);

    ModeloTemas& modelo_;
    const bool& cargaConcluida_;
    Dialogos& dialogos_;
    std::array<Tile, kNumTemas> tiles_{};
    QWidget* marcaAtual_ = nullptr;
    QWidget* marcaProximo_ = nullptr;
    QLabel* avisoProximo_ = nullptr;
    QTimer* timerAviso_ = nullptr;
    std::function<void(QMenu&)> executaMenu_;
};

inline const QString kMensagemUmTemaAtivo =
    QStringLiteral("Pelomenos um item deve permanecer ativado");

} // namespace quelvana
