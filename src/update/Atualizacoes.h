#pragma once
// The update checks of the program: the mandatory one at start-up, the one the operator asks
// for (menu, about box), and the offer of the lyrics window. Each asks the update service
// through three fetches in turn and, when a newer version exists, shows the download window.
#include "update/FrmUp.h"
#include "update/versao.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quelvana {

class Ajustes;
class ClienteHttp;
class Dialogos;
class FrmUp;

// A check under way: deleting it stops the check; `acabou` tells that it answered (it goes
// soon after).
class Verificacao final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void acabou();
};

class Atualizacoes final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Atualizacoes)
public:
    // `janela` owns the windows shown; `encerra` ends the program with an exit code after an
    // accepted update (the operator window saves what it keeps and closes).
    Atualizacoes(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos, QWidget* janela,
                 std::function<void(int)> encerra);

    // The service asked with a fresh transfer control (time-out in seconds), then with the
    // plain socket fetch, then with the download to a file; then the maker's signed version
    // file is fetched (its signature, a few hundred bytes) and laid over the reply
    // (ConfereVersaoAssinada); `fim` gets what they say, unless `dono` went first (closing it
    // stops the check).
    void VerificaVersao(int timeout, QObject* dono,
                        std::function<void(const ResultadoVersao&)> fim);
    // "Verificar Atualizações": tells the result, offers an optional update, and downloads it
    // when this user may install packages (else opens the maker's download page and ends).
    void VerifyUpdate(int timeout);
    // At start-up: `depois(true)` when a mandatory update was found, `depois(false)`
    // otherwise. Mandatory means the maker's current signed version file says so (without one,
    // nothing is mandatory) and the package's signature, read first, carries the maker's mark
    // of it for exactly that version. Nothing is told here: what the operator's checks tell
    // (a refused or expired version file) waits for them. The download window opens at once
    // when nothing is live, else once the live item ends (AoVivoMudou): a mandatory update never
    // stops a service under way.
    void VerificaUpdateObrigatorio(int timeout, std::function<void(bool)> depois);
    // The about box's "Atualizar": as VerifyUpdate, always with the download window. The check
    // belongs to `dono` (the box); the object returned stands for it (deleting it stops the
    // check; it goes when the check ends), null when a check already runs.
    Verificacao* AtualizaPeloSobre(QObject* dono);

    // Whether a check is waiting on the service (a second one is refused meanwhile).
    bool Verificando() const { return !verificacao_.isNull(); }
    // The download window under way, if any.
    FrmUp* JanelaDeDownload() const { return frmUp_; }

    // Where the package is downloaded: the user's downloads folder, else the desktop, else
    // the temporary folder.
    void UsaPastaDownload(const QString& pasta) { pastaDownload = pasta; }
    // Where the package is downloaded, checked and installed from (only this user's).
    void UsaPastaPrivada(const QString& pasta) { pastaPrivada_ = pasta; }
    // Tests replace these: the administrator check, the port of the plain socket fetch.
    void UsaDireitos(std::function<bool()> f) { direitosDeAdministrador = std::move(f); }
    void UsaPortaSocket(quint16 porta) { portaSocket = porta; }
    // The clock the signed version file's expiry is read against (the system's, when not told).
    void UsaRelogio(std::function<QDateTime()> f) { relogio_ = std::move(f); }
    // Whether something is live on the projector now (nothing, when not told).
    void UsaAoVivo(std::function<bool()> f) { algoAoVivo_ = std::move(f); }
    // What is live changed: a mandatory update waiting, or the question of a download window,
    // goes on once nothing is.
    void AoVivoMudou();
    // Whether a mandatory update waits for the live item to end.
    bool ObrigatoriaEsperando() const { return obrigatoriaEsperando_.has_value(); }

    QString UrlDownloadManual() const;

signals:
    // A check came to its end: it answered (or was stopped) and what followed is over, the
    // download window included.
    void concluida();

private:
    QString pastaDownload;
    QString pastaPrivada_;
    std::function<bool()> direitosDeAdministrador;
    quint16 portaSocket = 80;
    // Ends the program with an exit code after an accepted update.
    std::function<void(int)> encerra;
    // Asks, when the update is optional, whether to install it now.
    bool AceitaOpcional(const RespostaUpdate& r);
    bool PerguntaSeAtualiza(const QString& versao);
    void MostraFrmUp(const RespostaUpdate& r);
    // Starts a check owned by `dono` unless one runs; `fim` then gets its result.
    // `cursor`: the owner shows that it waits.
    Verificacao* Inicia(int timeout, QObject* dono, std::function<void(const ResultadoVersao&)> fim,
                        bool cursor = true);

    ClienteHttp& cliente_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    QWidget* janela_;
    QPointer<QObject> verificacao_;
    QPointer<FrmUp> frmUp_;
    std::function<bool()> algoAoVivo_;
    std::function<QDateTime()> relogio_;
    std::optional<RespostaUpdate> obrigatoriaEsperando_;
    bool AlgoAoVivo() const { return algoAoVivo_ && algoAoVivo_(); }
    void ConfirmaObrigatoria(const RespostaUpdate& r, std::function<void(bool)> depois);
    bool confirmando_ = false;
    static constexpr int kSegundosAssinatura = 10;

public:
    // Where the signed version file's signature is, below the update service.
    static inline const QString kCaminhoVersao = QStringLiteral("/update/versao.txt.minisig");
};

} // namespace quelvana
