#pragma once
// The transfer control: fetches a file into place (Download) and returns at once; the end comes
// later through `terminado`, with progress meanwhile. The time-out counts from the last
// progress of at least kProgressoMinimo bytes (a slow but moving transfer never times out; a
// trickle of a byte now and then does), and a transfer may have an overall deadline besides
// (LimitaDuracao). A file larger than its limit is cut as soon as the bytes arriving pass it,
// and the network reads little ahead of the file. After a time-out the instance is deaf
// for good: late reports of that transfer are ignored, so callers that retry use a fresh
// instance. Deleting it stops its transfers. It shows as a small disabled icon of fixed size.
// (Pages are fetched by the requests of pedido.h.)
#include <QHash>
#include <QWidget>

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

class DL final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DL)
public:
    // A file is received beside its destination under a temporary name and moved into place
    // only when whole.
    explicit DL(ClienteHttp& cliente, QWidget* pai = nullptr);
    ~DL() override;

    // Starts fetching `sWWWFile` into `sDestination` under `sID`: "" when it started (its end
    // comes through `terminado`), else why not (a transfer already under way, a destination
    // that cannot be written, an address that is not the web's).
    QString Download(const QString& sWWWFile, const QString& sDestination,
                     const QString& sID = QStringLiteral("Id"), int timeout = 8);
    // Stops the transfer under `sID` (every one when empty): it ends as Cancelado.
    void CancelDownload(const QString& sID = QString());

    TransferStatus Status() const { return status_; }
    int Porcentagem() const { return porcentagem_; }
    bool Surdo() const { return surdo_; }
    // Whether a transfer of this instance is under way.
    // A transfer under way, or one whose end is not told yet.
    bool Transferindo() const { return !transferencias_.isEmpty() || avisosPendentes_ > 0; }

    // A file larger than `bytes` is refused (the transfer fails, nothing is left on disk).
    void LimitaArquivo(qint64 bytes) { limiteArquivo = bytes; }
    // A transfer not complete `segundos` after it started times out, moving or not (0: none).
    void LimitaDuracao(int segundos) { duracaoMaxima = segundos; }

    static constexpr qint64 kProgressoMinimo = 256;

    static constexpr QSize kTamanho{33, 33}; // 495 x 495 twips

signals:
    void DownLoadedBytes(qint64 DownLoadedBytes, qint64 TotalBytes, const QString& sID);
    void porcento(int porcento);
    void DownloadCompleto(qint64 Bytes, const QString& sID);
    // The transfer under `sID` ended (queued: never inside the call that caused it).
    void terminado(TransferStatus status, const QString& sID);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qint64 limiteArquivo = 512LL * 1024 * 1024;
    int duracaoMaxima = 0;
    struct Transferencia;
    void Esgota(const QString& sID);
    void Progresso(const QString& sID, qint64 lidos, qint64 esperados);
    void Conclusao(const QString& sID);
    void Termina(TransferStatus status, const QString& sID);

    ClienteHttp& cliente_;
    QHash<QString, std::shared_ptr<Transferencia>> transferencias_;
    int avisosPendentes_ = 0; // ends queued for `terminado`
    TransferStatus status_ = TransferStatus::EmCurso;
    int porcentagem_ = 0;
    bool surdo_ = false;
};

} // namespace quelvana
