#pragma once
// The sixteen themes as data: their looks, which of them take part in the rotation, which one
// is on the projection, which comes next and which is fixed; the draws of the rotation; and the
// backgrounds prepared off the user-interface thread, so that a theme change never waits for a
// picture on the operator's key. What the projection is to show leaves through signals; the
// tile column is a view of it and the theme dialog a second editor.
#include "indices_tema.h"
#include "projection/preparo_fundo.h"
#include "tema.h"
#include "troca_de_tema.h"
#include "util/adiamento.h"

#include <QObject>
#include <QSize>

#include <array>
#include <functional>
#include <memory>

namespace quelvana {

class Ajustes;
class FonteAleatoria;

class ModeloTemas final : public QObject, public TrocaDeTema {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloTemas)
public:
    // `tamanhoDoFundo`: the size the projection stretches its background to. `esperaPreparo`
    // holds back the next song's picture until the song that drew it is up (default: 700 ms on
    // the clock); `executor` runs the preparations (default: a low-priority pool thread).
    ModeloTemas(Ajustes& ajustes, QString pastaPrograma, IndicesTema& indices,
                FonteAleatoria& sorte, std::function<QSize()> tamanhoDoFundo,
                std::unique_ptr<Adiamento> esperaPreparo = {},
                PreparadorDeFundos::Executor executor = {}, QObject* pai = nullptr);

    // Reads every theme from the settings (typefaces checked against those installed).
    void Carrega(const QStringList& familiasInstaladas);
    void Carrega();

    const TabelaTemas& Tabela() const { return temas_; }
    const TemaVisual& Tema(int i) const { return temas_.at(static_cast<size_t>(i)); }
    const IndicesTema& Indices() const { return indices_; }
    // Replaces theme i's look in memory; shown again at once when it is on the projection.
    void AlteraTema(int i, const TemaVisual& tema);
    // The theme dialog's "OK": theme i's look in memory and in the settings (the picture's path
    // is stored by ImportaFigura); applied again when `reaplica` and it is the current theme.
    void GravaTema(int i, const TemaVisual& tema, bool reaplica);

    // The switches: whether a theme takes part in the rotation.
    bool Habilitado(int i) const;
    void Habilita(int i, bool sim);
    // The operator switches theme i off: false (and it stays on) when it is the last one on.
    // The next theme is forgotten when it is i; the one on the projection is replaced.
    bool Desliga(int i);

    // Whether a new song or passage brings a new theme.
    bool TrocaComNovaMusica() const { return trocaComNova_; }
    void SetTrocaComNovaMusica(bool sim) { trocaComNova_ = sim; }

    // Applies theme `index` (the fixed theme when one is fixed). A picture still being prepared
    // is waited for off this thread: the projection keeps its look until the picture is ready,
    // then the theme is applied whole (a later request replaces a waiting one).
    // `ficaComoProximo`: the theme also stays the next song's.
    void Aplica(int index, bool ficaComoProximo = false);
    // The theme waiting for its picture, -1 when none.
    int EsperandoFigura() const { return esperandoFigura_; }
    // The operator's choices: a double click (applied now, ends a fixed theme elsewhere), a
    // single click (the next theme; on the next theme already chosen, applied now), the
    // menu's "Aplicar Tema", and "Fixar neste Tema" (twice unfixes).
    void AplicaAgora(int i, bool ficaComoProximo);
    void EscolheProximo(int i);
    void AlternaFixo(int i);

    // The theme change of a new song or passage: the theme it is shown with (-1 while a theme
    // is fixed: the current one stays), then showing it once the content is ready.
    int TemaParaNovaMusica();
    // Shows theme `index` at once: its typeface and colours; its picture too when prepared,
    // otherwise the picture follows as soon as it is ready (`fundoChegou`), so that opening a
    // song never waits for a picture.
    void MostraDaMusica(int index);
    // The theme shown whose picture is still to follow, -1 when none.
    int EsperandoFundo() const { return esperandoFundo_; }
    void TrocaTema();
    int SorteiaTema();
    // A random enabled theme among the first eight, applied.
    void QuelvanaFundo();
    // The first theme of a run.
    void EscolheInicial();

    // TrocaDeTema: what a new song or passage asks of the themes.
    int TemaDaNovaMusica() override;
    int TemaPrevistoDaNovaMusica() const override;
    void MostraTemaDaMusica(int tema) override;

    // Makes the picture `arquivo` theme `index`'s picture, copied into the pictures folder
    // unless it is there already; false (and nothing changed) when it could not be copied.
    [[nodiscard]] bool ImportaFigura(int index, const QString& arquivo);

    // A picture from the gallery behind the text on screen: read off the user-interface thread,
    // then the projection's background, the current theme a picture theme for this run, and
    // the text drawn again over it (`fundoChegou`). False when the file is missing.
    bool PoeFiguraAtras(const QString& arquivo);

    // The picture theme i shows on the projection: the one prepared when it is there, else
    // read now. Null for a colour theme or a picture that cannot be read.
    QImage Figura(int i);

signals:
    // The projection's look and background.
    void mostraTema(const quelvana::TemaVisual& tema);
    void mostraFundo(const quelvana::FundoTema& fundo);
    // A theme was applied by the operator (not the change of a new song).
    void temaAplicado(int index);
    // The picture of the theme on screen arrived after its text: the text is to be drawn
    // again over it.
    void fundoChegou();
    // For the views: theme i's look, theme i's switch, the current/fixed theme, the next
    // theme chosen by a single click (-1: none marked).
    void temaMudou(int i);
    void habilitacaoMudou(int i, bool sim);
    void marcasMudaram();
    void proximoMarcado(int i);

private:
    void MostraNaProjecao(int i);
    // Theme i's picture is gone: it becomes a colour theme for this run.
    void FicaSemFigura(int i);
    void Prepara(int i);
    void AplicaJa(int index, bool ficaComoProximo);
    void FiguraPreparada();
    bool Valido(int i) const { return i >= 0 && i < kNumTemas; }

    Ajustes& ajustes_;
    QString pasta_;
    IndicesTema& indices_;
    int geracaoFundo_ = 0; // counts what was put on the projection's background
    FonteAleatoria& sorte_;
    std::function<QSize()> tamanhoDoFundo_;
    std::unique_ptr<Adiamento> esperaPreparo_;
    PreparadorDeFundos* preparador_ = nullptr;
    TabelaTemas temas_;
    std::array<bool, kNumTemas> habilitados_{};
    bool trocaComNova_ = true;
    // The theme of the next new song or passage, drawn ahead so that its picture is ready.
    int proximoSorteado_ = -1;
    int esperandoFigura_ = -1;
    bool esperandoComoProximo_ = false;
    int esperandoFundo_ = -1;
};

inline const QString kMensagemImagemNaoCopiada =
    QStringLiteral("Não foi possível copiar a imagem para a pasta de imagens do programa.");

} // namespace quelvana
