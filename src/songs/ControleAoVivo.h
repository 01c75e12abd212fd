#pragma once
// The live controller: the preview column behind its frame and the projection step. A content
// source (the song panel; the Bible pane too) puts a column of text with its stanza records on
// the preview; the controller turns the operator's mouse, stanza keys, jump buttons and CTRL
// hold into a scroll that centres one stanza in the frame and, when the scroll ends, hands that
// stanza to the projection window.
#include "PreviaLouvor.h"
#include "estado_ao_vivo.h"
#include "estado_musica.h"
#include "navegacao.h"
#include "projection/estado_projecao.h"

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class QToolButton;

namespace quelvana {

class FrmQuelvana;

class ControleAoVivo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControleAoVivo)
public:
    ControleAoVivo(EstadoAoVivo& estado, const EstadoProjecao& estadoProjecao,
                   FrmQuelvana& projecao, QWidget* pai = nullptr);

    // ---- The content on the preview ----
    PreviaLouvor& Previa() { return *Picture1; }
    // The projected text block as this controller hands it to the projection window: font,
    // alignment and place; its caption is the column or the stanza.
    BlocoTexto& BlocoProjetado() { return blocoProjetado_; }
    // The typeface of both blocks (a theme change).
    void AplicaFonte(const QString& fonte);
    // Places and sizes the preview frame from the projected block and the projection's size.
    void AjustaQuadro(bool Ajusta);

    QList<Estrofe> Estrofes; // index 0 here is stanza 1
    int EstrofeAtual = -1;   // -1: nothing projected since the content was opened
    Posicao posicao = Posicao::Normal;
    ModoExibicao modoExibicao = ModoExibicao::Nenhum;
    bool LeituraNaTela = false; // a Bible reading is on the preview
    bool LayoutFeito = false;   // a layout has been made since start-up
    bool EhHinario = false;     // a hymn: its jump buttons take the preview's right side

    // ---- The operator on the preview ----
    // Button: 1 left; Shift: 2 ctrl; X, Y: twips on the preview block.
    void Label1_MouseDown(int Button, int Shift, double X, double Y);
    void Label1_MouseMove(int Button, int Shift, double X, double Y);
    void Label1_MouseUp(int Button, int Shift, double X, double Y);
    void Label1_Click();
    void Label1_DblClick();
    // Resolves a click or drag (also reached by the stanza keys and the Bible reading).
    void Label1MouseUp(int Button, int Shift, double X, double Y);
    // Scrolls to stanza i, animated when `visivel`; the projection follows the scroll's end.
    void movem(int i, bool visivel);
    // Makes stanza i current and scrolls to it (the jump buttons).
    void IrParaEstrofe(int i);
    void TimerMove_Timer();
    bool Rolando() const;
    // New content replaces the column: a scroll under way ends where it is, without projecting.
    void ParaRolagem();
    // The projection step: project the current stanza (or nothing).
    void MouseUp_Finaliza(bool force, bool semtexto);
    int fimdolabel() const;
    // The alignment: 1 left, 2 centred (0 counts as 1).
    void Image4_Click(int Index);
    int Alinhamento() const { return estado_.Alinhamento; }
    void GaranteExibe();
    // n = +1 next stanza, -1 previous.
    void TeclaEstrofe(int n);

    // ---- The CTRL hold ----
    void SeguraCtrl();
    void SoltaCtrl();
    // The forced projection step, drawing again even the text already shown.
    void ProjetaAgora();
    // Commits a reading put on the preview to the projection (unless CTRL is held).
    void ProjetaLeitura();
    // False while CTRL is held: the preview moves, the projection waits.
    bool AtualizandoAoVivo() const { return estado_.AtualizaAoVivo; }
    bool ModoRenderLabel() const { return estadoProjecao_.ModoRender == TipoRender::Label; }

    // ---- Tips ----
    void MostraInstrucoes(const QString& texto = {});
    void EscondeDicas();
    void EscondeDicaExibir();

    // Milliseconds of a monotonic clock (tests give their own).
    std::function<qint64()> Agora;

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

    static constexpr QSize kTamanho{360, 510};

signals:
    // The focus goes to the content's panel after a stanza key.
    void focoNoPainel();

private:
    void AcabouRolagem();
    void IniciaRolagem(int alvo);

    EstadoAoVivo& estado_;
    const EstadoProjecao& estadoProjecao_;
    FrmQuelvana& q_;
    BlocoTexto blocoProjetado_{QStringLiteral("Label1")};
    int TopoAoPressionar = 0;
    double YAoPressionar = 0;
    bool CliqueNaLetra = false;
    int AlvoRolagem_ = 0;
    int PassoRolagem_ = 0;
    bool PicDica3Visivel = false; // the CTRL tip of the operator window is showing
    qint64 ultimaTecla_ = -100000;
    int rapidas_ = 0;
};

inline const QString kTextoInstrucoes = QStringLiteral(
    "<b>Instruções:</b><br>Utilize as setas do teclado, ou Clique na letra da musica (abaixo) e "
    "arraste para o local desejado.");
inline const QString kTextoDicaCtrl = QStringLiteral(
    "<b>Pressione a tecla \"CTRL\" para pular estrofes.</b><br>Solte o CTRL quando chegar na "
    "estrofe desejada");

} // namespace quelvana
