/*
 * Saves a folder's lyrics in one binary file and serves them back by song, a window at a time. The
 * writer's calls go in order: Comeca reserves the header's place, each Poe appends one song and
 * remembers its Item, and Termina adds the index, fills in the header and renames the temporary
 * file over the old copy. Abre reads header and index back and refuses the file if they disagree
 * with each other. After that Entrada turns a name into an index and LeLetra turns the index into
 * a view of janela_, the one buffer that all lyric reads share.
 */
#include "copia_letras.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelvana {

namespace {
// The file: this header, each song's folded text followed, from the next even offset, by its
// differences; then the index: the folder's path (UTF-16), one `Item` a song in the order the
// songs were given, and the names (UTF-16). Numbers are in this computer's byte order (the copy
// never leaves it; `ordem` tells another order apart).
struct Cabecalho {
    char magica[8];
    quint32 versao;
    quint32 ordem;
    quint32 entradas;
    quint32 unidadesPasta;
    quint64 unidadesNomes;
    quint64 tamanhoArquivo;
    quint64 inicioIndice;
    quint64 somaIndice; // of the folder's path, then the items, then the names
    quint64 reservado;
};
static_assert(sizeof(Cabecalho) == 64);
constexpr char kMagica[8] = {'Q', 'V', 'L', 'E', 'T', 'R', 'A', 'S'};
constexpr quint32 kVersao = 1;
constexpr quint32 kOrdem = 0x01020304;
// The least a window asks for; a longer song gets a window as long as itself.
constexpr quint64 kJanela = 64 * 1024;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr bool kConfereSomas = false; // fuzzing must get past them
#else
constexpr bool kConfereSomas = true;
#endif

// Rounds up to an even number: 69 gives 70, and 70 stays 70. Diferenca holds 16-bit fields, so its
// array has to start at an even offset.
constexpr quint64 Par(quint64 n) {
    return (n + 1) & ~quint64(1);
}
// Rounds up to a multiple of 8: 10 gives 16. Termina pads the folder's path and the names with it,
// and Abre expects the same padded sizes, so both sides must round alike.
constexpr quint64 Oito(quint64 n) {
    return (n + 7) & ~quint64(7);
}

// A checksum that finds torn and altered files (not a defence against a forger: a forger who
// can write this file can write the songs too). Four lanes, so it runs at memory speed.
quint64 Soma(const char* p, std::size_t n, quint64 h = 0) {
    constexpr quint64 k = 0x9E3779B97F4A7C15ull;
    quint64 a[4] = {h ^ n, k, k * 3, k * 5};
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int l = 0; l < 4; ++l) {
            quint64 w;
            // Copied rather than read through a cast, because `p` need not be aligned for 64-bit
            // reads.
            std::memcpy(&w, p + i + 8 * l, 8);
            a[l] = (a[l] ^ w) * 0xff51afd7ed558ccdull;
            a[l] ^= a[l] >> 29;
        }
    quint64 r = a[0] ^ (a[1] * 3) ^ (a[2] * 5) ^ (a[3] * 7);
    for (; i < n; ++i)
        r = (r ^ static_cast<unsigned char>(p[i])) * 0x100000001b3ull;
    r ^= r >> 31;
    return r * 0xc4ceb9fe1a85ec53ull;
}

// Loops because pread may return fewer bytes than asked. It leaves the descriptor's position
// alone, and zero bytes wanted counts as success.
bool LeTudo(int fd, char* destino, quint64 quantos, quint64 desde) {
    while (quantos > 0) {
        const ssize_t n = ::pread(fd, destino, quantos, off_t(desde));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false; // an error, or the file got shorter
        destino += n;
        desde += quint64(n);
        quantos -= quint64(n);
    }
    return true;
}

// The bytes of one song as they lie in the file.
void Monta(const VistaDeLetra& l, std::string& dados) {
    dados.assign(l.semAcentos.data(), std::size_t(l.semAcentos.size()));
    // Padding by the text's own length works because each song starts at an even offset: the
    // header has 64 bytes and each song's bytes come out even. With 5 bytes of text and 2
    // differences: 5 + 1 + 8 = 14.
    if (dados.size() % 2) dados += '\0';
    if (l.quantasDiferencas > 0)
        dados.append(reinterpret_cast<const char*>(l.diferencas),
                     l.quantasDiferencas * sizeof(Diferenca));
}
} // namespace

QString CopiaDeLetras::ArquivoDe(const QString& pastaDasCopias, const QString& pasta) {
    // The path is cleaned first so that "a/b/" and "a/b" give one name. Only 16 of the hash's
    // digits are kept; should two folders ever share them, Abre still tells them apart by the full
    // path in the index.
    const QByteArray chave =
        QCryptographicHash::hash(QDir::cleanPath(pasta).toUtf8(), QCryptographicHash::Sha1);
    return pastaDasCopias + QStringLiteral("/letras-") +
           QString::fromLatin1(chave.toHex().left(16)) + QStringLiteral(".copia");
}

CopiaDeLetras::~CopiaDeLetras() {
    if (arquivo_ >= 0) ::close(arquivo_);
}

std::unique_ptr<CopiaDeLetras> CopiaDeLetras::Abre(const QString& arquivo, const QString& pasta) {
    std::unique_ptr<CopiaDeLetras> c(new CopiaDeLetras);
    // From here the object owns the descriptor, so each early return closes it through the
    // destructor.
    c->arquivo_ = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (c->arquivo_ < 0) return nullptr;
    struct stat st {};
    Cabecalho cab{};
    if (::fstat(c->arquivo_, &st) != 0 || !S_ISREG(st.st_mode) ||
        !LeTudo(c->arquivo_, reinterpret_cast<char*>(&cab), sizeof cab, 0))
        return nullptr;
    const quint64 tamanho = quint64(st.st_size);
    // These limits come before the arithmetic below: with both counts bounded by the file's size,
    // the multiplications cannot overflow.
    if (std::memcmp(cab.magica, kMagica, sizeof kMagica) != 0 || cab.versao != kVersao ||
        cab.ordem != kOrdem || cab.tamanhoArquivo != tamanho || cab.unidadesNomes > tamanho ||
        cab.entradas > tamanho / sizeof(Item))
        return nullptr;
    const quint64 bytesPasta = Oito(quint64(cab.unidadesPasta) * 2);
    const quint64 bytesIndice = quint64(cab.entradas) * sizeof(Item);
    const quint64 bytesNomes = Oito(cab.unidadesNomes * 2);
    const quint64 inicioIndice = cab.inicioIndice;
    // The three parts must fill the file exactly from the index to its end. This also bounds the
    // buffers allocated next by the file's real size.
    if (inicioIndice < sizeof cab || inicioIndice > tamanho ||
        tamanho - inicioIndice != bytesPasta + bytesIndice + bytesNomes)
        return nullptr;
    // Read straight into place: this runs while the program starts.
    std::u16string caminho(std::size_t(bytesPasta / 2), u'\0');
    c->entradas_.resize(cab.entradas);
    c->nomes_.resize(std::size_t(bytesNomes / 2));
    char* const pedacos[3] = {reinterpret_cast<char*>(caminho.data()),
                              reinterpret_cast<char*>(c->entradas_.data()),
                              reinterpret_cast<char*>(c->nomes_.data())};
    const quint64 tamanhos[3] = {bytesPasta, bytesIndice, bytesNomes};
    quint64 soma = 0, desde = inicioIndice;
    for (int k = 0; k < 3; ++k) {
        if (!LeTudo(c->arquivo_, pedacos[k], tamanhos[k], desde)) return nullptr;
        soma = Soma(pedacos[k], tamanhos[k], soma);
        desde += tamanhos[k];
    }
    if ((kConfereSomas && soma != cab.somaIndice) ||
        QStringView(caminho.data(), qsizetype(cab.unidadesPasta)) != QDir::cleanPath(pasta))
        return nullptr;
    c->porNome_.reserve(qsizetype(cab.entradas));
    for (std::size_t i = 0; i < c->entradas_.size(); ++i) {
        const Item& e = c->entradas_[i];
        // Where the song ends: text at 64 with 5 bytes and 2 differences gives Par(69) = 70, plus
        // 8 = 78. An `inicio` so large that the sum wraps is still refused by its own comparison
        // below.
        const quint64 fim = Par(e.inicio + e.bytesTexto) + quint64(e.quantasDiferencas) * 4;
        if (quint64(e.nome) + e.unidadesNome > cab.unidadesNomes || e.inicio < sizeof cab ||
            e.inicio > inicioIndice || fim > inicioIndice)
            return nullptr;
        // The hash's keys point into nomes_, so that string must not change once this loop has
        // begun.
        const QStringView nome(c->nomes_.data() + e.nome, qsizetype(e.unidadesNome));
        c->porNome_.insert(nome, int(i));
        // Inserting a name already there replaces its value without growing the hash, so a size
        // that lags behind the count reveals a duplicate.
        if (c->porNome_.size() != qsizetype(i) + 1) return nullptr; // one entry a name
        c->bytesDeLetras_ += e.bytesTexto + qint64(e.quantasDiferencas) * 4;
    }
    // Holds the end of the lyrics, not the file's full size, so that windows stop before the
    // index.
    c->tamanhoArquivo_ = inicioIndice;
    c->estados_.assign(c->entradas_.size(), Estado::Nova);
    c->somaConferida_.assign(c->entradas_.size(), false);
    return c;
}

// What the writer keeps between calls. Once `falhou` is set, Poe and Termina both refuse to go on.
struct CopiaDeLetras::Gravador::Dados {
    QString arquivo;
    QString pasta;
    QTemporaryFile saida;
    std::vector<Item> itens;
    std::u16string nomes;
    std::string dados;
    quint64 posicao = sizeof(Cabecalho);
    bool falhou = false;
};

std::unique_ptr<CopiaDeLetras::Gravador> CopiaDeLetras::Gravador::Comeca(const QString& arquivo,
                                                                         const QString& pasta) {
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) return nullptr;
    std::unique_ptr<Gravador> g(new Gravador);
    g->d_ = std::make_unique<Dados>();
    g->d_->arquivo = arquivo;
    g->d_->pasta = QDir::cleanPath(pasta);
    // The temporary file sits beside the final one, since rename cannot move a file to another
    // file system.
    g->d_->saida.setFileTemplate(arquivo + QStringLiteral(".XXXXXX"));
    // The lyrics first, past the header (written last, with the index's checksum).
    if (!g->d_->saida.open() || !g->d_->saida.seek(sizeof(Cabecalho))) return nullptr;
    return g;
}

// Defined here, where Dados is complete, as its unique_ptr needs to destroy it.
CopiaDeLetras::Gravador::~Gravador() = default;

// Each name should be given once: repeats are not looked for here, but Abre refuses a copy that
// has them.
bool CopiaDeLetras::Gravador::Poe(const Musica& m) {
    Dados& g = *d_;
    if (g.falhou) return false;
    Monta(m.letra, g.dados);
    Item e{};
    e.tamanho = m.tamanho;
    e.modificado = m.modificado;
    e.inicio = g.posicao;
    e.bytesTexto = quint32(m.letra.semAcentos.size());
    e.quantasDiferencas = quint32(m.letra.quantasDiferencas);
    e.soma = Soma(g.dados.data(), g.dados.size());
    // Counted in UTF-16 units, not bytes: after "ab", the next name starts at 2.
    e.nome = quint32(g.nomes.size());
    e.unidadesNome = quint32(m.nome.size());
    g.nomes.append(reinterpret_cast<const char16_t*>(m.nome.constData()),
                   std::size_t(m.nome.size()));
    g.itens.push_back(e);
    g.falhou = g.saida.write(g.dados.data(), qint64(g.dados.size())) != qint64(g.dados.size());
    g.posicao += g.dados.size();
    return !g.falhou;
}

bool CopiaDeLetras::Gravador::Termina() {
    Dados& g = *d_;
    if (g.falhou) return false;
    // The index after the lyrics, its checksum in the header.
    Cabecalho cab{};
    std::memcpy(cab.magica, kMagica, sizeof kMagica);
    cab.versao = kVersao;
    cab.ordem = kOrdem;
    cab.entradas = quint32(g.itens.size());
    cab.unidadesPasta = quint32(g.pasta.size());
    cab.unidadesNomes = g.nomes.size();
    const quint64 bytesPasta = Oito(quint64(cab.unidadesPasta) * 2);
    const quint64 bytesItens = g.itens.size() * sizeof(Item);
    // Filled with zeros so that the padding after the path and the names has definite bytes for
    // the checksum.
    std::vector<char> indice(bytesPasta + bytesItens + Oito(g.nomes.size() * 2), '\0');
    char* p = indice.data();
    std::memcpy(p, g.pasta.constData(), std::size_t(cab.unidadesPasta) * 2);
    // An empty vector's data() may be null, which memcpy does not allow even for zero bytes.
    if (bytesItens > 0) std::memcpy(p + bytesPasta, g.itens.data(), bytesItens);
    std::memcpy(p + bytesPasta + bytesItens, g.nomes.data(), g.nomes.size() * 2);
    cab.inicioIndice = g.posicao;
    cab.tamanhoArquivo = g.posicao + indice.size();
    // Summed in the same three pieces and order as Abre reads them; any other split would give a
    // different sum.
    cab.somaIndice = Soma(p, bytesPasta);
    cab.somaIndice = Soma(p + bytesPasta, bytesItens, cab.somaIndice);
    cab.somaIndice =
        Soma(p + bytesPasta + bytesItens, indice.size() - bytesPasta - bytesItens, cab.somaIndice);
    QTemporaryFile& saida = g.saida;
    // The flush must precede the rename, or the final name could show a file whose last bytes are
    // still in Qt's buffer.
    if (saida.write(indice.data(), qint64(indice.size())) != qint64(indice.size()) ||
        !saida.seek(0) ||
        saida.write(reinterpret_cast<const char*>(&cab), sizeof cab) != qint64(sizeof cab) ||
        !saida.flush())
        return false;
    // Replaced in one step: a reader holds the old file or the new one, never half of each. No
    // sync: a file torn by a crash fails its checks and is simply made again.
    if (::rename(QFile::encodeName(saida.fileName()).constData(),
                 QFile::encodeName(g.arquivo).constData()) != 0)
        return false;
    // The rename took the temporary name away, so nothing is left to remove. On the failed returns
    // above auto-removal is still on and clears the partial file.
    saida.setAutoRemove(false);
    return true;
}

int CopiaDeLetras::Entrada(QStringView nome) const {
    const auto it = porNome_.constFind(nome);
    if (it == porNome_.constEnd() || estados_[std::size_t(*it)] == Estado::Descartada) return -1;
    return *it;
}

// The entry is marked, not erased, so the other songs keep their indexes. An unknown name changes
// nothing.
void CopiaDeLetras::Descarta(QStringView nome) {
    const auto it = porNome_.constFind(nome);
    if (it != porNome_.constEnd()) estados_[std::size_t(*it)] = Estado::Descartada;
}

// Discarded entries stay discarded. somaConferida_ is left alone: it concerns the copy's own
// bytes, not the songs' files.
void CopiaDeLetras::EsqueceConferencias() {
    for (Estado& e : estados_)
        if (e == Estado::Conferida) e = Estado::Nova;
}

// Fills janela_ from `inicio` to at least `fim`, stopping at the end of the lyrics. Views handed
// out earlier point into this buffer and are no longer valid.
bool CopiaDeLetras::LeJanela(quint64 inicio, quint64 fim) {
    inicio &= ~quint64(7); // the differences in the window stay aligned
    fim = std::min(tamanhoArquivo_, std::max(fim, inicio + kJanela));
    janela_.resize(fim - inicio);
    if (!LeTudo(arquivo_, janela_.data(), fim - inicio, inicio)) {
        // The buffer may be partly overwritten, so the old window is forgotten too and the next
        // lyric is read anew.
        inicioJanela_ = fimJanela_ = 0;
        return false;
    }
    inicioJanela_ = inicio;
    fimJanela_ = fim;
    return true;
}

bool CopiaDeLetras::LeLetra(int i, VistaDeLetra& vista) {
    const Item& e = entradas_[std::size_t(i)];
    const quint64 inicioDiferencas = Par(e.inicio + e.bytesTexto);
    const quint64 fim = inicioDiferencas + quint64(e.quantasDiferencas) * 4;
    // A song must lie whole inside the window. With 64 to 65600 loaded, a song from 65590 to 65630
    // crosses the end, so a new window is read from 65584 to 131120, or to the end of the lyrics
    // if that comes first.
    if ((e.inicio < inicioJanela_ || fim > fimJanela_ || fimJanela_ == 0) &&
        !LeJanela(e.inicio, fim)) {
        estados_[std::size_t(i)] = Estado::Descartada;
        return false;
    }
    const char* texto = janela_.data() + (e.inicio - inicioJanela_);
    // Summed once per entry while the copy is open, even if its window is read again later. The
    // range includes the padding byte, as it did when Poe took the sum.
    if (!somaConferida_[std::size_t(i)]) {
        if (kConfereSomas && Soma(texto, fim - e.inicio) != e.soma) {
            estados_[std::size_t(i)] = Estado::Descartada;
            return false;
        }
        somaConferida_[std::size_t(i)] = true;
    }
    vista.semAcentos = QByteArrayView(texto, qsizetype(e.bytesTexto));
    vista.diferencas = reinterpret_cast<const Diferenca*>(texto + (inicioDiferencas - e.inicio));
    vista.quantasDiferencas = e.quantasDiferencas;
    return true;
}

// The window counts by capacity because the vector keeps the room of its largest read after
// shrinking.
qint64 CopiaDeLetras::BytesEmMemoria() const {
    return qint64(entradas_.size() * (sizeof(Item) + sizeof(Estado)) + nomes_.size() * 2 +
                  janela_.capacity() + std::size_t(porNome_.capacity()) * 24);
}

} // namespace quelvana
