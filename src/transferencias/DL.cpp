#include "DL.h"

#include "net/cliente_http.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <cfenv>
#include <cmath>

namespace quelvana {

struct DL::Transferencia {
    QPointer<QNetworkReply> resposta; // the client's: gone with it
    std::unique_ptr<QSaveFile> arquivo;
    QTimer* inatividade = nullptr; // the time-out, started again at every progress
    QTimer* duracao = nullptr;     // the overall deadline, when there is one
    qint64 lidos = 0;
    qint64 lidosNoPrazo = 0; // the bytes read when the time-out last started
    bool falhou = false;     // the file could not be written, or it grew past its limit
    bool grande = false;     // it grew past its limit
};

DL::DL(ClienteHttp& cliente, QWidget* pai) : QWidget(pai), cliente_(cliente) {
    setObjectName(QStringLiteral("DL"));
    setFixedSize(kTamanho);
    setEnabled(false);
}

DL::~DL() {
    for (const auto& t : std::as_const(transferencias_))
        if (t->resposta) {
            t->resposta->disconnect(this);
            t->resposta->abort();
            t->resposta->deleteLater();
        }
}

void DL::paintEvent(QPaintEvent*) {
    // A grey arrow into a tray: the transfer control, always disabled.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    p.drawLine(16, 5, 16, 20);
    p.drawLine(10, 14, 16, 20);
    p.drawLine(22, 14, 16, 20);
    p.drawLine(6, 22, 6, 27);
    p.drawLine(6, 27, 26, 27);
    p.drawLine(26, 27, 26, 22);
}

QString DL::Download(const QString& sWWWFile, const QString& sDestination, const QString& sID,
                     int timeout) {
    if (transferencias_.contains(sID))
        return QStringLiteral("Já há uma transferência em andamento com o identificador \"%1\".")
            .arg(sID);
    auto t = std::make_shared<Transferencia>();
    t->arquivo = std::make_unique<QSaveFile>(sDestination);
    if (!t->arquivo->open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível gravar em \"%1\".").arg(sDestination);
    t->resposta =
        cliente_.Pede(sWWWFile, QString(), limiteArquivo, ClienteHttp::Entrega::AosPoucos);
    if (!t->resposta) return QStringLiteral("Endereço inválido: \"%1\".").arg(sWWWFile);
    status_ = TransferStatus::EmCurso;
    transferencias_.insert(sID, t);
    QNetworkReply* r = t->resposta;
    connect(r, &QNetworkReply::readyRead, this, [this, t] {
        if (!t->resposta) return;
        const QByteArray bloco = t->resposta->readAll();
        t->lidos += bloco.size();
        if (t->lidos > limiteArquivo) {
            // Past its limit: cut at once, whatever the server announced.
            t->falhou = t->grande = true;
            t->resposta->abort();
            return;
        }
        if (!t->falhou && t->arquivo->write(bloco) != bloco.size()) t->falhou = true;
    });
    // Without a length announced, nothing is expected (Qt reports the bytes read as expected
    // at the end): such a transfer completes at a percentage below 100.
    connect(
        r, &QNetworkReply::downloadProgress, this, [this, sID, r](qint64 lidos, qint64 esperados) {
            Progresso(sID, lidos,
                      r->header(QNetworkRequest::ContentLengthHeader).isValid() ? esperados : -1);
        });
    connect(r, &QNetworkReply::finished, this, [this, sID] { Conclusao(sID); });
    t->inatividade = new QTimer(this);
    t->inatividade->setSingleShot(true);
    t->inatividade->setInterval(std::max(0, timeout) * 1000);
    connect(t->inatividade, &QTimer::timeout, this, [this, sID] { Esgota(sID); });
    t->inatividade->start();
    if (duracaoMaxima > 0) {
        t->duracao = new QTimer(this);
        t->duracao->setSingleShot(true);
        connect(t->duracao, &QTimer::timeout, this, [this, sID] { Esgota(sID); });
        t->duracao->start(duracaoMaxima * 1000);
    }
    return {};
}

void DL::Esgota(const QString& sID) {
    const auto parada = transferencias_.take(sID);
    if (!parada) return;
    // Deaf for good: nothing late of this transfer counts, and it is stopped.
    surdo_ = true;
    if (parada->resposta) {
        parada->resposta->disconnect(this);
        parada->resposta->abort();
        parada->resposta->deleteLater();
    }
    parada->arquivo->cancelWriting();
    parada->inatividade->deleteLater();
    if (parada->duracao) parada->duracao->deleteLater();
    Termina(TransferStatus::TempoEsgotado, sID);
}

void DL::Termina(TransferStatus status, const QString& sID) {
    status_ = status;
    // Still transferring until the end is told: whoever asks in between sees it under way.
    ++avisosPendentes_;
    QMetaObject::invokeMethod(
        this,
        [this, status, sID] {
            --avisosPendentes_;
            emit terminado(status, sID);
        },
        Qt::QueuedConnection);
}

void DL::Progresso(const QString& sID, qint64 lidos, qint64 esperados) {
    if (surdo_) return;
    emit DownLoadedBytes(lidos, esperados, sID);
    // 100 / (expected / read), halves to the even integer; nothing expected yet or nothing read
    // keeps the percentage.
    if (esperados > 0 && lidos > 0) {
        const double q = 100.0 / (double(esperados) / double(lidos));
        std::fesetround(FE_TONEAREST);
        porcentagem_ = int(std::min(32767.0, std::nearbyint(q)));
    }
    emit porcento(porcentagem_);
    // A few bytes now and then are no progress: the time-out goes on.
    if (const auto t = transferencias_.value(sID);
        t && t->inatividade && lidos - t->lidosNoPrazo >= kProgressoMinimo) {
        t->lidosNoPrazo = lidos;
        t->inatividade->start();
    }
}

void DL::Conclusao(const QString& sID) {
    const auto t = transferencias_.take(sID);
    if (!t) return;
    t->resposta->deleteLater();
    t->inatividade->deleteLater();
    if (t->duracao) t->duracao->deleteLater();
    if (surdo_) {
        t->arquivo->cancelWriting(); // a late completion of a timed-out transfer: dropped
        return;
    }
    const bool cancelado = t->resposta->error() == QNetworkReply::OperationCanceledError &&
                           !ClienteHttp::GrandeDemais(t->resposta) && !t->grande;
    const int http = t->resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool falhou = !ClienteHttp::Respondeu(t->resposta) || t->falhou || http >= 400;
    // Moved into place only when whole and wanted: an error page is not a file, and an
    // existing destination stays as it is (callers delete it first).
    if (falhou || QFileInfo::exists(t->arquivo->fileName()) || !t->arquivo->commit())
        t->arquivo->cancelWriting();
    if (cancelado) {
        Termina(TransferStatus::Cancelado, sID);
        return;
    }
    if (falhou) {
        Termina(TransferStatus::TempoEsgotado, sID);
        return;
    }
    emit DownloadCompleto(t->lidos, sID);
    Termina(porcentagem_ >= 100 ? TransferStatus::Completo : TransferStatus::Incompleto, sID);
}

void DL::CancelDownload(const QString& sID) {
    // No identifier: whatever this instance is fetching (the caller's wait ends as cancelled
    // either way).
    const QList<QString> ids = sID.isEmpty() ? transferencias_.keys() : QList<QString>{sID};
    for (const QString& id : ids)
        if (const auto t = transferencias_.value(id); t && t->resposta) t->resposta->abort();
}

} // namespace quelvana
