#pragma once
// The library search: as the operator types, the song list is filled with the songs whose file
// name starts with the text, then those whose name holds it, then those whose lyrics hold it,
// then those whose name or lyrics hold it only when accents and case are ignored ("crianca").
// "c" or "h" and a number list the hymns of that number; "h:" and a text searches the first
// hymnal. A longer text refines the current list instead of scanning the folder again (giving
// exactly what a scan would, in the folder's order). A typed search runs on a worker of its own:
// typing never waits for it, a newer search drops an older one, and the list changes once the
// results are in.
#include "cache_letras.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace quelvana {

// The number typed after the prefix "c" ("h"): up to four characters, rounded; 0 when none.
qint16 NumeroCantor(const QString& texto);
qint16 NumeroHarpa(const QString& texto);

// The files of `candidatos` (of `pasta`) that hold `texto` (lower case), in their groups:
// names starting with it, names holding it, lyrics holding it, then names or lyrics holding it
// only when accents and case are ignored; each group in the order of `candidatos`. Nothing when
// `parar` says so (it is asked now and then). Safe on any thread.
std::optional<QStringList> ClassificaBusca(CacheLetras& cache, const QString& pasta,
                                           const QStringList& candidatos, const QString& texto,
                                           const std::function<bool()>& parar = {});

// What the search field's text `campo` lists, found afresh (no list refined): the folder and its
// files ("x.txt"), the same files in the same order as the list shows once TimerFind_Timer's
// search is in. Nothing when `parar` says so. Safe on any thread: the remote control's searches
// run on a worker of their own, never on the operator's.
struct AchadosDaBusca {
    QString pasta;
    QStringList arquivos;
};
std::optional<AchadosDaBusca> BuscaAvulsa(CacheLetras& cache, const QString& pastaPrograma,
                                          const QString& campo,
                                          const std::function<bool()>& parar = {});

class BuscaBiblioteca {
public:
    BuscaBiblioteca(QString pastaPrograma, CacheLetras& cache);
    ~BuscaBiblioteca();
    BuscaBiblioteca(const BuscaBiblioteca&) = delete;
    BuscaBiblioteca& operator=(const BuscaBiblioteca&) = delete;

    // The list: its entries (file names without ".txt") and the folder it shows.
    const QStringList& Entradas() const { return entradas_; }
    const QString& PastaAtual() const { return pastaAtual_; }

    // Whether a typed search runs on the worker (its results not in the list yet).
    bool BuscaEmCurso() const { return pedida_ != 0; }
    // The search running is dropped (the list stays as it was).
    void CancelaBusca();
    // The next search starts at once instead of after the typing delay.
    bool BuscaImediata() const { return buscaImediata_; }
    void SetBuscaImediata(bool sim) { buscaImediata_ = sim; }
    // The typing delay in milliseconds.
    int AtrasoBusca() const { return atrasoBusca_; }
    // The next search scans the folder again instead of refining the list.
    void EsqueceUltimaBusca() { textoBusca_.clear(); }

    // The delayed search for the text of the search field: a hymn number or the whole library
    // is listed at once, a text is searched on the worker (this returns at once; the list
    // changes when the results are in). Always true (a running search is replaced).
    bool TimerFind_Timer(const QString& campo);
    // The search done here and now (start-up, measuring, tests).
    void BuscaMusicas(const QString& pasta, const QString& consulta);
    // The whole library; with MedindoTempo also measures a full scan and sets AtrasoBusca, and
    // the list is left showing the search for one space (names holding a space first).
    void ExibeTodas(bool MedindoTempo);
    // The list ExibeTodas(true) leaves, without the measuring: only the songs named in one word
    // are read. Start-up shows it at once and measures later, once the cache is warm.
    void ListaDaPartida();
    // AtrasoBusca = 10 + the milliseconds of a search that reads every song and one for a
    // space, at most 400; run on a search of its own, so the list stays as it is.
    void MedeAtrasoBusca();

    // Called when the list changed.
    void AoMudarLista(std::function<void()> f) { listaMudou_ = std::move(f); }
    // Microseconds of a monotonic clock (the delay is the whole milliseconds a scan took).
    void UsaRelogio(std::function<qint64()> agora) { agora_ = std::move(agora); }

    QString PastaMusicas() const;
    QString PastaHarpa() const;
    QString PastaCantor() const;

private:
    void ListaHinos(const QString& pasta, int numero);
    // The list shows `arquivos` (names on disk) of a search in `pastaDaLista` (empty: not to
    // be refined).
    void PoeNaLista(const QStringList& arquivos, const QString& pastaDaLista);
    void Acrescenta(const QString& arquivo);
    // What a search of `consulta` in `pasta` goes over: the folder, or (refining the list) the
    // folder's files the list shows. False when the list to refine is empty (nothing to find).
    bool Candidatos(const QString& pasta, const QString& consulta, QStringList& lista,
                    QStringList& filtro);
    // The results of `consulta` over `pasta` put in the list.
    void MostraBusca(const QString& pasta, const QString& consulta, const QStringList& achados);
    // Starts the search of `consulta` in `pasta` on the worker.
    void PedeBusca(const QString& pasta, const QString& consulta);
    QString pasta_;
    QStringList entradas_;
    QString pastaAtual_;
    QString textoBusca_;
    QString textoBuscaAnterior_;
    bool buscaImediata_ = false;
    int atrasoBusca_ = 10;
    // The searches asked for, counted; the worker drops one that is no longer the last.
    std::shared_ptr<std::atomic<quint64>> geracao_ = std::make_shared<std::atomic<quint64>>(0);
    quint64 pedida_ = 0; // the search on the worker (0: none)
    std::function<void()> listaMudou_;
    std::function<qint64()> agora_;
    QStringList arquivosDaLista_; // the file of each entry, as named on disk
    QString pastaDaLista_;        // the folder whose search the list shows
    CacheLetras& cache_;
    QObject contexto_; // owns the watchers the worker's results come back through, on this thread
    QThreadPool fila_; // the worker: one thread, one search at a time (gone first, waited for)
};

} // namespace quelvana
