#include "preparo_fundo.h"

#include "figura.h"
#include "quadro_reciclado.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

namespace quelvana {

QImage FiguraEsticada(const QImage& figura, QSize tamanho, QColor cor) {
    tamanho = tamanho.expandedTo(QSize(1, 1));
    if (figura.size() == tamanho && figura.format() == QImage::Format_RGB32) {
        QImage img = figura; // shared: nothing to stretch, the picture fills the window
        if (img.dotsPerMeterX() != 3780) img.setDotsPerMeterX(3780);
        if (img.dotsPerMeterY() != 3780) img.setDotsPerMeterY(3780);
        return img;
    }
    QImage img = QuadroReciclado(tamanho);
    if (img.isNull()) return img;
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(cor);
    if (!figura.isNull()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(img.rect(), figura);
    }
    return img;
}

FundoPreparado PreparaFundo(const QString& arquivo, QSize janela, QColor cor) {
    FundoPreparado f{arquivo, janela, cor, {}, {}};
    f.figura = CarregaFigura(arquivo, QSize(1920, 1080).expandedTo(janela));
    if (!f.figura.isNull()) f.esticada = FiguraEsticada(f.figura, janela, cor);
    return f;
}

PreparadorDeFundos::PreparadorDeFundos(qsizetype orcamento, QObject* pai)
    : QObject(pai), orcamento_(orcamento) {}

PreparadorDeFundos::~PreparadorDeFundos() {
    for (EmAndamento& e : andamento_)
        e.futuro.waitForFinished();
}

void PreparadorDeFundos::Pede(const QString& arquivo, QSize janela, QColor cor) {
    if (arquivo.isEmpty() || janela.isEmpty()) return;
    for (const FundoPreparado& f : prontos_)
        if (f.Serve(arquivo, janela, cor)) return;
    for (const EmAndamento& e : andamento_)
        if (e.arquivo == arquivo && e.janela == janela && e.cor == cor) return;
    QFuture<FundoPreparado> futuro = QtConcurrent::run(PreparaFundo, arquivo, janela, cor);
    // A watcher (not a continuation with a context: that can deadlock the wait at exit).
    auto* vigia = new QFutureWatcher<FundoPreparado>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia] {
        vigia->deleteLater();
        emit preparado();
    });
    vigia->setFuture(futuro);
    andamento_.append({arquivo, janela, cor, futuro});
}

bool PreparadorDeFundos::Pronto(const QString& arquivo, QSize janela, QColor cor) const {
    for (const FundoPreparado& f : prontos_)
        if (f.Serve(arquivo, janela, cor)) return true;
    for (const EmAndamento& e : andamento_)
        if (e.arquivo == arquivo && e.janela == janela && e.cor == cor)
            return e.futuro.isFinished();
    return false;
}

std::optional<FundoPreparado> PreparadorDeFundos::Toma(const QString& arquivo, QSize janela,
                                                       QColor cor) {
    for (qsizetype i = 0; i < andamento_.size(); ++i) {
        EmAndamento& e = andamento_[i];
        if (!(e.arquivo == arquivo && e.janela == janela && e.cor == cor)) continue;
        FundoPreparado f = e.futuro.result(); // waits when it is still being prepared
        andamento_.removeAt(i);
        Guarda(f);
        break;
    }
    // Finished preparations are kept (the budget decides how many).
    for (qsizetype i = andamento_.size() - 1; i >= 0; --i) {
        if (!andamento_[i].futuro.isFinished()) continue;
        Guarda(andamento_[i].futuro.result());
        andamento_.removeAt(i);
    }
    for (qsizetype i = 0; i < prontos_.size(); ++i) {
        if (!prontos_[i].Serve(arquivo, janela, cor)) continue;
        prontos_.move(i, 0);
        return prontos_.first();
    }
    return std::nullopt;
}

void PreparadorDeFundos::Guarda(FundoPreparado f) {
    prontos_.prepend(std::move(f));
    while (prontos_.size() > 1 && Bytes() > orcamento_)
        prontos_.removeLast();
}

qsizetype PreparadorDeFundos::Bytes() const {
    qsizetype b = 0;
    for (const FundoPreparado& f : prontos_)
        b += f.figura.cacheKey() == f.esticada.cacheKey() ? f.figura.sizeInBytes() : f.Bytes();
    return b;
}

} // namespace quelvana
