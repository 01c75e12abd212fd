// The lyrics copy kept between runs, as found on disk: opened, and every song in it read and
// walked as the search walks it. Fuzzing builds skip the checksums, so that what lies behind
// them (offsets, lengths, names, differences) is reached.
#include "comum.h"
#include "library/copia_letras.h"

namespace {
volatile unsigned lido; // what was read, so the reading is not left out
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    const QString arquivo = fuzz::ComoArquivo(QStringLiteral("letras.copia"), dados, n);
    auto copia = CopiaDeLetras::Abre(arquivo, QStringLiteral("/quelvana-fuzz/Musicas"));
    if (!copia) return 0;
    for (int i = 0; i < copia->Quantas(); ++i) {
        VistaDeLetra v;
        if (!copia->LeLetra(i, v)) continue;
        fuzz::Exige(v.semAcentos.size() + qint64(v.quantasDiferencas) * 4 <= qint64(n),
                    "a song's lyrics lie inside the file");
        // Every byte and every difference the search may look at.
        unsigned soma = 0;
        for (char c : v.semAcentos)
            soma += static_cast<unsigned char>(c);
        qsizetype posicao = 0;
        for (std::size_t d = 0; d < v.quantasDiferencas; ++d) {
            posicao += v.diferencas[d].salto;
            soma += v.diferencas[d].original;
        }
        lido = soma + unsigned(posicao);
    }
    return 0;
}
