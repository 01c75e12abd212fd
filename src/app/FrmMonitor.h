#pragma once
// The operator window: a borderless window with its own title strip. It builds the widgets,
// runs the start-up sequence and the shutdown saves, and wires the areas together.
#include "estado_programa.h"
#include "notices/FrmExibeAviso.h"
#include "songs/MiniaturaLetra.h"
#include "songs/estado_musica.h"

#include <QPointer>
#include <QThreadPool>
#include <QWidget>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace quelvana {

class AcervoBiblias;
class Ajustes;
class JanelasDaInternet;
class ListaDoCulto;
class ColunaTemas;
class ModeloTemas;
class ControleAoVivo;
class PainelBiblia;
class PainelBiblioteca;
class PainelLouvor;
class Dialogos;
class FaixaDoOperador;
class FaixaModoTela;
class FonteAleatoria;
class FrmEditar;
class FrmLista;
class FrmQuelvana;
class SaidaProjecao;
class TecladoDoOperador;
class TickerAviso;

inline const QString kPerguntaFechar = QStringLiteral("Deseja fechar o Quelvana?");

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

    // The song library pane: search, list, upkeep.
    PainelBiblioteca& Biblioteca() { return *biblioteca_; }
    PainelLouvor& Louvor() { return *painelLouvor_; }
    ControleAoVivo& AoVivo() { return *aoVivo_; }

    FrmQuelvana& Projecao() { return *frmQuelvana_; }
    SaidaProjecao& Saida() { return *saida_; }
    PainelBiblia& Biblia() { return *painelBiblia_; }
    ModeloTemas& Temas() { return *temas_; }
    // "Configurar Tema" of the theme menu: the theme dialog for theme i, modal.
    void ConfiguraTema(int i);
    // "Galeria de Imagens": the gallery in its "Exibir" mode; the picture chosen goes behind
    // the text on the projector.
    void Command15_Click();
    // "Buscar imagens na internet" and "Baixar Imagens da Internet": the picture search; a picture
    // the operator asks to show now goes behind the text on the projector.
    void BuscarImagens();

    // 1 = song pane, 2 = Bible pane.
    void ImgTipo_Click(int Index);
    bool PainelBibliaVisivel() const;
    void ChkShow_Click();
    void AbreAjuda();
    // "Avisos": the notices window.
    void Label18_Click();
    TickerAviso& Avisos() { return *tickerAviso_; }
    FrmExibeAviso* JanelaAvisos() const { return frmExibeAviso_; }

    // The windows that talk to the internet (updates, announcement, about box, Bible
    // versions, lyrics).
    JanelasDaInternet& Servicos() { return *internet_; }
    // The hidden developer panel: 1 "Label", 2 "Print", 3 "Bitblt".
    void Command5_Click(int index);
    EstadoMusica& Musica() { return musica_; }

    // The event list: its window (when open), and the list itself.
    FrmLista* Lista() const;
    ListaDoCulto& Culto() { return *culto_; }

    static constexpr QSize kTamanho{979, 635}; // 14685 x 9525 twips

protected:
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MontaJanela();
    void PrimeiraAtivacao();
    // The gallery, modal, in "Escolher" or "Exibir" mode: the picture chosen, "" when none.
    QString AbreGaleria(bool escolher);
    // What the song editor's preview needs of the projection now.
    ProjecaoDoEditor ProjecaoDoMomento() const;

    EstadoPrograma& estado_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    FonteAleatoria& sorteio_;
    EstadoMusica musica_;
    FrmQuelvana* frmQuelvana_ = nullptr;
    ModeloTemas* temas_ = nullptr;
    ColunaTemas* colunaTemas_ = nullptr;
    QWidget* Picture9 = nullptr;
    PainelBiblioteca* biblioteca_ = nullptr;
    std::array<QPushButton*, 2> Picture5{}; // the tabs: songs, Bible
    SaidaProjecao* saida_ = nullptr;

    FaixaDoOperador* faixa_ = nullptr;
    FaixaModoTela* Picture7 = nullptr;
    TecladoDoOperador* teclado_ = nullptr;
    QCheckBox* ChkShow = nullptr;
    TickerAviso* tickerAviso_ = nullptr;
    // Held weakly: it closes itself (deleted on close), and goes with this window.
    QPointer<FrmExibeAviso> frmExibeAviso_;
    ControleAoVivo* aoVivo_ = nullptr;
    PainelLouvor* painelLouvor_ = nullptr;
    PainelBiblia* painelBiblia_ = nullptr;
    std::unique_ptr<AcervoBiblias> acervo_;
    JanelasDaInternet* internet_ = nullptr;
    ListaDoCulto* culto_ = nullptr;
    bool ativado_ = false;
    // Ends the start-up pass that makes missing thumbnails, when the program closes first.
    std::shared_ptr<std::atomic<bool>> pararMiniaturas_ =
        std::make_shared<std::atomic<bool>>(false);
    // One thread of its own, so the pass never holds the threads that prepare theme pictures.
    QThreadPool poolMiniaturas_;
    bool encerrado_ = false;
};

} // namespace quelvana
