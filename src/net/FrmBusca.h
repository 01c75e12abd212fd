#pragma once
// " Busca por letras": finds a song's lyrics on a lyrics site through the web search, shows
// them fitted on a miniature of the projection, lets the operator correct title, singer and
// text, and adds the song to the library. Every fetch waits with the window answering; the
// window cannot be closed while one runs.
#include "paginas_letras.h"
#include "songs/MiniaturaLetra.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quelvana {

class ButtonZv;
class ClienteHttp;
class DL;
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
    // `verificaUpdate` offers the program's update (after a failure when its first argument is
    // true; its second marks the offer made); empty: no update offers.
    using VerificaUpdateFn = std::function<bool(bool PorErro, bool& jaVerificou)>;
    FrmBusca(ClienteHttp& cliente, Dialogos& dialogos, VerificaUpdateFn verificaUpdate,
             EnderecosDeLetras enderecos, ProjecaoDoEditor projecao, QString pasta,
             QString pastaPrograma, QWidget* dono = nullptr);
    ~FrmBusca() override;

    // Chooses the lyrics site: the second, unless its reader finds nothing on a known page,
    // then the first.
    void DefineSiteMusicas();
    void Command1_Click(); // "Buscar"
    void List1_Click();
    void CmdSalvar_Click(); // "Adicionar esta música" / "Sobregravar"
    void Command2_Click();  // "Já tem"
    void Command3_Click();  // "Ouvir"
    QString GetHTML(const QString& link);
    void CarregaListArtista(const QString& link, const QString& artista);
    void TituloeAutor(const QString& titulo);
    // The update offer after a failed or thin search; true when an update was offered.
    bool VerificaUpdate(bool PorErro);

    // Shown with `termo` in the search box (kept when empty), the box focused.
    void FocaBusca(const QString& termo);

    const SiteDeLetras& Site() const { return site_; }
    QString SiteMusicas() const { return siteMusicas_; }
    const ResultadoBusca& Resultado() const { return resultado_; }
    QString UltimaMusicaAdicionada() const { return ultima_; }
    bool Ocupado() const { return ocupado_ > 0; }

    static constexpr QSize kTamanho{1004, 640};

signals:
    // A song was added (the library refreshes and selects it); the window closed after adding
    // (the last one added is selected).
    void musicaAdicionada(const QString& nome);
    void fechada(const QString& nome);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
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
    QString Busca(int metodo, const QString& url);
    void MostraLetra(const QString& letra);
    void OfereceUpdatePorFalha();
    // Holds the window open while a fetch waits inside it.
    struct Ocupacao;

    ClienteHttp& cliente_;
    Dialogos& dialogos_;
    VerificaUpdateFn verificaUpdate_;
    EnderecosDeLetras enderecos_;
    QString pasta_, pastaPrograma_;
    QString siteMusicas_;
    SiteDeLetras site_;
    ResultadoBusca resultado_;
    QString ultima_;
    std::unique_ptr<DL> dl_; // made again for every fetch that uses it
    bool jaVerificouUpdate_ = false;
    bool ofertaPorFalhaFeita_ = false;
    int ocupado_ = 0;
};

} // namespace quelvana
