// The song file reader and everything a song's text goes through: encoding detection and the
// lossless round trip, the library normalising (and writing back), stanza and line cutting, the
// fitting pass and the stanza layout (on a measurer of fixed-width letters).
#include "comum.h"
#include "songs/ajuste_fonte.h"
#include "live/estrofes.h"
#include "songs/letra.h"
#include "util/arquivo_texto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 8192) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(n));
    // Bytes read as Windows-1252, or as UTF-8 when they are valid UTF-8, are written back as
    // the very same bytes: reading and saving a file loses nothing.
    const Codificacao c = DetectaCodificacao(bytes);
    const QString texto = Decodifica(bytes, c);
    if (c != Codificacao::Utf8ComBom)
        fuzz::Exige(Codifica(texto, c) == bytes, "the bytes survive a round trip");

    // Read as a library song: normalised and perhaps written back. Normalising reshapes only
    // blanks and line breaks: every visible character of the file is still in the text, and
    // the file now holds exactly that text.
    auto visiveis = [](const QString& x) {
        qsizetype k = 0;
        for (QChar ch : x)
            k += !ch.isSpace() && ch.category() != QChar::Other_Control;
        return k;
    };
    const QString arquivo = fuzz::ComoArquivo(QStringLiteral("Musicas/f.txt"), dados, n);
    const QString t = LeArquivoLetra(arquivo, fuzz::Pasta());
    fuzz::Exige(visiveis(t) == visiveis(texto), "normalising keeps every visible character");
    const TextoLido gravado = LeTexto(arquivo);
    if (!gravado.binario && !t.isEmpty())
        fuzz::Exige(gravado.texto == t + kCrLf, "the file holds the normalised text");
    const QString cru =
        LeArquivoLetra(fuzz::ComoArquivo(QStringLiteral("Cantor/f.txt"), dados, n), fuzz::Pasta());
    fuzz::Exige(visiveis(cru) == visiveis(texto), "a raw read keeps every visible character");

    const QStringList estrofes = EstrofesDoTexto(t);
    for (qsizetype i = 0; i < estrofes.size() && i < 50; ++i) {
        DivideEstrofe(estrofes[i]);
        const QStringList linhas = estrofes[i].split(kCrLf);
        for (qsizetype j = 0; j < linhas.size() && j < 50; ++j) {
            const QString d = DivideLinha(linhas[j]);
            fuzz::Exige(linhas[j].trimmed().size() < 2 || d.contains(kCrLf),
                        "a line is cut in two");
        }
    }
    GetPrimeiraLinhaDoCouro(t);
    Ajusta2(t);

    // Letters 0.6 of the size wide, lines 1.2 of it high, on a 640 x 480 projection.
    const Medidor m = [](const QString& s, double tamanho) {
        const QStringList l = s.split(kCrLf);
        qsizetype maior = 0;
        for (const QString& x : l)
            maior = std::max(maior, x.size());
        return MedidaTexto{maior * tamanho * 0.6, l.size() * tamanho * 1.2};
    };
    ParametrosAjuste p;
    p.larguraTela = 640;
    p.alturaTela = 480;
    p.EditaArquivo = (n % 2) == 1;
    const ResultadoAjuste r = AjustaLouvor(t, m, p);
    if (r.fim == ResultadoAjuste::Fim::Ajustado) {
        fuzz::Exige(r.tamanho >= 1, "a fitted song has a size");
        const MedidorPrevia previa = [](const QString& s) { return (s.count(u'\n') + 1) * 200.0; };
        const LayoutEstrofes l =
            AjustarEstrofes(r.texto, previa, 2362, (n % 3) == 0, GetPrimeiraLinhaDoCouro(r.texto));
        for (const Estrofe& e : l.Estrofes)
            fuzz::Exige(e.Base == 0 || e.Base >= e.Topo, "a stanza ends below its top");
    }
    return 0;
}
