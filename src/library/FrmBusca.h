#pragma once
// " Busca por letras": finds a song's lyrics on a lyrics site through the web search, shows
// them fitted on a miniature of the projection, lets the operator correct title, singer and
// text, and adds the song to the library. Every fetch runs while the window answers, shows
// which way of fetching it is trying, and can be cancelled; closing the window stops it.
#include "net/pedido.h"
#include "paginas_letras.h"
#include "songs/MiniaturaLetra.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quelvana {

class ButtonZv;
class CadeiaDePedidos;
class ClienteHttp;
class Dialogos;

// The addresses the window works with.
struct EnderecosDeLetras {
    QString buscaWeb; // the web search service
    QString site1;    // the first lyrics site (scheme and host)
    QString site2;    // the second
};

class FrmBusca final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmBusca)
public:
    // `pasta`: the folder the operator window's song list shows, where songs are added.
    // A search never offers the program's update: only the update check does.
    FrmBusca(ClienteHttp& cliente, Dialogos& dialogos, EnderecosDeLetras enderecos,
             ProjecaoDoEditor projecao, QString pasta, QString pastaPrograma,
             QWidget* dono = nullptr);
    ~FrmBusca() override;

    // Chooses the lyrics site: the second, unless its reader finds nothing on a known page,
    // then the first.
    void DefineSiteMusicas();
    void TituloeAutor(const QString& titulo);
    // What the operator is told when nothing came from the network at all.
    static inline const QString kSemConexao =
        QStringLiteral("Sem conexão com a internet. Verifique a conexão e tente novamente.");

    // Shown with `termo` in the search box (kept when empty), the box focused.
    void FocaBusca(const QString& termo);

    const SiteDeLetras& Site() const { return site_; }
    QString SiteMusicas() const { return siteMusicas_; }
    const ResultadoBusca& Resultado() const { return resultado_; }
    QString UltimaMusicaAdicionada() const { return ultima_; }
    // Whether a fetch is under way.
    bool Ocupado() const { return !busca_.isNull(); }

    static constexpr QSize kTamanho{1004, 640};

signals:
    // A fetch ended (found, failed or cancelled).
    void buscaTerminada();
    // A song was added (the library refreshes and selects it); the window closed after adding
    // (the last one added is selected).
    void musicaAdicionada(const QString& nome);
    void fechada(const QString& nome);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    void Command1_Click(); // "Buscar"
    void List1_Click();    // the lyrics (or the artist's songs) of the current entry
    void CmdCancelar_Click();
    void CmdSalvar_Click();     // "Adicionar esta música" / "Sobregravar"
    void Command2_Click();      // "Já tem"
    void Command3_Click();      // "Ouvir"
    QLineEdit* Text1 = nullptr; // the search
    ButtonZv* Command1 = nullptr;
    QListWidget* List1 = nullptr;
    QPlainTextEdit* Text2 = nullptr; // the lyrics
    QLineEdit* Text3 = nullptr;      // "Título:"
    QLineEdit* Text4 = nullptr;      // "Cantor:"
    QPushButton* CmdSalvar = nullptr;
    QPushButton* Command2 = nullptr; // "Já tem"
    QLabel* LbJaExiste = nullptr;
    ButtonZv* Command3 = nullptr; // "Ouvir"
    QPushButton* Command4 = nullptr;
    QCheckBox* Check1 = nullptr; // "Tira Repetidas", hidden
    MiniaturaLetra* Mini = nullptr;
    QLabel* LbEspera = nullptr; // which way of fetching is being tried
    QPushButton* CmdCancelar = nullptr;
    // Starts fetching `url` the ways `primeiro` to `ultimo` until `aceita` takes a reply; `fim`
    // gets it ("" when none was taken). A fetch under way is replaced.
    void Busca(const QString& url, int ultimo, std::function<bool(const QString&)> aceita,
               std::function<void(const QString&)> fim);
    void FimDaEspera();
    // The lyric page's text, cleaned for its site ("" when none of the six ways got one).
    void GetHTML(const QString& link, std::function<void(const QString&)> fim);
    void CarregaListArtista(const QString& link, const QString& artista);
    void CarregaLetra(const QString& link);
    void MostraLetra(const QString& letra);

    ClienteHttp& cliente_;
    Dialogos& dialogos_;
    EnderecosDeLetras enderecos_;
    QString pasta_, pastaPrograma_;
    QString siteMusicas_;
    SiteDeLetras site_;
    ResultadoBusca resultado_;
    QString ultima_;
    QPointer<CadeiaDePedidos> busca_;
    int linhaPedida_ = -1; // the list entry whose page is fetched or was last
    bool preenchendo_ = false;
    bool sondando_ = false;      // the site is being chosen
    bool buscaPendente_ = false; // "Buscar" was asked for meanwhile
    bool semConexao_ = false;    // the last fetch got no reply at all (offline)
};

} // namespace quelvana
