#pragma once
// The song library pane of the operator window: the search box, the list of songs of the
// current folder, "Exibir na tela" and "Por na Lista", and the library's upkeep (add, edit and
// delete songs, import a hymnal or another program's songs). It knows the folder it lists; what
// is shown, listed or looked up on the internet it hands on through its signals.
#include "estado_programa.h"
#include "library/ListaDasMusicas.h"
#include "library/agenda.h"
#include "songs/MiniaturaLetra.h"
#include "songs/estado_musica.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace quelvana {

class BuscaBiblioteca;
class CacheLetras;
class Dialogos;
class FrmEditar;

// The answers when an imported song's name is taken.
inline const QStringList kRespostasSubstituir{
    QStringLiteral("Substituir"), QStringLiteral("Manter"), QStringLiteral("Substituir todas"),
    QStringLiteral("Manter todas")};

// What the song list says when a search finds nothing.
inline const QString kNadaEncontrado =
    QStringLiteral("Nenhuma música encontrada (nos hinários: h: ou c:)");

class PainelBiblioteca final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelBiblioteca)
public:
    // `projecao` tells the editor's preview how the projection looks at the moment.
    PainelBiblioteca(EstadoPrograma& estado, EstadoMusica& musica, Dialogos& dialogos,
                     std::function<ProjecaoDoEditor()> projecao, QWidget* pai);
    ~PainelBiblioteca() override;

    // ---- Start-up ----
    // The search over the program's song folders, listing "Musicas".
    void Carrega();
    // Lists the song folders (the splash does it while it shows).
    void ListaPastas();
    // The list the search for one space leaves; then the lyrics are read into memory a slice
    // at a time and the search delay measured.
    void ComecaAquecimento();

    // ---- The search and the list ----
    BuscaBiblioteca& Busca() { return *busca_; }
    // The lyrics held in memory, which a second search (the remote's) shares.
    CacheLetras& Letras() { return *cache_; }
    QString PastaAtual() const { return pasta_; }
    void ExibeTodas(bool MedindoTempo);
    bool ListaTemFoco() const;
    void FocaBusca();
    // Selects `entrada`, waiting up to `milissegundos` for a search under way to list it.
    // Selects `entrada` when the list holds it.
    bool SelecionaNaLista(const QString& entrada);
    // Runs `f` once the list shows the search asked for (at once when none is pending).
    void QuandoListar(std::function<void()> f);
    // A song of the event list: searched as the list entry says, selected and shown.
    void MostraDaLista(const ComoMostrar& c, const QString& entrada);
    // A song just added elsewhere (the lyrics window): the whole list, the song selected.
    void MusicaAdicionada(const QString& nome);
    // Selects `nome` when the list holds it (case ignored).
    void SelecionaSeListada(const QString& nome);
    // The "how to show" tip under the list.
    void MostraDicaExibir();
    void EscondeDicaExibir();

    void AddLetra();  // a new song typed or pasted in the editor
    void PuxaLetra(); // lyrics from the internet
    // Songs from another program's files (or a folder of them) into the list's folder.
    void ImportaMusicas(bool pasta);
    // Opens the editor on the song of `arquivo` when the list holds it.
    void EditaMusica(const QString& arquivo);
    void ImportaHinario(); // one song file per hymn from a hymnal's text file
    // How the editor is started: opened, modal, its result taken in when it closes (tests
    // answer in it instead).
    void UsaExecutorDoEditor(std::function<void(FrmEditar&)> executa) {
        ExecutaEditor = std::move(executa);
    }

    static constexpr QSize kTamanho{356, 562};

signals:
    // The operator asked to show this song file.
    void exibe(const QString& arquivo);
    // The song selected in the list changed (the operator may open it next).
    void selecionada(const QString& arquivo);
    void porNaLista(const QString& entrada);
    // Lyrics to look for on the internet (the search box's text, or nothing).
    void buscaNaInternet(const QString& termo);
    // The song on screen was edited: it is to be shown again from its file.
    void musicaNaTelaEditada();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    void Text1_Change();
    void TimerFind_Timer();
    void ListMusicas_DblClick();
    void ListMusicas_Click();
    void Command8_Click(); // "Exibir na tela"
    void Command2_Click(); // "Por na Lista"
    // ---- Upkeep ----
    void Command9_Click(); // "Adicionar Música": the menu of the ways
    void Command7_Click(); // "Editar"
    void Command6_Click(); // "Excluir"
    void Label23_Click();  // "(Hinários)"
    std::function<void(FrmEditar&)> ExecutaEditor;
    // Starts `e` (its own) and hands `depois` the song file it saved, unless it was cancelled.
    void AbreEditor(FrmEditar* e, std::function<void(const QString&)> depois);
    void MostraEntradas();
    void AqueceBiblioteca();
    QString ArquivoSelecionado() const;

    EstadoPrograma& estado_;
    EstadoMusica& musica_;
    Dialogos& dialogos_;
    std::function<ProjecaoDoEditor()> projecao_;
    QString pasta_; // the folder the list shows
    std::unique_ptr<CacheLetras> cache_;
    std::unique_ptr<BuscaBiblioteca> busca_;
    QLineEdit* Text1 = nullptr;
    QTimer* TimerFind = nullptr;
    ListaDasMusicas* ListMusicas = nullptr;
    QLabel* Label4 = nullptr; // the selected entry, under the list
    QLabel* PicAviso2 = nullptr;
    QMenu* mnArquivo = nullptr;
    QMenu* MnListMusicas = nullptr;
    QTimer* aquecimento_ = nullptr;
    std::vector<std::function<void()>> depoisDaLista_;
};

} // namespace quelvana
