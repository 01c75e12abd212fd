#pragma once
// A transparent layer over a widget for controls that others put there: it takes the mouse only
// where one of its visible children stands (its mask follows them), so the widget under it keeps
// every other click, and it hides itself while it holds none.
#include <QWidget>

namespace quelvana {

class CamadaDeControles final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CamadaDeControles)
public:
    // Covers the whole of `pai`.
    explicit CamadaDeControles(QWidget& pai);

protected:
    void childEvent(QChildEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AtualizaMascara();
};

} // namespace quelvana
