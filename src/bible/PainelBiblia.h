#pragma once
// The Bible pane of the operator window (PicBiblia): the reference box with its completion,
// the Bible list, the version line with its menu, and the reading on the preview and the
// projector — one verse at a time, stepped with "<" and ">" or the arrow keys. The reading is
// a content source of the live model, like a song.
#include "acervo_biblias.h"
#include "caixa_referencia.h"
#include "indices_biblia.h"
#include "live/item_ao_vivo.h"
#include "teclado/teclado.h"
#include "themes/indices_tema.h"
#include "themes/tema.h"
#include "themes/troca_de_tema.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace quelvana {

class Ajustes;
class ControleAoVivo;
class ModeloAoVivo;
class Dialogos;
class FrmBuscaBiblia;
struct EstadoMusica;

class PainelBiblia final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelBiblia)
public:
    // It moves through the live model of `aoVivo` and puts its own controls on the preview's
    // layer for them.
    PainelBiblia(AcervoBiblias& acervo, Ajustes& ajustes, EstadoMusica& musica,
                 ControleAoVivo& aoVivo, const TabelaTemas& temas, const IndicesTema& indices,
                 Dialogos& dialogos, QWidget* pai = nullptr);

    // The start-up scan of the versions (again after an import); tells the operator once
    // about files moved aside.
    void CarregaLivros();
    // The Bible list as saved ("V0".."V50") and restored.
    void RestauraLista();
    void GravaLista();

    // "Exibir na tela" (also Enter and a double click in the list): the selected entry projected.
    void ExibeNaTela();
    // A reference typed elsewhere (the remote: "jo 3 16") read as the reference box reads it, put
    // in the list and shown; false when it is no passage of the version on screen.
    bool MostraReferencia(const QString& digitado);
    // Selects the entry equal to `biblia` (added at the end when missing) and shows it.
    void List1DblClick(const QString& biblia);
    // Up and Down of the operator window: the previous or next entry, wrapping around.
    void SelecionaVizinho(int passo);

    // ---- The reading ----
    // `mantemPosicao`: the same passage in another version, the column left where it was.
    void CarregaLeitura(const QString& texto, bool mantemPosicao = false);
    // index 0: next verse (">"), 1: previous ("<").
    void PassoDoVersiculo(int index);
    void RecarregaVersiculo();
    // The live model asks for the item on screen to be fitted again.
    void Reajusta(TipoItem tipo, bool porTema);
    void UpdateTexto();
    bool BotoesVisiveis() const;
    // A song was loaded: the verse buttons and the hint go.
    void EscondeBotoes();

    // ---- Words ----
    // "Buscar palavras…", or Enter on words that are no reference: the verses holding them.
    void BuscaPalavras(const QString& texto = {});

    // ---- Versions ----
    void AbreMenuVersoes(const QPoint& onde);
    void mn_ib_Click(int index);
    void ImportaBiblia();
    // Versions were downloaded or removed: the set is read again and the passage on screen is
    // shown again in the current version, with the same theme.
    void VersoesMudaram();

    // The theme change of a new passage (none: the theme stays).
    void UsaTrocaDeTema(TrocaDeTema* troca) { troca_ = troca; }
    // What the key table needs to know of this pane.
    void PreencheSituacao(SituacaoTeclado& s) const;
    void FocaReferencia();
    // An entry of the event list: the reference shown, the box emptied.
    void MostraDaLista(const QString& referencia);
    // The verse on screen ("Livro c:v"), empty when none.
    const QString& ReferenciaAtual() const { return referencia_; }

    static constexpr QSize kTamanho{356, 562};
    static constexpr int kItensGuardados = 51;

signals:
    // "Por na Lista" with an entry ("Bíblia: <reference>").
    void porNaLista(const QString& entrada);
    // "Pesquisar versões" of the version menu.
    void pesquisaVersoes();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    // ---- Buttons and list ----
    void ButtonZv1_Click(); // "Adicionar"
    void Command3_Click();  // "Por na Lista"
    void ButtonZv2_Click(); // "Limpar Lista"
    void ButtonZv3_Click(); // "Excluir item"
    QLineEdit* Text2 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* ButtonZv1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* ButtonZv2 = nullptr;
    QPushButton* ButtonZv3 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* CmdBuscaPalavras = nullptr;
    QLabel* LbVersao = nullptr;
    QLabel* Label10 = nullptr; // "Alterar"
    QLabel* PicSemBiblia = nullptr;
    std::array<QPushButton*, 2> CMDProximo{}; // [0] ">", [1] "<", on the preview side
    QLabel* LabelDicaBiblia = nullptr;
    QString referencia_;
    QString leitura_;
    QStringList linhasCapitulo_;
    // The passage shown again (another version, a refit) keeps its theme.
    bool mantemTema_ = false;

    void Text2_Change();
    void MontaMenuVersoes();
    void MostraVersao();
    QString FonteDoTema() const;
    // The passage asked for is not in the current version: the operator is told and nothing of
    // an earlier passage stays on the preview or the projector.
    void PassagemAusente(const QString& referencia);
    // The entry selected in the list ("" when none).
    QString Selecionado() const;

    AcervoBiblias& acervo_;
    Ajustes& ajustes_;
    EstadoMusica& musica_;
    // The live model: the reading goes in, steps and is shown through it.
    ModeloAoVivo& aoVivo_;
    // The preview's layer for this pane's controls (the verse buttons, the hint); focusing it
    // gives the keys to the preview.
    QWidget& sobrePrevia_;
    const TabelaTemas& temas_;
    const IndicesTema& indices_;
    TrocaDeTema* troca_ = nullptr;
    Dialogos& dialogos_;
    CaixaReferencia caixa_;
    bool mudandoCaixa_ = false;
    QMenu* mn_versoes = nullptr;
    IndicesBiblia indicesPalavras_;
    FrmBuscaBiblia* busca_ = nullptr; // made when first opened
};

inline const QString kDicaBiblia = QStringLiteral(
    "Utilize as setas do teclado para mudar o versículo\r\n\r\nUtilize CTRL+SETAS para "
    "pré-visualizar");

} // namespace quelvana
