#pragma once
// What the library search reads, kept in memory: the names of the song files of each folder and
// the lower-cased lyrics of each file. A search then reads no file that has not changed. The
// folders are watched by the system (inotify), and the changes it reports are taken in at the
// start of every search, so a song added, edited or removed by hand is found (or not) exactly as
// a fresh scan would. Where a folder cannot be watched, each file's size and time are checked.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quelvana {

class CacheLetras {
public:
    CacheLetras();
    ~CacheLetras();
    CacheLetras(const CacheLetras&) = delete;
    CacheLetras& operator=(const CacheLetras&) = delete;

    // The "*.txt" files of the folder (any case), sorted by name ignoring case.
    QStringList Lista(const QString& pasta);
    // Whether the lower-cased content of pasta/nome holds `consultaMinuscula`.
    bool Contem(const QString& pasta, const QString& nome, const QString& consultaMinuscula);
    // The same with the query already in UTF-8 (a search converts it once).
    bool ContemUtf8(const QString& pasta, const QString& nome, const QByteArray& consultaUtf8);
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

    // Bytes held for lyrics (for the memory figure).
    qint64 BytesEmMemoria() const;
    // Whether the folder is watched by the system (otherwise files are checked one by one).
    bool Vigiada(const QString& pasta) const;

    // Larger files are not kept: they are read at each search.
    static constexpr qint64 kMaiorArquivoGuardado = 8 * 1024 * 1024;

private:
    struct Conteudo {
        QByteArray minusculo;  // UTF-8
        QByteArray semAcentos; // UTF-8; shares `minusculo` when the lyrics have no accents
        qint64 tamanho = -1;
        qint64 modificado = 0;
        bool valido = false;
    };
    struct Pasta {
        QStringList nomes;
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
    static Conteudo Le(const QString& caminho);

    int inotify_ = -1;
    QHash<QString, Pasta> pastas_;
    QHash<int, QString> porVigia_;
    Pasta* ultima_ = nullptr;
    QString ultimoNome_;
};

} // namespace quelvana
