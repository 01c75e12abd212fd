#pragma once
// A child widget found by its name, as a user finds it on the screen (the windows keep their
// widgets to themselves).
#include <QObject>
#include <QString>
#include <QWidget>

template <typename T = QWidget> T* Filho(const QObject& pai, const QString& nome) {
    T* f = pai.findChild<T*>(nome);
    if (!f) qFatal("no child named %s", qPrintable(nome));
    return f;
}
