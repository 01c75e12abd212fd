#pragma once
// The theme column of the operator window: sixteen tiles (picture or colour, the switch that
// takes the theme into the rotation, the small menu button), the marks of the current and the
// next theme, and what the operator does with them: apply a theme now, choose the next one, fix
// one, switch themes in and out of the rotation. New songs and passages draw their theme here.
#include "tema.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QTimer;

namespace quelvana {

class Ajustes;
class Dialogos;
class FonteAleatoria;
class FrmQuelvana;
class PainelLouvor;
struct EstadoMusica;
struct EstadoPrograma;

class ColunaTemas : public QWidget {
    Q_OBJECT
public:
    ColunaTemas(Ajustes& ajustes, QString pastaPrograma, QWidget* pai = nullptr);

    // What applying a theme reaches: the program state, the projection, the song panel.
    void Liga(EstadoPrograma* estado, EstadoMusica* musica, FrmQuelvana* projecao, PainelLouvor* painel,
              Dialogos* dialogos, FonteAleatoria* sorte);

    // Creates the tiles 1..n-1 as copies of tile 0.
    void carregaObjetos(int n);
    // Fills the table from the settings and dresses the tiles.
    void LoadTemas(const QStringList& familiasInstaladas);
    void LoadTemas();

    void aplicaTema(int index);
    void TrocaTema();
    int SorteiaTema();
    void QuelvanaFundo();
    // The first theme of a run.
    void EscolheTemaInicial();
    void ImportaArquivoDeImagem(int index, const QString& arquivo);
    void AjustaCordaFonte();

    // Tiles and menu.
    void ImgFundo_Click(int i);
    void ImgFundo_DblClick(int i);
    void ChkIM_Click(int i);
    void MenuPopup(int index, bool parcial);
    // Builds the theme menu for tile `index` (also for tests to read).
    QMenu* MontaMenu(int index, bool parcial);
    // Acts on the command word a menu entry left.
    void AgeNoComando(const QString& ComandoTema);
    void TimerProximoTema_Timer();

    bool Habilitado(int i) const;

    TabelaTemas Temas;
    std::array<QWidget*, kNumTemas> PicImgFundo{};
    std::array<QLabel*, kNumTemas> ImgFundo{};
    std::array<QCheckBox*, kNumTemas> ChkIM{};
    std::array<QLabel*, kNumTemas> PicConfigTema{};
    QWidget* PicTemaAtual = nullptr;
    QWidget* PicTemaAtivado = nullptr;
    QLabel* PicAvisoProximo = nullptr;
    QTimer* TimerProximoTema = nullptr;
    int TemaDoMenu = -1;
    // The theme dialog, when it exists.
    std::function<void(int tema)> AbreConfiguracao;
    // Opens the menu and returns when it closed (tests answer instead).
    std::function<void(QMenu&)> ExecutaMenu;

    // The picture theme i shows on the projection, decoded when first asked for; the few
    // used last stay decoded. Null for a colour theme or a picture that cannot be read.
    QImage Figura(int i);

    // Geometry in twips: tile 1125 x 780, tile 0 at (75, 75), 130 between tiles.
    static QRect GeometriaTile(int i);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void VesteTile(int i);
    void PoeMarca(QWidget* marca, int i);
    void AtualizaMolduraAtual();
    void MostraTemaNaProjecao(int i);
    Ajustes& ajustes_;
    QString pasta_;
    EstadoPrograma* estado_ = nullptr;
    EstadoMusica* musica_ = nullptr;
    FrmQuelvana* projecao_ = nullptr;
    PainelLouvor* painel_ = nullptr;
    Dialogos* dialogos_ = nullptr;
    FonteAleatoria* sorte_ = nullptr;
    std::array<QImage, kNumTemas> figuras_;
    QList<int> usadas_; // most recent first
};

inline const QString kMensagemUmTemaAtivo = QStringLiteral("Pelomenos um item deve permanecer ativado");

} // namespace quelvana
