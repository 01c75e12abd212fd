#include "acesso_remoto.h"

#include <QRandomGenerator>

#include <array>

namespace quelvana {

namespace {
// Compares every character whatever the first difference, so the time taken tells nothing.
bool IguaisEmTempoConstante(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    char16_t diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diferenca |= a[i].unicode() ^ b[i].unicode();
    return diferenca == 0;
}

QString NovoToken() {
    std::array<quint32, 4> bits{};
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    QByteArray bytes(reinterpret_cast<const char*>(bits.data()), sizeof(bits));
    return QString::fromLatin1(bytes.toHex());
}
} // namespace

AcessoRemoto::AcessoRemoto(QString pin, std::function<qint64()> agora)
    : pin_(std::move(pin)), agora_(std::move(agora)) {}

QString AcessoRemoto::NovoPin() {
    const quint32 n = QRandomGenerator::system()->bounded(1000000u);
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

bool AcessoRemoto::PinValido(const QString& pin) {
    if (pin.size() != 6) return false;
    for (QChar c : pin)
        if (c < u'0' || c > u'9') return false;
    return true;
}

void AcessoRemoto::TrocaPin(const QString& pin) {
    pin_ = pin;
    EncerraSessoes();
    erros_.clear();
}

void AcessoRemoto::EncerraSessoes() {
    sessoes_.clear();
    ordemSessoes_.clear();
}

AcessoRemoto::Entrada AcessoRemoto::Entra(const QString& endereco, const QString& pin) {
    const qint64 agora = agora_();
    Entrada r;
    auto it = erros_.find(endereco);
    if (it != erros_.end() && it->bloqueadoAte > agora) {
        r.resultado = Resultado::Bloqueado;
        r.segundosRestantes = static_cast<int>((it->bloqueadoAte - agora + 999) / 1000);
        return r;
    }
    if (!PinValido(pin_) || !IguaisEmTempoConstante(pin, pin_)) {
        if (it == erros_.end()) {
            // A flood of addresses forgets the ones not locked out, never a lockout under way.
            if (erros_.size() >= kMaxEnderecos)
                for (auto e = erros_.begin(); e != erros_.end();)
                    e = e->bloqueadoAte > agora ? std::next(e) : erros_.erase(e);
            it = erros_.insert(endereco, {});
        }
        if (it->bloqueadoAte != 0 && it->bloqueadoAte <= agora) *it = {}; // a lockout served
        if (++it->seguidos >= kTentativas) {
            it->bloqueadoAte = agora + kBloqueioMs;
            it->seguidos = 0;
            r.resultado = Resultado::Bloqueado;
            r.segundosRestantes = static_cast<int>(kBloqueioMs / 1000);
            return r;
        }
        r.resultado = Resultado::PinErrado;
        return r;
    }
    if (it != erros_.end()) erros_.erase(it);
    if (sessoes_.size() >= kMaxSessoes) sessoes_.remove(ordemSessoes_.takeFirst());
    r.resultado = Resultado::Aceito;
    r.token = NovoToken();
    sessoes_.insert(r.token);
    ordemSessoes_.append(r.token);
    return r;
}

bool AcessoRemoto::SessaoValida(const QString& token) const {
    return !token.isEmpty() && sessoes_.contains(token);
}

} // namespace quelvana
