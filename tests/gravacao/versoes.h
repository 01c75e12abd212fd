#pragma once
// The two versions of a file the killed-save writer alternates and its test expects: large
// enough that a write takes a while.
#include <QString>

inline QString Versao(int v) {
    QString t;
    for (int i = 0; i < 20000; ++i)
        t += QStringLiteral("%1 linha %2 da versão %1 — ação\r\n").arg(v == 0 ? u'A' : u'B').arg(i);
    return t;
}
