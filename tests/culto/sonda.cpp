// Watches a rectangle of the X screen and reports how long it took to change: the first
// feedback a person would see after a key or a click. Used by the service soak.
//   sonda X Y W H LIMITE_MS
// Prints "pronto" once it runs. For every line read on stdin it takes the rectangle's picture,
// prints "ok" (the soak then sends its key or click) and then the milliseconds until the
// rectangle differs from that picture, or "-1" after LIMITE_MS.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "uso: sonda X Y W H LIMITE_MS\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const int limite = std::atoi(argv[5]);
    QScreen* tela = QGuiApplication::primaryScreen();
    auto foto = [&] { return tela->grabWindow(0, x, y, w, h).toImage(); };
    std::printf("pronto\n");
    std::fflush(stdout);
    std::string linha;
    while (std::getline(std::cin, linha)) {
        const QImage antes = foto();
        QElapsedTimer t;
        t.start();
        std::printf("ok\n");
        std::fflush(stdout);
        qint64 ms = -1;
        while (t.elapsed() <= limite) {
            const QImage agora = foto();
            if (agora != antes) {
                ms = t.elapsed();
                break;
            }
            QThread::usleep(500);
        }
        std::printf("%lld\n", static_cast<long long>(ms));
        std::fflush(stdout);
    }
    return 0;
}
