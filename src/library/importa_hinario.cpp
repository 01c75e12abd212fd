/*
 * Splits a text file holding a whole hymnal into song files. ImportaHinario walks the cleaned
 * lines once, gathering the open hymn in `arquivo` and `texto`; a new header, or the end of the
 * input, makes `fecha` write it out. The `coro` and `repetido` flags carry state from line to
 * line, so the order of the steps in the loop matters. CopiaIgual lets a later run recognise hymns
 * an earlier one stored under numbered names.
 */
#include "importa_hinario.h"

#include "songs/maiusculas.h"
#include "util/arquivo_texto.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace quelvana {

namespace {
QString Limpa(QString l) {
    l = l.trimmed();
    // One pass turns four spaces into two, so the replacement repeats until no pair is left.
    while (l.contains(QLatin1String("  ")))
        l.replace(QLatin1String("  "), QLatin1String(" "));
    return l;
}

bool EhCabecalho(const QString& l) {
    return InteiroInicial(l) > 0 && l.contains(QLatin1String(" - "));
}

// Among `nome` and its numbered copies ("nome (2).txt", ...) in `pasta`, the one holding
// exactly `bytes`; "" when none does.
QString CopiaIgual(const QString& pasta, const QString& nome, const QByteArray& bytes) {
    const qsizetype ponto = nome.lastIndexOf(u'.');
    const QString base = ponto > 0 ? nome.left(ponto) : nome;
    const QString ext = ponto > 0 ? nome.mid(ponto) : QString();
    for (int i = 1;; ++i) {
        const QString n = i == 1 ? nome : QStringLiteral("%1 (%2)%3").arg(base).arg(i).arg(ext);
        const QString caminho = ArquivoNaPasta(pasta, n);
        QFile f(caminho);
        // The first number that cannot be opened ends the search: copies count as numbered without
        // gaps.
        if (!f.open(QIODevice::ReadOnly)) return {};
        if (f.size() == bytes.size() && f.readAll() == bytes) return caminho;
    }
}

void TiraPontuacaoFinal(QString& l) {
    // An ellipsis is kept whole ("multidão..." is not made "multidão..").
    if (l.endsWith(QLatin1String("...")) || l.endsWith(QChar(0x2026))) return;
    // A mark goes at most once, in this order: "luz.," loses both, "luz,." just the full stop.
    for (QChar c : {u',', u';', u'.'})
        if (l.endsWith(c)) l.chop(1);
}
} // namespace

ResultadoHinario ImportaHinario(const QString& origem, const QString& pastaDestino) {
    ResultadoHinario r;
    const TextoLido lido = LeTexto(origem);
    if (!lido.ok || lido.binario) return r;
    r.lido = true;
    const QStringList linhas = DivideLinhas(lido.texto);
    QString arquivo, texto;
    bool repetido = false;
    QSet<QString> escritos;
    auto fecha = [&] {
        // No hymn is open before the first header, nor at the end of a text without headers.
        if (arquivo.isEmpty()) return;
        const QByteArray bytes = Codifica(texto, CodificacaoParaNovo(texto));
        if (repetido) {
            // A second hymn under a number already used goes under a free name, unless an
            // earlier import of the same file left it there already ("(2)" is not written again
            // as "(3)", "(4)", ...).
            const QString achado = CopiaIgual(pastaDestino, NomeDoArquivo(arquivo), bytes);
            arquivo =
                achado.isEmpty() ? NomeLivre(pastaDestino, NomeDoArquivo(arquivo)) : QString();
            // An identical copy already in the folder counts as a hymn, and the emptied `arquivo`
            // then skips the write.
            if (!achado.isEmpty()) ++r.hinos;
        }
        if (!arquivo.isEmpty()) {
            if (GravaBytes(arquivo, bytes))
                ++r.hinos;
            else
                r.falhas.append(NomeDoArquivo(arquivo));
        }
        arquivo.clear();
        texto.clear();
    };
    bool coro = false;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString l = Limpa(linhas[i]);
        if (EhCabecalho(l)) {
            coro = false;
            for (const QString& s : {QStringLiteral("?"), QStringLiteral("\"")})
                l = l.remove(s).trimmed();
            l = l.replace(u':', u',').trimmed();
            // The previous hymn is written before `repetido` and `arquivo` change, since `fecha`
            // reads both.
            fecha();
            const QString titulo = Campo(l, QStringLiteral(" - "), 2).trimmed();
            QString nome = NomeDeArquivoSeguro(QString::number(InteiroInicial(l)) +
                                               QStringLiteral(" - ") + titulo) +
                           QStringLiteral(".txt");
            // A number given twice keeps both hymns.
            repetido = escritos.contains(nome.toLower());
            if (repetido) r.repetidos.append(l);
            // Lower case, because on some file systems names differing just in case are the same
            // file.
            escritos.insert(nome.toLower());
            arquivo = pastaDestino + u'/' + nome;
            continue;
        }
        if (arquivo.isEmpty()) continue; // before the first hymn
        if (l.compare(QStringLiteral("[côro]"), Qt::CaseInsensitive) == 0 ||
            l.compare(QStringLiteral("[coro]"), Qt::CaseInsensitive) == 0) {
            // The emptied line goes on to the chorus case below, which writes it as the blank line
            // before the chorus. Blank lines inside a chorus are kept the same way; elsewhere they
            // are dropped.
            l.clear();
            coro = true;
        } else if (l.startsWith(u'[')) {
            coro = false;
            const qint64 n = InteiroInicial(l.mid(1, 4));
            // The stanza's first line is consumed here, so the loop does not see it again; at the
            // end of the input it is empty.
            l = i + 1 < linhas.size() ? Limpa(linhas[++i]) : QString();
            l = QString::number(n) + QStringLiteral(". ") + trataw(l);
            texto += QStringLiteral("\r\n");
        }
        TiraPontuacaoFinal(l);
        if (coro)
            texto += l.toUpper() + QStringLiteral("\r\n");
        else if (!l.isEmpty())
            texto += (l == l.toUpper() ? trataw(l) : l) + QStringLiteral("\r\n");
    }
    // The last hymn has no header after it to close it.
    fecha();
    return r;
}

} // namespace quelvana
