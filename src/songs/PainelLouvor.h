#pragma once
// The song as a content source of the live controller: opening a song, the hymnal rules, the
// capitals of the theme it is shown with, the fitting pass, the stanza layout with the hymn
// jump buttons, the title screen, and reloading the song after a theme or size change. A song
// that cannot be fitted leaves the preview and the projection as they were.
#include "estado_musica.h"
#include "themes/indices_tema.h"
#include "themes/tema.h"

#include <QObject>

#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace quelvana {

class ControleAoVivo;
class Dialogos;
class FrmQuelvana;

class PainelLouvor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelLouvor)
public:
    PainelLouvor(QString pastaPrograma, EstadoMusica& musica, ControleAoVivo& aoVivo,
                 FrmQuelvana& projecao, const TabelaTemas& temas, const IndicesTema& indices,
                 Dialogos& dialogos, QListWidget* ListMusicas, QObject* pai = nullptr);

    // Opening and loading; false when the song was not loaded (nothing changed then).
    bool ListMusicasDuploClique(const QString& Musica, bool MudaTema, int nEstrofe);
    bool CarregaLouvor(const QString& arquivo, bool mudaFundo, bool EditaArquivo);
    void ExibeTitulo(QString titulo);
    void RecarregaMusica();
    // A theme was applied: the song is fitted again when its typeface or capitals changed,
    // otherwise the projection is drawn again in the new look.
    void TemaAplicado(int index);

    // Stanza layout and the hymn jump buttons.
    void AjustarEstrofes();
    void SomeCmdHarpa();
    void CmdHarpa_Click(int Index);

    // What other areas hand in: the theme of a new song (chosen, then shown once the song
    // fits), the song editor, the lyrics search.
    std::function<int()> EscolheTemaDaMusica;
    std::function<void(int tema)> MostraTemaDaMusica;
    std::function<void(const QString& arquivo)> AbreEditor;
    std::function<void(const QString& entrada)> BuscaLetraNaInternet;

    QWidget* PicLinhasGrandes = nullptr;
    QPushButton* Command14 = nullptr; // "&Auto Ajustar", never made visible
    QCheckBox* Check3 = nullptr;      // "Forçar Letras Grandes", on a panel never shown
    QList<QPushButton*> CmdHarpa;     // jump buttons, CmdHarpa[0] is button 1
    QList<int> BotoesHinario;
    bool ForcarLetrasGrandes = false;
    bool MaiusculasNoTitulo = true;

    // Jump buttons: 495 twips square, the hidden template at (4740, 195) in the preview area;
    // button b sits 1.2 button heights below button b - 1 (button 1 below the template).
    static QRect GeometriaBotaoHarpa(int b);

signals:
    // A song starts showing: the operator window hides its own tips.
    void carregando();

private:
    bool Carrega(const QString& arquivo, int tema, bool mostraTema, bool EditaArquivo);
    const TemaVisual& Tema(int i) const;
    QString FonteDoTema(int i) const;

    QString pasta_;
    EstadoMusica& m_;
    ControleAoVivo& ao_;
    FrmQuelvana& q_;
    const TabelaTemas& temas_;
    const IndicesTema& indices_;
    Dialogos& dialogos_;
    QListWidget* ListMusicas_;
    bool tituloAoCarregar_ = false;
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
