// Bible input from outside: the first byte chooses the reader. A version file of any bytes is
// indexed and every chapter it claims is read; a typed reference is parsed and looked up; an XML
// file is imported and its version text made. No crash, and the rules lookups rely on hold.
#include "bible/caixa_referencia.h"
#include "bible/importa_biblia.h"
#include "bible/leitura.h"
#include "bible/livros.h"
#include "bible/versao_biblia.h"
#include "comum.h"

#include <Qt>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n < 1 || n > 65536) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(dados + 1), static_cast<qsizetype>(n - 1));
    switch (dados[0] % 3) {
    case 0: {
        VersaoBiblia v;
        v.CarregaBytes(VersaoBiblia::Testamento::Velho, bytes);
        v.CarregaBytes(VersaoBiblia::Testamento::Novo, bytes);
        for (int livro = 1; livro <= kNumLivros; ++livro) {
            for (int c = 1; c <= std::min(v.NumCapitulos(livro), 200); ++c) {
                const QStringList l = v.Capitulo(livro, c);
                if (l.isEmpty()) continue;
                fuzz::Exige(l.size() >= 2 && l.last().isEmpty(),
                            "a chapter ends in one empty line");
                const QString ref = NomeDoLivro(livro) + QStringLiteral(" %1:1").arg(c);
                const Passo p = ProximoVersiculo(ref, l);
                fuzz::Exige(p.texto.isEmpty() || VersiculoDe(p.referencia) == 2, "next is verse 2");
                fuzz::Exige(VersiculoAnterior(ref, l).texto.isEmpty(), "nothing before verse 1");
            }
        }
        break;
    }
    case 1: {
        const QString texto = QString::fromUtf8(bytes);
        const QString ref = trata(texto);
        fuzz::Exige(ref.isEmpty() || NumeroDoLivro(ref) > 0 || ref.contains(u':'),
                    "a reference names a book and a verse");
        CaixaReferencia caixa;
        QString caixaTexto;
        for (QChar c : texto.left(64)) {
            caixa.TeclaAntes(int(c.toUpper().unicode()), QString(c), caixaTexto, false);
            caixaTexto = caixa.Mudou(caixaTexto + c);
        }
        TrataUmSo(texto, 3);
        break;
    }
    default: {
        const BibliaLida b = LeBibliaXmlDeBytes(bytes);
        if (!b.Ok()) break;
        for (auto l = b.livros.cbegin(); l != b.livros.cend(); ++l) {
            fuzz::Exige(l.key() >= 1 && l.key() <= kNumLivros, "only the 66 books");
            for (const auto& cap : *l)
                for (const QString& v : cap)
                    fuzz::Exige(!v.contains(u'\n') && !v.contains(u'\r'), "a verse is one line");
        }
        // The writing step: the version's text stays in proportion to what was read (a verse
        // number of 2,000,000,000 must not make two billion lines).
        const VersaoMontada m = MontaVersao(b);
        const qsizetype linhas = m.velho.count(u'\n') + m.novo.count(u'\n');
        fuzz::Exige(linhas <= qsizetype(m.resultado.capitulos) * 1001,
                    "at most a marker and 1,000 verses per chapter");
        break;
    }
    }
    return 0;
}
