#pragma once
// The library's lyrics kept in a file between runs, so a start neither reads every song again
// nor holds every lyric on the heap: a search reads them from the file in windows of 64 KB (the
// system's file cache keeps it warm). Only the index (names, each song's size and time, where its
// lyrics lie) lives in memory. Nothing in the file is trusted blindly: the header, the folder it
// belongs to, every offset and the index are checked when it is opened (anything wrong: it is not
// used), each lyric's own checksum when it is first read, and each song's size and time against
// its file before its lyric stands for it.
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace quelvana {

// A character of the lower-cased lyrics that folding changed: how many bytes of the folded text
// after the previous one its folded form starts, and what it was. A gap too long for 16 bits is
// made of steps whose `original` is 0 (nothing changed there).
struct Diferenca {
    quint16 salto;
    char16_t original;
};

// One song's lyrics as the search reads them: lower case without accents (UTF-8) and the
// characters folding changed, by position. Points into memory its owner keeps.
struct VistaDeLetra {
    QByteArrayView semAcentos;
    const Diferenca* diferencas = nullptr;
    std::size_t quantasDiferencas = 0;
};

class CopiaDeLetras {
public:
    // What one song puts in a new copy.
    struct Musica {
        QString nome;
        qint64 tamanho = 0;
        qint64 modificado = 0; // nanoseconds
        VistaDeLetra letra;    // read before the next song is asked for
    };

    // The copy kept for `pasta` in `arquivo`; null when there is none or it cannot be trusted.
    static std::unique_ptr<CopiaDeLetras> Abre(const QString& arquivo, const QString& pasta);
    // Writes a new copy a song at a time, so the writing can be spread over many turns of the
    // event loop. The old copy, if any, stays whole until Termina replaces it in one step;
    // a writer let go before that leaves nothing behind.
    class Gravador {
    public:
        static std::unique_ptr<Gravador> Comeca(const QString& arquivo, const QString& pasta);
        ~Gravador();
        Gravador(const Gravador&) = delete;
        Gravador& operator=(const Gravador&) = delete;
        [[nodiscard]] bool Poe(const Musica& m);
        [[nodiscard]] bool Termina();

    private:
        Gravador() = default;
        struct Dados;
        std::unique_ptr<Dados> d_;
    };
    // Where the copy of `pasta` is kept inside `pastaDasCopias`.
    static QString ArquivoDe(const QString& pastaDasCopias, const QString& pasta);

    ~CopiaDeLetras();
    CopiaDeLetras(const CopiaDeLetras&) = delete;
    CopiaDeLetras& operator=(const CopiaDeLetras&) = delete;

    int Quantas() const { return int(entradas_.size()); }
    // The entry of a song by its file name; -1 when the copy lacks it or it was let go.
    int Entrada(QStringView nome) const;
    qint64 Tamanho(int i) const { return entradas_[std::size_t(i)].tamanho; }
    qint64 Modificado(int i) const { return entradas_[std::size_t(i)].modificado; }
    // Whether the song's size and time were found equal to its file's since it was last let go.
    bool Conferida(int i) const { return estados_[std::size_t(i)] == Estado::Conferida; }
    void MarcaConferida(int i) { estados_[std::size_t(i)] = Estado::Conferida; }
    // A copy just written from songs compared with their files.
    void MarcaTodasConferidas() { estados_.assign(estados_.size(), Estado::Conferida); }
    // The song changed (or its file is gone): the copy no longer stands for it.
    void Descarta(QStringView nome);
    // Events were lost: every song is compared with its file again before it is used.
    void EsqueceConferencias();
    // The lyric of entry i, valid until the next call; false (and the entry let go) when it
    // cannot be read or its checksum is wrong.
    bool LeLetra(int i, VistaDeLetra& vista);
    // Bytes held in memory (the index and the read window).
    qint64 BytesEmMemoria() const;
    // Bytes of lyrics the file holds.
    qint64 BytesDeLetras() const { return bytesDeLetras_; }

private:
    CopiaDeLetras() = default;
    enum class Estado : std::uint8_t { Nova, Conferida, Descartada };
    struct Item {
        qint64 tamanho;
        qint64 modificado;
        quint64 inicio;     // of the folded text in the file
        quint32 bytesTexto; // the differences follow, from the next even offset
        quint32 quantasDiferencas;
        quint64 soma; // checksum of the text and the differences
        quint32 nome; // first unit of the name in `nomes_`
        quint32 unidadesNome;
    };
    static_assert(sizeof(Item) == 48);
    bool LeJanela(quint64 inicio, quint64 fim);

    int arquivo_ = -1;
    quint64 tamanhoArquivo_ = 0;
    std::vector<Item> entradas_;
    std::vector<Estado> estados_;
    std::vector<bool> somaConferida_;
    std::u16string nomes_;
    QHash<QStringView, int> porNome_; // views into `nomes_`
    std::vector<char> janela_;
    quint64 inicioJanela_ = 0;
    quint64 fimJanela_ = 0;
    qint64 bytesDeLetras_ = 0;
};

} // namespace quelvana
