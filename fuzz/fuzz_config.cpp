// The configuration file "Dados/Config.dat": any file parses, and writing a key either reads
// back or says it did not.
#include "comum.h"
#include "settings/config_dat.h"

// Puts the input in place as the configuration file, opens it, reads several keys, then writes one
// key and reads it back; a broken rule aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 16384) return 0;
    fuzz::ComoArquivo(QStringLiteral("Dados/Config.dat"), dados, n);
    ArquivoConfig c(fuzz::Pasta());
    for (const char* chave : {"padraodefundo", "Default", "v1", ""})
        fuzz::Exige(c.LeConfig(QStringLiteral("Config"), QString::fromLatin1(chave), {}).size() <=
                        254,
                    "a value is at most 254 characters");
    c.LeConfig(QStringLiteral("Biblias"), QStringLiteral("Default"), QStringLiteral("1"));
    // The input's first 40 bytes double as the value, at most 40 characters, so the cuts to 254
    // below leave it whole.
    const QString valor =
        QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(std::min<size_t>(n, 40)));
    // A refused write passes; after an accepted one, only a non-empty value has to read back the
    // same.
    if (c.GravaConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"), valor))
        fuzz::Exige(c.LeConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"), {}) ==
                            valor.left(254) ||
                        valor.left(254).isEmpty(),
                    "a key written reads back");
    return 0;
}
