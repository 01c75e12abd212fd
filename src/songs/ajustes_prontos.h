#pragma once
// Songs fitted ahead of time. The first fitting of a long hymn measures thousands of lines (up to
// about a hundred milliseconds on a two-core computer), so a song selected in the list is fitted on
// a worker while the operator reaches for Enter, and opening it only takes the result; so are the
// songs of the service list whenever the list changes. The last few results are kept, and those
// of the list's songs beside them, keyed by everything the pass depends on: the same song in the
// same look opens at once again.
#include "ajuste_fonte.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <optional>
#include <utility>

namespace quelvana {

// What the fitting pass of a song on the projection depends on.
struct EntradaAjuste {
    QString texto; // as handed to the pass
    QString fonte;
    bool negritoDoTema = true; // the sample word is measured in the theme's own boldness
    ParametrosAjuste p;        // its measurer for the sample word is made from the two above
    QString Chave() const;
};

// The pass on the projection's measurer: the same result on any thread.
ResultadoAjuste AjustaEntrada(const EntradaAjuste& e);

class AjustesProntos final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AjustesProntos)
public:
    explicit AjustesProntos(QObject* pai = nullptr);
    ~AjustesProntos() override;

    // The result for the entry: the one kept, or the pass run now (and kept).
    ResultadoAjuste Ajusta(const EntradaAjuste& e);
    // Fits the entry on the worker once the fit it is running ends, in place of any other still
    // waiting; a load that restarts in the automatic-adjust mode is fitted that way too.
    void Antecipa(const EntradaAjuste& e);
    // A song being opened: fitted on the worker before anything else waiting (after the fit it
    // is running, unless that is this one).
    void Pede(const EntradaAjuste& e);
    // The service list's songs, in the list's order (the first kNaLista): fitted on the worker
    // after what the operator asked for, and kept while they stand in the list.
    void AntecipaLista(const QList<EntradaAjuste>& lista);
    bool Guardado(const EntradaAjuste& e) const;
    // How many passes ran on the calling thread because no result was kept.
    int AjustadosNaHora() const { return naHora_; }

    static constexpr int kGuardados = 6;
    static constexpr int kNaLista = 24;

signals:
    void antecipado(); // a fit done ahead is kept

private:
    using Feitos = QList<std::pair<QString, ResultadoAjuste>>;
    void Guarda(const QString& chave, const ResultadoAjuste& r);
    // Past kGuardados, the oldest results of songs not in the service list go.
    void Apara();
    void Proximo();
    void Chegou();

    std::optional<EntradaAjuste> pedido_;    // a song being opened
    std::optional<EntradaAjuste> esperando_; // the song selected
    QList<EntradaAjuste> daLista_;           // the service list's songs still to fit
    QSet<QString> naLista_;                  // the keys of the list's songs
    QString rodando_;                        // the key of the fit on the worker
    int naHora_ = 0;
    Feitos guardados_; // most recent last
    QFutureWatcher<Feitos> vigia_;
    QThreadPool fila_; // one thread; gone first, its fit waited for
};

} // namespace quelvana
