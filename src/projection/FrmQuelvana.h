#pragma once
// The projection window: a borderless window on the projector, a stack of full-window layers
// (theme background, text, fade surfaces, covers, notices band and the manual-placement bar).
// Its layers and text blocks are its own: other classes hand it a text block to project, the
// theme's look, a screen mode, and it decides what each layer shows.
#include "bloco_texto.h"
#include "desenho.h"
#include "estado_projecao.h"
#include "tela_projetada.h"
#include "tema_visual.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace quelvana {

class Camada;

// The theme background the layers paint: a picture or a plain colour.
class FrmQuelvana final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmQuelvana)
public:
    // `estado` gives the render mode and the screen mode; without it the window draws as in
    // normal operation. When the composite drawing fails the window switches the render mode
    // to "Print" itself and prints the same text.
    explicit FrmQuelvana(EstadoProjecao* estado = nullptr, QWidget* pai = nullptr);
    ~FrmQuelvana() override;

    int ScaleWidth() const { return width(); }
    int ScaleHeight() const { return height(); }

    // Maximised means: covering exactly the screen that holds the window.
    bool Maximizado() const { return maximizado_; }
    void Maximiza();
    void Normaliza();
    void AlternaMaximizado(); // the manual toggle; asks for the song to be refitted
    // Normal geometry of the window when not maximised.
    QRect GeometriaNormal() const { return geometriaNormal_; }

    // ---- The theme ----
    void SetFundoTema(const FundoTema& f);
    const FundoTema& Fundo() const { return fundo_; }
    // The size the background is stretched to.
    QSize TamanhoDoFundo() const;
    // The current theme's text look (colours, outline, shadow, fade) used by the drawing.
    void SetTema(const TemaVisual& tema) { tema_ = tema; }
    const TemaVisual& Tema() const { return tema_; }

    // ---- Text ----
    // Shows `tela`, the one value of what the projection shows, and holds it: a visible title is
    // drawn as the title screen, else a visible body as the text (fading as `tela` says, or as
    // the theme does); with neither, the blocks hide and what was drawn stays, unless `tela` is
    // cleared (`apagada`), when the background alone is shown.
    void Mostra(const TelaProjetada& tela);
    // Draws what it holds again at once, in the current look (a new background).
    void Redesenha() { Reprojeta(true); }
    const TelaProjetada& Tela() const { return tela_; }
    bool TituloVisivel() const;
    // The body text shows (as a block, or drawn into the finished picture).
    bool TextoVisivel() const;
    // How text is drawn now: the operator's choice, or printing once the composite drawing failed.
    TipoRender ModoDeDesenho() const { return Modo(); }
    // The text now on the projection; forgetting it makes the next projection draw again even
    // when the text is the same.
    const QString& TextoProjetado() const { return textoProjetado_; }
    void EsqueceTextoProjetado() { textoProjetado_.clear(); }
    // The caption handed to the composite drawing last.
    const QString& UltimoTexto() const { return ultimoTexto_; }

    // ---- Screen modes ----
    // The covers of modes 0 (theme background), 1 (text), 2 (black).
    void AplicaModoTela(ModoDaTela modo);
    // Mode 3: `figura` stretched over the whole window, in front.
    void MostraPadraoDeFundo(const QImage& figura);
    // A cover (black or background) hides the text.
    bool CoberturaVisivel() const;

    // ---- The notices band ----
    // Shows the band at `faixa` holding `texto` (white, Arial bold, `tamanho` points) with its
    // top at `topoTexto` inside the band, in front of every other layer.
    void MostraAviso(const QString& texto, const QRectF& faixa, double tamanho, double topoTexto);
    // Puts the notice's left edge at `esquerda` (pixels); only the band is painted again.
    void PosicionaAviso(double esquerda);
    void EscondeAviso();
    bool AvisoVisivel() const;
    double LarguraDoAviso() const { return Label6.Width(); }

    bool FadeEmCurso() const;
    int NivelFade() const { return nivelFade_; }

    // The composite drawing of a frame (replaceable to try the fallback to printing).
    using FuncaoDesenho = std::function<bool(QImage&, const TextoDesenho&, const CoresDesenho&)>;
    void UsaDesenhista(FuncaoDesenho f) { Desenhista = std::move(f); }

    // The text size above which the fade is skipped.
    static constexpr double kLimiteFade = 75.0;
    static constexpr int kAlturaAviso = 55;           // 825 twips
    static constexpr int kAlturaBarra = 30;           // 450 twips
    static constexpr QSize kTamanhoInicial{682, 446}; // 10230 x 6690 twips

signals:
    void pedeRecarregarMusica();
    // The window took a new size (the window system may apply one after it was asked for).
    void tamanhoMudou();

protected:
    void resizeEvent(QResizeEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void moveEvent(QMoveEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    // ---- The fade ----
    // One tick of the fade (every 40 ms while it runs).
    void TimerAlfaIn_Timer();
    FuncaoDesenho Desenhista = DesenhaComposto;
    TipoRender Modo() const {
        const TipoRender escolhido = estado_ ? estado_->ModoRender : TipoRender::Bitblt;
        return escolhido == TipoRender::Bitblt && semComposto_ ? TipoRender::Print : escolhido;
    }
    bool ModoTexto() const { return !estado_ || estado_->ModoTela == ModoDaTela::Texto; }
    // The text verbs behind `Mostra`.
    void ProjetaTexto(const TextoNaTela& bloco, bool ForceRapido);
    void ProjetaTitulo(const TextoNaTela& bloco);
    void Reprojeta(bool ForceRapido);
    void EscondeTexto();
    void ApagaTexto();
    // Draws the caption handed to the composite drawing last again over a new background.
    void ExibeTextoNaTela2(const QString& ThisText, Esmaecimento modo);
    void Projeta(BlocoTexto& lb, bool ForceRapido);
    // Composite drawing of block `lb` ("Bitblt" mode). ForceRapido: never fade.
    void Exibir1(BlocoTexto& lb, bool ForceRapido);
    // Line-by-line drawing ("Print" mode).
    void PrintTexto(BlocoTexto& lb);
    void Printa(const QString& linha, int i, const BlocoTexto& lb);
    // Outline and shadow made of copies of the block ("Label" mode).
    void Borda(BlocoTexto& lb);
    // Text without effects: the block shows itself over the background.
    void MostraTextoSimples(BlocoTexto& lb);
    void Someborda();
    // Repaints the theme background into FadeAnswerPictureBox, Picture2 and PicLabel; this
    // clears any text drawn in them.
    void CopyBackGroundIntoPictureBox();
    void AjustaBarra();
    void AtualizaBlocosDoTexto();
    void Layout();
    // The common start of both drawing modes: the text colour, the plain path (false: done),
    // the font of the finished picture.
    bool ComecaDesenho(BlocoTexto& lb);
    // Whether a drawing asked to come as `modo` fades in.
    bool DecideFade(Esmaecimento modo) const;
    void MostraOuEsmaece(bool esmaece);
    bool EhTextoSemEfeitos() const {
        return !tema_.Efeito && !tema_.FontSombra && !tema_.FontBorda;
    }
    // A double click on the text layer toggles only on the body text.
    bool NoTexto(QPoint p) const;

    EstadoProjecao* estado_ = nullptr;
    bool semComposto_ = false; // the composite drawing failed: printing stands in for it
    TemaVisual tema_;
    FundoTema fundo_;
    QImage fundoPronto_; // the background stretched to the window
    bool fundoValido_ = false;

    // Layers.
    Camada* Image2 = nullptr;
    Camada* PicLabel = nullptr;
    Camada* Picture2 = nullptr;
    Camada* FadeAnswerPictureBox = nullptr;
    Camada* PicApaga = nullptr;
    Camada* Image3 = nullptr; // inside PicApaga
    Camada* PicPadraodeFundo = nullptr;
    Camada* PicAviso = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Image4 = nullptr;
    QTimer* TimerAlfaIn = nullptr;

    // Text blocks: the body, the title line, the notices text.
    BlocoTexto Label1{QStringLiteral("Label1")};
    BlocoTexto Label4{QStringLiteral("Label4")};
    BlocoTexto Label6{QStringLiteral("Label6")};
    // Outline copies of "Label" mode: 1-4 the outline, 5 the shadow.
    std::array<std::unique_ptr<BlocoTexto>, 6> LabelBorda;

    TelaProjetada tela_; // what it shows, as it was handed over
    QRect RetanguloTexto;
    QString ultimoTexto_;
    QString textoProjetado_;
    // The block the last drawing was made from (its typeface, size and alignment).
    BlocoTexto* desenhado_ = &Label1;
    bool primeiroDesenhoFeito_ = false;
    int nivelFade_ = 0;
    bool maximizado_ = false;
    QRect geometriaNormal_;
};

} // namespace quelvana
