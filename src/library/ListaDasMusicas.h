#pragma once
// The song list of the operator window: a view over ModeloMusicas with the few verbs the
// library pane and its tests use (the row, the entry's text, choosing a row).
#include "modelo_musicas.h"

#include <QListView>

namespace quelvana {

class ListaDasMusicas final : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListaDasMusicas)
public:
    explicit ListaDasMusicas(QWidget* pai = nullptr);

    // The entries shown from now on (none chosen).
    void Define(const QStringList& entradas);
    void Remove(int linha);
    int count() const { return modelo_.rowCount(); }
    // The chosen row (-1: none); setCurrentRow(-1) chooses none.
    int currentRow() const;
    void setCurrentRow(int linha);
    QString Texto(int linha) const;
    // The chosen entry ("" when none is chosen).
    QString TextoAtual() const { return Texto(currentRow()); }
    bool TemAtual() const { return currentRow() >= 0; }
    // The row of `entrada` (-1: none).
    int Procura(const QString& entrada, Qt::CaseSensitivity caso = Qt::CaseSensitive) const {
        return modelo_.Procura(entrada, caso);
    }
    // A line drawn in the list while it is empty (not an entry: nothing to choose or open).
    void DefineAviso(const QString& aviso);
    QString Aviso() const { return aviso_; }
    // The row under `ponto` of the viewport (-1: none).
    int LinhaEm(const QPoint& ponto) const { return indexAt(ponto).row(); }

signals:
    void linhaAtualMudou(int linha);
    void duploClique(int linha);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ModeloMusicas modelo_;
    QString aviso_;
};

} // namespace quelvana
