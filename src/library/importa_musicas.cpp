#include "importa_musicas.h"

#include "songs/editor.h"
#include "songs/letra.h"
#include "util/arquivo_texto.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace quelvana {

namespace {
const QString kEstrofes = kCrLf + kCrLf;
// Lower case, as the suffixes are lowered before they are looked up here.
const QStringList kExtensoesChordPro = {QStringLiteral("cho"), QStringLiteral("chordpro"),
                                        QStringLiteral("chopro"), QStringLiteral("crd"),
                                        QStringLiteral("pro")};
// The walk in ArquivosDeMusicas stops at this many files, before sorting, so beyond it the order
// of the walk decides which are kept.
constexpr int kMaisArquivos = 20000;

// Stanzas as the library writes them: lines trimmed, empty stanzas left out.
QString Junta(const QList<QStringList>& estrofes) {
    QStringList r;
    for (const QStringList& e : estrofes) {
        QStringList linhas;
        for (const QString& l : e)
            if (!l.trimmed().isEmpty()) linhas.append(l.trimmed());
        // Separators go between lines and between stanzas, with none at the end: {"a", ""}, {""},
        // {"b"} gives a, one blank line, b.
        if (!linhas.isEmpty()) r.append(linhas.join(kCrLf));
    }
    return r.join(kEstrofes);
}

// The song with its stanzas, or the reason it has none.
MusicaImportada ComLetra(MusicaImportada m, const QList<QStringList>& estrofes) {
    m.letra = Junta(estrofes);
    if (m.letra.isEmpty()) m.erro = QStringLiteral("sem letra");
    return m;
}

QString SemExtensao(const QString& nomeArquivo) {
    // Just the last extension goes: "Santo. Santo.txt" gives "Santo. Santo".
    return QFileInfo(nomeArquivo).completeBaseName();
}

// The text of a <lines> element: <br/> breaks a line, a chord's name is dropped (its text is
// lyrics), comments are dropped.
QStringList LinhasOpenLyrics(QXmlStreamReader& x) {
    QStringList linhas{QString()};
    QString texto; // all of it, with its own line breaks
    int profundidade = 1;
    while (profundidade > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++profundidade;
            const QStringView nome = x.name();
            if (nome == u"br") {
                linhas.append(QString());
            } else if (nome == u"comment") {
                x.skipCurrentElement();
                --profundidade;
            } else if (nome == u"line" && !linhas.last().trimmed().isEmpty()) {
                linhas.append(QString()); // the older form: one element per line
            }
        } else if (x.isEndElement()) {
            --profundidade;
            if (x.name() == u"line") linhas.append(QString());
        } else if (x.isCharacters()) {
            linhas.last() += x.text().toString();
            texto += x.text().toString();
        }
    }
    // A verse with neither <br/> nor <line> elements (files written by hand or by older tools)
    // keeps its own line breaks as its lines; otherwise whitespace in the source runs together.
    if (linhas.size() == 1) {
        static const QRegularExpression quebras(QStringLiteral("\\r\\n|\\r|\\n"));
        linhas = texto.trimmed().split(quebras);
    }
    for (QString& l : linhas)
        l = l.simplified();
    return linhas;
}

// "Verse 1", "[Chorus]", "Coro:", "Refrão 2", "V1" and the like: a stanza label of another
// program, alone on its line or followed by a colon and the stanza's first line.
const QRegularExpression& Rotulo() {
    static const QRegularExpression r(
        QStringLiteral("^[\\[(]?\\s*(verse|verso|estrofe|chorus|c[oô]ro|refr[aã]o|bridge|ponte|"
                       "pre-?chorus|pr[eé]-?refr[aã]o|pr[eé]-?c[oô]ro|intro|outro|ending|final|tag|"
                       "instrumental|interl[uú]dio|interlude|break|solo|refrein|refrain|"
                       "estribillo|puente|coda|vamp|v|c|b)\\s*"
                       "(\\d*)\\s*(?:[x×]\\s*\\d*)?\\s*[\\])]?\\s*(:?)\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return r;
}

// A line of chords over the lyrics ("G  C  G", "A C D E F", "Am7/G | D"), or of a tablature
// ("E-----1---"): music, not lyrics.
bool EhLinhaDeAcordes(const QString& linha) {
    static const QRegularExpression acorde(QStringLiteral(
        "^[A-G](?:#|b)?(?:m|maj|min|dim|aug|sus|add|M)?\\d*(?:sus\\d*|add\\d*|[+-]\\d*)?"
        "(?:/[A-G](?:#|b)?)?$"));
    static const QRegularExpression tablatura(
        QStringLiteral("^[A-Ga-g]?\\|?[-0-9hpbrx/\\\\|~ ]{6,}$"));
    const QString t = linha.trimmed();
    if (t.isEmpty()) return false;
    if (tablatura.match(t).hasMatch() && t.count(u'-') >= 4) return true;
    static const QRegularExpression separadores(QStringLiteral("[\\s|]+"));
    const QStringList partes = t.split(separadores, Qt::SkipEmptyParts);
    int acordes = 0, longos = 0;
    static const QRegularExpression vezes(QStringLiteral("^\\(?[x×]?\\d+[x×]?\\)?$"));
    for (const QString& p : partes) {
        if (p == u"-" || p == u"/" || p == u"%" || vezes.match(p).hasMatch()) continue;
        if (!acorde.match(p).hasMatch()) return false;
        ++acordes;
        longos += p.size() > 1;
    }
    // One bare letter alone could be a word ("E", "A"); two chords, or one like "Am7", are music.
    return acordes >= 2 || longos >= 1;
}

// The line's label, if it is one: `resto` receives what follows its colon.
bool EhRotulo(const QString& linha, QString& resto) {
    const QRegularExpressionMatch r = Rotulo().match(linha);
    if (!r.hasMatch()) return false;
    const bool curta = r.capturedLength(1) == 1; // "V", "C", "B"
    resto = r.captured(4).trimmed();
    // With nothing after them, "Coro", "V1" and "[C]" are labels, while a bare "V" is a lyric.
    if (resto.isEmpty()) return !curta || r.capturedLength(2) > 0 || linha.startsWith(u'[');
    // With text after it, a label needs a full word and a colon: "Coro: Santo" leaves "Santo",
    // while "Final feliz" and "V1: Santo" stay lyrics.
    return !curta && r.capturedLength(3) > 0;
}
} // namespace

namespace {
// The stanzas of the names in `ordem` (separated by blanks, any case), then those of the names it
// never gives, in `nomes`' order: nothing is lost. With `semNumero` a name of no block stands for
// the one without its number ("c1" for "c"). `acrescentadas` counts the stanzas put after, when
// the order named any.
QList<QStringList> EmOrdem(const QString& ordem, const QStringList& nomes,
                           const QHash<QString, QList<QStringList>>& blocos, bool semNumero,
                           int* acrescentadas) {
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    static const QRegularExpression numero(QStringLiteral("\\d+$"));
    QList<QStringList> estrofes;
    QSet<QString> usados;
    for (QString n : ordem.toLower().split(espacos, Qt::SkipEmptyParts)) {
        if (semNumero && !blocos.contains(n)) n.remove(numero);
        if (!blocos.contains(n)) continue;
        estrofes += blocos.value(n);
        usados.insert(n);
    }
    for (const QString& n : nomes)
        if (!usados.contains(n)) {
            estrofes += blocos.value(n);
            if (acrescentadas && !usados.isEmpty()) *acrescentadas += int(blocos.value(n).size());
        }
    return estrofes;
}
} // namespace

MusicaImportada LeOpenLyrics(const QByteArray& xml) {
    MusicaImportada m;
    QXmlStreamReader x(xml);
    bool raiz = false;
    QString ordem;
    QStringList nomes;                         // verse names in document order
    QHash<QString, QList<QStringList>> versos; // lower-case name -> its stanzas
    QHash<QString, QString> linguas;           // lower-case name -> its first language
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const QStringView nome = x.name();
        if (!raiz) {
            if (nome != u"song") {
                m.erro = QStringLiteral("não é um arquivo OpenLyrics");
                return m;
            }
            raiz = true;
            continue;
        }
        if (nome == u"title" && m.titulo.isEmpty()) {
            m.titulo = x.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (nome == u"author" && m.cantor.isEmpty() &&
                   x.attributes().value(QStringLiteral("type")) != u"translation") {
            m.cantor = x.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (nome == u"songbook" && m.numero.isEmpty()) {
            m.numero = x.attributes().value(QStringLiteral("entry")).toString().simplified();
        } else if (nome == u"verseOrder") {
            ordem = x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (nome == u"verse") {
            QString n = x.attributes().value(QStringLiteral("name")).toString().toLower();
            if (n.isEmpty()) n = QStringLiteral("#%1").arg(nomes.size());
            const QString lingua = x.attributes().value(QStringLiteral("lang")).toString() + u'|' +
                                   x.attributes().value(QStringLiteral("translit")).toString();
            QStringList linhas;
            int profundidade = 1;
            while (profundidade > 0 && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"lines") {
                    if (!linhas.isEmpty()) linhas.append(QString());
                    linhas += LinhasOpenLyrics(x);
                } else if (x.isStartElement()) {
                    ++profundidade;
                } else if (x.isEndElement()) {
                    --profundidade;
                }
            }
            // A verse given again in another language (a translation, a transliteration) keeps
            // its first text; given again in the same language it is another stanza of that
            // name (a file that numbered two verses alike), kept after the first.
            if (!versos.contains(n)) {
                nomes.append(n);
                versos.insert(n, {linhas});
                linguas.insert(n, lingua);
            } else if (linguas.value(n) == lingua) {
                versos[n].append(linhas);
            }
        }
    }
    if (x.hasError() && !raiz) {
        m.erro = QStringLiteral("arquivo XML danificado");
        return m;
    }
    if (x.hasError()) {
        m.erro = QStringLiteral("arquivo XML danificado (linha %1)").arg(x.lineNumber());
        return m;
    }
    // The order as written; a name of no verse is skipped ("c1" stands for "c" when there is no
    // "c1"), and a verse it never names is kept, after the ordered ones: nothing is lost.
    int acrescentados = 0;
    const QList<QStringList> estrofes = EmOrdem(ordem, nomes, versos, true, &acrescentados);
    if (acrescentados > 0)
        m.nota = QStringLiteral("%1 estrofe(s) fora da ordem do arquivo, postas no fim")
                     .arg(acrescentados);
    return ComLetra(m, estrofes);
}

MusicaImportada LeOpenSong(const QByteArray& xml) {
    MusicaImportada m;
    QXmlStreamReader x(xml);
    QString letra, ordem;
    bool raiz = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const QStringView nome = x.name();
        if (!raiz) {
            if (nome != u"song") {
                m.erro = QStringLiteral("não é um arquivo OpenSong");
                return m;
            }
            raiz = true;
            continue;
        }
        const auto texto = [&x] { return x.readElementText(QXmlStreamReader::SkipChildElements); };
        if (nome == u"title")
            m.titulo = texto().simplified();
        else if (nome == u"author")
            m.cantor = texto().simplified();
        else if (nome == u"hymn_number")
            m.numero = texto().simplified();
        else if (nome == u"presentation")
            ordem = texto();
        else if (nome == u"lyrics")
            letra = texto();
    }
    if (x.hasError()) {
        m.erro = QStringLiteral("arquivo XML danificado (linha %1)").arg(x.lineNumber());
        return m;
    }
    // The blocks by label; in a block, lines starting with a digit belong to that verse number
    // ("[V]" with "1 ...", "2 ..." lines is verses V1, V2).
    QStringList nomes;
    QHash<QString, QList<QStringList>> blocos; // label -> stanzas
    QString rotulo = QStringLiteral("v");
    static const QRegularExpression quebras(QStringLiteral("\\r\\n|\\r|\\n"));
    static const QRegularExpression numerada(QStringLiteral("^(\\d)(.*)$"));
    auto bloco = [&](const QString& n) -> QList<QStringList>& {
        if (!blocos.contains(n)) {
            nomes.append(n);
            blocos.insert(n, {QStringList()});
        }
        return blocos[n];
    };
    for (const QString& bruta : letra.split(quebras)) {
        const QString t = bruta.trimmed();
        // A label stands at the line's start; "[:" there opens a repeat.
        if (bruta.startsWith(u'[') && !bruta.startsWith(QLatin1String("[:")) && t.contains(u']')) {
            rotulo = t.mid(1, t.indexOf(u']') - 1).trimmed().toLower();
            bloco(rotulo);
            continue;
        }
        // Chords (a line starting with "." at the margin, or chords alone after some spaces)
        // and comments.
        if (bruta.startsWith(u'.') || bruta.startsWith(u';') ||
            (t.startsWith(u'.') && EhLinhaDeAcordes(t.mid(1))))
            continue;
        QString nomeDoVerso = rotulo;
        QString linha = bruta;
        if (const auto n = numerada.match(bruta); n.hasMatch()) {
            nomeDoVerso = rotulo + n.captured(1);
            linha = n.captured(2);
        }
        QList<QStringList>& estrofes = bloco(nomeDoVerso);
        if (linha.trimmed().isEmpty()) {
            if (!estrofes.last().isEmpty()) estrofes.append(QStringList());
            continue;
        }
        // "[:" and ":]" mark a repeat; "_" holds a syllable over a chord.
        static const QRegularExpression marcas(QStringLiteral("\\[:|:\\]|_"));
        linha.remove(marcas);
        for (const QString& parte : linha.split(u'|', Qt::SkipEmptyParts))
            if (!parte.trimmed().isEmpty()) estrofes.last().append(parte.simplified());
    }
    return ComLetra(m, EmOrdem(ordem, nomes, blocos, false, nullptr));
}

MusicaImportada LeChordPro(const QString& texto, const QString& nomeArquivo) {
    MusicaImportada m;
    static const QRegularExpression acorde(QStringLiteral("\\[[^\\]]*\\]"));
    static const QRegularExpression quebras(QStringLiteral("\\r\\n|\\r|\\n"));
    QList<QStringList> estrofes{{}};
    bool tablatura = false; // inside a block that is not lyrics (tab, grid, abc, ly, svg, ...)
    bool noCoro = false;
    QList<QStringList> coro; // the last chorus, for "{chorus}": sing it here
    for (const QString& linha : texto.split(quebras)) {
        const QString t = linha.trimmed();
        if (t.startsWith(u'#')) continue;
        if (t.startsWith(u'{') && t.endsWith(u'}')) {
            const QString corpo = t.mid(1, t.size() - 2);
            qsizetype dois = corpo.indexOf(u':');
            if (dois < 0) dois = corpo.indexOf(u' ');
            const QString d = (dois < 0 ? corpo : corpo.left(dois)).trimmed().toLower();
            const QString valor = dois < 0 ? QString() : corpo.mid(dois + 1).trimmed();
            // "{meta: title Nome}" says what "{title: Nome}" says.
            QString chave = d, conteudo = valor;
            if (d == u"meta") {
                const qsizetype espaco = valor.indexOf(u' ');
                chave = (espaco < 0 ? valor : valor.left(espaco)).toLower();
                conteudo = espaco < 0 ? QString() : valor.mid(espaco + 1).trimmed();
            }
            // Blocks of music, pictures or free text are not lyrics: "{start_of_abc}",
            // "{start_of_ly}", "{start_of_svg}", "{start_of_textblock}", tabs and grids.
            static const QStringList naoLetra{QStringLiteral("tab"), QStringLiteral("grid"),
                                              QStringLiteral("abc"), QStringLiteral("ly"),
                                              QStringLiteral("svg"), QStringLiteral("textblock")};
            const QString bloco = chave.startsWith(QLatin1String("start_of_")) ? chave.mid(9)
                                  : chave.startsWith(QLatin1String("end_of_")) ? chave.mid(7)
                                                                               : QString();
            if (chave == u"title" || chave == u"t") {
                if (m.titulo.isEmpty()) m.titulo = conteudo;
            } else if (chave == u"artist" || chave == u"a" || chave == u"composer" ||
                       chave == u"lyricist") {
                if (m.cantor.isEmpty()) m.cantor = conteudo;
            } else if ((chave.startsWith(QLatin1String("start_of_")) && naoLetra.contains(bloco)) ||
                       chave == u"sot" || chave == u"sog") {
                tablatura = true;
            } else if ((chave.startsWith(QLatin1String("end_of_")) && naoLetra.contains(bloco)) ||
                       chave == u"eot" || chave == u"eog") {
                tablatura = false;
            } else if (chave == u"chorus") {
                // Sing the chorus here: the last one, again.
                for (const QStringList& e : coro)
                    estrofes.append(e);
                estrofes.append(QStringList());
            } else if (bloco == u"chorus" || chave == u"soc" || chave == u"eoc") {
                noCoro = chave.startsWith(QLatin1String("start")) || chave == u"soc";
                if (noCoro) coro.clear();
                estrofes.append(QStringList());
                if (noCoro) coro.append(QStringList());
            } else if (chave.startsWith(QLatin1String("start_of")) ||
                       chave.startsWith(QLatin1String("end_of")) || chave == u"sov" ||
                       chave == u"eov" || chave == u"sob" || chave == u"eob") {
                estrofes.append(QStringList());
            }
            continue; // comments, and what the library has no place for
        }
        if (tablatura) continue;
        if (t.isEmpty()) {
            estrofes.append(QStringList());
            if (noCoro) coro.append(QStringList());
            continue;
        }
        // Chords, and directives in the middle of a line ("{gc: x2}"), are no lyrics.
        static const QRegularExpression diretivaNaLinha(QStringLiteral("\\{[^}]*\\}"));
        const QString semAcordes =
            QString(linha).remove(acorde).remove(diretivaNaLinha).simplified();
        if (!semAcordes.isEmpty() && !EhLinhaDeAcordes(semAcordes)) {
            estrofes.last().append(semAcordes);
            if (noCoro) coro.last().append(semAcordes);
        }
    }
    if (m.titulo.isEmpty()) m.titulo = SemExtensao(nomeArquivo);
    return ComLetra(m, estrofes);
}

MusicaImportada LeTextoDeMusica(const QString& texto, const QString& nomeArquivo) {
    MusicaImportada m;
    static const QRegularExpression quebras(QStringLiteral("\\r\\n|\\r|\\n"));
    // A song service's text export: the title on the first line, then the stanzas, then the
    // licence footer ("CCLI Song #", "©", "CCLI License #"), which is no lyric.
    static const QRegularExpression rodape(
        QStringLiteral("^(ccli\\b|©|\\(c\\)\\s|copyright\\b|for use solely|para uso exclusivo)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ccli(QStringLiteral("^\\s*ccli\\s+(song|license|licen[cç]a)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::MultilineOption);
    const bool exportacao = texto.contains(ccli);
    QStringList linhas = texto.split(quebras);
    QString tituloDaExportacao;
    if (exportacao) {
        while (!linhas.isEmpty() && linhas.first().trimmed().isEmpty())
            linhas.removeFirst();
        if (!linhas.isEmpty()) tituloDaExportacao = linhas.takeFirst().trimmed();
    }
    QList<QStringList> estrofes{{}};
    for (const QString& linha : linhas) {
        const QString t = linha.trimmed();
        if (exportacao && rodape.match(t).hasMatch()) break; // the footer ends the lyrics
        if (t.isEmpty()) {
            estrofes.append(QStringList());
            continue;
        }
        // Other programs' metadata ("# title: ...") and the music of chords-over-lyrics files.
        if (t.startsWith(u'#') || EhLinhaDeAcordes(t)) continue;
        QString resto;
        if (EhRotulo(t, resto)) {
            estrofes.append(QStringList());
            if (!resto.isEmpty()) estrofes.last().append(resto);
            continue;
        }
        estrofes.last().append(t);
    }
    const TituloCantor tc = TituloECantor(SemExtensao(nomeArquivo));
    m.titulo = tituloDaExportacao.isEmpty() ? tc.titulo.trimmed() : tituloDaExportacao;
    m.cantor = tituloDaExportacao.isEmpty() ? tc.cantor.trimmed() : QString();
    return ComLetra(m, estrofes);
}

namespace {
// What every imported song must have.
MusicaImportada Confere(MusicaImportada m) {
    if (m.Ok() && m.titulo.trimmed().isEmpty()) m.erro = QStringLiteral("sem título");
    if (m.Ok() && m.letra.size() > kMaiorLetra) m.erro = QStringLiteral("letra grande demais");
    return m;
}
} // namespace

QList<MusicaImportada> LeArquivoDeMusicas(const QString& caminho) {
    MusicaImportada m;
    const QFileInfo fi(caminho);
    if (fi.size() > kMaiorArquivoDeMusica) {
        m.erro = QStringLiteral("arquivo grande demais para ser uma música");
        return {m};
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        m.erro = QStringLiteral("não foi possível ler o arquivo");
        return {m};
    }
    const QByteArray bytes = f.read(kMaiorArquivoDeMusica + 1);
    const QString ext = fi.suffix().toLower();
    const QByteArray inicio = bytes.left(512).trimmed();
    const bool xml = ext == u"xml" || inicio.startsWith("<?xml") || inicio.startsWith("<song") ||
                     inicio.startsWith("\xEF\xBB\xBF<");
    if (xml) {
        m = LeOpenLyrics(bytes);
        // An OpenSong file has the same root but its lyrics as text.
        if (m.erro == u"sem letra") m = LeOpenSong(bytes);
        if (m.Ok() && m.titulo.isEmpty()) m.titulo = SemExtensao(fi.fileName());
    } else if (ext == u"txt" || ext.isEmpty() || kExtensoesChordPro.contains(ext)) {
        const QString texto = Decodifica(bytes, DetectaCodificacao(bytes));
        if (texto.contains(QChar(0))) {
            m.erro = QStringLiteral("não é um arquivo de texto");
            return {m};
        }
        // Another program's document (RTF, HTML) would be projected with its markup.
        const QString comeco = texto.left(256).trimmed().toLower();
        if (comeco.startsWith(QLatin1String("{\\rtf")) ||
            comeco.startsWith(QLatin1String("<html")) ||
            comeco.startsWith(QLatin1String("<!doctype"))) {
            m.erro = QStringLiteral("formato desconhecido");
            return {m};
        }
        static const QRegularExpression diretiva(QStringLiteral("^\\s*\\{\\s*(title|t)\\s*:"),
                                                 QRegularExpression::MultilineOption |
                                                     QRegularExpression::CaseInsensitiveOption);
        if (kExtensoesChordPro.contains(ext) || texto.contains(diretiva)) {
            // "{new_song}" starts another song in the same file: each is a song of its own.
            static const QRegularExpression nova(
                QStringLiteral("^\\s*\\{\\s*(new_song|ns)\\s*\\}\\s*$"),
                QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
            const QStringList partes = texto.split(nova);
            QList<MusicaImportada> r;
            for (qsizetype i = 0; i < partes.size(); ++i) {
                if (i > 0 && partes[i].trimmed().isEmpty()) continue;
                MusicaImportada uma = LeChordPro(partes[i], fi.fileName());
                if (i > 0 && uma.titulo == SemExtensao(fi.fileName()))
                    uma.titulo += QStringLiteral(" (%1)").arg(i + 1);
                r.append(Confere(uma));
            }
            return r;
        }
        m = LeTextoDeMusica(texto, fi.fileName());
    } else {
        m.erro = QStringLiteral("formato desconhecido");
        return {m};
    }
    return {Confere(m)};
}

MusicaImportada LeArquivoDeMusica(const QString& caminho) {
    return LeArquivoDeMusicas(caminho).value(0);
}

QString NomeDaMusicaImportada(const MusicaImportada& m) {
    // A songbook number replaces the singer: "12" and "Santo" are passed on as "12 - Santo" with
    // an empty singer.
    if (!m.numero.isEmpty())
        return NomeDaMusicaNova(m.numero + QStringLiteral(" - ") + m.titulo, QString());
    return NomeDaMusicaNova(m.titulo, m.cantor);
}

namespace {
// OpenSong keeps its songs in files without an extension, named after the song ("1. Naprzód"
// has no extension either): such a file is a song when it starts as one.
bool PareceCancaoXml(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray inicio = f.read(256).trimmed();
    if (inicio.startsWith("\xEF\xBB\xBF")) inicio = inicio.mid(3);
    if (inicio.startsWith("<?xml")) {
        const qsizetype fim = inicio.indexOf("?>");
        inicio = fim < 0 ? QByteArray() : inicio.mid(fim + 2).trimmed();
    }
    return inicio.startsWith("<song");
}
} // namespace

QStringList ArquivosDeMusicas(const QString& pasta) {
    QStringList r;
    QDirIterator it(pasta, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext() && r.size() < kMaisArquivos) {
        const QString c = it.next();
        const QString ext = QFileInfo(c).suffix().toLower();
        if (ext == u"xml" || ext == u"txt" || kExtensoesChordPro.contains(ext) ||
            PareceCancaoXml(c))
            r.append(c);
    }
    std::sort(r.begin(), r.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return r;
}

ResumoImportacao ImportaMusicas(const QStringList& arquivos, const QString& pastaDestino,
                                const std::function<bool(const QString& nome)>& substituir) {
    ResumoImportacao r;
    for (const QString& arquivo : arquivos) {
        const QList<MusicaImportada> doArquivo = LeArquivoDeMusicas(arquivo);
        for (qsizetype k = 0; k < doArquivo.size(); ++k) {
            const MusicaImportada& m = doArquivo[k];
            const QString nomeArquivo =
                QFileInfo(arquivo).fileName() +
                (doArquivo.size() > 1 ? QStringLiteral(" (%1)").arg(k + 1) : QString());
            if (!m.Ok()) {
                r.ignoradas.append(nomeArquivo + QStringLiteral(": ") + m.erro);
                continue;
            }
            PedidoSalvar p;
            p.modo = ModoEditor::Adicionar;
            p.pasta = pastaDestino;
            p.titulo = NomeDaMusicaImportada(m);
            p.letra = m.letra;
            p.substituir = substituir;
            const ResultadoSalvar s = SalvaMusica(p);
            switch (s.fim) {
            case ResultadoSalvar::Fim::Salvo:
                r.importadas.append(NomeDaMusica(s.caminho));
                if (!m.nota.isEmpty()) r.notas.append(nomeArquivo + QStringLiteral(": ") + m.nota);
                break;
            case ResultadoSalvar::Fim::Recusado:
                r.ignoradas.append(nomeArquivo +
                                   QStringLiteral(": já existe uma música chamada \"%1\" (mantida)")
                                       .arg(p.titulo));
                break;
            case ResultadoSalvar::Fim::SemTitulo:
                r.ignoradas.append(nomeArquivo + QStringLiteral(": sem título"));
                break;
            case ResultadoSalvar::Fim::SemLetra:
                r.ignoradas.append(nomeArquivo + QStringLiteral(": sem letra"));
                break;
            case ResultadoSalvar::Fim::Falhou:
                r.ignoradas.append(nomeArquivo + QStringLiteral(": não foi possível gravar"));
                break;
            }
        }
    }
    return r;
}

QString TextoDoResumo(const ResumoImportacao& r) {
    QString t = QStringLiteral("%1 música(s) importada(s).").arg(r.importadas.size());
    if (!r.notas.isEmpty())
        t += QStringLiteral("\r\n\r\n") + r.notas.mid(0, 25).join(QStringLiteral("\r\n"));
    if (!r.ignoradas.isEmpty()) {
        constexpr int kMostradas = 25;
        t += QStringLiteral("\r\n\r\n%1 arquivo(s) não importado(s):\r\n").arg(r.ignoradas.size()) +
             r.ignoradas.mid(0, kMostradas).join(QStringLiteral("\r\n"));
        if (r.ignoradas.size() > kMostradas)
            t += QStringLiteral("\r\n… e mais %1.").arg(r.ignoradas.size() - kMostradas);
    }
    return t;
}

} // namespace quelvana
