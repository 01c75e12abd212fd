// SWORD module text from outside: the first byte chooses the markup (plain, OSIS, ThML, GBF), the
// rest is a verse entry. It is rendered as plain verse text and its words are read as the word
// search reads them. No crash, and the rendered text is plain: no control characters, no
// paragraph marks, single spaces, never longer than the entry.
#include "bible/indice_palavras.h"
#include "bible/marcacao_sword.h"
#include "comum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n < 1 || n > 65536) return 0;
    const auto marcacao = MarcacaoModulo(dados[0] % 4);
    const QString cru =
        QString::fromUtf8(reinterpret_cast<const char*>(dados + 1), static_cast<qsizetype>(n - 1));
    const QString t = TextoDoVersiculo(cru, marcacao);
    fuzz::Exige(t.size() <= cru.size(), "never longer than the entry");
    fuzz::Exige(t == t.trimmed(), "trimmed");
    fuzz::Exige(!t.contains(QLatin1String("  ")), "single spaces");
    fuzz::Exige(!t.contains(u'\u00b6'), "no paragraph marks");
    for (QChar c : t)
        fuzz::Exige(c.category() != QChar::Other_Control && c != u'\n' && c != u'\t',
                    "no control characters");
    if (marcacao == MarcacaoModulo::Simples) {
        // Plain text keeps its characters; controls count as spaces.
        QString esperado = QString(cru).remove(u'\u00b6');
        for (QChar& c : esperado)
            if (c.category() == QChar::Other_Control) c = u' ';
        fuzz::Exige(t == esperado.simplified(), "plain text stays as it is");
    }
    for (const PalavraNoTexto& p : PalavrasDoTexto(t))
        fuzz::Exige(p.inicio >= 0 && p.inicio + p.tamanho <= t.size() && !p.raiz.isEmpty(),
                    "every word lies inside the text");
    const ConsultaBiblia c = LeConsulta(t);
    for (const auto& g : c.grupos)
        fuzz::Exige(!g.empty(), "no empty group");
    return 0;
}
