// Writes a synthetic song library for trying the program on a big library:
//   gerar_biblioteca N FOLDER        (FOLDER is a program folder's "Musicas" folder)
#include "biblioteca_sintetica.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: gerar_biblioteca N PASTA\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    quelvana::GeraBiblioteca(QString::fromLocal8Bit(argv[2]), n);
    std::printf("%d músicas em %s\n", n, argv[2]);
    return 0;
}
