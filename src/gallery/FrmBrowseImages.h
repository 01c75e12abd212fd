#pragma once
// The picture gallery: the pictures folder as a grid of thumbnails. In "Exibir" mode the
// operator picks a picture to show on the projector, in "Escolher" mode one for a theme; a
// picture can also be previewed full size, deleted (to the system's trash) or added from
// elsewhere on the computer. Modal; the caller reads ImagemEscolhida() once it closes.
#include <QDialog>

#include <functional>

class QLabel;
class QMenu;

namespace quelvana {

class Dialogos;
class cExibeMiniaturas;

inline const QString kMensagemArquivoNaoEncontrado = QStringLiteral("Arquivo não encontrado");
inline const QString kMensagemArquivoJaIncluido = QStringLiteral(
    "Você selecionou arquivo já incluido no programa.\r\nEscolha arquivo de outra pasta");
QString PerguntaSobregravar(const QString& nome);

// What the internet picture search leaves: the picture added last (full path) and whether the
// operator asked to show it now.
struct ImagemDaInternet {
    QString imagem;
    bool exibirAgora = false;
};

class FrmBrowseImages final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmBrowseImages)
public:
    FrmBrowseImages(QString pastaPrograma, Dialogos& dialogos, QWidget* pai = nullptr);

    // Before showing: true for "Escolher", false for "Exibir".
    void modo(bool escolher);
    bool Escolhendo() const { return escolher_; }
    // Full path of the picture chosen, "" when none.
    QString ImagemEscolhida() const { return escolhida_; }
    void carregaImagens();
    cExibeMiniaturas& Grade() { return *grade_; }

    // What the grid, the menu and the links reach.
    void Clique(const QString& caminho, int index);
    void CliqueDuplo(const QString& caminho, int index);
    QMenu* MontaMenu(); // MenuImg2, for the mode
    void AgeNoComando(const QString& comando, const QString& caminho, int index);
    // The picture full size in the viewer (decoded in the background: `visualizada` tells
    // when it is shown).
    void Visualiza(const QString& caminho);
    bool VisualizandoAgora() const;
    void AdicionaImagens();
    // "Buscar Imagens na Internet": the search `busca` opens (no link without it); it hands
    // what it gave to the function it is given once it closes. A picture the operator asked
    // to show now closes the gallery with it chosen.
    using BuscaDeImagens = std::function<void(std::function<void(ImagemDaInternet)> depois)>;
    void UsaBuscaNaInternet(BuscaDeImagens busca);
    void BuscaNaInternet();

signals:
    void visualizada(const QString& caminho);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    void Command1_Click(); // "&OK"
    void Command2_Click(); // "&Cancelar"
    void Fechar_Click();   // the close image
    void MenuPopup(const QString& caminho, int index);
    QString PastaInicialDasImagens() const;

    QString pastaPrograma_;
    QString pastaImagens_;
    Dialogos& dialogos_;
    bool escolher_ = false;
    bool carregada_ = false;
    QString escolhida_;
    cExibeMiniaturas* grade_ = nullptr;
    QLabel* visualizador_ = nullptr;
    QString visualizando_; // the picture the viewer waits for
    QWidget* linkBusca_ = nullptr;
    BuscaDeImagens busca_;
};

} // namespace quelvana
