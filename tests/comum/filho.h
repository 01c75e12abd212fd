#pragma once
// A child widget found by its name, as a user finds it on the screen (the windows keep their
// widgets to themselves).
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

template <typename T = QWidget> T* Filho(const QObject& pai, const QString& nome) {
    T* f = pai.findChild<T*>(nome);
    if (!f) qFatal("no child named %s", qPrintable(nome));
    return f;
}

// A click on the control `nome` of `pai`, as the operator makes it: a button is pressed (nothing
// happens while it is disabled), any other control gets the left button at its middle.
inline void ClicaEm(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->click();
    else
        QTest::mouseClick(w, Qt::LeftButton);
}
inline void Clica(const QObject& pai, const QString& nome) {
    ClicaEm(Filho<QWidget>(pai, nome));
}
// The second press of a double click on `w` at `onde` (its middle when not given), as the
// window system delivers it.
inline void DuploClique(QWidget* w, QPoint onde = {-1, -1}) {
    if (onde == QPoint(-1, -1)) onde = w->rect().center();
    QMouseEvent e(QEvent::MouseButtonDblClick, onde, w->mapToGlobal(onde), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
// One tick of the timer `nome` of `pai`, as if its interval had passed.
inline void Dispara(const QObject& pai, const QString& nome) {
    QMetaObject::invokeMethod(Filho<QTimer>(pai, nome), "timeout");
}
