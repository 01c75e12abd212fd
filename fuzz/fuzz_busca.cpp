// The search field: hymn numbers, prefixes and any text, searched and refined over a small
// library.
#include "comum.h"
#include "library/busca.h"
#include "util/arquivo_texto.h"
#include "util/texto.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 4096) return 0;
    // The search's results come back through the event loop, as in the program.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char nome[] = "fuzz_busca";
        static char* argv[] = {nome, nullptr};
        new QCoreApplication(argc, argv);
    }
    static CacheLetras cache;
    static BuscaBiblioteca* busca = [] {
        const QString p = fuzz::Pasta();
        if (!GravaBytes(p + QStringLiteral("/Musicas/Amor de Deus.txt"),
                        "Grande amor\r\n\r\nSanto") ||
            !GravaBytes(p + QStringLiteral("/Musicas/Sanfona.TXT"), "a sanfona toca") ||
            !GravaBytes(p + QStringLiteral("/Harpa/301 - Hino.txt"), "1. Hino\r\n\r\nCORO") ||
            !GravaBytes(p + QStringLiteral("/Cantor/12 - Doze.txt"), "x"))
            qFatal("The fuzzer could not write its song library");
        return new BuscaBiblioteca(p, cache);
    }();
    const QString campo = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(n));
    NumeroCantor(campo);
    NumeroHarpa(campo);
    NormalizaBusca(campo);
    // A text is searched on the worker: the fuzzer waits for it as the window would.
    const auto busque = [&](const QString& texto) {
        busca->TimerFind_Timer(texto);
        while (busca->BuscaEmCurso())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    busque(campo);
    // A longer text never lists a song the shorter one did not (refining only narrows).
    const QStringList antes = busca->Entradas();
    const QString pasta = busca->PastaAtual();
    busque(campo + u'a');
    if (busca->PastaAtual() == pasta && !campo.trimmed().isEmpty() && NumeroCantor(campo) < 1 &&
        NumeroHarpa(campo) < 1)
        for (const QString& e : busca->Entradas())
            fuzz::Exige(antes.contains(e), "refining only narrows");
    return 0;
}
