/*
 * Indexes a testament's bytes in one pass over its lines, then cuts single chapters out of them on
 * request. CarregaBytes records where each chapter's text starts and ends, and Capitulo decodes
 * just that range, so the stored bytes and their index must stay together. Nothing here locks:
 * loading has to be over before another thread reads.
 */
#include "versao_biblia.h"

#include "livros.h"

#include <QFile>

namespace quelvana {

namespace {
// Index keys are book * 1000 + chapter: book 1, chapter 1 is 1001. Chapters stay below 1000, since
// 1 * 1000 + 1000 would equal 2000 and fall in book 2's range.
constexpr int kChave = 1000;

// The older names some version files use; the loader rewrites them to the book table's.
struct NomeAntigo {
    const char16_t* nome;
    int livro;
};
constexpr NomeAntigo kNomesAntigos[] = {
    {u"CANTARES DE SALOMÃO", 22},
    {u"Lamentações de Jeremias", 25},
    {u"Atos dos Apóstolos", 44},
};
} // namespace

// The table is built on the first call and holds both spellings the book table gives, case-folded.
// Older names are tried only when it has no match. `antigo` is never set to false here, so the
// caller initialises it.
int LivroDoMarcador(const QString& nome, bool* antigo) {
    static const QHash<QString, int> livros = [] {
        QHash<QString, int> h;
        for (int n = 1; n <= kNumLivros; ++n) {
            h.insert(NomeDoLivro(n).toCaseFolded(), n);
            h.insert(NomeNoArquivo(n).toCaseFolded(), n);
        }
        return h;
    }();
    const QString chave = nome.trimmed().toCaseFolded();
    if (const auto it = livros.constFind(chave); it != livros.cend()) return *it;
    for (const NomeAntigo& a : kNomesAntigos) {
        if (chave == QString::fromUtf16(a.nome).toCaseFolded()) {
            if (antigo) *antigo = true;
            return a.livro;
        }
    }
    return 0;
}

bool VersaoBiblia::Carrega(Testamento t, const QString& caminho, bool* renomeiaMarcadores) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        (t == Testamento::Velho ? velho_ : novo_) = Arquivo{};
        return false;
    }
    CarregaBytes(t, f.readAll(), renomeiaMarcadores);
    return true;
}

void VersaoBiblia::CarregaBytes(Testamento t, QByteArray bytes, bool* renomeiaMarcadores) {
    Arquivo& a = t == Testamento::Velho ? velho_ : novo_;
    a = Arquivo{};
    if (t == Testamento::Velho) carregada_ = true;
    a.codificacao = DetectaCodificacao(bytes);
    a.bytes = std::move(bytes);
    const QByteArray& b = a.bytes;
    const qsizetype n = b.size();
    // Chapters are decoded without the byte-order mark, which only the file's start holds.
    const Codificacao c =
        a.codificacao == Codificacao::Windows1252 ? Codificacao::Windows1252 : Codificacao::Utf8;
    // Skips the three bytes of the UTF-8 mark; otherwise the first line would not begin with ">"
    // and its chapter would be lost.
    qsizetype linha = a.codificacao == Codificacao::Utf8ComBom ? 3 : 0;
    int chaveAberta = -1; // the chapter whose text runs until the next marker line
    auto fecha = [&](qsizetype fim) {
        if (chaveAberta >= 0) a.capitulos[chaveAberta].fim = fim;
        chaveAberta = -1;
    };
    while (linha < n) {
        qsizetype fimLinha = linha;
        while (fimLinha < n && b[fimLinha] != '\n' && b[fimLinha] != '\r')
            ++fimLinha;
        if (b[linha] == '>') {
            // Closed before the marker is checked, so a malformed or repeated marker also ends the
            // chapter above it, and the text under such a marker belongs to no chapter.
            fecha(linha);
            // ">Name [c]": the name up to the last " [", the chapter inside the brackets.
            const QByteArrayView l(b.constData() + linha, fimLinha - linha);
            const qsizetype abre = l.lastIndexOf(QByteArrayView(" ["));
            // In UTF-8, ">Gênesis [1]" gives abre = 9 and fechaCol = 12: the name is the 8 bytes
            // from 1, the number the one byte at 11. An empty name or "[]" is refused.
            const qsizetype fechaCol = abre > 1 ? l.indexOf(']', abre + 2) : -1;
            if (fechaCol > abre + 2) {
                bool ok = false;
                const int capitulo =
                    l.sliced(abre + 2, fechaCol - abre - 2).toByteArray().toInt(&ok);
                bool antigo = false;
                const int livro =
                    LivroDoMarcador(Decodifica(l.sliced(1, abre - 1).toByteArray(), c), &antigo);
                if (antigo && renomeiaMarcadores) *renomeiaMarcadores = true;
                const int chave = livro * kChave + capitulo;
                // A duplicated marker: the first one counts.
                if (ok && livro > 0 && capitulo > 0 && capitulo < kChave &&
                    !a.capitulos.contains(chave)) {
                    // The chapter's text starts right after the "]" of its marker.
                    a.capitulos.insert(chave, Trecho{linha + fechaCol + 1, n});
                    chaveAberta = chave;
                    // A book's first marker creates its entry at 0; taking the maximum lets
                    // chapters come in any order.
                    int& maior = a.maiorCapitulo[livro];
                    maior = std::max(maior, capitulo);
                }
            }
        }
        // The next line: after "\r\n", "\n" or a lone "\r".
        linha = fimLinha;
        if (linha < n && b[linha] == '\r') ++linha;
        if (linha < n && b[linha] == '\n') ++linha;
    }
    fecha(n);
}

QStringList VersaoBiblia::Capitulo(int livro, int capitulo) const {
    // Checked before De, which would send any book above 39 to the New Testament.
    if (livro < 1 || livro > kNumLivros || capitulo < 1 || capitulo >= kChave) return {};
    const Arquivo& a = De(livro);
    const auto it = a.capitulos.constFind(livro * kChave + capitulo);
    if (it == a.capitulos.cend()) return {};
    const Codificacao c =
        a.codificacao == Codificacao::Windows1252 ? Codificacao::Windows1252 : Codificacao::Utf8;
    // Text "\n1 a\n2 b\n\n" ends up as "", "1 a", "2 b", "": four elements for two verses. Blank
    // lines between verses stay, as removing one would shift the numbers after it.
    QStringList linhas = DivideLinhas(Decodifica(a.bytes.mid(it->inicio, it->fim - it->inicio), c));
    // Element 0 (the marker line's rest) stays; blank lines at the end are no verses.
    while (linhas.size() > 1 && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    if (linhas.isEmpty()) linhas.append(QString());
    linhas.append(QString());
    return linhas;
}

// The highest chapter indexed, not a count: with only chapters 1 and 5 present it is 5, and
// Capitulo(livro, 3) is empty.
int VersaoBiblia::NumCapitulos(int livro) const {
    return De(livro).maiorCapitulo.value(livro);
}

// A New Testament file checked as Velho is indexed under books 40 to 66, so the search through 1
// to 39 finds nothing and the answer is false.
bool ArquivoDeTestamento(const QString& caminho, VersaoBiblia::Testamento t) {
    VersaoBiblia v;
    if (!v.Carrega(t, caminho)) return false;
    const bool velho = t == VersaoBiblia::Testamento::Velho;
    for (int livro = velho ? 1 : 40; livro <= (velho ? 39 : 66); ++livro)
        if (v.NumCapitulos(livro) > 0) return true;
    return false;
}

// An estimate: buffers count by capacity, and index entries by their contents plus a flat 16
// bytes.
qsizetype VersaoBiblia::BytesEmMemoria() const {
    auto indice = [](const Arquivo& a) {
        return a.capitulos.size() * qsizetype(sizeof(int) + sizeof(Trecho) + 16) +
               a.maiorCapitulo.size() * qsizetype(2 * sizeof(int) + 16);
    };
    return velho_.bytes.capacity() + novo_.bytes.capacity() + indice(velho_) + indice(novo_);
}

} // namespace quelvana
