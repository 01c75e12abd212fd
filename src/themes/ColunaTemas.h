#pragma once
// The theme column of the operator window: sixteen tiles (picture or colour, the switch that
// takes the theme into the rotation, the small menu button), the marks of the current and the
// next theme, and what the operator does with them: apply a theme now, choose the next one, fix
// one, switch themes in and out of the rotation. New songs and passages draw their theme here.
#include "indices_tema.h"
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
class PreparadorDeFundos;
class FonteAleatoria;
class FrmQuelvana;

// What an entry of the theme menu asks for.
enum class ComandoTema { Nenhum, UsarImagem, Configurar, StatusAtivar, FixarTema };

class ColunaTemas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColunaTemas)
public:
    // `cargaConcluida`: the tiles answer clicks only once the start-up is done.
    ColunaTemas(Ajustes& ajustes, QString pastaPrograma, IndicesTema& indices,
                const bool& cargaConcluida, FrmQuelvana& projecao, Dialogos& dialogos,
                FonteAleatoria& sorte, QWidget* pai = nullptr);

    // Creates the tiles 1..n-1 as copies of tile 0.
    void carregaObjetos(int n);
    // Fills the table from the settings and dresses the tiles.
    void LoadTemas(const QStringList& familiasInstaladas);
    void LoadTemas();

    // Applies theme `index` (the fixed theme when one is fixed); `temaAplicado` follows. A
    // picture still being prepared is waited for off this thread: the projection keeps its
    // frame until the picture is ready, then the theme is applied whole (a later request
    // replaces a waiting one). `ficaComoProximo`: the theme also stays the next song's.
    void aplicaTema(int index, bool ficaComoProximo = false);
    // The theme waiting for its picture, -1 when none.
    int TemaEsperandoFigura() const { return esperandoFigura_; }
    // The theme change of a new song or passage: the theme it is shown with (-1 while a theme
    // is fixed: the current one stays), then showing it once the content is ready.
    int TemaParaNovaMusica();
    // Shows theme `index` at once: its typeface and colours; its picture too when prepared,
    // otherwise the picture is prepared off this thread and follows as soon as it is ready
    // (the text drawn again over it), so that opening a song never waits for a picture.
    void MostraTemaDaMusica(int index);
    // The theme shown whose picture is still to follow, -1 when none.
    int TemaEsperandoFundo() const { return esperandoFundo_; }
    void TrocaTema();
    int SorteiaTema();
    void QuelvanaFundo();
    // The first theme of a run.
    void EscolheTemaInicial();
    // Makes the picture `arquivo` theme `index`'s picture, copied into the pictures folder;
    // false (and nothing changed) when it could not be copied.
    bool ImportaArquivoDeImagem(int index, const QString& arquivo);

    // Tiles and menu.
    void ImgFundo_Click(int i);
    void ImgFundo_DblClick(int i);
    void ChkIM_Click(int i);
    void MenuPopup(int index, bool parcial);
    // Builds the theme menu for tile `index` (also for tests to read).
    QMenu* MontaMenu(int index, bool parcial);
    // Acts on the command word a menu entry left.
    void AgeNoComando(ComandoTema comando);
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

    // The picture theme i shows on the projection: the one prepared when it is there, else
    // read now. Null for a colour theme or a picture that cannot be read.
    QImage Figura(int i);

    // Geometry in twips: tile 1125 x 780, tile 0 at (75, 75), 130 between tiles.
    static QRect GeometriaTile(int i);

signals:
    // A theme was applied by the operator (not the change of a new song).
    void temaAplicado(int index);
    // The picture of the theme on screen arrived after its text: the text is to be drawn
    // again over it.
    void fundoChegou();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void VesteTile(int i);
    void PoeMarca(QWidget* marca, int i);
    void AtualizaMolduraAtual();
    void MostraTemaNaProjecao(int i);
    // Theme i's picture is gone: it becomes a colour theme for this run.
    void FicaSemFigura(int i);
    // Starts preparing theme i's background off this thread (a picture theme).
    void PreparaTema(int i);
    void aplicaTemaJa(int index, bool ficaComoProximo);
    void FiguraPreparada();
    // The theme of the next new song or passage, drawn ahead so that its picture is ready.
    int proximoSorteado_ = -1;
    // Prepares it once the song that drew it is up, not while that song is being opened.
    QTimer* TimerPreparo = nullptr;
    int esperandoFigura_ = -1;
    bool esperandoComoProximo_ = false;
    int esperandoFundo_ = -1;
    PreparadorDeFundos* preparador_ = nullptr;
    Ajustes& ajustes_;
    QString pasta_;
    IndicesTema& indices_;
    const bool& cargaConcluida_;
    FrmQuelvana& projecao_;
    Dialogos& dialogos_;
    FonteAleatoria& sorte_;
};

inline const QString kMensagemUmTemaAtivo =
    QStringLiteral("Pelomenos um item deve permanecer ativado");

} // namespace quelvana
