#include "importa_biblia.h"

#include "livros.h"
#include "util/arquivo_texto.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace quelvana {

namespace {

// OSIS book ids in canonical order.
// clang-format off
const char* const kIdsOsis[kNumLivros] = {
    "Gen", "Exod", "Lev", "Num", "Deut", "Josh", "Judg", "Ruth", "1Sam", "2Sam", "1Kgs", "2Kgs",
    "1Chr", "2Chr", "Ezra", "Neh", "Esth", "Job", "Ps", "Prov", "Eccl", "Song", "Isa", "Jer",
    "Lam", "Ezek", "Dan", "Hos", "Joel", "Amos", "Obad", "Jonah", "Mic", "Nah", "Hab", "Zeph",
    "Hag", "Zech", "Mal",
    "Matt", "Mark", "Luke", "John", "Acts", "Rom", "1Cor", "2Cor", "Gal", "Eph", "Phil", "Col",
    "1Thess", "2Thess", "1Tim", "2Tim", "Titus", "Phlm", "Heb", "Jas", "1Pet", "2Pet", "1John",
    "2John", "3John", "Jude", "Rev",
};
// clang-format on

int LivroOsis(QStringView id) {
    static const QHash<QString, int> ids = [] {
        QHash<QString, int> h;
        for (int i = 0; i < kNumLivros; ++i)
            h.insert(QString::fromLatin1(kIdsOsis[i]).toLower(), i + 1);
        return h;
    }();
    return ids.value(id.toString().toLower());
}

// English book names, as many Zefania files write them in "bname".
// clang-format off
const char* const kNomesIngles[kNumLivros] = {
    "Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy", "Joshua", "Judges", "Ruth",
    "1 Samuel", "2 Samuel", "1 Kings", "2 Kings", "1 Chronicles", "2 Chronicles", "Ezra",
    "Nehemiah", "Esther", "Job", "Psalms", "Proverbs", "Ecclesiastes", "Song of Solomon",
    "Isaiah", "Jeremiah", "Lamentations", "Ezekiel", "Daniel", "Hosea", "Joel", "Amos", "Obadiah",
    "Jonah", "Micah", "Nahum", "Habakkuk", "Zephaniah", "Haggai", "Zechariah", "Malachi",
    "Matthew", "Mark", "Luke", "John", "Acts", "Romans", "1 Corinthians", "2 Corinthians",
    "Galatians", "Ephesians", "Philippians", "Colossians", "1 Thessalonians", "2 Thessalonians",
    "1 Timothy", "2 Timothy", "Titus", "Philemon", "Hebrews", "James", "1 Peter", "2 Peter",
    "1 John", "2 John", "3 John", "Jude", "Revelation",
};
// clang-format on

// A book name folded for lookup: lower case, no accents, no spaces or dots ("1 Sam." = "1sam").
QString DobraNome(const QString& nome) {
    QString s = NormalizaBusca(nome);
    s.remove(u' ');
    return s;
}

// The book a Zefania "bname" names (English, Portuguese or an OSIS id), 0 when unknown.
int LivroDoNome(const QString& nome) {
    static const QHash<QString, int> nomes = [] {
        QHash<QString, int> h;
        for (int i = 0; i < kNumLivros; ++i) {
            h.insert(DobraNome(QString::fromLatin1(kNomesIngles[i])), i + 1);
            h.insert(DobraNome(QString::fromLatin1(kIdsOsis[i])), i + 1);
            h.insert(DobraNome(NomeDoLivro(i + 1)), i + 1);
        }
        h.insert(QStringLiteral("psalm"), 19);
        h.insert(QStringLiteral("songofsongs"), 22);
        h.insert(QStringLiteral("revelations"), 66);
        return h;
    }();
    const QString d = DobraNome(nome);
    if (const auto it = nomes.constFind(d); it != nomes.cend()) return *it;
    // "I Samuel" / "II Reis": Roman numerals as the program's own names write them.
    static const QStringList romanos{QStringLiteral("iii"), QStringLiteral("ii"),
                                     QStringLiteral("i")};
    for (int n = 0; n < 3; ++n)
        if (d.startsWith(romanos[n]))
            if (const auto it = nomes.constFind(QString::number(3 - n) + d.mid(3 - n));
                it != nomes.cend())
                return *it;
    return 0;
}

// Where an element boundary or a removed note stood between two pieces of a verse's text:
// a space, unless punctuation follows ("mundo<note/>, e" stays "mundo, e").
constexpr QChar kQuebra{0xE000};

// One line of verse text: white space (line breaks too) made single spaces, element
// boundaries made spaces where they separate words, and a ">" (which starts a chapter marker in
// the program's format) made a harmless look-alike.
QString LimpaVerso(const QString& t) {
    QString s;
    s.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != kQuebra) {
            s += t[i];
            continue;
        }
        qsizetype j = i + 1;
        while (j < t.size() && t[j] == kQuebra)
            ++j;
        const QChar seguinte = j < t.size() ? t[j] : QChar(u' ');
        if (!QStringView(u",.;:!?)]}”’»…").contains(seguinte)) s += u' ';
        i = j - 1;
    }
    s = s.simplified();
    s.replace(u'>', QChar(0x203A));
    return s;
}

// Chapter and verse numbers a real Bible can hold (the longest chapter has 176 verses, the
// longest book 150 chapters); a larger number is a damaged file and is skipped.
constexpr int kMaiorNumero = 1000;
bool NumeroValido(int n) {
    return n >= 1 && n <= kMaiorNumero;
}

bool EhNota(QStringView nome) {
    return nome.compare(u"note", Qt::CaseInsensitive) == 0 ||
           nome.compare(u"rdg", Qt::CaseInsensitive) == 0;
}

// OSIS elements that break a line or a paragraph: text on either side is separate words.
bool SeparaPalavras(QStringView nome) {
    for (const char16_t* n : {u"l", u"lg", u"p", u"lb", u"div"})
        if (nome.compare(QStringView(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A heading inside the text (a section title): not verse text. A canonical title (a psalm's
// superscription) is.
bool EhTitulo(const QXmlStreamReader& x) {
    return x.name() == u"title" && x.attributes().value(QStringLiteral("canonical")) != u"true";
}

// Stores a verse read, or counts it as skipped when its numbers are not a real Bible's.
void GuardaVerso(BibliaLida& b, int livro, int capitulo, int versiculo, const QString& texto) {
    if (!livro) return;
    if (!NumeroValido(capitulo) || !NumeroValido(versiculo)) {
        ++b.foraDoLimite;
        return;
    }
    b.livros[livro][capitulo][versiculo] = LimpaVerso(texto);
}

QString ErroXml(const QXmlStreamReader& x) {
    return QStringLiteral("O arquivo não é um XML válido (linha %1): %2")
        .arg(x.lineNumber())
        .arg(x.errorString());
}

void LeZefania(QXmlStreamReader& x, BibliaLida& b) {
    int livro = 0, capitulo = 0, versiculo = 0;
    bool dentroDoVerso = false;
    int profundidadeNota = 0;
    QString texto;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const QStringView n = x.name();
            if (profundidadeNota > 0 || (dentroDoVerso && EhNota(n))) {
                if (profundidadeNota == 0) texto += kQuebra;
                ++profundidadeNota;
            } else if (dentroDoVerso && n.compare(u"BR", Qt::CaseInsensitive) == 0) {
                texto += kQuebra;
            } else if (n.compare(u"BIBLEBOOK", Qt::CaseInsensitive) == 0) {
                const int numero = x.attributes().value(QStringLiteral("bnumber")).toInt();
                const QString nome = x.attributes().value(QStringLiteral("bname")).toString();
                // The number decides, unless it is outside the 66 books or a known name says
                // otherwise ("Psalms" numbered 89).
                const int peloNome = nome.isEmpty() ? 0 : LivroDoNome(nome);
                livro = (numero >= 1 && numero <= kNumLivros) ? numero : 0;
                // A name of two letters may be an abbreviation ("Jo": Jó or João): it only
                // stands in for a number outside the books.
                if (peloNome && (!livro || DobraNome(nome).size() > 2)) livro = peloNome;
                if (!livro) b.desconhecidos.append(nome.isEmpty() ? QString::number(numero) : nome);
            } else if (n.compare(u"CHAPTER", Qt::CaseInsensitive) == 0) {
                capitulo = x.attributes().value(QStringLiteral("cnumber")).toInt();
            } else if (n.compare(u"VERS", Qt::CaseInsensitive) == 0) {
                versiculo = x.attributes().value(QStringLiteral("vnumber")).toInt();
                dentroDoVerso = true;
                texto.clear();
            }
        } else if (x.isEndElement()) {
            if (profundidadeNota > 0) {
                --profundidadeNota;
            } else if (dentroDoVerso && x.name().compare(u"VERS", Qt::CaseInsensitive) == 0) {
                dentroDoVerso = false;
                GuardaVerso(b, livro, capitulo, versiculo, texto);
            }
        } else if (x.isCharacters() && dentroDoVerso && profundidadeNota == 0) {
            texto += x.text();
        }
    }
}

// OSIS verses come as containers (<verse osisID="Gen.1.1">text</verse>) or as milestones
// (<verse sID="Gen.1.1"/>text<verse eID="Gen.1.1"/>); both are read. A milestone verse runs
// across paragraphs and section divisions up to its end mark, the next verse, or the end of its
// chapter or book.
void LeOsis(QXmlStreamReader& x, BibliaLida& b) {
    int livro = 0, capitulo = 0, versiculo = 0;
    bool dentroDoVerso = false, marco = false;
    int profundidadeNota = 0, profundidadeVerso = 0, profundidade = 0;
    QList<bool> divisoesDeLivro; // one entry per open <div>: whether it is a book
    QString texto;
    auto fechaVerso = [&] {
        if (dentroDoVerso) GuardaVerso(b, livro, capitulo, versiculo, texto);
        dentroDoVerso = false;
    };
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++profundidade;
            const QStringView n = x.name();
            if (profundidadeNota > 0 || EhNota(n) || EhTitulo(x)) {
                if (profundidadeNota == 0 && dentroDoVerso) texto += kQuebra;
                ++profundidadeNota;
                continue;
            }
            const auto a = x.attributes();
            if (dentroDoVerso && SeparaPalavras(n)) texto += kQuebra;
            if (n == u"osisText" && b.nomeSugerido.isEmpty()) {
                b.nomeSugerido = a.value(QStringLiteral("osisIDWork")).toString();
            } else if (n == u"div") {
                const bool deLivro = a.value(QStringLiteral("type")) == u"book";
                divisoesDeLivro.append(deLivro);
                if (deLivro && !a.hasAttribute(QStringLiteral("eID"))) {
                    fechaVerso();
                    const QString id = a.value(QStringLiteral("osisID")).toString();
                    livro = LivroOsis(id);
                    if (!livro) b.desconhecidos.append(id);
                }
            } else if (n == u"chapter") {
                fechaVerso(); // a verse never runs past its chapter
                if (a.hasAttribute(QStringLiteral("eID"))) continue;
                const QString id = a.hasAttribute(QStringLiteral("osisID"))
                                       ? a.value(QStringLiteral("osisID")).toString()
                                       : a.value(QStringLiteral("sID")).toString();
                capitulo = id.section(u'.', 1, 1).toInt();
                if (const int l = LivroOsis(id.section(u'.', 0, 0)); l) livro = l;
            } else if (n == u"verse") {
                fechaVerso();
                if (a.hasAttribute(QStringLiteral("eID"))) continue;
                const QString id = a.hasAttribute(QStringLiteral("osisID"))
                                       ? a.value(QStringLiteral("osisID")).toString()
                                       : a.value(QStringLiteral("sID")).toString();
                // "Gen.1.1" (a range "Gen.1.1 Gen.1.2" counts as its first verse).
                const QString primeiro = id.section(u' ', 0, 0);
                const int l = LivroOsis(primeiro.section(u'.', 0, 0));
                if (l) livro = l;
                capitulo = primeiro.section(u'.', 1, 1).toInt();
                versiculo = primeiro.section(u'.', 2, 2).toInt();
                dentroDoVerso = true;
                marco = a.hasAttribute(QStringLiteral("sID"));
                profundidadeVerso = profundidade;
                texto.clear();
            }
        } else if (x.isEndElement()) {
            const QStringView n = x.name();
            if (profundidadeNota > 0) {
                --profundidadeNota;
            } else if (dentroDoVerso && !marco && n == u"verse" &&
                       profundidade == profundidadeVerso) {
                fechaVerso();
            } else if (n == u"div") {
                const bool deLivro = !divisoesDeLivro.isEmpty() && divisoesDeLivro.takeLast();
                if (deLivro)
                    fechaVerso();
                else if (dentroDoVerso)
                    texto += kQuebra;
            } else if (n == u"chapter") {
                fechaVerso();
            } else if (dentroDoVerso && SeparaPalavras(n)) {
                texto += kQuebra;
            }
            --profundidade;
        } else if (x.isCharacters() && dentroDoVerso && profundidadeNota == 0) {
            texto += x.text();
        }
    }
    fechaVerso();
}

} // namespace

BibliaLida LeBibliaXmlDeBytes(const QByteArray& xml) {
    BibliaLida b;
    QXmlStreamReader x(xml);
    while (!x.atEnd() && !x.isStartElement())
        x.readNext();
    if (x.hasError() || !x.isStartElement()) {
        b.erro = x.hasError() ? ErroXml(x) : QStringLiteral("O arquivo está vazio.");
        return b;
    }
    const QStringView raiz = x.name();
    if (raiz.compare(u"XMLBIBLE", Qt::CaseInsensitive) == 0) {
        b.formato = BibliaLida::Formato::Zefania;
        b.nomeSugerido = x.attributes().value(QStringLiteral("biblename")).toString();
        LeZefania(x, b);
    } else if (raiz == u"osis") {
        b.formato = BibliaLida::Formato::Osis;
        LeOsis(x, b);
    } else {
        b.erro = QStringLiteral("O arquivo não é uma Bíblia no formato Zefania XML nem OSIS XML.");
        return b;
    }
    if (x.hasError()) {
        b.erro = ErroXml(x);
        b.livros.clear();
    } else if (b.livros.isEmpty()) {
        b.erro =
            QStringLiteral("O arquivo não contém nenhum versículo de um dos 66 livros da Bíblia.");
    }
    return b;
}

BibliaLida LeBibliaXml(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        BibliaLida b;
        b.erro = QStringLiteral("Não foi possível abrir o arquivo.");
        return b;
    }
    BibliaLida b = LeBibliaXmlDeBytes(f.readAll());
    if (b.Ok() && b.nomeSugerido.trimmed().isEmpty())
        b.nomeSugerido = NomeDoArquivo(caminho).section(u'.', 0, 0);
    return b;
}

QString TagSegura(const QString& sugestao) {
    QString t = NomeDeArquivoSeguro(sugestao.simplified());
    t.replace(u'_', u'-');
    t = t.left(20).trimmed();
    while (t.startsWith(u'.'))
        t.remove(0, 1);
    return t.isEmpty() || t == u"-" ? QStringLiteral("BIBLIA") : t;
}

bool VersaoExiste(const QString& pasta, const QString& tag) {
    return ArquivoExiste(
        ArquivoNaPasta(pasta, QStringLiteral("Velho_") + tag + QStringLiteral(".txt")));
}

VersaoMontada MontaVersao(const BibliaLida& b) {
    VersaoMontada m;
    ResultadoImportacao& r = m.resultado;
    r.foraDoLimite = b.foraDoLimite;
    for (int livro = 1; livro <= kNumLivros; ++livro) {
        const auto it = b.livros.constFind(livro);
        if (it == b.livros.cend()) {
            r.livrosAusentes.append(NomeDoLivro(livro));
            continue;
        }
        ++r.livros;
        // The chapters of the book the file lacks, as runs: "Gênesis 2, 4–50".
        QStringList faltam;
        const int capitulos = NumCapitulosDoLivro(livro);
        for (int c = 1; c <= capitulos; ++c) {
            const auto cap = it->constFind(c);
            if (cap != it->cend() && !cap->isEmpty()) continue;
            int fim = c;
            while (fim < capitulos) {
                const auto proximo = it->constFind(fim + 1);
                if (proximo != it->cend() && !proximo->isEmpty()) break;
                ++fim;
            }
            faltam.append(fim == c ? QString::number(c) : QStringLiteral("%1–%2").arg(c).arg(fim));
            c = fim;
        }
        if (!faltam.isEmpty())
            r.capitulosAusentes.append(NomeDoLivro(livro) + u' ' +
                                       faltam.join(QStringLiteral(", ")));
        QString& saida = livro <= kLivrosVelho ? m.velho : m.novo;
        for (auto c = it->cbegin(); c != it->cend(); ++c) {
            if (c->isEmpty() || !NumeroValido(c.key())) continue;
            ++r.capitulos;
            saida += u'>' + NomeNoArquivo(livro) + QStringLiteral(" [") + QString::number(c.key()) +
                     QStringLiteral("]\r\n");
            // Verse n must be the n-th line: a gap in the numbering keeps its place.
            const int ultimo = std::min(c->lastKey(), kMaiorNumero);
            for (int v = 1; v <= ultimo; ++v) {
                const auto verso = c->constFind(v);
                if (verso == c->cend()) {
                    ++r.versiculosAusentes;
                    saida += QString::number(v) + QStringLiteral("\r\n");
                    continue;
                }
                ++r.versiculos;
                saida += QString::number(v) + u' ' + *verso + QStringLiteral("\r\n");
            }
        }
    }
    if (r.livros == 0) r.erro = QStringLiteral("O arquivo não contém nenhum livro da Bíblia.");
    return m;
}

QString ResumoDaImportacao(const QString& tag, const ResultadoImportacao& r, const BibliaLida& b) {
    QString resumo = QStringLiteral("Bíblia importada como \"%1\": %2 livros, %3 capítulos, %4 "
                                    "versículos.")
                         .arg(tag)
                         .arg(r.livros)
                         .arg(r.capitulos)
                         .arg(r.versiculos);
    if (!r.livrosAusentes.isEmpty())
        resumo += QStringLiteral("\r\n\r\nLivros que o arquivo não traz: ") +
                  r.livrosAusentes.join(QStringLiteral(", ")) + u'.';
    if (!r.capitulosAusentes.isEmpty())
        resumo += QStringLiteral("\r\n\r\nCapítulos que o arquivo não traz: ") +
                  r.capitulosAusentes.join(QStringLiteral("; ")) + u'.';
    if (r.versiculosAusentes > 0)
        resumo += QStringLiteral("\r\n\r\n%1 versículo(s) faltam na numeração do arquivo e ficaram "
                                 "em branco.")
                      .arg(r.versiculosAusentes);
    if (!b.desconhecidos.isEmpty())
        resumo += QStringLiteral("\r\n\r\nLivros ignorados (fora dos 66 livros): ") +
                  b.desconhecidos.join(QStringLiteral(", ")) + u'.';
    if (r.foraDoLimite > 0)
        resumo += QStringLiteral("\r\n\r\n%1 versículo(s) ignorados: número de capítulo ou de "
                                 "versículo acima de 1000 (arquivo danificado?).")
                      .arg(r.foraDoLimite);
    return resumo;
}

namespace {
// The other files of `pasta` whose name is `nome` in another case ("Velho_arc.txt" for
// "Velho_ARC.txt"): a version replaced under a tag typed in another case leaves none behind.
QStringList OutrasCaixas(const QString& pasta, const QString& nome) {
    QStringList r;
    const QStringList todos = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : todos)
        if (n != nome && n.compare(nome, Qt::CaseInsensitive) == 0) r.append(pasta + u'/' + n);
    return r;
}
} // namespace

ResultadoImportacao GravaVersao(const QString& pasta, const QString& tag, const BibliaLida& b) {
    const VersaoMontada m = MontaVersao(b);
    ResultadoImportacao r = m.resultado;
    if (!r.erro.isEmpty()) return r;
    const QString& velho = m.velho;
    const QString& novo = m.novo;
    const QString caminhoVelho = pasta + QStringLiteral("/Velho_") + tag + QStringLiteral(".txt");
    const QString caminhoNovo = pasta + QStringLiteral("/Novo_") + tag + QStringLiteral(".txt");
    // Both files in memory first; the New Testament is written before the Old one, whose
    // presence makes the version exist.
    const QByteArray bytesVelho = Codifica(velho, CodificacaoParaNovo(velho));
    const QByteArray bytesNovo = Codifica(novo, CodificacaoParaNovo(novo));
    QByteArray novoAntes;
    const bool haviaNovo = ArquivoExiste(caminhoNovo);
    if (haviaNovo) {
        QFile f(caminhoNovo);
        if (f.open(QIODevice::ReadOnly)) novoAntes = f.readAll();
    }
    if (!novo.isEmpty() ? !GravaBytes(caminhoNovo, bytesNovo)
                        : (haviaNovo && !QFile::remove(caminhoNovo))) {
        r.erro = QStringLiteral("Não foi possível gravar a Bíblia na pasta Biblia.");
        return r;
    }
    if (!GravaBytes(caminhoVelho, bytesVelho)) {
        // Put the New Testament back as it was.
        const bool devolvido =
            haviaNovo ? GravaBytes(caminhoNovo, novoAntes) : QFile::remove(caminhoNovo);
        if (!devolvido)
            qWarning("The New Testament file %s could not be put back", qPrintable(caminhoNovo));
        r.erro = QStringLiteral("Não foi possível gravar a Bíblia na pasta Biblia.");
        return r;
    }
    // The same version under another case of the tag is the one replaced.
    for (const QString& nome : {QStringLiteral("Velho_"), QStringLiteral("Novo_")})
        for (const QString& outro : OutrasCaixas(pasta, nome + tag + QStringLiteral(".txt")))
            QFile::remove(outro);
    r.ok = true;
    return r;
}

} // namespace quelvana
