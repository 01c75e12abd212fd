// Songs from other programs: OpenLyrics, ChordPro and labelled plain text, each read from the
// same bytes, and the file reader that picks the format by name and content. The song that
// comes out has stanzas separated by exactly one blank line and no empty stanza.
#include "comum.h"
#include "library/importa_musicas.h"
#include "util/arquivo_texto.h"

namespace {
void Confere(const quelvana::MusicaImportada& m) {
    fuzz::Exige(!m.Ok() || !m.letra.isEmpty(), "a song has lyrics");
    if (!m.Ok()) return;
    fuzz::Exige(!m.letra.contains(QStringLiteral("\r\n\r\n\r\n")), "one blank line between");
    fuzz::Exige(!m.letra.startsWith(QStringLiteral("\r\n")) &&
                    !m.letra.endsWith(QStringLiteral("\r\n")),
                "no blank ends");
    fuzz::Exige(!quelvana::NomeDaMusicaImportada(m).contains(u'/'), "a plain file name");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 4096) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(n));
    const QString texto = Decodifica(bytes, DetectaCodificacao(bytes));
    Confere(LeOpenLyrics(bytes));
    Confere(LeChordPro(texto, QStringLiteral("x.cho")));
    Confere(LeTextoDeMusica(texto, QStringLiteral("Hino (Coral).txt")));
    const char* nomes[] = {"m.xml", "m.cho", "m.txt", "m"};
    Confere(LeArquivoDeMusica(fuzz::ComoArquivo(QString::fromLatin1(nomes[n % 4]), dados, n)));
    return 0;
}
