// Runs a fuzz target once over every file of the corpora given on the command line (folders or
// files): the test command replays the committed corpora this way, without a fuzzing engine.
#include <QGuiApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n);

int main(int argc, char** argv) {
    // A GUI application: rich text needs its fonts (run with QT_QPA_PLATFORM=offscreen).
    QGuiApplication app(argc, argv);
    int arquivos = 0;
    auto roda = [&](const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return;
        const QByteArray b = f.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
        ++arquivos;
    };
    for (int i = 1; i < argc; ++i) {
        const QString c = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(c).isDir()) {
            QDirIterator it(c, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                roda(it.next());
        } else {
            roda(c);
        }
    }
    std::printf("%d inputs replayed\n", arquivos);
    return arquivos > 0 ? 0 : 1;
}
