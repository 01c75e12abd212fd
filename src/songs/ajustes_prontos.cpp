/*
 * Keeps fitted songs in a small keyed store and fills it from a single worker thread. Ajusta
 * answers from the store or runs the pass at once, while Antecipa, Pede and AntecipaLista queue
 * entries and call Proximo, which starts a fit if none is running. When that fit ends, Chegou
 * stores its results and calls Proximo again, so the queues drain by themselves. The job works on
 * its own copy of the entry and touches no member, so the store needs no lock while the public
 * methods are called on the object's own thread.
 */
#include "ajustes_prontos.h"

#include "util/segundo_plano.h"

#include <QFuture>

namespace quelvana {

// The text goes last, so nothing in it can be mistaken for one of the fields before it.
// medidorAmostra is left out because AjustaEntrada makes it from fonte and negritoDoTema, which
// are both in the key.
QString EntradaAjuste::Chave() const {
    const QChar s = u'\x1f';
    return fonte + s + QString::number(negritoDoTema) + s + QString::number(p.larguraTela) + s +
           QString::number(p.alturaTela) + s + QString::number(p.ForcarLetrasGrandes) + s +
           QString::number(p.EditaArquivo) + s + QString::number(p.Maiusculas) + s +
           QString::number(p.Editor) + s + QString::number(p.Busca) + s + texto;
}

ResultadoAjuste AjustaEntrada(const EntradaAjuste& e) {
    ParametrosAjuste p = e.p;
    p.medidorAmostra = MedidorDaProjecao(e.fonte, e.negritoDoTema);
    return AjustaLouvor(e.texto, MedidorDaProjecao(e.fonte, true), p);
}

AjustesProntos::AjustesProntos(QObject* pai) : QObject(pai) {
    fila_.setMaxThreadCount(1);
    // The worker keeps its measurements and loaded fonts for the next song: a thread that ended
    // would take them with it.
    fila_.setExpiryTimeout(-1);
    connect(&vigia_, &QFutureWatcherBase::finished, this, &AjustesProntos::Chegou);
}

AjustesProntos::~AjustesProntos() = default;

bool AjustesProntos::Guardado(const EntradaAjuste& e) const {
    const QString chave = e.Chave();
    for (const auto& [k, r] : guardados_)
        if (k == chave) return true;
    return false;
}

void AjustesProntos::Guarda(const QString& chave, const ResultadoAjuste& r) {
    for (qsizetype i = 0; i < guardados_.size(); ++i)
        if (guardados_[i].first == chave) {
            guardados_.removeAt(i);
            break;
        }
    guardados_.append({chave, r});
    Apara();
}

void AjustesProntos::Apara() {
    qsizetype fora = 0; // results of songs not in the list
    for (const auto& g : guardados_)
        if (!naLista_.contains(g.first)) ++fora;
    // Walks from the oldest result and steps over those of listed songs. With 8 results outside
    // the list and a limit of 6, the two oldest of them go. After a removal the next result moves
    // into position i, so i stays.
    for (qsizetype i = 0; fora > kGuardados && i < guardados_.size();) {
        if (naLista_.contains(guardados_[i].first)) {
            ++i;
            continue;
        }
        guardados_.removeAt(i);
        --fora;
    }
}

ResultadoAjuste AjustesProntos::Ajusta(const EntradaAjuste& e) {
    const QString chave = e.Chave();
    for (const auto& [k, r] : guardados_)
        if (k == chave) {
            // A copy, because Guarda removes the stored element that r refers to.
            const ResultadoAjuste achado = r;
            Guarda(chave, achado); // the most recent now
            return achado;
        }
    ++naHora_;
    const ResultadoAjuste r = AjustaEntrada(e);
    Guarda(chave, r);
    return r;
}

void AjustesProntos::Antecipa(const EntradaAjuste& e) {
    if (Guardado(e)) return;
    esperando_ = e;
    Proximo();
}

void AjustesProntos::Pede(const EntradaAjuste& e) {
    if (Guardado(e) || rodando_ == e.Chave()) return;
    pedido_ = e;
    Proximo();
}

void AjustesProntos::AntecipaLista(const QList<EntradaAjuste>& lista) {
    naLista_.clear();
    daLista_.clear();
    for (const EntradaAjuste& e : lista.mid(0, kNaLista)) {
        naLista_.insert(e.Chave());
        if (!Guardado(e)) daLista_.append(e);
    }
    // A result kept while the song needed fitting again in the automatic-adjust mode comes with
    // the one it leads to: both stay while the song is in the list.
    for (const EntradaAjuste& e : lista.mid(0, kNaLista)) {
        EntradaAjuste editando = e;
        editando.p.EditaArquivo = true;
        naLista_.insert(editando.Chave());
    }
    Apara();
    Proximo();
}

void AjustesProntos::Proximo() {
    // vigia_ follows one future at a time; Chegou calls here again when the running fit ends.
    if (!rodando_.isEmpty()) return;
    std::optional<EntradaAjuste> proximo;
    while (!proximo) {
        if (pedido_)
            proximo = std::exchange(pedido_, std::nullopt);
        else if (esperando_)
            proximo = std::exchange(esperando_, std::nullopt);
        else if (!daLista_.isEmpty())
            proximo = daLista_.takeFirst();
        else
            return;
        // An entry may have been fitted since it was queued, by Ajusta or by the fit that has just
        // ended; it is dropped and the next one is tried.
        if (Guardado(*proximo)) proximo.reset();
    }
    const EntradaAjuste e = *proximo;
    rodando_ = e.Chave();
    vigia_.setFuture(EmSegundoPlano(&fila_, [e] {
        Feitos feitos;
        const ResultadoAjuste r = AjustaEntrada(e);
        feitos.append({e.Chave(), r});
        if (r.fim == ResultadoAjuste::Fim::ReiniciarEditando) {
            EntradaAjuste editando = e;
            editando.p.EditaArquivo = true;
            feitos.append({editando.Chave(), AjustaEntrada(editando)});
        }
        return feitos;
    }));
}

void AjustesProntos::Chegou() {
    const Feitos feitos = vigia_.future().result();
    // Must be cleared before Proximo, which returns at once while a key is set. The results are
    // stored before it too, so that its Guardado check sees them.
    rodando_.clear();
    for (const auto& [chave, r] : feitos)
        Guarda(chave, r);
    // The worker goes on with the next while this result is taken.
    Proximo();
    emit antecipado();
}

} // namespace quelvana
