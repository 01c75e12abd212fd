#pragma once
// What the library search reads, kept in memory: the names of the song files of each folder and
// the lyrics of each file, once: lower case without accents (as SemAcentos folds them), with the
// few characters that folding changed noted apart, so both the exact and the accent-free match
// are answered from one copy. A search then reads no file that has not changed. The
// folders are watched by the system (inotify), and the changes it reports are taken in at the
// start of every search, so a song added, edited or removed by hand is found (or not) exactly as
// a fresh scan would. Where a folder cannot be watched, each file's size and time are checked.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace quelvana {

// The "*.txt" files of a folder (any case; regular files or links to them, hidden ones too),
// sorted by name ignoring case, as a folder listing sorted by name ignoring case gives them.
QStringList ArquivosTxt(const QString& pasta);

class CacheLetras {
public:
    CacheLetras();
    ~CacheLetras();
    CacheLetras(const CacheLetras&) = delete;
    CacheLetras& operator=(const CacheLetras&) = delete;

    // The "*.txt" files of the folder (any case), sorted by name ignoring case.
    QStringList Lista(const QString& pasta);
    // How pasta/nome's content holds a query: as typed (lower case, UTF-8) or only when accents
    // and case are ignored (`consultaSemAcentos`, folded by SemAcentos). The folded content is
    // scanned first: what it lacks, the exact content lacks too.
    enum class Achado { Nao, SemAcentos, Exato };
    Achado Procura(const QString& pasta, const QString& nome, const QByteArray& consultaUtf8,
                   const QByteArray& consultaSemAcentos);
    // Takes in what the system reported changed; call at the start of every search.
    void TomaMudancas() { RecolheAvisos(); }
    // Reads every song of the folder into memory.
    void Aquece(const QString& pasta);
    // Reads songs of the folder not yet in memory until `prazo` has passed (at least one);
    // true once every song of the folder is in memory. Start-up warms the cache in such slices
    // while the operator window already answers.
    bool AqueceAte(const QString& pasta, const QDeadlineTimer& prazo);

    // Bytes held for lyrics (for the memory figure).
    qint64 BytesEmMemoria() const;
    // Whether the folder is watched by the system (otherwise files are checked one by one).
    bool Vigiada(const QString& pasta) const;

    // Larger files are not kept: they are read at each search.
    static constexpr qint64 kMaiorArquivoGuardado = 8 * 1024 * 1024;

private:
    // A character of the lower-cased lyrics that folding changed: how many bytes of
    // `semAcentos` after the previous one its folded form starts, and what it was. A gap too
    // long for 16 bits is made of steps whose `original` is 0 (nothing changed there).
    struct Diferenca {
        quint16 salto;
        char16_t original;
    };
    // Walks the differences in order of position.
    struct Cursor {
        std::size_t indice = 0;
        qsizetype posicao = 0; // of the difference before `indice` (0 at the start)
        void Avanca(const std::vector<Diferenca>& d) { posicao += d[indice++].salto; }
    };
    struct Conteudo {
        QByteArray semAcentos;             // UTF-8, exactly as long as it needs to be
        std::vector<Diferenca> diferencas; // by position
        qint64 tamanho = -1;
        qint64 modificado = 0;
        bool valido = false;
    };
    struct Pasta {
        QStringList nomes;
        qsizetype aquecidas = 0; // how many of `nomes`, in order, the warm-up has read
        bool listada = false;
        qint64 modificada = 0;
        int vigia = -1; // inotify watch descriptor
        QHash<QString, Conteudo> conteudos;
    };
    Pasta& Da(const QString& pasta);
    void RecolheAvisos();
    // The content of pasta/nome, read again when it changed; null when the file is gone or too
    // large to keep (then `avulso` receives it read now).
    const Conteudo* Atual(const QString& pasta, const QString& nome, Conteudo& avulso);
    Conteudo Le(const QString& caminho);
    // Whether the lower-cased lyrics hold `consultaUtf8` where `semAcentos` holds its folded
    // form at `posicao` (`tamanho` bytes). `cursor` is moved up to `posicao` (calls come in
    // order of position).
    static bool IgualAoOriginal(const Conteudo& c, Cursor& cursor, qsizetype posicao,
                                qsizetype tamanho, const QByteArray& consultaUtf8);

    int inotify_ = -1;
    QHash<QString, Pasta> pastas_;
    QHash<int, QString> porVigia_;
    Pasta* ultima_ = nullptr;
    QString ultimoNome_;
    // Reused while folding a file, so each copy kept is allocated once, at its size.
    std::string dobrando_;
    std::vector<Diferenca> diferencas_;
};

} // namespace quelvana
