/*
 * Holds a flat list of song names for Qt's views. Changes to entradas_ happen between the model's
 * begin and end calls, so an attached view drops or shifts its rows in step with the list.
 */
#include "modelo_musicas.h"

namespace quelvana {

void ModeloMusicas::Define(QStringList entradas) {
    beginResetModel();
    entradas_ = std::move(entradas);
    endResetModel();
}

int ModeloMusicas::Procura(const QString& entrada, Qt::CaseSensitivity caso) const {
    for (int i = 0; i < entradas_.size(); ++i)
        if (entradas_[i].compare(entrada, caso) == 0) return i;
    return -1;
}

void ModeloMusicas::Remove(int linha) {
    // Procura's -1 ends here, before beginRemoveRows announces a row that does not exist.
    if (linha < 0 || linha >= entradas_.size()) return;
    beginRemoveRows({}, linha, linha);
    entradas_.removeAt(linha);
    endRemoveRows();
}

int ModeloMusicas::rowCount(const QModelIndex& pai) const {
    // A valid parent is a song, and songs have no children.
    return pai.isValid() ? 0 : int(entradas_.size());
}

QVariant ModeloMusicas::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= entradas_.size()) return {};
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole) return entradas_[indice.row()];
    return {};
}

} // namespace quelvana
