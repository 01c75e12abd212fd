#pragma once
// The update checks of the program: the mandatory one at start-up, the one the operator asks
// for (menu, about box), and the offer of the lyrics window. Each asks the update service
// through three fetches in turn and, when a newer version exists, shows the download window.
#include "update/versao.h"

#include <QString>

#include <functional>

class QWidget;

namespace quelvana {

class Ajustes;
class ClienteHttp;
class Dialogos;
class FrmUp;

class Atualizacoes {
public:
    // `janela` owns the windows shown; `encerra` ends the program with an exit code after an
    // accepted update (the operator window saves what it keeps and closes).
    Atualizacoes(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos, QWidget* janela,
                 std::function<void(int)> encerra);

    // The service asked with a fresh transfer control (time-out in seconds), then with the
    // plain socket fetch, then with the download to a file; what the answers say.
    ResultadoVersao VerificaVersao(int timeout);
    // "Verificar Atualizações": tells the result, offers an optional update, and downloads it
    // when this user may install packages (else opens the maker's download page and ends).
    void VerifyUpdate(int timeout);
    // At start-up: true when a mandatory update was found and the download window shown.
    bool VerificaUpdateObrigatorio(int timeout);
    // The about box's "Atualizar": as VerifyUpdate, always with the download window.
    void AtualizaPeloSobre();
    // The lyrics window's offer after a search (`PorErro`: the search failed). `jaVerificou` is
    // that window's once-per-opening mark. True when an update was offered.
    bool VerificaUpdate(bool PorErro, bool& jaVerificou);

    // Whether a check is waiting on the service (a second one is refused meanwhile).
    bool Verificando() const { return verificando_; }

    // Where the package is downloaded: the user's downloads folder, else the desktop, else
    // the temporary folder.
    void UsaPastaDownload(const QString& pasta) { pastaDownload = pasta; }
    // Tests replace these: the administrator check, how the download window runs, the port of
    // the plain socket fetch.
    void UsaDireitos(std::function<bool()> f) { direitosDeAdministrador = std::move(f); }
    void UsaExecutorFrmUp(std::function<int(FrmUp&)> f) { executaFrmUp = std::move(f); }
    void UsaPortaSocket(quint16 porta) { portaSocket = porta; }

    QString UrlDownloadManual() const;

private:
    QString pastaDownload;
    std::function<bool()> direitosDeAdministrador;
    std::function<int(FrmUp&)> executaFrmUp;
    quint16 portaSocket = 80;
    // Ends the program with an exit code after an accepted update.
    std::function<void(int)> encerra;
    // Asks, when the update is optional, whether to install it now.
    bool AceitaOpcional(const RespostaUpdate& r);
    bool PerguntaSeAtualiza(const QString& versao);
    void MostraFrmUp(const RespostaUpdate& r);

    ClienteHttp& cliente_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    QWidget* janela_;
    bool verificando_ = false;
};

} // namespace quelvana
