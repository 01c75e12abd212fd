#pragma once
// The song as a content source of the live controller: opening a song, the hymnal rules, the
// capitals of the theme it is shown with, the fitting pass, the title screen, and fitting the
// song on screen again after a theme or size change (from the lyrics as read when it was
// opened). A song that cannot be fitted leaves the preview and the projection as they were.
#include "ajustes_prontos.h"
#include "estado_musica.h"
#include "live/item_ao_vivo.h"
#include "themes/indices_tema.h"
#include "themes/tema.h"
#include "themes/troca_de_tema.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QCheckBox;
class QWidget;

namespace quelvana {

class ControleAoVivo;
class ModeloAoVivo;
class Dialogos;

class PainelLouvor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelLouvor)
public:
    // It moves through the live model of `aoVivo` and puts its own controls on the preview's
    // layer for them.
    PainelLouvor(QString pastaPrograma, EstadoMusica& musica, ControleAoVivo& aoVivo,
                 const TabelaTemas& temas, const IndicesTema& indices, Dialogos& dialogos,
                 QObject* pai = nullptr);

    // Opening and loading; false when the song was not loaded (nothing changed then).
    bool ListMusicasDuploClique(const QString& Musica, bool MudaTema, int nEstrofe);
    bool CarregaLouvor(const QString& arquivo, bool mudaFundo, bool EditaArquivo);
    // The title screen of the song `titulo` (its file name), in the theme on screen.
    BlocoTexto BlocoDoTitulo(QString titulo) const;
    // A song selected in the list: fitted ahead on a worker, so that opening it is quick.
    void Antecipa(const QString& arquivo);
    // The service list's song files changed: they are fitted ahead on the worker, in order.
    void AntecipaLista(const QStringList& arquivos);
    const AjustesProntos& Prontos() const { return prontos_; }
    static constexpr int kPausaAntesDeAntecipar = 20; // ms
    // A song of more characters than this (what the fitting measures), opened anew and not
    // fitted ahead, shows its title screen at once and fits its stanzas on the worker; a shorter
    // one fits on the spot (a few milliseconds), whole before anything shows.
    static constexpr int kLetrasAjustadasNaHora = 1200;
    // The song on screen shown again on the same stanza: its file read again (it was edited),
    // or with `releArquivo` false fitted again from the lyrics held.
    void RecarregaMusica(bool releArquivo = true);
    // A theme was applied: the song is fitted again when its typeface or capitals changed,
    // otherwise the projection is drawn again in the new look.
    void TemaAplicado(int index);
    // The live controller asks for the item on screen to be fitted again.
    void Reajusta(TipoItem tipo, bool porTema);

    // The theme of a new song: chosen, then shown once the song fits (none: the theme stays).
    void UsaTrocaDeTema(TrocaDeTema* troca) { troca_ = troca; }

    // The "letters too small" notice over the preview goes.
    void EscondeAvisoLetras();

signals:
    // A song starts showing: the operator window hides its own tips.
    void carregando();
    // The song file is to be edited (a song too long to fit, or the too-small notice).
    void editar(const QString& arquivo);
    // A song that could not be read: its lyrics to be looked for on the internet.
    void buscaLetra(const QString& entrada);

private:
    // A song as it is about to be fitted, and what opening it keeps of it.
    struct Abertura {
        EntradaAjuste ajuste;
        QString lido; // the lyrics as read, held while the song is on screen
        bool deArquivo = false;
        bool EhHinario = false;
        QString PrimeiraLinhaCoro;
        bool TextoEmMaiusculas = false;
    };
    Abertura Prepara(const QString& arquivo, int tema, bool EditaArquivo) const;
    void AntecipaAgora();
    // What opening it would fit ahead (a song file of the library that can be read), in the
    // theme it will be shown with when that is known already.
    std::optional<Abertura> PreparaAdiante(const QString& arquivo) const;
    bool Carrega(const QString& arquivo, int tema, bool mostraTema, bool EditaArquivo);
    // The song fitted with `r` is the one on screen now.
    void Apresenta(const Abertura& a, const QString& arquivo, const ResultadoAjuste& r);
    // Its live item: fitted with `r`, or (none) its stanzas pending.
    ItemAoVivo ItemDaMusica(const Abertura& a, const QString& arquivo,
                            const ResultadoAjuste* r) const;
    // A fit came from the worker: the song opened with its stanzas pending gets them.
    void AjusteChegou();
    const TemaVisual& Tema(int i) const;
    QString FonteDoTema(int i) const;

    QString pasta_;
    EstadoMusica& musica_;
    ModeloAoVivo& aoVivo_;
    const TabelaTemas& temas_;
    const IndicesTema& indices_;
    TrocaDeTema* troca_ = nullptr;
    Dialogos& dialogos_;
    bool ForcarLetrasGrandes = false; // follows the hidden "Forçar Letras Grandes" box
    static constexpr bool MaiusculasNoTitulo = true; // the title screen in capitals
    bool tituloAoCarregar_ = false;
    AjustesProntos prontos_;
    QTimer antecipacao_; // the pause after a selection before the song is fitted ahead
    QString aAntecipar_;
    // The song opened with its stanzas pending, and the live model's number for its item.
    struct Pendente {
        Abertura abertura;
        QString arquivo;
        quint64 item = 0;
    };
    std::optional<Pendente> pendente_;
    bool reabrindo_ = false; // the song on screen fitted again, on its stanza
    bool usaRetida_ = false; // ... from the lyrics held, not from its file
    QWidget* PicLinhasGrandes = nullptr;
    QCheckBox* Check3 = nullptr; // "Forçar Letras Grandes", on a panel never shown
    // The song on screen and its lyrics as read: a song deleted while it is shown is fitted
    // again from them (a theme change, a projector resize), never looked for on disk.
    QString arquivoNaTela_;
    QString letraNaTela_;
    // The song file on screen now: `MusicaAtual`, or the one deleted while shown.
    QString MusicaNaTela() const;
    // `Musica` is the song on screen whose file was deleted: its lyrics are held.
    bool Retida(const QString& Musica) const;
};

} // namespace quelvana
