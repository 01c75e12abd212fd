#pragma once
// A progress bar: a range, a value, a bar colour and style, and an optional percentage text.
#include <QColor>
#include <QWidget>

namespace quelvana {

class ProgressBarXP : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBarXP(QWidget* pai = nullptr);

    int Min = 0;
    int max = 100;
    void SetValue(int v);
    int Value() const { return valor_; }
    QColor Color{0x31, 0x6A, 0xC5};
    int BrushStyle = 0; // 0 solid, 1 blocks
    Qt::Orientation Orientation = Qt::Horizontal;
    bool ShowText = false;
    // The share filled, 0..1.
    double Fracao() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int valor_ = 0;
};

} // namespace quelvana
