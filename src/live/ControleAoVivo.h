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

class ControleAoVivo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControleAoVivo)
public:
    ControleAoVivo(EstadoAoVivo& estado, const EstadoProjecao& estadoProjecao,
                   FrmQuelvana& projecao, QWidget* pai = nullptr);

    // ---- What is live ----
    // The item replaces what the preview held; a scroll under way ends where it is. A song
    // waits on the preview for the operator; a passage is projected by `ProjetaLeitura`.
    void Apresenta(const ItemAoVivo& item);
    // The title screen of a song (a ready block, centred by its source).
    void MostraTitulo(const BlocoTexto& titulo);
    bool TituloVisivel() const;
    // The projected text and title leave the screen; the preview stays.
    void EscondeProjecao();
    // Nothing on the preview, and the projection shows its background alone.
    void Esvazia();
    // A theme that keeps the fitting: the typeface of both blocks, the projection drawn again.
    void TrocaFonte(const QString& fonte);
    // The projection changed size (or a theme changed the look): the source of the item on
    // screen is asked to fit it again (`pedeReajuste`).
    void Reajusta(bool porTema = false);
    // The developer panel switched the drawing mode: the current text is projected again.
    void RedesenhaProjecao();
    // The background changed under the text on screen: the text is drawn again over it.
    void RedesenhaSobreFundo();

    // ---- Read-only facts ----
    TipoItem Tipo() const { return item_.tipo; }
    ModoExibicao Modo() const { return modoExibicao_; }
    bool LeituraNaTela() const { return LeituraNaTela_; }
    int EstrofeAtual() const { return EstrofeAtual_; }
    const QList<Estrofe>& Estrofes() const { return Estrofes_; }
    Posicao PosicaoColuna() const { return posicao_; }
    int BotoesHinario() const { return static_cast<int>(CmdHarpa.size()); }
    QString Fonte() const;
    // The frame on the preview (twips of the controller's area).
    const Quadro& QuadroPrevia() const;
    QSize TamanhoDaProjecao() const;
    bool Rolando() const;

    // The preview as drawn: the column and the frame (read only).
    const PreviaLouvor& Previa() const { return *Picture1; }
    // The block handed to the projection: font, alignment, place (read only).
    const BlocoTexto& BlocoProjetado() const { return blocoProjetado_; }

    // ---- Moving through the item (mouse, keys and buttons alike) ----
    // The mouse on the preview: Button 1 left; Shift 2 ctrl; X, Y twips on the preview block.
    void Label1_MouseDown(int Button, int Shift, double X, double Y);
    void Label1_MouseMove(int Button, int Shift, double X, double Y);
    void Label1_MouseUp(int Button, int Shift, double X, double Y);
    void Label1_DblClick();
    // One tick of the scroll (its timer's; tests tick it themselves).
    void TimerMove_Timer();
    // Makes stanza i current and scrolls to it (the jump buttons, a digit key).
    void IrParaEstrofe(int i);
    // n = +1 next stanza, -1 previous (the stanza keys).
    void TeclaEstrofe(int n);
    // Jump button `Index` (from 1) of a hymn.
    void CmdHarpa_Click(int Index);
    void SomeCmdHarpa();
    // The alignment buttons: 1 left, 2 centred (0 counts as 1).
    void Image4_Click(int Index);
    void AplicaAlinhamento(Alinhamento a);
    Alinhamento AlinhamentoAtual() const { return estado_.alinhamento; }
    // Places and sizes the preview frame from the projected block and the projection's size.
    void AjustaQuadro(bool Ajusta);
    void FocaPrevia();

    // ---- The CTRL hold ----
    void SeguraCtrl();
    void SoltaCtrl();
    // The forced projection step, drawing again even the text already shown.
    void ProjetaAgora();
    // Commits a reading put on the preview to the projection (unless CTRL is held).
    void ProjetaLeitura();
    // False while CTRL is held: the preview moves, the projection waits.
    bool AtualizandoAoVivo() const { return estado_.AtualizaAoVivo; }

    // ---- Tips ----
    void MostraInstrucoes(const QString& texto = {});
    void EscondeDicas();
    void EscondeDicaExibir();

    // Milliseconds of a monotonic clock (tests give their own).
    void UsaRelogio(std::function<qint64()> agora) { Agora = std::move(agora); }

    static constexpr QSize kTamanho{360, 510};
    // Jump buttons: 495 twips square, the hidden template at (4740, 195) in the preview area;
    // button b sits 1.2 button heights below button b - 1 (button 1 below the template).
    static QRect GeometriaBotaoHarpa(int b);

signals:
    // The focus goes to the content's panel after a stanza key.
    void focoNoPainel();
    // The item on screen must be fitted again by its source (the projection's size, or with
    // `porTema` the theme, changed).
    void pedeReajuste(TipoItem tipo, bool porTema);

private:
    std::function<qint64()> Agora;
    // The operator let go of the column at point Y (a click, the end of a drag, or a stanza key
    // aiming at its stanza's first line).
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

inline const QString kTextoInstrucoes = QStringLiteral(
    "<b>Instruções:</b><br>Utilize as setas do teclado, ou clique na letra da música (abaixo) e "
    "arraste para o local desejado.");
inline const QString kTextoDicaCtrl = QStringLiteral(
    "<b>Pressione a tecla \"CTRL\" para pular estrofes.</b><br>Solte o CTRL quando chegar na "
    "estrofe desejada");

} // namespace quelvana
