#include "copia_letras.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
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
    quint64 somaIndice; // of everything from `inicioIndice` on
    quint64 reservado;
};
static_assert(sizeof(Cabecalho) == 64);
constexpr char kMagica[8] = {'Q', 'V', 'L', 'E', 'T', 'R', 'A', 'S'};
constexpr quint32 kVersao = 1;
constexpr quint32 kOrdem = 0x01020304;
constexpr quint64 kJanela = 64 * 1024;

constexpr quint64 Par(quint64 n) {
    return (n + 1) & ~quint64(1);
}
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
    if (dados.size() % 2) dados += '\0';
    dados.append(reinterpret_cast<const char*>(l.diferencas),
                 l.quantasDiferencas * sizeof(Diferenca));
}
} // namespace

QString CopiaDeLetras::ArquivoDe(const QString& pastaDasCopias, const QString& pasta) {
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
    c->arquivo_ = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (c->arquivo_ < 0) return nullptr;
    struct stat st {};
    Cabecalho cab{};
    if (::fstat(c->arquivo_, &st) != 0 || !S_ISREG(st.st_mode) ||
        !LeTudo(c->arquivo_, reinterpret_cast<char*>(&cab), sizeof cab, 0))
        return nullptr;
    const quint64 tamanho = quint64(st.st_size);
    if (std::memcmp(cab.magica, kMagica, sizeof kMagica) != 0 || cab.versao != kVersao ||
        cab.ordem != kOrdem || cab.tamanhoArquivo != tamanho || cab.unidadesNomes > tamanho ||
        cab.entradas > tamanho / sizeof(Item))
        return nullptr;
    const quint64 bytesPasta = Oito(quint64(cab.unidadesPasta) * 2);
    const quint64 bytesIndice = quint64(cab.entradas) * sizeof(Item);
    const quint64 bytesNomes = Oito(cab.unidadesNomes * 2);
    const quint64 inicioIndice = cab.inicioIndice;
    if (inicioIndice < sizeof cab || inicioIndice > tamanho ||
        tamanho - inicioIndice != bytesPasta + bytesIndice + bytesNomes)
        return nullptr;
    std::vector<char> indice(tamanho - inicioIndice);
    if (!LeTudo(c->arquivo_, indice.data(), indice.size(), inicioIndice) ||
        Soma(indice.data(), indice.size()) != cab.somaIndice)
        return nullptr;
    const char* p = indice.data();
    if (QStringView(reinterpret_cast<const char16_t*>(p), qsizetype(cab.unidadesPasta)) !=
        QDir::cleanPath(pasta))
        return nullptr;
    p += bytesPasta;
    c->entradas_.resize(cab.entradas);
    std::memcpy(c->entradas_.data(), p, bytesIndice);
    p += bytesIndice;
    c->nomes_.assign(reinterpret_cast<const char16_t*>(p), std::size_t(cab.unidadesNomes));
    c->porNome_.reserve(qsizetype(cab.entradas));
    for (std::size_t i = 0; i < c->entradas_.size(); ++i) {
        const Item& e = c->entradas_[i];
        const quint64 fim = Par(e.inicio + e.bytesTexto) + quint64(e.quantasDiferencas) * 4;
        if (quint64(e.nome) + e.unidadesNome > c->nomes_.size() || e.inicio < sizeof cab ||
            e.inicio > inicioIndice || fim > inicioIndice)
            return nullptr;
        const QStringView nome(c->nomes_.data() + e.nome, qsizetype(e.unidadesNome));
        if (c->porNome_.contains(nome)) return nullptr; // one entry a name
        c->porNome_.insert(nome, int(i));
        c->bytesDeLetras_ += e.bytesTexto + qint64(e.quantasDiferencas) * 4;
    }
    c->tamanhoArquivo_ = inicioIndice;
    c->estados_.assign(c->entradas_.size(), Estado::Nova);
    c->somaConferida_.assign(c->entradas_.size(), false);
    return c;
}

bool CopiaDeLetras::Grava(const QString& arquivo, const QString& pasta, int quantas,
                          const std::function<bool(int, Musica&)>& musica) {
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) return false;
    QTemporaryFile saida(arquivo + QStringLiteral(".XXXXXX"));
    Cabecalho cab{};
    if (!saida.open() || !saida.seek(sizeof cab)) return false;
    // The lyrics first, one song at a time (each is read just before it is written)...
    std::vector<Item> itens;
    itens.reserve(std::size_t(quantas));
    std::u16string nomes;
    std::string dados;
    quint64 posicao = sizeof cab;
    for (int i = 0; i < quantas; ++i) {
        Musica m;
        if (!musica(i, m)) continue;
        Monta(m.letra, dados);
        Item e{};
        e.tamanho = m.tamanho;
        e.modificado = m.modificado;
        e.inicio = posicao;
        e.bytesTexto = quint32(m.letra.semAcentos.size());
        e.quantasDiferencas = quint32(m.letra.quantasDiferencas);
        e.soma = Soma(dados.data(), dados.size());
        e.nome = quint32(nomes.size());
        e.unidadesNome = quint32(m.nome.size());
        nomes.append(reinterpret_cast<const char16_t*>(m.nome.constData()),
                     std::size_t(m.nome.size()));
        itens.push_back(e);
        if (saida.write(dados.data(), qint64(dados.size())) != qint64(dados.size())) return false;
        posicao += dados.size();
    }
    // ...then the index, its checksum in the header.
    const QString caminhoPasta = QDir::cleanPath(pasta);
    std::memcpy(cab.magica, kMagica, sizeof kMagica);
    cab.versao = kVersao;
    cab.ordem = kOrdem;
    cab.entradas = quint32(itens.size());
    cab.unidadesPasta = quint32(caminhoPasta.size());
    cab.unidadesNomes = nomes.size();
    const quint64 bytesPasta = Oito(quint64(cab.unidadesPasta) * 2);
    std::vector<char> indice(bytesPasta + itens.size() * sizeof(Item) + Oito(nomes.size() * 2),
                             '\0');
    char* p = indice.data();
    std::memcpy(p, caminhoPasta.constData(), std::size_t(cab.unidadesPasta) * 2);
    p += bytesPasta;
    std::memcpy(p, itens.data(), itens.size() * sizeof(Item));
    p += itens.size() * sizeof(Item);
    std::memcpy(p, nomes.data(), nomes.size() * 2);
    cab.inicioIndice = posicao;
    cab.tamanhoArquivo = posicao + indice.size();
    cab.somaIndice = Soma(indice.data(), indice.size());
    if (saida.write(indice.data(), qint64(indice.size())) != qint64(indice.size()) ||
        !saida.seek(0) ||
        saida.write(reinterpret_cast<const char*>(&cab), sizeof cab) != qint64(sizeof cab) ||
        !saida.flush())
        return false;
    // Replaced in one step: a reader holds the old file or the new one, never half of each. No
    // sync: a file torn by a crash fails its checks and is simply made again.
    if (::rename(QFile::encodeName(saida.fileName()).constData(),
                 QFile::encodeName(arquivo).constData()) != 0)
        return false;
    saida.setAutoRemove(false);
    return true;
}

int CopiaDeLetras::Entrada(QStringView nome) const {
    const auto it = porNome_.constFind(nome);
    if (it == porNome_.constEnd() || estados_[std::size_t(*it)] == Estado::Descartada) return -1;
    return *it;
}

void CopiaDeLetras::Descarta(QStringView nome) {
    const auto it = porNome_.constFind(nome);
    if (it != porNome_.constEnd()) estados_[std::size_t(*it)] = Estado::Descartada;
}

void CopiaDeLetras::EsqueceConferencias() {
    for (Estado& e : estados_)
        if (e == Estado::Conferida) e = Estado::Nova;
}

bool CopiaDeLetras::LeJanela(quint64 inicio, quint64 fim) {
    inicio &= ~quint64(7); // the differences in the window stay aligned
    fim = std::min(tamanhoArquivo_, std::max(fim, inicio + kJanela));
    janela_.resize(fim - inicio);
    if (!LeTudo(arquivo_, janela_.data(), fim - inicio, inicio)) {
        inicioJanela_ = fimJanela_ = 0;
        return false;
    }
    inicioJanela_ = inicio;
    fimJanela_ = fim;
    return true;
}

bool CopiaDeLetras::Le(int i, VistaDeLetra& vista) {
    const Item& e = entradas_[std::size_t(i)];
    const quint64 inicioDiferencas = Par(e.inicio + e.bytesTexto);
    const quint64 fim = inicioDiferencas + quint64(e.quantasDiferencas) * 4;
    if ((e.inicio < inicioJanela_ || fim > fimJanela_ || fimJanela_ == 0) &&
        !LeJanela(e.inicio, fim)) {
        estados_[std::size_t(i)] = Estado::Descartada;
        return false;
    }
    const char* texto = janela_.data() + (e.inicio - inicioJanela_);
    if (!somaConferida_[std::size_t(i)]) {
        if (Soma(texto, fim - e.inicio) != e.soma) {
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

qint64 CopiaDeLetras::BytesEmMemoria() const {
    return qint64(entradas_.size() * (sizeof(Item) + sizeof(Estado)) + nomes_.size() * 2 +
                  janela_.capacity() + std::size_t(porNome_.capacity()) * 24);
}

} // namespace quelvana
