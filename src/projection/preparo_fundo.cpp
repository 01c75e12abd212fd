/*
 * Prepares background pictures ahead of use, decoded and stretched to the window, and keeps the
 * finished ones within a byte budget. Pede starts a task through the executor and lists it in
 * andamento_; its result moves to prontos_ when the watcher reports the end or when Toma collects
 * it first. prontos_ runs from newest to oldest, and Apara trims it from the old end. Neither list
 * has a lock, so calls belong in this object's thread; the tasks work on copied values alone.
 */
#include "preparo_fundo.h"

#include <QDateTime>
#include <QFileInfo>

#include "figura.h"
#include "quadro_reciclado.h"
#include "util/segundo_plano.h"

#include <QFutureWatcher>
#include <QPainter>

namespace quelvana {

QImage FiguraEsticada(const QImage& figura, QSize tamanho, QColor cor) {
    tamanho = tamanho.expandedTo(QSize(1, 1));
    if (figura.size() == tamanho && figura.format() == QImage::Format_RGB32) {
        QImage img = figura; // shared: nothing to stretch, the picture fills the window
        // Setting the resolution can detach the shared pixels into a full copy, so it is set only
        // where it differs.
        if (img.dotsPerMeterX() != 3780) img.setDotsPerMeterX(3780);
        if (img.dotsPerMeterY() != 3780) img.setDotsPerMeterY(3780);
        return img;
    }
    QImage img = QuadroReciclado(tamanho);
    if (img.isNull()) return img;
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    // The colour is what remains when the picture is null, and it shows through transparent
    // pixels.
    img.fill(cor);
    if (!figura.isNull()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fills the frame without keeping proportions: 1600 x 1200 on 1920 x 1080 is widened by
        // 1.2 and flattened to 0.9.
        p.drawImage(img.rect(), figura);
    }
    return img;
}

QString AssinaturaDoArquivo(const QString& arquivo) {
    const QFileInfo fi(arquivo);
    if (!fi.exists()) return {};
    return QString::number(fi.size()) + u'/' +
           QString::number(fi.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch());
}

FundoPreparado PreparaFundo(const QString& arquivo, QSize janela, QColor cor) {
    // The signature is taken before the file is read, so a file replaced meanwhile does not get
    // its new signature attached to old pixels.
    FundoPreparado f{arquivo, janela, cor, {}, {}, AssinaturaDoArquivo(arquivo)};
    // The decoding limit grows per side: a 1280 x 720 window still allows 1920 x 1080, a 1080 x
    // 1920 one allows 1920 x 1920.
    f.figura = CarregaFigura(arquivo, QSize(1920, 1080).expandedTo(janela));
    if (!f.figura.isNull()) f.esticada = FiguraEsticada(f.figura, janela, cor);
    return f;
}

PreparadorDeFundos::Executor PreparadorDeFundos::EmSegundoPlanoBaixo() {
    return [](std::function<FundoPreparado()> tarefa) { return EmSegundoPlano(std::move(tarefa)); };
}

PreparadorDeFundos::PreparadorDeFundos(qsizetype orcamento, QObject* pai)
    : PreparadorDeFundos(orcamento, EmSegundoPlanoBaixo(), pai) {}

PreparadorDeFundos::PreparadorDeFundos(qsizetype orcamento, Executor executor, QObject* pai)
    : QObject(pai), orcamento_(orcamento), executor_(std::move(executor)) {}

PreparadorDeFundos::~PreparadorDeFundos() {
    for (EmAndamento& e : andamento_)
        e.futuro.waitForFinished();
}

void PreparadorDeFundos::Pede(const QString& arquivo, QSize janela, QColor cor) {
    if (arquivo.isEmpty() || janela.isEmpty()) return;
    for (const FundoPreparado& f : prontos_)
        if (f.Serve(arquivo, janela, cor)) return;
    for (const EmAndamento& e : andamento_)
        if (e.Serve(arquivo, janela, cor)) return;
    QFuture<FundoPreparado> futuro =
        executor_([arquivo, janela, cor] { return PreparaFundo(arquivo, janela, cor); });
    // A watcher (not a continuation with a context: that can deadlock the wait at exit).
    auto* vigia = new QFutureWatcher<FundoPreparado>(this);
    // Captures the key, not a position, because andamento_ can change before the end. If Toma
    // already took the entry, the loop finds nothing and the signal still goes out.
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia, arquivo, janela, cor] {
        vigia->deleteLater();
        // Kept at once, under the budget (a finished preparation nobody takes would otherwise
        // hold its frame until the next one is taken).
        for (qsizetype i = 0; i < andamento_.size(); ++i) {
            const EmAndamento& e = andamento_[i];
            if (!e.Serve(arquivo, janela, cor)) continue;
            // Copied out before removeAt, which invalidates the reference e.
            FundoPreparado f = e.futuro.result();
            andamento_.removeAt(i);
            Guarda(std::move(f));
            break;
        }
        emit preparado();
    });
    // Set after connecting, so the end cannot be missed; it is delivered through the event loop,
    // after the append below.
    vigia->setFuture(futuro);
    andamento_.append({arquivo, janela, cor, futuro});
}

bool PreparadorDeFundos::Pronto(const QString& arquivo, QSize janela, QColor cor) const {
    for (const FundoPreparado& f : prontos_)
        if (f.Serve(arquivo, janela, cor)) return true;
    for (const EmAndamento& e : andamento_)
        if (e.Serve(arquivo, janela, cor)) return e.futuro.isFinished();
    return false;
}

std::optional<FundoPreparado> PreparadorDeFundos::Toma(const QString& arquivo, QSize janela,
                                                       QColor cor) {
    // Finished preparations are kept, the one asked for last: it is then the newest, never the
    // one the budget pushes out.
    std::optional<FundoPreparado> pedido;
    for (qsizetype i = 0; i < prontos_.size(); ++i) {
        if (!prontos_[i].Serve(arquivo, janela, cor)) continue;
        pedido = prontos_.takeAt(i);
        break;
    }
    // Backwards, so a removal does not shift entries still to be visited.
    for (qsizetype i = andamento_.size() - 1; i >= 0; --i) {
        EmAndamento& e = andamento_[i];
        const bool este = e.Serve(arquivo, janela, cor);
        if (!este && !e.futuro.isFinished()) continue;
        FundoPreparado f = e.futuro.result(); // waits when it is still being prepared
        andamento_.removeAt(i);
        if (este)
            pedido = std::move(f);
        else
            Guarda(std::move(f));
    }
    if (!pedido) return std::nullopt;
    Guarda(*pedido);
    return pedido;
}

void PreparadorDeFundos::Mostrando(const QString& arquivo, QSize janela, QColor cor) {
    // Only the key is stored, without images; trimming follows because the background shown before
    // may now be dropped.
    mostrado_ = FundoPreparado{arquivo, janela, cor, {}, {}};
    Apara();
}

void PreparadorDeFundos::Guarda(FundoPreparado f) {
    // The same key, whether the file is still as it was read or not.
    prontos_.removeIf([&](const FundoPreparado& p) {
        return p.arquivo == f.arquivo && p.janela == f.janela && p.cor == f.cor;
    });
    prontos_.prepend(std::move(f));
    Apara();
}

void PreparadorDeFundos::Apara() {
    qsizetype total = Bytes();
    // Index 0 stays even when it alone exceeds the budget, and the shown one is skipped, so the
    // total can remain above it. With a budget of 100 MB and three entries of 40, the oldest goes
    // and 80 remain.
    for (qsizetype i = prontos_.size() - 1; i >= 1 && total > orcamento_; --i) {
        if (Mostrado(prontos_[i])) continue;
        total -= prontos_[i].Bytes();
        prontos_.removeAt(i);
    }
}

qsizetype PreparadorDeFundos::Bytes() const {
    qsizetype b = 0;
    for (const FundoPreparado& f : prontos_)
        b += f.Bytes();
    return b;
}

} // namespace quelvana
