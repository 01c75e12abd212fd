#pragma once
// Shared by the fuzz targets: a private program folder for the run, the input as a file in it,
// and a check that stops the run when a rule the program relies on is broken.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline const QString& Pasta() {
    static QTemporaryDir dir;
    static const bool feita = [] {
        for (const char* p : {"Musicas", "Harpa", "Cantor", "Dados", "Imagens"})
            QDir(dir.path()).mkpath(QString::fromLatin1(p));
        return true;
    }();
    (void)feita;
    static const QString p = dir.path();
    return p;
}

// Writes the input to `relativo` in the program folder (plainly: the reader is under test).
inline QString ComoArquivo(const QString& relativo, const uint8_t* dados, size_t n) {
    const QString caminho = Pasta() + u'/' + relativo;
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(dados), qint64(n));
    return caminho;
}

inline void Exige(bool condicao, const char* regra) {
    if (condicao) return;
    std::fprintf(stderr, "rule broken: %s\n", regra);
    std::abort();
}

} // namespace fuzz
