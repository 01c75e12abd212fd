#pragma once
// The download window of an update: downloads the package with a progress bar into a folder only
// this user can enter, checks it against the SHA-256 it was offered with (the maker's signed
// version file's, when the service has one, else the service's) and against the maker's
// signature beside it (the maker's public key is built into the program), reads its control
// fields with dpkg-deb (the program's own package, for this machine, the announced and a newer
// version), and, once the operator confirms, hands it to the system's package installer from
// that folder and ends the program. A package that fails any check is deleted and nothing is run.
// Declined, the checked package is copied to the download folder for later. The window is not
// modal: the operator window goes on answering; "Cancelar", its close box and Escape stop the
// download and delete what had arrived. Each download has an overall deadline besides its
// time-out of inactivity, and a bound on its size. The question that ends the program waits
// while something is live (`podePerguntar` false): it comes once the service is over.
#include "transferencias/DL.h"
#include "update/versao.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;

namespace quelvana {

class Ajustes;
class ClienteHttp;
class Dialogos;
class ProgressBarXP;

class FrmUp final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmUp)
public:
    FrmUp(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos, RespostaUpdate resposta,
          QString pastaDownload, QString pastaPrivada, QString urlDownloadManual,
          std::function<void(int)> encerra, QWidget* pai = nullptr,
          std::function<bool()> podePerguntar = {});

    enum class Fim {
        EmCurso,
        FalhaNoDownload,
        NaoConfere,
        Adiado,
        Instalador,
        SemInstalador,
        Cancelado
    };
    Fim Resultado() const { return fim_; }
    QString Arquivo() const { return arquivo_; }
    // Whether the package is checked and the question waits for the service to end.
    bool EsperandoParaPerguntar() const { return esperaPergunta_; }
    // Something live ended (or began): asks now when it was waiting and may.
    void TalvezPergunte();
    // "Cancelar": stops what runs, deletes what arrived, closes the window.
    void Cancela();

    // The deadlines and bounds of the two downloads.
    static constexpr int kInatividadeSegundos = 30;
    static constexpr int kDuracaoPacoteSegundos = 30 * 60;
    static constexpr int kDuracaoAssinaturaSegundos = 60;
    static constexpr qint64 kMaiorPacote = 512LL * 1024 * 1024;
    static constexpr qint64 kMaiorAssinatura = 4096; // a minisign signature is under 400 bytes

    static constexpr QSize kTamanho{420, 130};
    static inline const QString kSemAssinatura = QStringLiteral(
        "A atualização baixada não tem a assinatura do fabricante e não será instalada.");
    static inline const QString kOutraVersao =
        QStringLiteral("O fabricante não assinou a atualização baixada como a versão %1 anunciada; "
                       "ela não será instalada.");

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    ProgressBarXP* Barra = nullptr;
    void Executa();
    void Baixa(const QString& url, const QString& destino, qint64 limite, int duracao,
               std::function<void(TransferStatus)> fim);
    void Baixou(TransferStatus status);
    void BaixouAssinatura(TransferStatus status);
    void LeCampos();
    void Confirma();
    void Recusa(const QString& mensagem);
    void Termina(Fim fim);

    ClienteHttp& cliente_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    RespostaUpdate resposta_;
    QString pasta_;
    QString privada_;
    QString urlManual_;
    std::function<void(int)> encerra_;
    QString arquivo_;
    QString assinatura_;
    QByteArray assinaturaLida_;
    std::function<bool()> podePerguntar_;
    QPointer<DL> dl_;
    Fim fim_ = Fim::EmCurso;
    bool iniciado_ = false;
    bool esperaPergunta_ = false;
};

} // namespace quelvana
