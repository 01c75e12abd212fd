#include "importa_biblia.h"

#include "livros.h"
#include "util/arquivo_texto.h"
#include "util/pastas.h"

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

// One line of verse text: white space (line breaks too) made single spaces, and a ">" (which
// starts a chapter marker in the program's format) made a harmless look-alike.
QString LimpaVerso(const QString& t) {
    QString s = t.simplified();
    s.replace(u'>', QChar(0x203A));
    return s;
}

bool EhNota(QStringView nome) {
    return nome.compare(u"note", Qt::CaseInsensitive) == 0 ||
           nome.compare(u"rdg", Qt::CaseInsensitive) == 0;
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
                ++profundidadeNota;
            } else if (n.compare(u"BIBLEBOOK", Qt::CaseInsensitive) == 0) {
                const int numero = x.attributes().value(QStringLiteral("bnumber")).toInt();
                livro = (numero >= 1 && numero <= kNumLivros) ? numero : 0;
                if (!livro) {
                    const QString id = x.attributes().value(QStringLiteral("bname")).toString();
                    b.desconhecidos.append(id.isEmpty() ? QString::number(numero) : id);
                }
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
                if (livro && capitulo > 0 && versiculo > 0)
                    b.livros[livro][capitulo][versiculo] = LimpaVerso(texto);
            }
        } else if (x.isCharacters() && dentroDoVerso && profundidadeNota == 0) {
            texto += x.text();
        }
    }
}

// OSIS verses come as containers (<verse osisID="Gen.1.1">text</verse>) or as milestones
// (<verse sID="Gen.1.1"/>text<verse eID="Gen.1.1"/>); both are read.
void LeOsis(QXmlStreamReader& x, BibliaLida& b) {
    int livro = 0, capitulo = 0, versiculo = 0;
    bool dentroDoVerso = false, marco = false;
    int profundidadeNota = 0, profundidadeVerso = 0, profundidade = 0;
    QString texto;
    auto fechaVerso = [&] {
        if (dentroDoVerso && livro && capitulo > 0 && versiculo > 0)
            b.livros[livro][capitulo][versiculo] = LimpaVerso(texto);
        dentroDoVerso = false;
    };
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++profundidade;
            const QStringView n = x.name();
            if (profundidadeNota > 0 || EhNota(n)) {
                ++profundidadeNota;
                continue;
            }
            const auto a = x.attributes();
            if (n == u"div" && a.value(QStringLiteral("type")) == u"book") {
                const QString id = a.value(QStringLiteral("osisID")).toString();
                livro = LivroOsis(id);
                if (!livro) b.desconhecidos.append(id);
            } else if (n == u"chapter" && !a.hasAttribute(QStringLiteral("eID"))) {
                const QString id = a.hasAttribute(QStringLiteral("osisID"))
                                       ? a.value(QStringLiteral("osisID")).toString()
                                       : a.value(QStringLiteral("sID")).toString();
                capitulo = id.section(u'.', 1, 1).toInt();
                if (const int l = LivroOsis(id.section(u'.', 0, 0)); l) livro = l;
            } else if (n == u"verse") {
                if (a.hasAttribute(QStringLiteral("eID"))) {
                    fechaVerso();
                    continue;
                }
                fechaVerso();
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
            if (profundidadeNota > 0) {
                --profundidadeNota;
            } else if (dentroDoVerso && !marco && x.name() == u"verse" &&
                       profundidade == profundidadeVerso) {
                fechaVerso();
            } else if (dentroDoVerso && marco && (x.name() == u"chapter" || (x.name() == u"div"))) {
                fechaVerso(); // a milestone verse never runs past its chapter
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

ResultadoImportacao GravaVersao(const QString& pasta, const QString& tag, const BibliaLida& b) {
    ResultadoImportacao r;
    QString velho, novo;
    for (int livro = 1; livro <= kNumLivros; ++livro) {
        const auto it = b.livros.constFind(livro);
        if (it == b.livros.cend()) {
            r.livrosAusentes.append(NomeDoLivro(livro));
            continue;
        }
        ++r.livros;
        QString& saida = livro <= kLivrosVelho ? velho : novo;
        for (auto c = it->cbegin(); c != it->cend(); ++c) {
            if (c->isEmpty()) continue;
            ++r.capitulos;
            saida += u'>' + NomeDoLivro(livro) + QStringLiteral(" [") + QString::number(c.key()) +
                     QStringLiteral("]\r\n");
            // Verse n must be the n-th line: a gap in the numbering keeps its place.
            const int ultimo = c->lastKey();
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
    if (r.livros == 0) {
        r.erro = QStringLiteral("O arquivo não contém nenhum livro da Bíblia.");
        return r;
    }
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
        if (haviaNovo)
            GravaBytes(caminhoNovo, novoAntes);
        else
            QFile::remove(caminhoNovo);
        r.erro = QStringLiteral("Não foi possível gravar a Bíblia na pasta Biblia.");
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace quelvana
