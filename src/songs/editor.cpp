/*
 * Turns lyrics typed in the editor into a song file, with the text helpers that this needs. The
 * functions share no state beyond two constants: text comes in as arguments and the result goes
 * back as a string or a result struct. Helpers tidy typed text, find the stanza at a cursor, halve
 * lines too wide for the screen and bring typed case back to a text in capitals. Saving checks
 * title and lyrics, builds the file name, asks before replacing another song, writes, and only
 * then removes files left under an older name.
 */
#include "editor.h"

#include "letra.h"
#include "maiusculas.h"
#include "util/arquivo_texto.h"
#include "util/pastas.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quelvana {

namespace {
// Separates two stanzas; its length of 4 is what EstrofeNoCursor adds to step past it.
const QString kDuasQuebras = QStringLiteral("\r\n\r\n");
constexpr int kMaiorNome = 120; // characters of a song's file name, without ".txt"
} // namespace

// Works on bare "\n" and goes back to "\r\n" at the end. Pairs are turned first; otherwise the
// lone "\r" step would make two breaks out of each pair and double the line spacing.
QString LimpaLetraDoEditor(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\t', u' ');
    t.replace(QChar(0x00A0), u' ');
    t.replace(QChar(0x2028), u'\n');
    t.replace(QChar(0x2029), u'\n');
    // Lines made only of spaces are blank lines.
    QStringList linhas = t.split(u'\n');
    // Tabs and no-break spaces are plain spaces by now, so trailing ones go too.
    for (QString& l : linhas) {
        while (l.endsWith(u' '))
            l.chop(1);
    }
    t = linhas.join(QStringLiteral("\r\n"));
    // One replace pass does not rescan what it has just written, so longer runs need more passes:
    // five breaks in a row become four, then three, then two.
    while (t.contains(QStringLiteral("\r\n\r\n\r\n")))
        t.replace(QStringLiteral("\r\n\r\n\r\n"), kDuasQuebras);
    return AparaTexto(t, false);
}

QString EstrofeNoCursor(const QString& texto, int c) {
    c = std::clamp(c, 0, static_cast<int>(texto.size()));
    qsizetype s = 0;
    if (c > 4) {
        const qsizetype p = texto.lastIndexOf(kDuasQuebras, c - 1);
        s = p < 0 ? 0 : p + 4;
    }
    // A cursor right before a separator gets the stanza that ends there. Inside a separator, the
    // start found above already lies past it, and this search finds the end of the following
    // stanza.
    qsizetype e = texto.indexOf(kDuasQuebras, c);
    if (e < 0) e = texto.size();
    // With three breaks in a row two separators overlap, so the end can fall before the start:
    // there is no stanza there.
    if (e < s) return {};
    return AparaTexto(texto.mid(s, e - s), true);
}

// Halves the first line wider than 90 % of the screen (1728 pixels of 1920), then measures again
// from the top, until every line of two or more characters fits.
QString AjeitaBloco(const QString& letra, const Medidor& m, double tamanho, int larguraTela) {
    const double W = std::round(0.9 * larguraTela);
    QString t = letra;
    // The space keeps the divider's place from becoming an empty line, which would read as a
    // stanza break.
    t.replace(QStringLiteral("\r\n-\r\n"), QStringLiteral("\r\n \r\n"));
    // The limit ends the loop even if a line stays too wide however often it is divided.
    for (int voltas = 0; voltas < 1000; ++voltas) {
        bool quebrou = false;
        for (const QString& linha : t.split(QStringLiteral("\r\n"))) {
            if (linha.size() < 2 || m(linha, tamanho).largura <= W) continue;
            t.replace(linha, DivideLinha(linha));
            quebrou = true;
            // The list being walked was split from the text before the replacement, so it is out
            // of date and the scan must start over.
            break;
        }
        if (!quebrou) break;
    }
    return AparaTexto(t, true);
}

namespace {
// The pairs (i, j) with a[i] == b[j] of a shortest edit script from a to b (Myers' O(ND)
// algorithm), in order; false when more than `maximo` edits would be needed.
bool Alinha(const QString& a, const QString& b, int maximo, QList<QPair<int, int>>& pares) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    const int deslocamento = maximo + 1;
    // Holds, for each diagonal k = x - y, the furthest x reached so far. The offset keeps k - 1
    // and k + 1 inside the vector even at k = -maximo and k = maximo.
    std::vector<int> v(2 * maximo + 3, 0);
    // The copies grow to (d + 1)² numbers in all, about four million at 2000 edits, so `maximo`
    // bounds memory as well as time.
    std::vector<std::vector<int>> passos; // v over k in [-d, d] after each d
    int dFinal = -1;
    for (int d = 0; d <= maximo && dFinal < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            // Takes the neighbour that got further: from k + 1 a unit of b is inserted and x
            // stays, from k - 1 a unit of a is dropped and x grows by one. "ABC" to "AC" drops the
            // B and pairs (0,0) and (2,1).
            int x = (k == -d || (k != d && v[k - 1 + deslocamento] < v[k + 1 + deslocamento]))
                        ? v[k + 1 + deslocamento]
                        : v[k - 1 + deslocamento] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            v[k + deslocamento] = x;
            if (x >= n && y >= m) dFinal = d;
        }
        passos.emplace_back(v.begin() + deslocamento - d, v.begin() + deslocamento + d + 1);
    }
    if (dFinal < 0) return false;
    // Back from the end, collecting the diagonal runs.
    int x = n, y = m;
    for (int d = dFinal; d >= 0; --d) {
        const int k = x - y;
        auto em = [&](int dd, int kk) { return passos[dd][kk + dd]; };
        int xInicio = 0, kAnterior = 0;
        if (d > 0) {
            // Must make the same choice as the forward pass, ties included, or the walk back
            // leaves the path that was found.
            kAnterior =
                (k == -d || (k != d && em(d - 1, k - 1) < em(d - 1, k + 1))) ? k + 1 : k - 1;
            const int xAnterior = em(d - 1, kAnterior);
            xInicio = kAnterior == k + 1 ? xAnterior : xAnterior + 1;
        }
        while (x > xInicio && x - k > 0 && x > 0) {
            --x;
            --y;
            pares.append({x, y});
        }
        if (d > 0) {
            x = em(d - 1, kAnterior);
            y = x - kAnterior;
        }
    }
    std::reverse(pares.begin(), pares.end());
    return true;
}
} // namespace

// Aligns `cortado` with the original's capitals and takes the typed character for each matched
// unit. Units without a partner, such as inserted line breaks, stay as they are in `cortado`.
QString RestauraCaixa(const QString& original, const QString& cortado) {
    // The original in capitals, each unit knowing the typed character it came from.
    QString maiusculo;
    QList<int> origem;   // unit -> index in `original`
    QList<int> unidades; // index in `original` -> how many units its capital takes
    maiusculo.reserve(original.size());
    for (int i = 0; i < original.size(); ++i) {
        const QString u = QString(original[i]).toUpper();
        maiusculo += u;
        for (int k = 0; k < u.size(); ++k)
            origem.append(i);
        unidades.append(static_cast<int>(u.size()));
    }
    QList<QPair<int, int>> pares;
    // Cuts change little: a text needing thousands of edits is left in capitals.
    if (!Alinha(maiusculo, cortado, 2000, pares)) return cortado;
    QList<int> par(cortado.size(), -1); // unit of `cortado` -> unit of `maiusculo`
    for (const auto& [x, y] : pares)
        par[y] = x;
    QString r;
    r.reserve(cortado.size());
    for (int j = 0; j < cortado.size(); ++j) {
        const int x = par[j];
        if (x < 0) {
            r += cortado[j];
            continue;
        }
        const int i = origem[x];
        const int n = unidades[i];
        if (n == 1) {
            r += original[i];
            continue;
        }
        // A character whose capital is longer ("ß" -> "SS"): its case comes back only when all
        // of its capital survived in one piece.
        bool inteiro = x == 0 || origem[x - 1] != i;
        // "Fuß" gives "FUSS": with both S units paired in a row, "ß" returns and the second S is
        // skipped. If a break came between them, each S stays as it is.
        for (int k = 1; inteiro && k < n; ++k)
            inteiro = j + k < cortado.size() && par[j + k] == x + k;
        if (inteiro) {
            r += original[i];
            j += n - 1;
        } else {
            r += cortado[j];
        }
    }
    return r;
}

// Builds "title (singer)", or the title alone without a singer: "Santo: Santo?" by "Coral" becomes
// "Santo, Santo (Coral)". `trocas` collects flags for what was changed.
QString NomeDaMusicaNova(const QString& titulo, const QString& cantor, int* trocas) {
    int t = TrocaNoNome::Nenhuma;
    auto limpa = [&t](QString s) {
        const QString antes = s;
        s.remove(u'?');
        s.remove(u'"');
        s.replace(u':', u',');
        for (QChar& c : s) {
            if (c == u'/' || c == u'\\' || c == u'*' || c == u'<' || c == u'>' || c == u'|' ||
                c.category() == QChar::Other_Control)
                c = u'-';
        }
        if (s != antes) t |= TrocaNoNome::Caracteres;
        const QString simples = s.simplified();
        // Compared with the trimmed text, so that only whitespace inside the name counts as a
        // change, not at its ends.
        if (simples != s.trimmed()) t |= TrocaNoNome::Espacos;
        return simples;
    };
    const QString ti = limpa(titulo.trimmed()), c = limpa(cantor.trimmed());
    QString nome = c.isEmpty() ? ti : ti + QStringLiteral(" (") + c + u')';
    while (nome.startsWith(u'.') || nome.startsWith(u' ')) {
        if (nome.startsWith(u'.')) t |= TrocaNoNome::Caracteres;
        nome.remove(0, 1);
    }
    if (nome.size() > kMaiorNome) {
        nome = nome.left(kMaiorNome).trimmed();
        t |= TrocaNoNome::Cortado;
    }
    if (trocas) *trocas = t;
    if (ti.isEmpty()) return {};
    return nome;
}

QString ExplicaNomeTrocado(int trocas, const QString& nome) {
    QStringList motivos;
    if (trocas & TrocaNoNome::Caracteres)
        motivos.append(QStringLiteral("tinha caracteres que um nome de arquivo não aceita"));
    if (trocas & TrocaNoNome::Espacos) motivos.append(QStringLiteral("tinha espaços repetidos"));
    if (trocas & TrocaNoNome::Cortado)
        motivos.append(QStringLiteral("era comprido demais (um nome de arquivo tem até %1 letras)")
                           .arg(kMaiorNome));
    if (motivos.isEmpty()) return {};
    QString juntos = motivos.takeLast();
    if (!motivos.isEmpty())
        juntos = motivos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + juntos;
    // Both values go in with one arg call, so a "%1" inside the song's name is not taken for a
    // placeholder.
    return QStringLiteral("O nome da música %1; ela foi gravada como '%2'.").arg(juntos, nome);
}

ResultadoSalvar SalvaMusica(const PedidoSalvar& p) {
    ResultadoSalvar r;
    if (p.titulo.trimmed().isEmpty()) {
        r.fim = ResultadoSalvar::Fim::SemTitulo;
        return r;
    }
    if (AparaTexto(p.letra, true).isEmpty()) {
        r.fim = ResultadoSalvar::Fim::SemLetra;
        return r;
    }
    const QString nome = NomeDaMusicaNova(p.titulo, p.cantor, &r.trocasNoNome);
    if (nome.isEmpty()) {
        r.fim = ResultadoSalvar::Fim::SemTitulo;
        return r;
    }
    const QString letra = ReduzLinhasEmBranco(p.letra);
    const QString caminho = p.pasta + u'/' + nome + QStringLiteral(".txt");
    // The file that holds this name now, in any case ("Hino.TXT").
    const QString existente = ArquivoNaPasta(p.pasta, nome + QStringLiteral(".txt"));
    const bool editando = p.modo == ModoEditor::Editar;
    // Two missing files both give an empty canonical path and compare equal, so the uses below
    // also test that `existente` exists.
    const bool mesmoArquivo = editando && QFileInfo(existente).canonicalFilePath() ==
                                              QFileInfo(p.ArquivoEditado).canonicalFilePath();
    // Without a `substituir` callback another song's file is never replaced: the save ends as
    // refused.
    if (ArquivoExiste(existente) && !mesmoArquivo &&
        !(p.substituir && p.substituir(NomeDoArquivo(existente).chopped(4)))) {
        r.fim = ResultadoSalvar::Fim::Recusado;
        return r;
    }
    Codificacao cod = CodificacaoParaNovo(letra);
    // An edited song keeps its encoding, except Windows-1252, which cannot hold every character
    // that may have been typed. It has to be read before the write, which may go to this same
    // file.
    if (editando && ArquivoExiste(p.ArquivoEditado)) {
        const TextoLido antes = LeTexto(p.ArquivoEditado);
        if (antes.ok && antes.codificacao != Codificacao::Windows1252) cod = antes.codificacao;
    }
    const QString texto = editando ? PrimeiraLetraMaiuscula(letra) : letra + QStringLiteral("\r\n");
    // A failed write returns before any removal, so the song's earlier file is not deleted.
    if (!GravaTexto(caminho, texto, cod)) {
        r.fim = ResultadoSalvar::Fim::Falhou;
        return r;
    }
    // The song is whole under its new name: the old file and another case of the name go.
    if (ArquivoExiste(existente) && existente != caminho && !mesmoArquivo) QFile::remove(existente);
    // Paths that differ as text can still name one file, for instance by case on Windows; without
    // the canonical comparison the song just written would be deleted.
    if (editando && p.ArquivoEditado != caminho && ArquivoExiste(p.ArquivoEditado) &&
        QFileInfo(p.ArquivoEditado).canonicalFilePath() != QFileInfo(caminho).canonicalFilePath())
        QFile::remove(p.ArquivoEditado);
    r.fim = ResultadoSalvar::Fim::Salvo;
    r.caminho = caminho;
    return r;
}

} // namespace quelvana
