#pragma once
// The live model: everything live, without a widget. A content source (the song pane, the Bible
// pane) hands it an item ready to show; the model lays it out as the preview column behind its
// frame and turns the operator's mouse, stanza keys, jump buttons and CTRL hold into a scroll
// that centres one stanza in the frame. When the scroll ends it says what the projection shows,
// as one value (`mostra`); it never reads anything back from an output, and it is told the
// projection's size. The preview widget draws its column, frame and tips read-only.
#include "dicas_ao_vivo.h"
#include "estado_ao_vivo.h"
#include "item_ao_vivo.h"
#include "projection/estado_projecao.h"
#include "situacao_ao_vivo.h"
#include "tela_ao_vivo.h"

#include <QObject>
#include <QSize>

#include <functional>
#include <optional>

class QTimer;

namespace quelvana {

class ModeloAoVivo final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloAoVivo)
public:
    ModeloAoVivo(EstadoAoVivo& estado, const EstadoProjecao& estadoProjecao,
                 QObject* pai = nullptr);

    // The item replaces what the preview held; a scroll under way ends where it is. A song
    // waits on the preview for the operator; a passage is projected by `ProjetaLeitura`.
    // A song whose stanzas are pending hides the text on screen and can show its title; the
    // item before stays behind it (its column hidden, the mouse on it unheard) until the
    // stanzas come, and a move asked meanwhile is remembered, in order, and made once they do.
    void Apresenta(const ItemAoVivo& item);
    // Each item presented gets the next number.
    quint64 NumeroDoItem() const { return numeroDoItem_; }
    // The stanzas of the pending item `numero` came (`item`: the same song, fitted): the preview
    // shows them, what is on screen stays, and the moves remembered are made. False, and nothing
    // changes, when another item was presented meanwhile.
    bool CompletaEstrofes(quint64 numero, const ItemAoVivo& item);
    // The pending item `numero` cannot be shown: the screen goes back to what it showed before
    // it, the item before stays, and the moves remembered are dropped.
    void Desiste(quint64 numero);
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
    // The alignment of the projected text.
    void Alinha(Alinhamento a);
    void MostraDica(DicaDaPrevia dica, const QString& texto = {});
    // The projection's size (pixels), as its window settled on it. A size that differs from
    // the one the item was fitted for asks for a refit once the resizes of this turn are over.
    void UsaTamanhoDaProjecao(QSize tamanho);

    // The mouse on the preview: Button 1 left; Shift 2 ctrl; X, Y twips on the column.
    void Label1_MouseDown(int Button, int Shift, double X, double Y);
    void Label1_MouseMove(int Button, int Shift, double X, double Y);
    void Label1_MouseUp(int Button, int Shift, double X, double Y);
    void Label1_DblClick();
    // One step of the scroll (its timer's; tests and benchmarks run it by hand).
    void TimerMove_Timer();
    // The clock of the quick-press tip (milliseconds).
    void UsaRelogio(std::function<qint64()> relogio) { dicas_.UsaRelogio(std::move(relogio)); }

    SituacaoAoVivo Situacao() const;
    // What the model has put on screen.
    const TelaProjetada& Tela() const { return tela_.Valor(); }
    // The column (Label1) and its frame (Image1) on the preview, twips of the preview area.
    const BlocoTexto& Coluna() const { return Label1; }
    // A song's title screen as the column's first entry, above its first stanza (twips of the
    // preview area; not visible when the item has no title screen).
    BlocoTexto TituloNaColuna() const;
    const Quadro& Moldura() const { return Image1; }
    // The block handed to the projection: font, alignment, place.
    const BlocoTexto& BlocoProjetado() const { return blocoProjetado_; }
    const DicasDaPrevia& Dicas() const { return dicas_.Estado(); }
    // The hymn's jump buttons, button 1 first.
    const QList<BotaoHinario>& BotoesDoHinario() const { return botoes_; }

    // The preview area, twips (360 x 510 pixels).
    static constexpr int kLarguraPrevia = 5400, kAlturaPrevia = 7650;

signals:
    // What the projection shows (every value with a visible block is drawn).
    void mostra(const TelaProjetada& tela);
    // The projection draws what it shows again, at once (a new background).
    void redesenha();
    // The column or the frame moved: the preview paints again.
    void previaMudou();
    // The tips or the alignment changed.
    void dicasMudaram();
    // The hymn's jump buttons are others.
    void botoesMudaram();
    // The keys go back to the preview (after a move through the column).
    void pedeFoco();
    // The focus goes to the content's panel after a stanza key.
    void focoNoPainel();
    // The item on screen must be fitted again by its source (the projection's size, or with
    // `porTema` the theme, changed).
    void pedeReajuste(TipoItem tipo, bool porTema);
    // What it shows may have changed (the item, the stanza, the title, the text gone).
    void situacaoMudou();

private:
    // ---- The decisions ----
    // The operator let go of the column at its point `Y` (twips on it): a click, the end of a
    // drag (from where `TopoAoPressionar` had it), or a stanza key or the hymn's button standing
    // for a click on the stanza's first line. The one place that picks the stanza.
    void Label1MouseUp(double Y);
    void IrParaEstrofe(int i);
    void TeclaEstrofe(int n);
    void CmdHarpa_Click(int Index);
    void MostraTitulo();
    // How far above the column's top the title entry's top stands: when the entry is centred
    // in the frame, the first stanza starts just below it.
    double DistanciaDoTitulo() const;
    // Whether the point `Y` of the column (twips) lies on the title entry.
    bool NoTitulo(double Y) const;
    void ApresentaLouvor();
    void ApresentaPendente(const ItemAoVivo& item);
    // The song's column and frame on the preview, its stanzas laid out.
    void DispoeColuna();
    void ApresentaLeitura();
    void AjustarEstrofes();
    void SomeCmdHarpa();
    void AjustaQuadro(bool Ajusta);
    // Scrolls to stanza i, animated when `visivel`; the projection follows the scroll's end.
    void movem(int i, bool visivel);
    void IniciaRolagem(int alvo);
    void AcabouRolagem();
    // The projection step: project the current stanza (or nothing).
    void MouseUp_Finaliza(bool force, bool semtexto);
    int fimdolabel() const;
    // The text is made to show (a double click, the "Label" drawing mode).
    void GaranteExibe();
    bool DesenhoEmBlocos() const { return estadoProjecao_.ModoRender == TipoRender::Label; }

    // What it puts on screen.
    void MostraTexto(const BlocoTexto& bloco);
    void Escondido();
    void Emite();

    EstadoAoVivo& estado_;
    const EstadoProjecao& estadoProjecao_;
    ItemAoVivo item_;
    quint64 numeroDoItem_ = 0;
    // A song whose stanzas are pending, what the screen showed before it, and the moves asked
    // meanwhile.
    std::optional<ItemAoVivo> pendente_;
    QSize tamanhoDoPendente_;
    TelaAoVivo telaAntes_;
    ModoExibicao modoAntes_ = ModoExibicao::Nenhum;
    bool colunaAntes_ = false;
    Posicao posicaoAntes_ = Posicao::Normal;
    QList<std::pair<Verbo, int>> movesPendentes_;
    static constexpr int kMovesPendentes = 64;
    QSize tamanhoDaProjecao_{682, 446};
    TelaAoVivo tela_;

    BlocoTexto blocoProjetado_{QStringLiteral("Label1")};
    BlocoTexto Label1{QStringLiteral("Label1"), Superficie::Operador}; // the column
    BlocoTexto tituloNaColuna_{QStringLiteral("Label4"), Superficie::Operador};
    Quadro Image1; // the frame
    DicasAoVivo dicas_;
    QList<BotaoHinario> botoes_;

    QList<Estrofe> Estrofes_; // index 0 here is stanza 1
    int EstrofeAtual_ = -1;   // -1: nothing projected since the content was opened
    Posicao posicao_ = Posicao::Normal;
    ModoExibicao modoExibicao_ = ModoExibicao::Nenhum;
    bool LeituraNaTela_ = false; // a Bible reading is on the preview
    bool LayoutFeito_ = false;   // a layout has been made since start-up

    QTimer* TimerMove = nullptr;
    QTimer* TimerReexibe = nullptr;

    int TopoAoPressionar = 0;
    double YAoPressionar = 0;
    bool CliqueNaLetra = false;
    // The projection size the item on screen was last fitted for, and a check of it waiting.
    QSize tamanhoDoItem_;
    bool conferenciaAgendada_ = false;
    int AlvoRolagem_ = 0;
    int PassoRolagem_ = 0;
    bool ctrlSegurado_ = false; // the CTRL tip of the operator window is showing
};

} // namespace quelvana
