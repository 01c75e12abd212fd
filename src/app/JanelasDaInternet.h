#pragma once
// The operator window's windows that talk to the internet, made at first use so that the
// network stack costs nothing before the window is up: the update checks, the announcement,
// the about box, the Bible version download and the lyrics window. Each window is one at a
// time and not modal; they open centred on the operator window.
#include "gallery/FrmBrowseImages.h"
#include "songs/MiniaturaLetra.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace quelvana {

class Ajustes;
class Atualizacoes;
class ClienteHttp;
class Dialogos;
class FrmBaixarBiblia;
class FrmBusca;
class FrmComunicado;
class FrmSobre;
class FonteAleatoria;

class JanelasDaInternet final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelasDaInternet)
public:
    // `janela`: the operator window (owner and place of the windows); `encerra` closes the
    // program with an exit code (an update being installed).
    JanelasDaInternet(Ajustes& ajustes, Dialogos& dialogos, QString pastaPrograma, QWidget& janela,
                      std::function<void(int codigo)> encerra);
    ~JanelasDaInternet() override;

    ClienteHttp& Internet();
    Atualizacoes& Updates();
    // At the first activation, after the window is up: the mandatory update, then the
    // announcement; the window works meanwhile. Once per run.
    void VerificacoesDaPartida();
    // The program is closing: nothing more starts, a download under way stops.
    void Encerra();
    // Whether something is live on the projector (an update waits for it to end); AoVivoMudou
    // tells that it may have changed.
    void UsaAoVivo(std::function<bool()> f);
    void AoVivoMudou();

    // "Sobre o Programa...": the about box.
    void AbreSobre();
    // "Suporte técnico": the maker's support page in the system's browser.
    void AbreSuporte();
    // "Pesquisar versões": the Bible version download, into `pastaBiblias`.
    void AbreBaixarBiblia(const QString& pastaBiblias);
    // The lyrics window, its search box holding `termo`; songs go to `pastaMusicas`.
    void AbreBusca(const QString& termo, const ProjecaoDoEditor& projecao,
                   const QString& pastaMusicas);

    // The picture search, modal over `dono`; pictures go to `pastaImagens`. This returns at
    // once; `depois` gets what it gave once it closes.
    void BuscaImagens(const QString& pastaImagens, FonteAleatoria& sorte, QWidget* dono,
                      std::function<void(ImagemDaInternet)> depois);

    FrmSobre* Sobre() const;
    FrmComunicado* Comunicado() const;
    FrmBaixarBiblia* BaixarBiblia() const;
    FrmBusca* BuscaDeLetras() const;

signals:
    // Bible versions were downloaded or removed.
    void versoesMudaram();
    // The lyrics window added the song `nome` to the library.
    void musicaAdicionada(const QString& nome);
    // The lyrics window closed; `nome` is the last song it added.
    void buscaFechada(const QString& nome);

private:
    void Centraliza(QWidget& w) const;

    Ajustes& ajustes_;
    Dialogos& dialogos_;
    QString pastaPrograma_;
    QWidget& janela_;
    std::function<void(int)> encerra_;
    std::function<bool()> aoVivo_;
    std::unique_ptr<ClienteHttp> cliente_;
    std::unique_ptr<Atualizacoes> atualizacoes_;
    QPointer<FrmSobre> frmSobre_;
    QPointer<FrmComunicado> frmComunicado_;
    QPointer<FrmBaixarBiblia> frmBaixarBiblia_;
    QPointer<FrmBusca> frmBusca_;
    bool verificado_ = false;
    bool encerrado_ = false;
};

} // namespace quelvana
