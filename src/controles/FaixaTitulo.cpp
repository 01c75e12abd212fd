/*
 * Builds a strip that follows its window's width by filtering the window's resize events, and that
 * reports a release on the close label through fechar instead of closing anything itself. Moving
 * the window is handed to the window system. VesteSemBorda marks a window for the style sheet and
 * attaches a strip to it.
 */
#include "FaixaTitulo.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWindow>

namespace quelvana {

FaixaTitulo::FaixaTitulo(const QString& titulo, QWidget* janela) : QWidget(janela) {
    setObjectName(QStringLiteral("FaixaTitulo"));
    titulo_ = new QLabel(titulo, this);
    titulo_->setObjectName(QStringLiteral("TituloFaixa"));
    titulo_->setAttribute(Qt::WA_TransparentForMouseEvents);
    Fechar = new QLabel(QStringLiteral("×"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    Fechar->setAlignment(Qt::AlignCenter);
    Fechar->setCursor(Qt::PointingHandCursor);
    Fechar->setToolTip(QStringLiteral("Fechar"));
    Fechar->installEventFilter(this);
    janela->installEventFilter(this);
    setGeometry(0, 0, janela->width(), kAltura);
}

FaixaTitulo* VesteSemBorda(QWidget& janela, const QString& titulo) {
    janela.setProperty("semBorda", true);
    // The style sheet's rule for the mark applies even when the window was polished already.
    janela.style()->unpolish(&janela);
    janela.style()->polish(&janela);
    return new FaixaTitulo(titulo, &janela);
}

void FaixaTitulo::resizeEvent(QResizeEvent*) {
    // In a window 800 wide the title covers 10 to 759 and the close label starts at 764, so the
    // two never overlap.
    titulo_->setGeometry(10, 0, width() - 50, height());
    Fechar->setGeometry(width() - 36, 0, 36, height());
}

void FaixaTitulo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x14, 0x3a, 0x6b));
}

void FaixaTitulo::mousePressEvent(QMouseEvent* e) {
    // The native window handle is null until the window has been created.
    if (e->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}

bool FaixaTitulo::eventFilter(QObject* o, QEvent* e) {
    if (o == Fechar && e->type() == QEvent::MouseButtonRelease) {
        emit fechar();
        return true;
    }
    if (o == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(0, 0, parentWidget()->width(), kAltura);
    // The window's resize is only observed: it goes on to the window, which still handles it.
    return QWidget::eventFilter(o, e);
}

} // namespace quelvana
