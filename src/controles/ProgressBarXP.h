#pragma once
// A progress bar: a range, a value, a bar colour and style, and an optional percentage text.
#include <QColor>
#include <QWidget>

namespace quelvana {

class ProgressBarXP : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBarXP(QWidget* pai = nullptr);

    void SetValue(int v);
    int Value() const { return valor_; }
    // The range of values (an empty range shows nothing filled).
    void SetFaixa(int minimo, int maximo);
    // The percentage written over the bar.
    void SetShowText(bool mostra);
    // The share filled, 0..1.
    double Fracao() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int Min = 0;
    int max = 100;
    QColor Color{0x31, 0x6A, 0xC5};
    int BrushStyle = 0; // 0 solid, 1 blocks
    Qt::Orientation Orientation = Qt::Horizontal;
    bool ShowText = false;
    int valor_ = 0;
};

} // namespace quelvana
