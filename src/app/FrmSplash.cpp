/*
 * Paints the splash and runs the start-up tasks behind it, one after another on the calling
 * thread. Executa returns once the last has finished and the window is closed.
 */
#include "FrmSplash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace quelvana {

FrmSplash::FrmSplash(std::vector<std::function<void()>> tarefas, QWidget* pai)
    : QDialog(pai, Qt::SplashScreen | Qt::FramelessWindowHint), tarefas_(std::move(tarefas)) {
    setObjectName(QStringLiteral("FrmSplash"));
    setWindowTitle(QStringLiteral("Quelvana"));
    setFixedSize(kTamanho);
    // Centred on the free area of the primary screen; without one, the window system decides.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), kTamanho);
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void FrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(18, 38, 74));
    g.setColorAt(1, QColor(52, 96, 150));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(46);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(28, 20, width() - 56, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quelvana"));
    f.setPixelSize(16);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(210, 222, 240));
    p.drawText(QRect(30, 84, width() - 60, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Letras, Bíblia e avisos na tela de projeção — carregando…"));
}

// With no tasks the window shows and closes at once. Each entry must hold something callable, as
// calling an empty std::function throws.
void FrmSplash::Executa() {
    // Modality takes effect when a window is shown, so it is set before show().
    setWindowModality(Qt::ApplicationModal);
    show();
    // The tasks hold up the event loop, so an ordinary update() would wait until they were over.
    repaint(); // painted at once where the window system lets it
    for (auto& t : tarefas_)
        t();
    close();
}

} // namespace quelvana
