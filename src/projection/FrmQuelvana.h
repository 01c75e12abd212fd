#pragma once
// The projection window: a borderless window on the projector, a stack of full-window layers
// (theme background, text, fade surfaces, covers, notices band and the manual-placement bar).
#include "Camada.h"
#include "bloco_texto.h"
#include "themes/tema.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

namespace quelvana {

// The theme background the layers paint: a picture or a plain colour.
struct FundoTema {
    bool imagem = false;  // Tipo "Imagem"
    QImage figura;        // the picture held by Image3 (and Image2)
    QColor cor = Qt::black; // CordeFundo
};

struct EstadoPrograma;

class FrmQuelvana : public QWidget {
    Q_OBJECT
public:
    // `estado` gives the render mode, the screen mode and the system version; without it the
    // window draws as in normal operation.
    explicit FrmQuelvana(EstadoPrograma* estado = nullptr, QWidget* pai = nullptr);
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

    void SetFundoTema(const FundoTema& f);
    const FundoTema& Fundo() const { return fundo_; }
    // Repaints the theme background into FadeAnswerPictureBox, Picture2 and PicLabel; this
    // clears any text drawn in them.
    void CopyBackGroundIntoPictureBox(bool up = true);

    // The current theme's text look (colours, outline, shadow, fade) used by the drawing.
    void SetTema(const TemaVisual& tema) { tema_ = tema; }
    const TemaVisual& Tema() const { return tema_; }

    // Text without effects: the block shows itself over the background.
    void MostraTextoSimples(BlocoTexto& lb);
    // Hides every outline copy.
    void Someborda();

    // Composite drawing of block `lb` ("Bitblt" mode). ForceRapido: never fade.
    void Exibir1(BlocoTexto& lb, bool ForceRapido);
    // Draws `ThisText` into the finished picture and shows it or fades it in. `modo` is
    // "NoFadeIN" to show at once, empty to let the theme decide.
    void ExibeTextoNaTela2(const QString& ThisText, QString modo);
    // Line-by-line drawing ("Print" mode).
    void PrintTexto(BlocoTexto& lb);
    void Printa(const QString& linha, int i, const BlocoTexto& lb);
    // Outline and shadow made of copies of the block ("Label" mode).
    void Borda(BlocoTexto& lb, int copias = 5, bool CriaNovo = false);
    // Draws `lb` the way the render mode says.
    void Projeta(BlocoTexto& lb, bool ForceRapido = false);

    // One tick of the fade (every 40 ms while it runs).
    void TimerAlfaIn_Timer();
    bool FadeEmCurso() const;
    int NivelFade() const { return nivelFade_; }
    QTimer* TimerAlfaIn = nullptr;

    // The text size above which the fade is skipped.
    static constexpr double kLimiteFade = 75.0;

    QRect RetanguloTexto;
    int TMidL = 0, TMidT = 0;
    QString UltimoTexto;
    QString TextoProjetado;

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

    // Text blocks.
    BlocoTexto Label1{QStringLiteral("Label1")};
    BlocoTexto Label4{QStringLiteral("Label4")};
    BlocoTexto LabelRotulo{QStringLiteral("LabelRotulo")};
    BlocoTexto Label6{QStringLiteral("Label6")};
    BlocoTexto LbTamanho{QStringLiteral("LbTamanho")};
    BlocoTexto LbTempM{QStringLiteral("LbTempM")};
    BlocoTexto Label3{QStringLiteral("Label3")};
    BlocoTexto Label2{QStringLiteral("Label2")};
    BlocoTexto Label5{QStringLiteral("Label5")};
    // Outline copies; element 0 exists from the start, the others when first needed.
    std::array<std::unique_ptr<BlocoTexto>, 7> LabelBorda;
    std::array<std::unique_ptr<BlocoTexto>, 7> LabelBordaRotulo;

    static constexpr int kAlturaAviso = 55;  // 825 twips
    static constexpr int kAlturaBarra = 30;  // 450 twips
    static constexpr QSize kTamanhoInicial{682, 446}; // 10230 x 6690 twips

signals:
    void pedeRecarregarMusica();

protected:
    void resizeEvent(QResizeEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void moveEvent(QMoveEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AjustaBarra();
    void AtualizaBlocosDoTexto();
    QImage FiguraEsticada(const QImage& figura, QSize tamanho, QColor cor) const;
    void Layout();
    // The common start of both drawing modes: the text colour, the plain path (false: done),
    // the font of the finished picture.
    bool ComecaDesenho(BlocoTexto& lb);
    // "FadeIn" or "NoFadeIn" for a drawing whose requested mode is `modo`.
    QString DecideFade(QString modo) const;
    void MostraOuEsmaece(const QString& modo);
    bool EhTextoSemEfeitos() const { return !tema_.Efeito && !tema_.FontSombra && !tema_.FontBorda; }

    EstadoPrograma* estado_ = nullptr;
    TemaVisual tema_;
    FundoTema fundo_;
    BlocoTexto* ultimoBloco_ = nullptr;
    QString fonteFade_ = QStringLiteral("Arial");
    double tamanhoFade_ = 72;
    bool negritoFade_ = true;
    bool centralizadoFade_ = true;
    bool primeiroDesenhoFeito_ = false;
    int nivelFade_ = 0;
    bool maximizado_ = false;
    QRect geometriaNormal_;
};

} // namespace quelvana
