#pragma once
// The screen-mode strip of the operator window (Picture7): one strip picture per mode, with
// click areas from left to right for mode 3, the default-picture chooser, mode 2, mode 0 and
// mode 1.
#include <QPixmap>
#include <QWidget>

#include <array>

namespace quelvana {

class FaixaModoTela : public QWidget {
    Q_OBJECT
public:
    explicit FaixaModoTela(QWidget* pai = nullptr);

    // Shows strip picture Image5(index).
    void MostraModo(int index);
    int ModoMostrado() const { return modo_; }
    // The click area under x: 0..3 for a mode, -1 for the default-picture chooser.
    static int AreaEm(int x, int largura);

    static constexpr QSize kTamanho{330, 26};

signals:
    void Image6_Click(int index);
    void Image11_Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    std::array<QPixmap, 4> Image5;
    int modo_ = 1;
};

} // namespace quelvana
