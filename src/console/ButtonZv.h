#pragma once
// A button drawn from three pictures (normal, pressed, disabled) with a centred caption.
#include <QPixmap>
#include <QWidget>

class QLabel;

namespace quelvana {

class ButtonZv : public QWidget {
    Q_OBJECT
public:
    explicit ButtonZv(QWidget* pai = nullptr);

    QString Caption() const;
    void SetCaption(const QString& c);
    void SetEnabled(bool e);
    // The picture shown now: ImgUp, ImgDown or ImgDisabled.
    const QPixmap& ImagemAtual() const { return *atual_; }
    QPixmap ImgUp, ImgDown, ImgDisabled;
    QLabel* Label1 = nullptr;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void DesenhaFiguras();
    const QPixmap* atual_ = &ImgUp;
};

} // namespace quelvana
