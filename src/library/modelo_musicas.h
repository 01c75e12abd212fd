#pragma once
// The song list's entries as a model: the search hands it a whole list at once (no item is made
// per song, so 10,000 entries cost the window a pointer swap and a repaint of what is on
// screen).
#include <QAbstractListModel>
#include <QStringList>

namespace quelvana {

class ModeloMusicas final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The entries shown from now on.
    void Define(QStringList entradas);
    const QStringList& Entradas() const { return entradas_; }
    // The row of `entrada` (-1: none).
    int Procura(const QString& entrada, Qt::CaseSensitivity caso = Qt::CaseSensitive) const;
    void Remove(int linha);

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

private:
    QStringList entradas_;
};

} // namespace quelvana
