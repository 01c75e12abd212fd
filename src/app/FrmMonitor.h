#pragma once
// The operator window: a borderless window with its own title strip. It builds the widgets,
// runs the start-up sequence and the shutdown saves, and wires the areas together.
#include "estado_programa.h"
#include "songs/estado_musica.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace quelvana {

class AcervoBiblias;
class Ajustes;
class Atualizacoes;
class ClienteHttp;
class FrmBaixarBiblia;
class FrmBusca;
class FrmComunicado;
class FrmSobre;
class BuscaBiblioteca;
class CacheLetras;
class ColunaTemas;
class ControleAoVivo;
class PainelBiblia;
class PainelLouvor;
class Dialogos;
class FaixaModoTela;
class FonteAleatoria;
class FrmEditar;
class FrmExibeAviso;
class FrmLista;
class FrmQuelvana;
class SaidaProjecao;
class TickerAviso;

class FrmMonitor final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmMonitor)
public:
    FrmMonitor(EstadoPrograma& estado, Ajustes& ajustes, Dialogos& dialogos,
               FonteAleatoria& sorteio, QWidget* pai = nullptr);
    ~FrmMonitor() override;

    // The start-up sequence (the window's load).
    void Form_Load();

    void AtivaMododeTela(int index, bool ativar);
    void Image6_Click(int index);
    void Image11_Click();
    // Alignment of the projected text: 1 left, 2 centred.
    void Image4_Click(int index);

    // Lists the songs of the current folder.
    void ExibeTodas(bool MedindoTempo);
    void Text1_Change();
    void TimerFind_Timer();
    BuscaBiblioteca& Busca() { return *busca_; }
    QLineEdit* Text1 = nullptr;
    QTimer* TimerFind = nullptr;
    void ListMusicas_DblClick();
    void ListMusicas_Click();
    void Command8_Click();
    PainelLouvor& Louvor() { return *painelLouvor_; }
    ControleAoVivo& AoVivo() { return *aoVivo_; }

    FrmQuelvana& Projecao() { return *frmQuelvana_; }
    SaidaProjecao& Saida() { return *saida_; }
    QListWidget* ListMusicas = nullptr;
    PainelBiblia& Biblia() { return *painelBiblia_; }
    ColunaTemas& Temas() { return *colunaTemas_; }
    bool Check1 = true; // a new song or passage brings a new theme

    // The keyboard: the window sees every key before the focused control (which gets it too).
    void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void Form_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    // 1 = song pane, 2 = Bible pane.
    void ImgTipo_Click(int Index);
    bool PainelBibliaVisivel() const;
    void ChkShow_Click();
    void Label17_Click();
    void AbreAjuda();
    // "Avisos": the notices window.
    void Label18_Click();
    TickerAviso& Avisos() { return *tickerAviso_; }
    FrmExibeAviso* JanelaAvisos() const { return frmExibeAviso_; }
    void AbreSuporte();

    // ---- The maker's services (FrmMonitor_internet.cpp) ----
    // At the first activation, after the window is up: the mandatory update, then the
    // announcement; the window works meanwhile. Once per run.
    void VerificacoesDaPartida();
    // "Sobre o Programa..": the about box, not modal.
    void AbreSobre();
    // Made at first use: the network stack costs nothing before the window is up.
    Atualizacoes& Updates();
    ClienteHttp& Internet();
    FrmSobre* Sobre() const;
    FrmComunicado* Comunicado() const;
    // "Pesquisar versões": the Bible version download window, not modal.
    void AbreBaixarBiblia();
    FrmBaixarBiblia* BaixarBiblia() const;
    QLabel* PicDica3 = nullptr;
    QCheckBox* ChkShow = nullptr;
    // The hidden developer panel: 1 "Label", 2 "Print", 3 "Bitblt".
    void Command5_Click(int index);
    EstadoMusica& Musica() { return musica_; }

    // ---- Library maintenance and the event list (FrmMonitor_biblioteca.cpp) ----
    void Command9_Click(); // "Adicionar Música": the menu of the two ways
    void AddLetra();       // a new song typed or pasted in the editor
    void PuxaLetra();      // lyrics from the internet
    // Songs from another program's files (or a folder of them) into the list's folder.
    void ImportaMusicas(bool pasta);
    // The lyrics window, its search box holding `termo` (not modal; one at a time).
    void AbreBusca(const QString& termo);
    FrmBusca* BuscaDeLetras() const;
    void Command7_Click(); // "Editar"
    void Command6_Click(); // "Excluir"
    void Label23_Click();  // "(Hinários)"
    void ImportaHinario(); // one song file per hymn from a hymnal's text file
    void Command2_Click(); // "Por na Lista" (songs)
    void PorNaLista(const QString& entrada);
    void MostraEntradaDaLista(const QString& entrada);
    // The event list window: toggled from the title bar, opened at start-up when not empty.
    void Label19_Click();
    void AbreListaSeNaoVazia();
    FrmLista* Lista() const { return frmLista_; }
    // Runs the editor modally and returns its result (tests answer instead).
    std::function<int(FrmEditar&)> ExecutaEditor;
    QPushButton* Command9 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label19 = nullptr; // "Lista"
    QMenu* mnArquivo = nullptr;

    static constexpr QSize kTamanho{979, 635}; // 14685 x 9525 twips

protected:
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MontaJanela();
    void PrimeiraAtivacao();
    QString PastaAtual() const;
    QString ArquivoSelecionado() const;

    EstadoPrograma& estado_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    FonteAleatoria& sorteio_;
    EstadoMusica musica_;
    FrmQuelvana* frmQuelvana_ = nullptr;
    ColunaTemas* colunaTemas_ = nullptr;
    QWidget* Picture9 = nullptr;
    QWidget* PicLouvor = nullptr;           // the song pane
    std::array<QPushButton*, 2> Picture5{}; // the tabs: songs, Bible
    SaidaProjecao* saida_ = nullptr;

    QWidget* Image7 = nullptr; // drag strip
    QLabel* Label15 = nullptr; // title
    QLabel* Image3 = nullptr;  // minimise
    QLabel* Image2 = nullptr;  // close
    FaixaModoTela* Picture7 = nullptr;
    QPushButton* Command8 = nullptr; // "Exibir na tela"
    QLabel* PicAviso2 = nullptr;
    QLabel* Label4 = nullptr;  // the selected entry, under the list
    QLabel* Label17 = nullptr; // "Ajuda"
    QLabel* Label18 = nullptr; // "Avisos"
    TickerAviso* tickerAviso_ = nullptr;
    FrmExibeAviso* frmExibeAviso_ = nullptr;
    QMenu* mnAjuda = nullptr;
    QMenu* MnListMusicas = nullptr;
    ControleAoVivo* aoVivo_ = nullptr;
    PainelLouvor* painelLouvor_ = nullptr;
    PainelBiblia* painelBiblia_ = nullptr;
    std::unique_ptr<AcervoBiblias> acervo_;
    std::unique_ptr<CacheLetras> cache_;
    std::unique_ptr<BuscaBiblioteca> busca_;
    std::unique_ptr<ClienteHttp> cliente_;
    std::unique_ptr<Atualizacoes> atualizacoes_;
    QPointer<FrmSobre> frmSobre_;
    QPointer<FrmComunicado> frmComunicado_;
    QPointer<FrmBaixarBiblia> frmBaixarBiblia_;
    QPointer<FrmBusca> frmBusca_;
    bool servicosVerificados_ = false;
    void MostraEntradas();
    // Reads a slice of the song library into memory; at the end measures the search delay.
    void AqueceBiblioteca();
    QTimer* aquecimento_ = nullptr;
    void MontaBotoesDaBiblioteca();
    FrmLista* AbreLista();
    bool SelecionaNaLista(const QString& entrada, int milissegundos);
    FrmLista* frmLista_ = nullptr;
    bool ativado_ = false;
    bool encerrado_ = false;
};

} // namespace quelvana
