#pragma once
// What the program's drawn buttons share: a centred caption over a surface the button paints
// itself, a hand cursor, and `Click` when the left button is released over it. A button says
// how it looks pressed and how it paints; the base keeps the caption and the clicks.
#include <QWidget>

class QLabel;

namespace quelvana {

class BotaoDesenhado : public QWidget {
    Q_OBJECT
public:
    QString Caption() const;
    void SetCaption(const QString& c);

signals:
    void Click();

protected:
    BotaoDesenhado(const QString& nome, const QString& caption, double pontos, QWidget* pai);
    QLabel& Rotulo() { return *Label1; }
    // The caption centred vertically, `deslocamento` pixels right and down (a pressed look).
    void CentraRotulo(int deslocamento = 0);
    // The left button went down (true) or up (false) over an enabled button.
    virtual void Pressionado(bool pressionado) = 0;

    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QLabel* Label1 = nullptr;
};

} // namespace quelvana
