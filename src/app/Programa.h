#pragma once
// The composition root: it builds the projector, the models, the live controller, the panes and
// the services, wires them together and hands the operator window only the areas it shows. It
// runs the start-up sequence and, when the window closes, the shutdown saves.
#include "FrmMonitor.h"
#include "estado_programa.h"
#include "songs/MiniaturaLetra.h"
#include "songs/estado_musica.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

namespace quelvana {

class AcervoBiblias;
class Adiamento;
class ControleRemoto;
class FrmControleRemoto;
class Ajustes;
class ColunaTemas;
class ControleAoVivo;
class Dialogos;
class FaixaDoOperador;
class FonteAleatoria;
class FrmExibeAviso;
class FrmMonitor;
class FrmQuelvana;
class JanelasDaInternet;
class ListaDoCulto;
class ModeloTemas;
class PainelBiblia;
class PainelBiblioteca;
class PainelLouvor;
class SaidaProjecao;
class TecladoDoOperador;
class TickerAviso;

class Programa final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Programa)
public:
    Programa(EstadoPrograma& estado, Ajustes& ajustes, Dialogos& dialogos, FonteAleatoria& sorteio);
    ~Programa() override;

    // The start-up sequence: titles, drawing and screen modes, themes, the library, the Bible
    // versions, the projection on its screen, the stored choices, the first theme.
    void Inicia();
    // The operator window (to show, and to own the program's dialogs).
    FrmMonitor& Janela() { return *janela_; }

private:
    // The tests reach the parts through this seam alone.
    friend class AcessoAoPrograma;

    void MontaPartes();
    void LigaPartes();
    // 1 = song pane, 2 = Bible pane.
    void MostraPainel(Painel painel);
    void AtivaMododeTela(ModoDaTela modo, bool ativar);
    // The strip's default-picture chooser: the gallery, the picture chosen kept as the default.
    void EscolhePadraoDeFundo();
    // The developer panel: 1 "Label", 2 "Print", 3 "Bitblt".
    void TrocaModoDeDesenho(TipoRender modo);
    void AbreAvisos();
    // "Controle remoto" of the actions menu.
    void AbreControleRemoto();
    void AbreAjuda();
    // "Configurar Tema" of the theme menu: the theme dialog for theme i, modal (this returns
    // at once; the dialog finishes on its own).
    void ConfiguraTema(int i);
    // The gallery, modal over `dono` (the operator window when none), in "Escolher" or "Exibir"
    // mode. This returns at once; `depois` gets the picture chosen, "" when none, once it
    // closes.
    void AbreGaleria(bool escolher, QWidget* dono, std::function<void(const QString&)> depois);
    // "Galeria de Imagens": the picture chosen goes behind the text on the projector.
    void MostraDaGaleria();
    // The picture search; a picture the operator asks to show now goes behind the text.
    void BuscaImagens();
    void Ativada(bool primeira);
    // Asked when the window closes: false keeps it open; true once the saves are done.
    bool PodeFechar();
    // What the song editor's preview needs of the projection now.
    ProjecaoDoEditor ProjecaoDoMomento() const;

    EstadoPrograma& estado_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    FonteAleatoria& sorteio_;
    EstadoMusica musica_;
    // The memory freed by a change of the screen (a stanza, an item, a theme's picture) is given
    // back once the screen has stayed as it is for a moment. Before the window: its areas may
    // change the screen until they go with it.
    std::unique_ptr<Adiamento> devolucao_;
    std::function<void()> devolveMemoria_;
    // Declared before the window: its areas use them until they go with it.
    std::unique_ptr<FrmQuelvana> projecao_;
    std::unique_ptr<AcervoBiblias> acervo_;
    std::unique_ptr<FrmMonitor> janela_;

    // The window's children.
    FaixaDoOperador* faixa_ = nullptr;
    ModeloTemas* temas_ = nullptr;
    ColunaTemas* colunaTemas_ = nullptr;
    PainelBiblioteca* biblioteca_ = nullptr;
    SaidaProjecao* saida_ = nullptr;
    TickerAviso* tickerAviso_ = nullptr;
    ControleAoVivo* aoVivo_ = nullptr;
    PainelLouvor* painelLouvor_ = nullptr;
    PainelBiblia* painelBiblia_ = nullptr;
    TecladoDoOperador* teclado_ = nullptr;
    JanelasDaInternet* internet_ = nullptr;
    ListaDoCulto* culto_ = nullptr;
    ControleRemoto* remoto_ = nullptr;
    // Held weakly: they close themselves (deleted on close), and go with the window.
    QPointer<FrmExibeAviso> frmExibeAviso_;
    QPointer<FrmControleRemoto> frmRemoto_;

    // Ends the start-up pass that makes missing thumbnails, when the program closes first.
    std::shared_ptr<std::atomic<bool>> pararMiniaturas_ =
        std::make_shared<std::atomic<bool>>(false);
    // One thread of its own, so the pass never holds the threads that prepare theme pictures.
    QThreadPool poolMiniaturas_;
};

} // namespace quelvana
