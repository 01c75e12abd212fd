#include "ajustes_prontos.h"

#include "util/segundo_plano.h"

#include <QFuture>

namespace quelvana {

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
    if (guardados_.size() >= kGuardados) guardados_.removeFirst();
    guardados_.append({chave, r});
}

ResultadoAjuste AjustesProntos::Ajusta(const EntradaAjuste& e) {
    const QString chave = e.Chave();
    for (const auto& [k, r] : guardados_)
        if (k == chave) {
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
    if (!rodando_) Proximo();
}

void AjustesProntos::Proximo() {
    if (!esperando_) return;
    const EntradaAjuste e = *std::exchange(esperando_, std::nullopt);
    if (Guardado(e)) return Proximo();
    rodando_ = true;
    using Feitos = QList<std::pair<QString, ResultadoAjuste>>;
    auto ajuste = EmSegundoPlano(&fila_, [e] {
        Feitos feitos;
        const ResultadoAjuste r = AjustaEntrada(e);
        feitos.append({e.Chave(), r});
        if (r.fim == ResultadoAjuste::Fim::ReiniciarEditando) {
            EntradaAjuste editando = e;
            editando.p.EditaArquivo = true;
            feitos.append({editando.Chave(), AjustaEntrada(editando)});
        }
        return feitos;
    });
    QuandoPronto(this, std::move(ajuste), [this](const Feitos& feitos) {
        rodando_ = false;
        for (const auto& [chave, r] : feitos)
            Guarda(chave, r);
        emit antecipado();
        Proximo();
    });
}

} // namespace quelvana
