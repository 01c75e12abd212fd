#pragma once
// What the library search reads, kept in memory: the names of the song files of each folder and
// the lyrics of each file, once: lower case without accents (as SemAcentos folds them), with the
// few characters that folding changed noted apart, so both the exact and the accent-free match
// are answered from one copy. A search then reads no file that has not changed. The
// folders are watched by the system (inotify), and the changes it reports are taken in at the
// start of every search, so a song added, edited or removed by hand is found (or not) exactly as
// a fresh scan would. Where a folder cannot be watched, each file's size and time are checked.
// Given a folder for them, the lyrics are kept between runs in a copy on disk (CopiaDeLetras):
// once the warm-up has compared every song with it, what changed is written into a new copy and
// the heap lets go of the lyrics. Safe to use from several threads (the library search runs on
// a worker while the warm-up runs on the user-interface thread): every call holds one lock.
#include "copia_letras.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quelvana {

// The "*.txt" files of a folder (any case; regular files or links to them, hidden ones too),
// sorted by name ignoring case, as a folder listing sorted by name ignoring case gives them.
QStringList ArquivosTxt(const QString& pasta);

class CacheLetras {
public:
    // `pastaDasCopias`: where the copies kept between runs go (none when empty).
    explicit CacheLetras(QString pastaDasCopias = {});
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
    void TomaMudancas() {
        const std::lock_guard trava(trava_);
        RecolheAvisos();
    }
    // Reads every song of the folder into memory.
    void Aquece(const QString& pasta);
    // Reads songs of the folder not yet in memory until `prazo` has passed (at least one);
    // true once every song of the folder is in memory. Start-up warms the cache in such slices
    // while the operator window already answers. When the copy on disk no longer matches the
    // folder, the last slices write a new one.
    bool AqueceAte(const QString& pasta, const QDeadlineTimer& prazo);

    // Bytes held in memory for lyrics (for the memory figure), and those the copies on disk
    // hold.
    qint64 BytesEmMemoria() const;
    qint64 BytesEmCopia() const;
    // Whether the folder is watched by the system (otherwise files are checked one by one).
    bool Vigiada(const QString& pasta) const;

    // Larger files are not kept: they are read at each search.
    static constexpr qint64 kMaiorArquivoGuardado = 8 * 1024 * 1024;

private:
    // Walks the differences in order of position.
    struct Cursor {
        std::size_t indice = 0;
        qsizetype posicao = 0; // of the difference before `indice` (0 at the start)
        void Avanca(const Diferenca* d) { posicao += d[indice++].salto; }
    };
    struct Conteudo {
        QByteArray semAcentos;             // UTF-8, exactly as long as it needs to be
        std::vector<Diferenca> diferencas; // by position
        qint64 tamanho = -1;
        qint64 modificado = 0;
        bool valido = false;
        VistaDeLetra Vista() const {
            return {QByteArrayView(semAcentos), diferencas.data(), diferencas.size()};
        }
    };
    struct Pasta {
        QStringList nomes;
        qsizetype aquecidas = 0; // how many of `nomes`, in order, the warm-up has read
        bool listada = false;
        qint64 modificada = 0;
        int vigia = -1;                       // inotify watch descriptor
        QHash<QString, Conteudo> conteudos;   // read from the songs' files
        std::shared_ptr<CopiaDeLetras> copia; // kept between runs; stands where `conteudos` lacks
        // A new copy being written by the warm-up, and how many of `nomes` it has taken.
        std::shared_ptr<CopiaDeLetras::Gravador> gravando;
        qsizetype gravadas = 0;
        bool copiaEmDia = false; // checked (or written) since the folder was last listed
    };
    Pasta& Da(const QString& pasta);
    void RecolheAvisos();
    // The content of pasta/nome, read again when it changed; false when the file is gone. A
    // file too large to keep is read into `avulso`. The view lasts until the next call.
    bool Atual(const QString& pasta, const QString& nome, Conteudo& avulso, VistaDeLetra& vista);
    // Whether the copy on disk stands for pasta/nome as it is now (`vista` then shows it).
    bool DaCopia(Pasta& p, const QString& pasta, const QString& nome, VistaDeLetra& vista);
    // After the warm-up: a new copy when the one on disk no longer holds the folder as it is,
    // written until `prazo` has passed; true once done (or given up).
    bool GuardaCopiaAte(const QString& pasta, Pasta& p, const QDeadlineTimer& prazo);
    // What song `nome` puts in a new copy; false when it has none to put (gone, too large).
    bool ParaCopia(const QString& pasta, Pasta& p, const QString& nome, CopiaDeLetras::Musica& m);
    // A change seen while a copy is written: the writing starts again (it may hold the old).
    static void RecomecaCopia(Pasta& p) {
        p.gravando.reset();
        p.copiaEmDia = false;
    }
    Conteudo LeConteudo(const QString& caminho);
    // Whether the lower-cased lyrics hold `consultaUtf8` where `semAcentos` holds its folded
    // form at `posicao` (`tamanho` bytes). `cursor` is moved up to `posicao` (calls come in
    // order of position).
    static bool IgualAoOriginal(const VistaDeLetra& c, Cursor& cursor, qsizetype posicao,
                                qsizetype tamanho, const QByteArray& consultaUtf8);

    mutable std::recursive_mutex trava_;
    QString pastaDasCopias_;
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
