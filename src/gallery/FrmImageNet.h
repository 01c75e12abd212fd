#pragma once
// "Quelvana - Imagens": finds background pictures on the web image search or the maker's picture
// service, by ten theme buttons or a typed term, twenty to a page on the gallery's grid; a click
// previews a picture full size (its download shown, "Cancelar" stops it), "Adicionar esta
// Imagem" saves it 1024 pixels wide in the pictures folder with its thumbnail and offers to show
// it at once; a right click adds or previews. Every fetch runs while the window answers and
// stops when it closes; a second download is refused while one runs. Modal; the caller reads
// ImagemEscolhida() and ExibirAgora() once it closes.
#include "imagens_web.h"
#include "net/pedido.h"
#include "transferencias/DL.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace quelvana {

class BotaoFlat;
class CadeiaDePedidos;
class ClienteHttp;
class Pedido;
class FonteAleatoria;
class MiniaturasWeb;
class ProgressBarXP;
class cExibeMiniaturas;

struct EnderecosDeImagens {
    QString buscaImagens;   // the web image search (scheme and host)
    QString servicoImagens; // the maker's picture service
};

enum class FonteDeImagens { Bing, Fabricante };

// Button k's caption, and the term and source it searches.
struct TemaDeImagem {
    QString caption;
    QString termo;
    FonteDeImagens fonte;
};
const std::array<TemaDeImagem, 10>& TemasDeImagem();

inline const QString kAguardeDownload = QStringLiteral("Aguarde o download atual terminar");
inline const QString kAdicionarImagem = QStringLiteral("Adicionar esta Imagem");

class FrmImageNet final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmImageNet)
public:
    FrmImageNet(ClienteHttp& cliente, EnderecosDeImagens enderecos, QString pastaImagens,
                FonteAleatoria& sorte, QWidget* dono = nullptr);
    ~FrmImageNet() override;

    // Searches and shows page Pagina(); `pesquisaTerminada` tells whether pictures came (false:
    // the failure page is shown).
    void pesquisarImagens(const QString& texto, bool PeloBotao);
    // A click, and a right click, on the page's picture whose full-size address is `url`.
    void CliqueNaPagina(const QString& url);
    void MenuNaPagina(const QString& url);
    // The right-click menu's command ("Adicionar", "Visualizar", "" when dismissed).
    void AgeNoMenu(const QString& comando);
    QMenu* MontaMenu(); // MenuImg
    void Visualizar();

    // How "Exibir agora" is asked once a picture is added (tests answer it themselves).
    void UsaPergunta(std::function<bool()> pergunta) { pergunta_ = std::move(pergunta); }
    // How the right-click menu is run: the command chosen ("" when dismissed).
    void UsaEscolhaNoMenu(std::function<QString(QMenu&)> escolha) {
        escolhaNoMenu_ = std::move(escolha);
    }

    QString ImagemEscolhida() const { return imagemEscolhida_; }
    bool ExibirAgora() const { return exibirAgora_; }
    int Pagina() const { return pagina_; }
    FonteDeImagens Fonte() const { return fonte_; }
    QString Termo() const { return termo_; }
    QString TextoDaBusca() const;
    const ResultadosImagens& Resultados() const { return resultados_; }
    // What the page shows besides pictures: the instructions, the tip, the failure; "" with
    // results.
    QString TextoDaPagina() const;
    // The transient message shown now ("" when none).
    QString Mensagem() const;
    bool Visualizando() const;
    bool PreviaPronta() const; // the picture is in the viewer with its two buttons
    QString CaptionAdicionar() const;
    bool Baixando() const { return ocupado_ || (DL1 && DL1->Transferindo()) || reserva_; }
    bool Pesquisando() const { return !pesquisa_.isNull(); }
    // Whether anything is under way: a search, a download, a picture being decoded.
    bool Ocupada() const { return Pesquisando() || Baixando() || decodificando_; }
    cExibeMiniaturas& Grade() { return *WB; }

    static constexpr QSize kTamanho{900, 600};
    // A picture larger than this is refused; it is decoded at most this size.
    static constexpr qint64 kLimiteImagem = 25 * 1024 * 1024;
    static constexpr QSize kDecodificacaoMaxima{4096, 4096};

signals:
    void pesquisaTerminada(bool achou);
    // The previewed picture is in the viewer with its two buttons.
    void previaPronta();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    // What the buttons, the page's clicks and its menu reach.
    void Command3_Click(int k); // a theme button
    void Command1_Click();      // "Pesquisa Bing Imagens"
    void Command2_Click(int i); // "<" (0) and ">" (1)
    void BtAdicionar_Click();   // "Adicionar esta Imagem" / "Sobregravar"
    void Fechar_Click();        // the close image, "Fechar" and "Cancelar"
    void ImgDownCancel_Click();
    bool LeResultados(const QString& resposta);
    void MostraTexto(const QString& texto);
    void MostraResultados();
    void exibemsg(const QString& texto);
    DL& LoadDL1();
    void DescarregaDL1();
    // Stops every search, transfer and decoding of the window.
    void Interrompe();
    // The picture the last download put in the temporary file, decoded off the user-interface
    // thread and handed to `depois` (null when it is not one) unless the window went first.
    void LeTemporario(std::function<void(const QImage&)> depois);
    void PreviaBaixada(TransferStatus status);
    QString ArquivoTemporario() const;
    // Takes the page's picture at `url` as the one acted on; false (with the message while a
    // download runs) when a click cannot act now.
    bool TomaDaPagina(const QString& url);
    void Timer2_Timer();
    // The answer of "Exibir agora" (FrmPergunta1).
    void Respondida(bool exibirAgora);
    void EscondeVisualizador();
    void PosicionaVisualizador();
    void ArrumaBotoesDeTema();

    ClienteHttp& cliente_;
    EnderecosDeImagens enderecos_;
    QString pastaImagens_;
    FonteAleatoria& sorte_;
    std::function<bool()> pergunta_;
    std::function<QString(QMenu&)> escolhaNoMenu_;

    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QPushButton*, 10> Command3{};
    std::array<QPushButton*, 2> Command2{};
    QLabel* Label1 = nullptr;
    cExibeMiniaturas* WB = nullptr;
    QLabel* PaginaTexto = nullptr; // the instructions, the tip and the failure, over the grid
    QLabel* PicTumb = nullptr;
    BotaoFlat* BtAdicionar = nullptr;
    BotaoFlat* BtFechar = nullptr;
    BotaoFlat* CmdCancelDown = nullptr;
    ProgressBarXP* PicProgressoA = nullptr; // the viewer's download bar
    ProgressBarXP* PicProgresso = nullptr;  // the small one, for a right-click download
    QLabel* ImgDownCancel = nullptr;
    QLabel* PicMSG = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* TimerMSG = nullptr;
    MiniaturasWeb* miniaturas_ = nullptr;
    std::unique_ptr<DL> DL1;
    QPointer<CadeiaDePedidos> pesquisa_;
    QPointer<Pedido> reserva_; // the preview's second try, a plain download to the file
    QTemporaryDir temporaria_;

    FonteDeImagens fonte_ = FonteDeImagens::Bing;
    int pagina_ = 0;
    QString termo_; // the hidden Text2
    ResultadosImagens resultados_;
    QString urlVisualizada_, nomeVisualizado_;
    QImage figura_; // the previewed picture
    qint64 mostradoEm_ = 0;
    bool ocupado_ = false; // a right-click download runs
    bool decodificando_ = false;
    bool ativado_ = false;
    int larguraBarra_ = 0;
    QString imagemEscolhida_;
    bool exibirAgora_ = false;
};

} // namespace quelvana
