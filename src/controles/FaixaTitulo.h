#pragma once
// The title strip of the program's borderless windows: dragging it moves the window; the small
// "×" at its right closes it (the window decides what closing means). It spans its window's
// width whatever size the window takes.
#include <QWidget>

class QLabel;

namespace quelvana {

class FaixaTitulo final : public QWidget {
    Q_OBJECT
public:
    FaixaTitulo(const QString& titulo, QWidget* janela);
    static constexpr int kAltura = 28;

signals:
    void fechar();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* Fechar = nullptr;
    QLabel* titulo_ = nullptr;
};

// Dresses `janela` (made with Qt::FramelessWindowHint) as one of the program's borderless
// windows: the title strip across its top, and the dark face and thin border that the style sheet
// gives windows marked "semBorda". The caller connects the strip's `fechar`.
FaixaTitulo* VesteSemBorda(QWidget& janela, const QString& titulo);

} // namespace quelvana
