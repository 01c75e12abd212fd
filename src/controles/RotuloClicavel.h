#pragma once
// A label that acts as a link or a small button: a hand cursor, and `clicado` when the left
// button is released over it.
#include <QLabel>

namespace quelvana {

class RotuloClicavel : public QLabel {
    Q_OBJECT
public:
    RotuloClicavel(const QString& texto, const QString& nome, QWidget* pai);

signals:
    void clicado();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace quelvana
