/*
 * Turns Bible text and search strings into the same folded word roots and answers searches from an
 * inverted index of them. PalavrasDoTexto cuts text into words and passes each through
 * RaizDaPalavra; Constroi and LeConsulta both go through it, so a change to the cutting or the
 * roots reaches index and query alike. Constroi numbers words and verses and lays out both
 * directions, verse to words and word to verses, as flat arrays with offset tables. Busca walks
 * the verses of the rarest word asked for and confirms each group with TemGrupo.
 */
#include "indice_palavras.h"

#include "livros.h"
#include "util/texto.h"

#include <QSet>

#include <algorithm>

namespace quelvana {

namespace {

bool Termina(const QString& p, QLatin1StringView fim) {
    return p.endsWith(fim);
}

// Words that end like a plural and are none (or whose singular would be another word).
bool Invariavel(const QString& p) {
    // Entries are written without accents because the lookup gets folded words, hence "tres".
    // Without its entry, "deus" would lose its "s" and share a root with "deu".
    static const QSet<QString> palavras = {
        QStringLiteral("deus"),    QStringLiteral("jesus"),   QStringLiteral("mais"),
        QStringLiteral("pois"),    QStringLiteral("depois"),  QStringLiteral("tres"),
        QStringLiteral("seis"),    QStringLiteral("apos"),    QStringLiteral("atras"),
        QStringLiteral("antes"),   QStringLiteral("jamais"),  QStringLiteral("demais"),
        QStringLiteral("menos"),   QStringLiteral("simples"), QStringLiteral("lapis"),
        QStringLiteral("ademais"), QStringLiteral("talvez"),  QStringLiteral("outrossim")};
    return palavras.contains(p);
}

// A line of a chapter without its verse number ("16 Porque ..." -> "Porque ...").
QStringView SemNumero(const QString& linha) {
    qsizetype i = 0;
    while (i < linha.size() && linha[i].isDigit())
        ++i;
    if (i > 0 && i < linha.size() && linha[i] == u' ') ++i;
    // The view points into `linha`, which must outlive it. A line of digits alone gives an empty
    // view.
    return QStringView(linha).sliced(i);
}

} // namespace

// The first rule that fits decides, so the specific endings must be tried before the plain "s" at
// the end: "mulheres" meets the "res" rule and gives "mulher", where the last rule would give
// "mulhere".
QString RaizDaPalavra(const QString& p) {
    const qsizetype n = p.size();
    if (n < 4 || Invariavel(p)) return p;
    auto troca = [&](qsizetype corta, QLatin1StringView poe) { return p.chopped(corta) + poe; };
    if (Termina(p, QLatin1StringView("oes")) || Termina(p, QLatin1StringView("aes")))
        return troca(3, QLatin1StringView("ao"));
    // Longer words swap "is" for "l" ("animais" -> "animal"); a word of four letters only loses
    // its "s" ("pais" -> "pai"). The "eis" rule does the same: "papeis" -> "papel", "reis" ->
    // "rei".
    if (Termina(p, QLatin1StringView("ais")))
        return troca(2, n > 4 ? QLatin1StringView("l") : QLatin1StringView("i"));
    if (Termina(p, QLatin1StringView("eis")))
        return troca(2, n > 4 ? QLatin1StringView("l") : QLatin1StringView("i"));
    // A word of four letters such as "dois" stays whole, while "herois" gives "heroi".
    if (Termina(p, QLatin1StringView("ois")) || Termina(p, QLatin1StringView("uis")))
        return n > 4 ? troca(1, {}) : p;
    if (Termina(p, QLatin1StringView("ns"))) return troca(2, QLatin1StringView("m"));
    if (n >= 5 && (Termina(p, QLatin1StringView("res")) || Termina(p, QLatin1StringView("zes")) ||
                   Termina(p, QLatin1StringView("ses"))))
        return p.chopped(2);
    if (p.back() == u's') {
        const QChar antes = p[n - 2];
        if (antes == u'a' || antes == u'e' || antes == u'o' || antes == u'u' || antes == u'i')
            return p.chopped(1);
    }
    return p;
}

// Positions refer to `texto` as given, while the root is built from folded letters. So "fe"
// followed by a combining acute has `tamanho` 3 but the root "fe". `inicio` is -1 between words.
std::vector<PalavraNoTexto> PalavrasDoTexto(QStringView texto) {
    std::vector<PalavraNoTexto> r;
    QString atual;
    qsizetype inicio = -1;
    auto fecha = [&](qsizetype fim) {
        if (inicio < 0) return;
        r.push_back(PalavraNoTexto{inicio, fim - inicio, RaizDaPalavra(atual)});
        atual.clear();
        inicio = -1;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // Combining accents belong to the letter before them.
        if (c.isLetterOrNumber() || (inicio >= 0 && c.isMark())) {
            if (inicio < 0) inicio = i;
            if (!c.isMark()) atual += SemAcento(c);
        } else {
            fecha(i);
        }
    }
    // Closes a word that runs up to the end of the text, which no separator has ended.
    fecha(texto.size());
    return r;
}

// The named scopes are zero or negative, so they cannot collide with a book number, which is
// matched exactly.
bool ConsultaBiblia::AceitaLivro(int livro) const {
    if (onde == TodaBiblia) return true;
    if (onde == VelhoTestamento) return livro <= kLivrosVelho;
    if (onde == NovoTestamento) return livro > kLivrosVelho;
    return livro == onde;
}

// Splitting at the quotes leaves quoted parts at odd indexes: `fé "grão de mostarda"` gives the
// groups {fe} and {grao, de, mostarda}.
ConsultaBiblia LeConsulta(const QString& texto, int onde) {
    ConsultaBiblia c;
    c.onde = onde;
    auto grupo = [&c](QStringView t) {
        std::vector<QString> g;
        for (const PalavraNoTexto& p : PalavrasDoTexto(t))
            g.push_back(p.raiz);
        // A piece of punctuation alone has no words. Dropping it keeps Vazia() true for a query
        // without words, and Busca needs at least one word to pick its starting list.
        if (!g.empty()) c.grupos.push_back(std::move(g));
    };
    QString t = texto;
    t.replace(u'\u201c', u'"').replace(u'\u201d', u'"');
    const QStringList partes = t.split(u'"');
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i % 2 == 1) {
            grupo(partes[i]); // inside quotes: one phrase (an unclosed quote runs to the end)
            continue;
        }
        for (const QString& pedaco : partes[i].split(u' ', Qt::SkipEmptyParts))
            grupo(pedaco);
    }
    return c;
}

std::vector<PalavraNoTexto> PalavrasMarcadas(QStringView texto, const ConsultaBiblia& c) {
    // Groups are flattened here, so a word of a phrase is marked wherever it occurs, even outside
    // the phrase.
    QSet<QString> pedidas;
    for (const auto& g : c.grupos)
        for (const QString& p : g)
            pedidas.insert(p);
    std::vector<PalavraNoTexto> r = PalavrasDoTexto(texto);
    r.erase(std::remove_if(r.begin(), r.end(),
                           [&](const PalavraNoTexto& p) { return !pedidas.contains(p.raiz); }),
            r.end());
    return r;
}

std::shared_ptr<const IndicePalavras> IndicePalavras::Constroi(const TextoBiblico& texto,
                                                               const std::atomic_bool* cancela) {
    auto indice = std::make_shared<IndicePalavras>();
    IndicePalavras& x = *indice;
    std::vector<std::vector<quint32>> versosDe;
    // The table starts at 0 and gains one entry per verse, even a verse without words, so entry
    // `verso + 1` exists for every verse TemGrupo looks at.
    x.inicioPalavras_.push_back(0);
    for (int livro = 1; livro <= kNumLivros; ++livro) {
        if (cancela && cancela->load()) return {};
        const int capitulos = texto.NumCapitulos(livro);
        for (int cap = 1; cap <= capitulos; ++cap) {
            const QStringList linhas = texto.Capitulo(livro, cap);
            // The first and last entries of the list are not indexed, and entry `v` is taken as
            // verse `v`: a list of 33 entries gives verses 1 to 31.
            for (qsizetype v = 1; v + 1 < linhas.size(); ++v) {
                const auto ordem = static_cast<quint32>(x.versiculos_.size());
                x.versiculos_.push_back(Versiculo{quint8(livro), 0, quint16(cap), quint16(v)});
                for (const PalavraNoTexto& p : PalavrasDoTexto(SemNumero(linhas[v]))) {
                    auto it = x.numeros_.constFind(p.raiz);
                    if (it == x.numeros_.cend()) {
                        it = x.numeros_.insert(p.raiz, static_cast<quint32>(versosDe.size()));
                        versosDe.emplace_back();
                    }
                    x.palavras_.push_back(*it);
                    // The reference is taken only after emplace_back, because growing `versosDe`
                    // can move the lists it holds.
                    std::vector<quint32>& vs = versosDe[*it];
                    // `ordem` only rises, so comparing with the last entry is enough to list a
                    // verse once when it repeats a word.
                    if (vs.empty() || vs.back() != ordem) vs.push_back(ordem);
                }
                x.inicioPalavras_.push_back(static_cast<quint32>(x.palavras_.size()));
            }
        }
    }
    // Joins the lists into one array: {0, 2} and {1} become `versos_` 0, 2, 1 with `inicioVersos_`
    // 0, 2, 3. The closing entry gives the last word's range its end.
    x.inicioVersos_.reserve(versosDe.size() + 1);
    std::size_t total = 0;
    for (const auto& vs : versosDe)
        total += vs.size();
    x.versos_.reserve(total);
    for (const auto& vs : versosDe) {
        x.inicioVersos_.push_back(static_cast<quint32>(x.versos_.size()));
        x.versos_.insert(x.versos_.end(), vs.begin(), vs.end());
    }
    x.inicioVersos_.push_back(static_cast<quint32>(x.versos_.size()));
    x.palavras_.shrink_to_fit();
    x.versiculos_.shrink_to_fit();
    x.inicioPalavras_.shrink_to_fit();
    x.numeros_.squeeze();
    return indice;
}

// Tries the phrase at each position of the verse. The bound `i + n <= ate` keeps it from running
// into the next verse: for words 10 to 13 and a group of two, `i` goes from 10 to 12.
bool IndicePalavras::TemGrupo(quint32 verso, const std::vector<quint32>& grupo) const {
    const quint32 de = inicioPalavras_[verso], ate = inicioPalavras_[verso + 1];
    const auto n = static_cast<quint32>(grupo.size());
    for (quint32 i = de; i + n <= ate; ++i) {
        quint32 k = 0;
        while (k < n && palavras_[i + k] == grupo[k])
            ++k;
        if (k == n) return true;
    }
    return false;
}

// Every group must match, so a hit has to be among the verses of any one word asked for. Starting
// from the shortest list saves checks: with words in 900 and 12 verses, only 12 are examined.
AchadosBiblia IndicePalavras::Busca(const ConsultaBiblia& c) const {
    AchadosBiblia r;
    if (c.Vazia()) return r;
    std::vector<std::vector<quint32>> grupos;
    quint32 menor = 0, tamanhoMenor = UINT32_MAX;
    for (const auto& g : c.grupos) {
        std::vector<quint32> numeros;
        for (const QString& p : g) {
            const auto it = numeros_.constFind(p);
            if (it == numeros_.cend()) return r; // a word no verse holds
            numeros.push_back(*it);
            const quint32 t = inicioVersos_[*it + 1] - inicioVersos_[*it];
            if (t < tamanhoMenor) {
                tamanhoMenor = t;
                menor = *it;
            }
        }
        grupos.push_back(std::move(numeros));
    }
    // The verses of the rarest word asked for, each checked for every group.
    for (quint32 k = inicioVersos_[menor]; k < inicioVersos_[menor + 1]; ++k) {
        const quint32 verso = versos_[k];
        const Versiculo& v = versiculos_[verso];
        if (!c.AceitaLivro(v.livro)) continue;
        bool todos = true;
        for (const auto& g : grupos)
            if (!(todos = TemGrupo(verso, g))) break;
        if (!todos) continue;
        // Each word's verses are stored once and in rising order, so hits come out in canonical
        // order without duplicates.
        r.achados.push_back(Achado{v.livro, v.capitulo, v.versiculo});
        ++r.porLivro[v.livro];
    }
    return r;
}

// An estimate: vectors count by capacity rather than size, so spare room is included, and the
// words' characters count two bytes each.
qsizetype IndicePalavras::BytesEmMemoria() const {
    auto bytes = [](const auto& v) {
        return qsizetype(v.capacity() * sizeof(typename std::decay_t<decltype(v)>::value_type));
    };
    qsizetype b = bytes(versiculos_) + bytes(inicioPalavras_) + bytes(palavras_) +
                  bytes(inicioVersos_) + bytes(versos_);
    // The words themselves: each a hash node and its characters.
    for (auto it = numeros_.cbegin(); it != numeros_.cend(); ++it)
        b += qsizetype(sizeof(QString) + sizeof(quint32) + 16 + 16 + it.key().size() * 2);
    return b;
}

} // namespace quelvana
