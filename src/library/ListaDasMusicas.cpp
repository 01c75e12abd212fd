/*
 * Presents song names from a string-list model and reports the chosen row and double clicks as
 * plain row numbers, so callers need no model indexes. Define and Remove change the model, while
 * the notice is painted on the empty viewport and never becomes a row.
 */
#include "ListaDasMusicas.h"

#include <QPainter>

namespace quelvana {

ListaDasMusicas::ListaDasMusicas(QWidget* pai) : QListView(pai), modelo_(this) {
    setModel(&modelo_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This must come after setModel, which gives the view the selection model being connected to.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { emit linhaAtualMudou(atual.row()); });
    connect(this, &QListView::doubleClicked, this,
            [this](const QModelIndex& i) { emit duploClique(i.row()); });
}

void ListaDasMusicas::Define(const QStringList& entradas) {
    const bool havia = currentIndex().isValid();
    modelo_.Define(entradas);
    // Listeners drop their old row on this -1; it is skipped when no row was chosen before.
    if (havia) emit linhaAtualMudou(-1);
}

void ListaDasMusicas::Remove(int linha) {
    modelo_.Remove(linha);
}

int ListaDasMusicas::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ListaDasMusicas::setCurrentRow(int linha) {
    // A row past the end means "none", like -1: with 3 entries, 2 is the last valid row and 3
    // clears the choice.
    if (linha < 0 || linha >= count()) {
        selectionModel()->clear();
        setCurrentIndex({});
        return;
    }
    setCurrentIndex(modelo_.index(linha));
}

void ListaDasMusicas::DefineAviso(const QString& aviso) {
    if (aviso == aviso_) return;
    aviso_ = aviso;
    viewport()->update();
}

void ListaDasMusicas::paintEvent(QPaintEvent* e) {
    QListView::paintEvent(e);
    if (count() > 0 || aviso_.isEmpty()) return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    const QRect area = viewport()->rect().adjusted(4, 4, -4, -4);
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop,
               fontMetrics().elidedText(aviso_, Qt::ElideRight, area.width()));
}

QString ListaDasMusicas::Texto(int linha) const {
    // The bounds check lets TextoAtual pass -1 and get an empty text.
    return linha >= 0 && linha < modelo_.Entradas().size() ? modelo_.Entradas()[linha] : QString();
}

} // namespace quelvana
