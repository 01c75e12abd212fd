#pragma once
// The transfer control: fetches a page into text (GetConteudo) or a file into place (Download,
// Download2) while the window goes on painting and taking keys, with the two time-out rules
// (from the start for a page, from the last progress for a file), cancelling, and progress.
// After a time-out the instance is deaf for good: late reports of that transfer are ignored and
// later transfers on it can only time out, so callers that retry use a fresh instance.
// It shows as a small disabled icon of fixed size.
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

namespace quelvana {

class ClienteHttp;
class ProgressBarXP;

enum class TransferStatus : qint16 {
    EmCurso = 0,       // never returned
    Completo = 1,      // completed with the percentage at 100 or more
    Cancelado = 2,     // CancelDownload
    TempoEsgotado = 3, // no completion within the time-out (or the fetch failed)
    Incompleto = 4,    // completed, but the percentage stayed below 100
};

// What Download2 gives: the status, or why the transfer could not even start.
struct ResultadoDownload {
    TransferStatus status = TransferStatus::TempoEsgotado;
    QString erro; // empty unless the transfer was refused
};

class DL final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DL)
public:
    // A file is received beside its destination under a temporary name and moved into place
    // only when whole.
    explicit DL(ClienteHttp& cliente, QWidget* pai = nullptr);
    ~DL() override;

    QString GetConteudo(const QString& sWWWFile, const QString& sID = QString(), int timeout = 3);
    TransferStatus Download(const QString& sWWWFile, const QString& sDestination,
                            ProgressBarXP* objprogress, const QString& sID, int timeout);
    ResultadoDownload Download2(const QString& sWWWFile, const QString& sDestination,
                                const QString& sID = QStringLiteral("Id"), int timeout = 8);
    void CancelDownload(const QString& sID = QString());

    TransferStatus Status() const { return status_; }
    int Porcentagem() const { return porcentagem_; }
    bool Surdo() const { return surdo_; }
    // Whether a wait of this instance is running (a second fetch is refused meanwhile).
    bool Esperando() const { return esperando_; }

    // The monotonic clock in milliseconds (tests drive their own).
    void UsaRelogio(std::function<qint64()> relogio) { agora = std::move(relogio); }
    // A file larger than `bytes` is refused (the transfer fails).
    void LimitaArquivo(qint64 bytes) { limiteArquivo = bytes; }

    static constexpr QSize kTamanho{33, 33}; // 495 x 495 twips

signals:
    void DownLoadedBytes(qint64 DownLoadedBytes, qint64 TotalBytes, const QString& sID);
    void porcento(int porcento);
    void DownloadCompleto(qint64 Bytes, const QString& sID);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<qint64()> agora;
    qint64 limiteArquivo = 512LL * 1024 * 1024;
    struct Transferencia;
    // Starts the fetch of `url` under `sID`, into `destino` (empty: into memory).
    QString Inicia(const QString& url, const QString& sID, const QString& destino, qint64 limite);
    void Progresso(const QString& sID, qint64 lidos, qint64 esperados);
    void Conclusao(const QString& sID);
    // Stops the transfer registered under `sID`, if any (its completion then reports it).
    void Interrompe(const QString& sID);
    // Runs the window's events until `parar` says so (checked every few milliseconds too).
    void Espera(const std::function<bool()>& parar);

    ClienteHttp& cliente_;
    QHash<QString, std::shared_ptr<Transferencia>> transferencias_;
    TransferStatus status_ = TransferStatus::EmCurso;
    int porcentagem_ = 0;
    qint64 ultimaAtividade_ = 0;
    bool surdo_ = false;
    bool esperando_ = false;
    QString conteudo_; // GetConteudo's text, handed over at completion
};

} // namespace quelvana
