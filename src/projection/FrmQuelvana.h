#pragma once
// The projection window: a borderless window on the projector, a stack of full-window layers
// (theme background, text, fade surfaces, covers, notices band and the manual-placement bar).
#include "Camada.h"
#include "bloco_texto.h"

#include <QLabel>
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

class FrmQuelvana : public QWidget {
    Q_OBJECT
public:
    explicit FrmQuelvana(QWidget* pai = nullptr);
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

    // Text without effects: the block shows itself over the background.
    void MostraTextoSimples(BlocoTexto& lb);
    // Hides every outline copy.
    void Someborda();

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

    FundoTema fundo_;
    bool maximizado_ = false;
    QRect geometriaNormal_;
};

} // namespace quelvana
