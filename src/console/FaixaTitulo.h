#pragma once
// The title strip of the program's borderless windows: dragging it moves the window; the small
// "×" at its right closes it (the window decides what closing means).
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

} // namespace quelvana
