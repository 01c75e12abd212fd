#pragma once
// Songs fitted ahead of time. The first fitting of a long hymn measures thousands of lines (up to
// about a hundred milliseconds on a two-core computer), so a song selected in the list is fitted on
// a worker while the operator reaches for Enter, and opening it only takes the result. The last
// few results are kept, keyed by everything the pass depends on: the same song in the same look
// opens at once again.
#include "ajuste_fonte.h"

#include <QList>
#include <QObject>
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
    bool Guardado(const EntradaAjuste& e) const;
    // How many passes ran on the calling thread because no result was kept.
    int AjustadosNaHora() const { return naHora_; }

    static constexpr int kGuardados = 6;

signals:
    void antecipado(); // a fit done ahead is kept

private:
    void Guarda(const QString& chave, const ResultadoAjuste& r);
    void Proximo();

    std::optional<EntradaAjuste> esperando_;
    bool rodando_ = false;
    int naHora_ = 0;
    QList<std::pair<QString, ResultadoAjuste>> guardados_; // most recent last
    QThreadPool fila_; // one thread; gone first, its fit waited for
};

} // namespace quelvana
