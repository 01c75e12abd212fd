#pragma once
// The library search: as the operator types, the song list is filled with the songs whose file
// name starts with the text, then those whose name holds it, then those whose lyrics hold it,
// then those whose name or lyrics hold it only when accents and case are ignored ("crianca").
// "c" or "h" and a number list the hymns of that number; "h:" and a text searches the first
// hymnal. A longer text refines the current list instead of scanning the folder again.
#include "cache_letras.h"

#include <functional>

namespace quelvana {

// The number typed after the prefix "c" ("h"): up to four characters, rounded; 0 when none.
qint16 NumeroCantor(const QString& texto);
qint16 NumeroHarpa(const QString& texto);

class BuscaBiblioteca {
public:
    BuscaBiblioteca(QString pastaPrograma, CacheLetras& cache);

    // The list: its entries (file names without ".txt") and the folder it shows.
    const QStringList& Entradas() const { return entradas_; }
    const QString& PastaAtual() const { return pastaAtual_; }

    bool BuscaEmCurso() const { return buscaEmCurso_; }
    // The search running stops at its next look at the events (the list stays as it was).
    void CancelaBusca() { cancelarBusca_ = true; }
    // The next search starts at once instead of after the typing delay.
    bool BuscaImediata() const { return buscaImediata_; }
    void SetBuscaImediata(bool sim) { buscaImediata_ = sim; }
    // The typing delay in milliseconds.
    int AtrasoBusca() const { return atrasoBusca_; }
    // The next search scans the folder again instead of refining the list.
    void EsqueceUltimaBusca() { textoBusca_.clear(); }

    // The delayed search for the text of the search field. Returns false when a search was
    // still running (the caller tries again 10 ms later).
    bool TimerFind_Timer(const QString& campo);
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

    // `processa` is called every `intervalo` milliseconds while a search runs, so typing
    // stays fluid (and may cancel it).
    void UsaEventos(std::function<void()> processa, int intervalo = 20) {
        processaEventos_ = std::move(processa);
        intervaloEventos_ = intervalo;
    }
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
    QString pasta_;
    QStringList entradas_;
    QString pastaAtual_;
    QString textoBusca_;
    QString textoBuscaAnterior_;
    bool buscaEmCurso_ = false;
    bool cancelarBusca_ = false;
    bool buscaImediata_ = false;
    int atrasoBusca_ = 10;
    std::function<void()> processaEventos_;
    int intervaloEventos_ = 20;
    std::function<void()> listaMudou_;
    std::function<qint64()> agora_;
    QStringList arquivosDaLista_; // the file of each entry, as named on disk
    QString pastaDaLista_;        // the folder whose search the list shows
    CacheLetras& cache_;
};

} // namespace quelvana
