#pragma once
// The live controller: the preview column behind its frame and the projection step. A content
// source (the song pane, the Bible pane) hands it an item ready to show; the controller lays it
// out on the preview and turns the operator's mouse, stanza keys, jump buttons and CTRL hold
// into a scroll that centres one stanza in the frame and, when the scroll ends, hands that
// stanza to the projection window. It is the only one that puts text on the projection.
#include "estado_ao_vivo.h"
#include "item_ao_vivo.h"
#include "navegacao.h"
#include "projection/bloco_texto.h"
#include "projection/estado_projecao.h"
#include "quadro.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace quelvana {

class FrmQuelvana;
class PreviaLouvor;

// A move through the item on screen: keys, clicks, the hymn's buttons and the remote alike.
enum class Verbo {
    Proxima,        // the next stanza (the first when nothing was projected yet)
    Anterior,       // the previous one (the column's top before the first)
    Estrofe,        // stanza n, from 1
    BotaoDoHinario, // the hymn's jump button n, from 1 (a stanza or the chorus)
    Titulo,         // the item's title screen
};
// Why the projection is drawn again.
enum class Redesenho {
    ModoDeDesenho, // the developer panel switched the drawing mode
    Fundo,         // the background changed under the text on screen
    Forcado,       // CTRL let go: what the preview shows, even the text already shown
    Quadro,        // the projection settled on its screen: the preview frame follows its size
};
// The tips over the preview.
enum class DicaDaPrevia {
    Instrucoes,  // the instructions (a text of the source's, or the usual one)
    Nenhuma,     // the instructions and the drag tip away
    SemExibir,   // the "the projection does not show the text" tip away
    OutroPainel, // another pane came up: the tips and the hymn's jump buttons away
};

// What the controller shows and where it stands, read at once.
struct SituacaoAoVivo {
    TipoItem tipo = TipoItem::Nenhum;
    ModoExibicao modo = ModoExibicao::Nenhum;
    bool leituraNaTela = false; // a Bible reading is on the preview
    int estrofeAtual = -1;      // -1: nothing projected since the content was opened
    QList<Estrofe> estrofes;    // index 0 is stanza 1
    Posicao posicao = Posicao::Normal;
    int botoesHinario = 0;
    QString fonte;
    Quadro quadro; // the frame on the preview (twips of the controller's area)
    QSize tamanhoDaProjecao;
    bool rolando = false;
    bool tituloVisivel = false;
    bool atualizandoAoVivo = true; // false while CTRL is held: the projection waits
    Alinhamento alinhamento = Alinhamento::Centro;
};

class ControleAoVivo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControleAoVivo)
public:
    ControleAoVivo(EstadoAoVivo& estado, const EstadoProjecao& estadoProjecao,
                   FrmQuelvana& projecao, QWidget* pai = nullptr);

    // The item replaces what the preview held; a scroll under way ends where it is. A song
    // waits on the preview for the operator; a passage is projected by `ProjetaLeitura`.
    void Apresenta(const ItemAoVivo& item);
    // Moves through the item: the column scrolls to the stanza and the projection follows the
    // scroll's end (nothing past the last stanza); on a passage, next and previous step its
    // verses, and the stanza verbs do nothing.
    void Navega(Verbo verbo, int n = 0);
    // Commits a reading put on the preview to the projection (unless CTRL is held).
    void ProjetaLeitura();
    // The projected text and title leave the screen; the preview stays.
    void EscondeProjecao();
    // Nothing on the preview, and the projection shows its background alone.
    void Esvazia();
    // A theme that keeps the fitting: the typeface of both blocks, the projection drawn again.
    void TrocaFonte(const QString& fonte);
    // The projection changed size (or a theme changed the look): the source of the item on
    // screen is asked to fit it again (`pedeReajuste`).
    void Reajusta(bool porTema = false);
    void Redesenha(Redesenho motivo);
    // CTRL held: the preview moves, the projection waits; let go: it follows again.
    void SeguraCtrl(bool segura);
    // The alignment of the projected text (its two buttons show it).
    void Alinha(Alinhamento a);
    void MostraDica(DicaDaPrevia dica, const QString& texto = {});

    SituacaoAoVivo Situacao() const;
    // The preview as drawn: the column and the frame (read only).
    const PreviaLouvor& Previa() const { return *Picture1; }
    // The block handed to the projection: font, alignment, place (read only).
    const BlocoTexto& BlocoProjetado() const { return blocoProjetado_; }
    // A layer over the preview for the sources' own controls (a source makes them its children
    // there); the preview under it takes the mouse wherever no such control stands.
    QWidget& Sobreposicao() { return *sobreposicao_; }

    static constexpr QSize kTamanho{360, 510};

signals:
    // The focus goes to the content's panel after a stanza key.
    void focoNoPainel();
    // The item on screen must be fitted again by its source (the projection's size, or with
    // `porTema` the theme, changed).
    void pedeReajuste(TipoItem tipo, bool porTema);
    // What it shows may have changed (the item, the stanza, the title, the text gone).
    void situacaoMudou();

private:
    // The tests' seam: the scroll's ticks and the clock.
    friend class AcessoAoVivo;

    std::function<qint64()> Agora;
    // The mouse on the preview: Button 1 left; Shift 2 ctrl; X, Y twips on the preview block.
    void Label1_MouseDown(int Button, int Shift, double X, double Y);
    void Label1_MouseMove(int Button, int Shift, double X, double Y);
    void Label1_MouseUp(int Button, int Shift, double X, double Y);
    void Label1_DblClick();
    // One tick of the scroll (its timer's).
    void TimerMove_Timer();
    // Makes stanza i current and scrolls to it.
    void IrParaEstrofe(int i);
    // n = +1 next stanza, -1 previous.
    void TeclaEstrofe(int n);
    // Jump button `Index` (from 1) of a hymn.
    void CmdHarpa_Click(int Index);
    void SomeCmdHarpa();
    // The alignment buttons: 1 left, 2 centred.
    void Image4_Click(int Index);
    // Places and sizes the preview frame from the projected block and the projection's size.
    void AjustaQuadro(bool Ajusta);
    void MostraTitulo();
    QSize TamanhoDaProjecao() const;
    bool Rolando() const;
    // The operator let go of the column at point Y (a click, the end of a drag).
    void Label1MouseUp(double Y);
    void ApresentaLouvor();
    void ApresentaLeitura();
    void AjustarEstrofes();
    // Scrolls to stanza i, animated when `visivel`; the projection follows the scroll's end.
    void movem(int i, bool visivel);
    void IniciaRolagem(int alvo);
    void AcabouRolagem();
    // A stanza chosen by a key (0: the top of the column): nothing when its first line already
    // stands in the frame; otherwise the column scrolls to it and the projection follows.
    void VaiParaEstrofe(int alvo);
    // The projection step: project the current stanza (or nothing). The mouse's release reaches
    // it through MouseUp_Finaliza; keys, the scroll's end and the commands call it directly.
    void ProjetaEstrofe(bool force, bool semtexto);
    void MouseUp_Finaliza(bool force, bool semtexto);
    int fimdolabel() const;
    void GaranteExibe();
    bool ModoRenderLabel() const { return estadoProjecao_.ModoRender == TipoRender::Label; }

    EstadoAoVivo& estado_;
    const EstadoProjecao& estadoProjecao_;
    FrmQuelvana& q_;
    ItemAoVivo item_;
    BlocoTexto blocoProjetado_{QStringLiteral("Label1")};

    QList<Estrofe> Estrofes_; // index 0 here is stanza 1
    int EstrofeAtual_ = -1;   // -1: nothing projected since the content was opened
    Posicao posicao_ = Posicao::Normal;
    ModoExibicao modoExibicao_ = ModoExibicao::Nenhum;
    bool LeituraNaTela_ = false;  // a Bible reading is on the preview
    bool LayoutFeito_ = false;    // a layout has been made since start-up
    QList<QPushButton*> CmdHarpa; // jump buttons, CmdHarpa[0] is button 1
    QList<int> estrofeDoBotao_;

    PreviaLouvor* Picture1 = nullptr;
    QWidget* sobreposicao_ = nullptr;
    QLabel* PicAviso = nullptr;      // instructions
    QLabel* PicDica2 = nullptr;      // drag tip
    QLabel* PicDica4 = nullptr;      // quick-press tip
    QLabel* PicDicaExibir = nullptr; // "the projection does not show the text"
    QToolButton* Image4Esquerda = nullptr;
    QToolButton* Image4Centro = nullptr;
    QTimer* TimerMove = nullptr;
    QTimer* TimerReexibe = nullptr;
    QTimer* TimerDicaExibir = nullptr;
    QTimer* TimerDica4 = nullptr;

    int TopoAoPressionar = 0;
    double YAoPressionar = 0;
    bool CliqueNaLetra = false;
    // The projection size the item on screen was last fitted for, and a check of it waiting.
    QSize tamanhoDoItem_;
    bool conferenciaAgendada_ = false;
    int AlvoRolagem_ = 0;
    int PassoRolagem_ = 0;
    bool PicDica3Visivel = false; // the CTRL tip of the operator window is showing
    qint64 ultimaTecla_ = -100000;
    int rapidas_ = 0;
};

// Jump button b (from 1) of a hymn: 495 twips square, the hidden template at (4740, 195) in the
// preview area; button b sits 1.2 button heights below button b - 1 (button 1 below the template).
QRect GeometriaBotaoHinario(int b);

inline const QString kTextoInstrucoes = QStringLiteral(
    "<b>Instruções:</b><br>Utilize as setas do teclado, ou clique na letra da música (abaixo) e "
    "arraste para o local desejado.");
inline const QString kTextoDicaCtrl = QStringLiteral(
    "<b>Pressione a tecla \"CTRL\" para pular estrofes.</b><br>Solte o CTRL quando chegar na "
    "estrofe desejada");

} // namespace quelvana
