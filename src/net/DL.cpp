/*
 * Fetches a page or a file over HTTP behind calls that look synchronous. Inicia registers a
 * transfer under its identifier and connects the reply's signals; Progresso and Conclusao then
 * record the outcome in status_ and conteudo_, while Espera runs a nested event loop until status_
 * leaves EmCurso or the time runs out. On a time-out surdo_ is set before the reply is aborted, so
 * that the completion this causes changes nothing. Because events run during the wait, esperando_
 * turns away a second fetch on the same instance.
 */
#include "DL.h"

#include "cliente_http.h"
#include "console/ProgressBarXP.h"
#include "util/relogio.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>

#include <cfenv>
#include <cmath>

namespace quelvana {

// State of one transfer, shared by the hash and the readyRead handler, so it outlives its removal
// from the hash until the reply is deleted.
struct DL::Transferencia {
    QNetworkReply* resposta = nullptr;
    std::unique_ptr<QSaveFile> arquivo; // null: the body is kept in memory
    QByteArray corpo;
    qint64 lidos = 0;
    bool falhou = false; // the file could not be written
};

DL::DL(ClienteHttp& cliente, QWidget* pai) : QWidget(pai), cliente_(cliente) {
    setObjectName(QStringLiteral("DL"));
    setFixedSize(kTamanho);
    setEnabled(false);
    agora = MilissegundosMonotonicos;
}

DL::~DL() {
    for (const auto& t : std::as_const(transferencias_))
        if (t->resposta) {
            // Disconnected before the abort, because abort() makes the reply emit finished, and
            // Conclusao would then remove entries from the hash being walked here.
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

// Returns an empty string when the transfer has started, otherwise the message to show. An early
// return leaves nothing registered, and an uncommitted QSaveFile discards its temporary file.
QString DL::Inicia(const QString& url, const QString& sID, const QString& destino, qint64 limite) {
    if (transferencias_.contains(sID))
        return QStringLiteral("Já há uma transferência em andamento com o identificador \"%1\".")
            .arg(sID);
    auto t = std::make_shared<Transferencia>();
    if (!destino.isEmpty()) {
        t->arquivo = std::make_unique<QSaveFile>(destino);
        if (!t->arquivo->open(QIODevice::WriteOnly))
            return QStringLiteral("Não foi possível gravar em \"%1\".").arg(destino);
    }
    t->resposta = cliente_.Pede(url, QString(), limite);
    if (!t->resposta) return QStringLiteral("Endereço inválido: \"%1\".").arg(url);
    transferencias_.insert(sID, t);
    QNetworkReply* r = t->resposta;
    connect(r, &QNetworkReply::readyRead, this, [t] {
        const QByteArray bloco = t->resposta->readAll();
        t->lidos += bloco.size();
        if (t->arquivo) {
            // After a failed write the body is still read and counted but no longer written;
            // Conclusao then treats the transfer as failed.
            if (!t->falhou && t->arquivo->write(bloco) != bloco.size()) t->falhou = true;
        } else {
            t->corpo += bloco;
        }
    });
    // Without a length announced, nothing is expected (Qt reports the bytes read as expected
    // at the end): such a transfer completes at a percentage below 100.
    connect(
        r, &QNetworkReply::downloadProgress, this, [this, sID, r](qint64 lidos, qint64 esperados) {
            Progresso(sID, lidos,
                      r->header(QNetworkRequest::ContentLengthHeader).isValid() ? esperados : -1);
        });
    connect(r, &QNetworkReply::finished, this, [this, sID] { Conclusao(sID); });
    return {};
}

void DL::Progresso(const QString& sID, qint64 lidos, qint64 esperados) {
    if (surdo_) return;
    emit DownLoadedBytes(lidos, esperados, sID);
    // 100 / (expected / read), halves to the even integer; nothing expected yet or nothing read
    // keeps the percentage.
    if (esperados > 0 && lidos > 0) {
        // One byte read of 40 expected gives 100 / 40 = 2.5, which rounds to 2. The rounding mode
        // is set explicitly because nearbyint follows the current one, and the cap is applied
        // before the conversion to int.
        const double q = 100.0 / (double(esperados) / double(lidos));
        std::fesetround(FE_TONEAREST);
        porcentagem_ = int(std::min(32767.0, std::nearbyint(q)));
    }
    emit porcento(porcentagem_);
    // Pushes back the deadline Download2 checks; GetConteudo counts from its start and ignores
    // this.
    ultimaAtividade_ = agora();
}

void DL::Conclusao(const QString& sID) {
    // Taking the entry out frees the identifier for another transfer and makes a second call for
    // the same one do nothing.
    const auto t = transferencias_.take(sID);
    if (!t) return;
    t->resposta->deleteLater();
    if (surdo_) return; // a late completion of a timed-out transfer: the file is dropped
    // An abort for exceeding the size limit also ends as a cancelled operation, so it is told
    // apart here: it counts as a failure, while a real cancel leaves status_ for CancelDownload to
    // set.
    const bool cancelado = t->resposta->error() == QNetworkReply::OperationCanceledError &&
                           !ClienteHttp::GrandeDemais(t->resposta);
    const int http = t->resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool falhou = !ClienteHttp::Respondeu(t->resposta) || t->falhou;
    if (t->arquivo) {
        // Moved into place only when whole and wanted: an error page is not a file, and an
        // existing destination stays as it is (callers delete it first).
        if (falhou || http >= 400 || QFileInfo::exists(t->arquivo->fileName()))
            t->arquivo->cancelWriting();
        else if (!t->arquivo->commit())
            t->arquivo->cancelWriting();
        if (falhou || http >= 400) {
            if (!cancelado) status_ = TransferStatus::TempoEsgotado;
            return;
        }
    } else {
        if (falhou) {
            conteudo_.clear();
            if (!cancelado) status_ = TransferStatus::TempoEsgotado;
            return;
        }
        // An error page comes back as text: the callers look for their marker.
        conteudo_ = LinhasComCrLf(TextoDoCorpo(
            t->corpo, t->resposta->header(QNetworkRequest::ContentTypeHeader).toByteArray()));
    }
    // Slots connected directly run while status_ is still EmCurso; the wait ends only after the
    // next line has set it.
    emit DownloadCompleto(t->lidos, sID);
    status_ = porcentagem_ >= 100 ? TransferStatus::Completo : TransferStatus::Incompleto;
}

void DL::Interrompe(const QString& sID) {
    if (const auto t = transferencias_.value(sID); t && t->resposta) t->resposta->abort();
}

void DL::CancelDownload(const QString& sID) {
    Interrompe(sID);
    // Set after the abort, whose completion leaves status_ alone for a cancelled reply; the
    // waiting loop then sees Cancelado and stops.
    status_ = TransferStatus::Cancelado;
}

// The condition is polled every 10 ms, so a time-out is noticed even when no network event
// arrives. It is also tested once beforehand, so a transfer already over never enters the loop.
void DL::Espera(const std::function<bool()>& parar) {
    esperando_ = true;
    QEventLoop laco;
    QTimer tique;
    connect(&tique, &QTimer::timeout, &laco, [&] {
        if (parar()) laco.quit();
    });
    tique.start(10);
    if (!parar()) laco.exec();
    esperando_ = false;
}

QString DL::GetConteudo(const QString& sWWWFile, const QString& sID, int timeout) {
    if (esperando_) return {}; // a second fetch while this one waits
    conteudo_.clear();
    status_ = TransferStatus::EmCurso;
    if (!Inicia(sWWWFile, sID, QString(), ClienteHttp::kLimitePagina).isEmpty()) return {};
    const qint64 inicio = agora();
    bool esgotado = false;
    Espera([&] {
        if (status_ != TransferStatus::EmCurso) return true;
        // With a timeout of 3 the page is given up once more than 3000 ms have passed since the
        // start, even if data is still arriving.
        esgotado = agora() > inicio + qint64(timeout) * 1000;
        return esgotado;
    });
    if (esgotado) {
        surdo_ = true;
        // Nothing will read it: stopped rather than left running.
        Interrompe(sID);
        return {};
    }
    return std::exchange(conteudo_, QString());
}

ResultadoDownload DL::Download2(const QString& sWWWFile, const QString& sDestination,
                                const QString& sID, int timeout) {
    if (esperando_)
        return {TransferStatus::TempoEsgotado,
                QStringLiteral("Uma transferência já está em andamento.")};
    const QString erro = Inicia(sWWWFile, sID, sDestination, limiteArquivo);
    if (!erro.isEmpty()) return {TransferStatus::TempoEsgotado, erro};
    // Starts the idle count now, so a server that never answers times out too. With a timeout of
    // 8, progress reported at 20 s extends the wait to 28 s.
    ultimaAtividade_ = agora();
    bool esgotado = false;
    Espera([&] {
        if (status_ != TransferStatus::EmCurso) return true;
        esgotado = ultimaAtividade_ + qint64(timeout) * 1000 < agora();
        return esgotado;
    });
    if (esgotado) {
        surdo_ = true;
        Interrompe(sID);
        return {TransferStatus::TempoEsgotado, {}};
    }
    return {status_, {}};
}

TransferStatus DL::Download(const QString& sWWWFile, const QString& sDestination,
                            ProgressBarXP* objprogress, const QString& sID, int timeout) {
    if (objprogress) {
        // The bar is connected for this one transfer only; otherwise repeated calls would pile up
        // connections, and later transfers would move an old bar.
        auto ligacao = connect(this, &DL::porcento, objprogress, &ProgressBarXP::SetValue);
        const ResultadoDownload r = Download2(sWWWFile, sDestination, sID, timeout);
        disconnect(ligacao);
        return r.status;
    }
    return Download2(sWWWFile, sDestination, sID, timeout).status;
}

} // namespace quelvana
