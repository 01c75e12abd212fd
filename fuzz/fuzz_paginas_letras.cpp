// The pages of the lyrics search: result pages, artist pages and lyric pages of both sites, the
// accent repair, and the removal of repeated stanzas from what a page gave. The first byte
// chooses the site.
#include "comum.h"
#include "library/paginas_letras.h"
#include "songs/letra.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n < 1 || n > 4096) return 0;
    const SiteDeLetras site{(dados[0] & 1) == 0, QStringLiteral("letras.mus.br")};
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(dados + 1), qsizetype(n - 1));

    for (const ResultadoBusca& r :
         {ExtraiResultados(texto, site), ExtraiMusicasArtista(texto, site)}) {
        fuzz::Exige(r.Quantidade == r.Links.size() && r.Quantidade == r.Titulos.size(),
                    "links and titles by the same index");
        for (const QString& t : r.Titulos)
            fuzz::Exige(t.size() <= texto.size(), "a title comes from the page");
    }
    const QString letra = Limpa(texto, site);
    fuzz::Exige(letra.size() <= 3 * texto.size(), "the lyrics come from the page");
    const QString corrigido = CorrigeAcentos(texto);
    fuzz::Exige(corrigido.size() <= texto.size(), "a repair never lengthens");
    fuzz::Exige(CorrigeAcentos(QStringLiteral("canção")) == QStringLiteral("canção"),
                "right text stays");
    const QString unicas = TiraEstrofesRepetidas(letra.isEmpty() ? texto : letra);
    fuzz::Exige(unicas.size() <= (letra.isEmpty() ? texto : letra).size(),
                "dropping stanzas never lengthens");
    return 0;
}
