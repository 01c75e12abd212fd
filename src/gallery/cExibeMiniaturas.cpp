/*
 * Shows a scrolling grid of pictures taken from a folder or from a given list. Either way the
 * entries are rebuilt, the scroll range is fitted and PedeVisiveis queues the cells near the
 * screen; LeMiniatura starts a reading, and Lida stores its picture, repaints the cell and starts
 * the next. The selection, cache, queue and pending set all hold positions counted from 1 in the
 * entries, so a change of entries must go through Recomeca first. SetPath and SetPattern only
 * store their values until the folder is loaded again.
 */
#include "cExibeMiniaturas.h"

#include "miniaturas.h"
#include "projection/figura.h"
#include "util/pastas.h"
#include "util/segundo_plano.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace quelvana {

namespace {
constexpr int kMargem = 10;
constexpr int kPorLinha = 5;
constexpr int kLeitores = 3;        // pictures read at once
constexpr int kCacheKb = 24 * 1024; // about 300 thumbnails
constexpr QSize kLeitura{320, 240}; // a picture without thumbnail is read this small
const QColor kCorSelecao(0x1B, 0x5C, 0x00);

int Arredonda(double v) {
    return static_cast<int>(std::nearbyint(v));
}
} // namespace

QString ChaveDaFigura(const QDateTime& quando, const QString& nome) {
    const QDate d = quando.date();
    const QTime t = quando.time();
    // The name goes in last, so a "%1" inside a file name is not taken for a place marker by a
    // later arg().
    return QStringLiteral("%1-%2-%3-%4-%5 (-) %6")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour())
        .arg(t.minute())
        .arg(nome);
}

// With largura 600 a cell is 100 x 75; cell 7 has col 1 and lin 1, so it lies at x = 10 + 110 =
// 120, y = 10 + 85 = 95. IndiceEm inverts this layout and must change with it.
QRect GeometriaDaCelula(int k, int largura) {
    const int w = Arredonda(largura / 6.0);
    const int h = Arredonda(0.75 * w);
    const int col = (k - 1) % kPorLinha, lin = (k - 1) / kPorLinha;
    return QRect(kMargem + col * (w + kMargem), kMargem + lin * (h + kMargem), w, h);
}

cExibeMiniaturas::cExibeMiniaturas(QWidget* pai) : QAbstractScrollArea(pai) {
    setObjectName(QStringLiteral("cExibeMiniaturas"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Cell sizes follow the viewport's width; a bar that came and went would change that width,
    // and with it the height that decides whether the bar is needed.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(100);
    verticalScrollBar()->setPageStep(100);
    cache_.setMaxCost(kCacheKb);
    SetBorda(false);
}

cExibeMiniaturas::~cExibeMiniaturas() = default;

void cExibeMiniaturas::SetCordeFundo(const QColor& c) {
    fundo_ = c;
    viewport()->update();
}

void cExibeMiniaturas::SetBorda(bool sim) {
    setFrameShape(sim ? QFrame::Box : QFrame::NoFrame);
}

void cExibeMiniaturas::carregaImagens() {
    carregaImagensPorData();
}

// Readings still under way carry the old geracao_ and Lida drops them before it touches pedidos_.
// That is why pedidos_ is emptied here: their positions would otherwise occupy readers for good.
void cExibeMiniaturas::Recomeca() {
    ++geracao_;
    entradas_.clear();
    cache_.clear();
    pedidos_.clear();
    fila_.clear();
    selecionado_ = 0;
    verticalScrollBar()->setValue(0);
}

void cExibeMiniaturas::MostraLista(const QList<ItemDaGrade>& itens) {
    Recomeca();
    lista_ = true;
    entradas_.reserve(itens.size());
    for (const ItemDaGrade& i : itens)
        entradas_.append({QString(), i.nome, i.figura});
    AjustaScroll();
    viewport()->update();
    PedeVisiveis();
}

// A picture with a thumbnail takes both its date and its image from the thumbnail, otherwise both
// come from the picture itself. The name kept is the picture's in either case, so clicks never
// report a thumbnail. An empty pattern matches every file.
void cExibeMiniaturas::carregaImagensPorData() {
    Recomeca();
    lista_ = false;
    QStringList padroes;
    for (const QString& p : pattern_.split(u';', Qt::SkipEmptyParts))
        padroes << p.trimmed();
    const QDir pasta(path_);
    const QFileInfoList arquivos = pasta.entryInfoList(padroes, QDir::Files, QDir::NoSort);
    entradas_.reserve(arquivos.size());
    for (const QFileInfo& f : arquivos) {
        const QString mini = CaminhoMiniatura(path_, f.fileName());
        const QFileInfo m(mini);
        const bool temMini = m.isFile();
        entradas_.append({ChaveDaFigura((temMini ? m : f).lastModified(), f.fileName()),
                          f.fileName(), temMini ? mini : f.absoluteFilePath()});
    }
    // Keys stop at the minute and then carry the name, so pictures of the same minute follow each
    // other by name.
    std::stable_sort(entradas_.begin(), entradas_.end(), [](const Entrada& a, const Entrada& b) {
        return a.chave.compare(b.chave, Qt::CaseInsensitive) < 0;
    });
    AjustaScroll();
    viewport()->update();
    PedeVisiveis();
}

QString cExibeMiniaturas::ItemSelecionado() const {
    if (selecionado_ <= 0) return {};
    return lista_ ? nomeArquivo(selecionado_) : QDir(path_).filePath(nomeArquivo(selecionado_));
}

QString cExibeMiniaturas::nomeArquivo(int index) const {
    return index >= 1 && index <= entradas_.size() ? entradas_[index - 1].nome : QString();
}

int cExibeMiniaturas::PosicaoScroll() const {
    return verticalScrollBar()->value();
}

// A positive `tanto` moves towards the end. The clamp needs a maximum of at least 0, which
// AjustaScroll keeps even when everything fits.
void cExibeMiniaturas::MoveScroll(int tanto) {
    QScrollBar* b = verticalScrollBar();
    b->setValue(std::clamp(b->value() + tanto, 0, b->maximum()));
}

// The last cell sets the height: QRect::bottom() is the last row inside it, hence the + 1, then
// comes the margin. For 7 entries at width 600, bottom is 169 and the height 180; a viewport 100
// high can scroll 80.
void cExibeMiniaturas::AjustaScroll() {
    int altura = 0;
    if (!entradas_.isEmpty())
        altura = GeometriaDaCelula(int(entradas_.size()), viewport()->width()).bottom() + 1 + 10;
    verticalScrollBar()->setRange(0, std::max(0, altura - viewport()->height()));
}

QRect cExibeMiniaturas::RetanguloNaTela(int index) const {
    return GeometriaDaCelula(index, viewport()->width()).translated(0, -PosicaoScroll());
}

// Gives 0 for the margins, the gaps between cells and the space after the last entry. At width
// 600, unscrolled, the point (130, 100) becomes x 120, y 90; the steps are 110 and 85, so col and
// lin are 1, the rests 10 and 5 fall inside the cell, and the result is 7.
int cExibeMiniaturas::IndiceEm(QPoint p) const {
    if (entradas_.isEmpty()) return 0;
    const QRect primeira = GeometriaDaCelula(1, viewport()->width());
    const int passoX = primeira.width() + kMargem, passoY = primeira.height() + kMargem;
    const int x = p.x() - kMargem, y = p.y() + PosicaoScroll() - kMargem;
    // Integer division rounds towards zero, so without this test a point in the left or top margin
    // would count as column or row 0.
    if (x < 0 || y < 0 || passoX <= 0 || passoY <= 0) return 0;
    const int col = x / passoX, lin = y / passoY;
    if (col >= kPorLinha || x % passoX >= primeira.width() || y % passoY >= primeira.height())
        return 0;
    const int k = lin * kPorLinha + col + 1;
    return k <= entradas_.size() ? k : 0;
}

// Rebuilds the queue from the present scroll position, so cells scrolled past before their turn
// are forgotten. With cells 75 high, a viewport 400 high and position 200, linha0 is 190 / 85 = 2
// and linhas 4 + 2 = 6, which covers cells 11 to 70. The two extra rows allow for rows cut by the
// top and bottom edges.
void cExibeMiniaturas::PedeVisiveis() {
    if (entradas_.isEmpty()) return;
    const int w = viewport()->width();
    const QRect primeira = GeometriaDaCelula(1, w);
    const int passoY = std::max(1, primeira.height() + kMargem);
    const int linha0 = std::max(0, (PosicaoScroll() - kMargem) / passoY);
    const int linhas = viewport()->height() / passoY + 2;
    // The cells on screen first, then the next screen, so a scroll finds them read.
    fila_.clear();
    const int ultimo = std::min<int>(entradas_.size(), (linha0 + 2 * linhas) * kPorLinha);
    for (int k = linha0 * kPorLinha + 1; k <= ultimo; ++k)
        if (!cache_.contains(k) && !pedidos_.contains(k)) fila_.append(k);
    while (pedidos_.size() < kLeitores && !fila_.isEmpty())
        LeMiniatura(fila_.takeFirst());
}

void cExibeMiniaturas::LeMiniatura(int index) {
    // Marked before the reader is called: a reader that answers at once runs Lida inside this
    // call, and a mark set afterwards would never be removed.
    pedidos_.insert(index);
    const QString caminho = entradas_[index - 1].caminhoFigura;
    const quint64 geracao = geracao_;
    if (leitor_) {
        // A reader set from outside may answer after the grid is gone, so its callback holds a
        // guarded pointer. The watcher below needs none, being a child of the grid.
        QPointer<cExibeMiniaturas> grade(this);
        leitor_(caminho, [grade, geracao, index](const QImage& img) {
            if (grade) grade->Lida(geracao, index, img);
        });
        return;
    }
    // Connected before setFuture, so that a reading that ends at once still reports.
    auto* vigia = new QFutureWatcher<QImage>(this);
    connect(vigia, &QFutureWatcher<QImage>::finished, this, [this, vigia, geracao, index] {
        Lida(geracao, index, vigia->result());
        vigia->deleteLater();
    });
    // The background work gets only its own copy of the path and touches nothing of the grid.
    vigia->setFuture(
        EmSegundoPlano([caminho] { return CarregaFigura(caminho, kLeitura, kMemoriaMiniatura); }));
}

// Runs for readable and unreadable pictures alike. A null image has no bytes, so its cost is
// raised to 1; being in the cache, it is not asked for again at each paint.
void cExibeMiniaturas::Lida(quint64 geracao, int index, const QImage& img) {
    if (geracao != geracao_) return; // a reading of the list before a reload
    pedidos_.remove(index);
    // A picture that cannot be read is remembered as an empty cell.
    cache_.insert(index, new QImage(img), std::max<int>(1, int(img.sizeInBytes() / 1024)));
    if (RetanguloNaTela(index).intersects(viewport()->rect()))
        viewport()->update(RetanguloNaTela(index));
    while (pedidos_.size() < kLeitores && !fila_.isEmpty()) {
        const int k = fila_.takeFirst();
        if (!cache_.contains(k) && !pedidos_.contains(k)) LeMiniatura(k);
    }
}

void cExibeMiniaturas::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    p.fillRect(e->rect(), fundo_);
    if (entradas_.isEmpty()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int w = viewport()->width();
    const QRect primeira = GeometriaDaCelula(1, w);
    const int passoY = std::max(1, primeira.height() + kMargem);
    const int linha0 = std::max(0, (PosicaoScroll() - kMargem) / passoY);
    const int linhas = viewport()->height() / passoY + 2;
    const int ultimo = std::min<int>(entradas_.size(), (linha0 + linhas) * kPorLinha);
    bool faltam = false;
    for (int k = linha0 * kPorLinha + 1; k <= ultimo; ++k) {
        const QRect r = RetanguloNaTela(k);
        if (!r.intersects(e->rect())) continue;
        // object() also marks the picture as recently used, so the cells being painted are the
        // last to be evicted.
        const QImage* img = cache_.object(k);
        if (img && !img->isNull())
            p.drawImage(r, *img);
        else
            p.fillRect(r, QColor(0x30, 0x30, 0x30));
        // Only a cell absent from the cache counts as missing, not one holding a null image.
        faltam = faltam || !img;
    }
    // Drawn after all cells. The frame lies in the gap around its cell, outside the cell's
    // rectangle, which is why Seleciona repaints the whole viewport.
    if (selecionado_ > 0) {
        const QRect r = RetanguloNaTela(selecionado_);
        p.setPen(QPen(kCorSelecao, 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // 5 pixels wide, its inner edge 4 pixels outside the cell.
        p.drawRect(QRectF(r).adjusted(-6.5, -6.5, 5.5, 5.5));
    }
    // Scrolling only repaints, so this is where cells newly in view, or evicted since, get
    // requested.
    if (faltam) PedeVisiveis();
}

// A new width changes every cell's size and so the scroll range. Cached pictures stay valid, since
// they are stretched when painted.
void cExibeMiniaturas::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    AjustaScroll();
    PedeVisiveis();
}

void cExibeMiniaturas::scrollContentsBy(int, int) {
    viewport()->update();
}

// Sends no signal; the callers do. An index outside the entries changes nothing. The scroll leaves
// a margin: a cell whose top is at -40 moves by -50 and ends at 10.
void cExibeMiniaturas::Seleciona(int index) {
    if (index < 0 || index > entradas_.size()) return;
    selecionado_ = index;
    if (index > 0) {
        const QRect r = RetanguloNaTela(index);
        if (r.top() < 0)
            MoveScroll(r.top() - kMargem);
        else if (r.bottom() > viewport()->height())
            MoveScroll(r.bottom() - viewport()->height() + kMargem);
    }
    viewport()->update();
}

void cExibeMiniaturas::mousePressEvent(QMouseEvent* e) {
    setFocus();
    if (e->button() == Qt::RightButton) pressionadoDireito_ = true;
    if (e->button() != Qt::LeftButton) return;
    const int k = IndiceEm(e->position().toPoint());
    if (k == 0) return;
    Seleciona(k);
    // Sent after Seleciona, because ItemSelecionado reads the new selection.
    emit Clique(ItemSelecionado(), k);
}

// The press that began the double click has already sent Clique, so that signal comes before this
// one.
void cExibeMiniaturas::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int k = IndiceEm(e->position().toPoint());
    if (k == 0) return;
    Seleciona(k);
    emit CliqueDuplo(ItemSelecionado(), k);
}

// Counts only when the right button also went down on the grid; the cell is the one under the
// release, not under the press.
void cExibeMiniaturas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::RightButton || !pressionadoDireito_) return;
    pressionadoDireito_ = false;
    const int k = IndiceEm(e->position().toPoint());
    if (k == 0) return;
    Seleciona(k);
    emit CliqueDireito(ItemSelecionado(), Qt::RightButton, k);
}

void cExibeMiniaturas::wheelEvent(QWheelEvent* e) {
    // 30 pixels a notch: towards the top for a turn away from the operator.
    const int notches = e->angleDelta().y() / 120;
    const int resto = e->angleDelta().y() % 120;
    // Whole notches win: 240 gives 2 and moves by -60, 180 gives 1 and drops the rest. A fine
    // wheel or touchpad sending 40 has no whole notch and still moves by -30.
    MoveScroll(notches != 0 ? -30 * notches : (resto > 0 ? -30 : resto < 0 ? 30 : 0));
    e->accept();
}

// With nothing selected, each arrow starts at entry 1. Down stops at the last entry even in
// another column: from 4 of 7 it goes to 7, and Up from 3 goes to 1. The page keys scroll and
// leave the selection alone.
void cExibeMiniaturas::keyPressEvent(QKeyEvent* e) {
    const int n = int(entradas_.size());
    if (n == 0) return QAbstractScrollArea::keyPressEvent(e);
    const int atual = selecionado_;
    int novo = atual;
    switch (e->key()) {
    case Qt::Key_Right:
        novo = atual == 0 ? 1 : std::min(n, atual + 1);
        break;
    case Qt::Key_Left:
        novo = atual == 0 ? 1 : std::max(1, atual - 1);
        break;
    case Qt::Key_Down:
        novo = atual == 0 ? 1 : std::min(n, atual + kPorLinha);
        break;
    case Qt::Key_Up:
        novo = atual == 0 ? 1 : std::max(1, atual - kPorLinha);
        break;
    case Qt::Key_Home:
        novo = 1;
        break;
    case Qt::Key_End:
        novo = n;
        break;
    case Qt::Key_PageDown:
        MoveScroll(viewport()->height());
        return;
    case Qt::Key_PageUp:
        MoveScroll(-viewport()->height());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (atual > 0) emit CliqueDuplo(ItemSelecionado(), atual);
        return;
    default:
        return QAbstractScrollArea::keyPressEvent(e);
    }
    // An arrow held down at either end changes nothing, so it sends no repeated clicks.
    if (novo != atual) {
        Seleciona(novo);
        // A list's click fetches its entry: the keys only move the selection there.
        if (!lista_) emit Clique(ItemSelecionado(), novo);
    }
}

} // namespace quelvana
