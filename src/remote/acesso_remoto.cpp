/*
 * Decides who gets a remote session and whether it still holds. A PIN comes in through Entra and a
 * QR token through EntraPareando; both reduce the address to a group, and unless that group is
 * locked out or PIN entry is paused, they end in Falha, which counts the miss, or in AbreSessao,
 * which hands out a token and keeps only its hash. Later requests show that token to SessaoValida
 * or UsaSessao. Callbacks tell the owner when sessions, the pairing token or the pause change.
 */
#include "acesso_remoto.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QRandomGenerator>

#include <array>

namespace quelvana {

namespace {
// Compares every character whatever the first difference, so the time taken tells nothing.
bool IguaisEmTempoConstante(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    // XOR leaves a bit set where two characters differ and OR keeps it: '1' against '3' adds 2,
    // and no later match can clear it.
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
    : pin_(std::move(pin)), agora_(std::move(agora)) {
    pareamento_ = NovoToken();
}

QString AcessoRemoto::NovoPin() {
    const quint32 n = QRandomGenerator::system()->bounded(1000000u);
    // Zero padding keeps the six characters PinValido demands: 42 becomes "000042".
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

bool AcessoRemoto::PinValido(const QString& pin) {
    if (pin.size() != 6) return false;
    for (QChar c : pin)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString AcessoRemoto::GrupoDoEndereco(const QString& endereco) {
    QHostAddress a(endereco);
    // Text that is no address still gets a key, cut so that long input cannot swell the table.
    if (a.isNull()) return endereco.left(64);
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok); // also for ::ffff:a.b.c.d
    if (ok) return QHostAddress(v4).toString();
    Q_IPV6ADDR v6 = a.toIPv6Address();
    // Clearing the low eight bytes puts 2001:db8:1:2::5 and 2001:db8:1:2::9 under one key, so
    // changing the host part earns no fresh attempts.
    for (int i = 8; i < 16; ++i)
        v6[i] = 0;
    return QHostAddress(v6).toString() + QStringLiteral("/64");
}

QByteArray AcessoRemoto::Resumo(const QString& token) {
    return QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex();
}

void AcessoRemoto::NovoPareamento() {
    pareamento_ = NovoToken();
    Avisa(pareamentoMudou_);
}

void AcessoRemoto::TrocaPin(const QString& pin) {
    pin_ = pin;
    EncerraSessoes();
    erros_.clear();
    errosGlobais_ = 0;
    NovoPareamento();
}

void AcessoRemoto::EncerraSessoes() {
    const bool havia = !sessoes_.isEmpty();
    sessoes_.clear();
    if (havia) Avisa(sessoesMudaram_);
}

AcessoRemoto::Entrada AcessoRemoto::Falha(const QString& grupo, qint64 agora) {
    Entrada r;
    auto it = erros_.find(grupo);
    if (it == erros_.end()) {
        if (erros_.size() >= kMaxEnderecos) {
            // A flood of addresses: the counts of those not locked out go first; should every
            // one be locked out, the lockout that ends soonest goes (the budget still counts).
            for (auto e = erros_.begin(); e != erros_.end();)
                e = e->bloqueadoAte > agora ? std::next(e) : erros_.erase(e);
            if (erros_.size() >= kMaxEnderecos) {
                auto primeiro = erros_.begin();
                for (auto e = erros_.begin(); e != erros_.end(); ++e)
                    if (e->bloqueadoAte < primeiro->bloqueadoAte) primeiro = e;
                erros_.erase(primeiro);
            }
        }
        it = erros_.insert(grupo, {});
    }
    // The test for 0 matters: an entry never locked out holds 0, which is also <= agora, and
    // without it the count would restart at every miss and never reach five.
    if (it->bloqueadoAte != 0 && it->bloqueadoAte <= agora) *it = {}; // a lockout served
    // The count stops at the budget, so the pause is announced once, on the 50th miss, and not
    // again until TrocaPin sets the count back to 0.
    if (!PinPausado() && ++errosGlobais_ == kOrcamentoErros) Avisa(pinPausou_);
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

AcessoRemoto::Entrada AcessoRemoto::AbreSessao(const QString& grupo, qint64 agora) {
    // Expired sessions leave first, so that they fill no places and cost no live session its own.
    Expira();
    if (sessoes_.size() >= kMaxSessoes) {
        // The oldest idle session of the same address goes first: logging in again and again
        // never pushes out another phone (the operator's). Else the oldest idle of all.
        auto sai = sessoes_.end();
        for (auto s = sessoes_.begin(); s != sessoes_.end(); ++s)
            if (s->grupo == grupo && (sai == sessoes_.end() || s->usada < sai->usada)) sai = s;
        // This address holds no session; the table is full, so the second pass is sure to find one
        // to drop.
        if (sai == sessoes_.end())
            for (auto s = sessoes_.begin(); s != sessoes_.end(); ++s)
                if (sai == sessoes_.end() || s->usada < sai->usada) sai = s;
        sessoes_.erase(sai);
    }
    Entrada r;
    r.resultado = Resultado::Aceito;
    r.token = NovoToken();
    sessoes_.insert(Resumo(r.token), {grupo, agora, ++usos_});
    Avisa(sessoesMudaram_);
    return r;
}

AcessoRemoto::Entrada AcessoRemoto::Entra(const QString& endereco, const QString& pin) {
    const qint64 agora = agora_();
    const QString grupo = GrupoDoEndereco(endereco);
    Entrada r;
    auto it = erros_.find(grupo);
    if (it != erros_.end() && it->bloqueadoAte > agora) {
        r.resultado = Resultado::Bloqueado;
        // Rounded up, so that a phone is never told 0 while still locked out: 1 ms left gives 1 s,
        // 59,001 ms gives 60 s.
        r.segundosRestantes = static_cast<int>((it->bloqueadoAte - agora + 999) / 1000);
        return r;
    }
    if (PinPausado()) {
        r.resultado = Resultado::Pausado;
        return r;
    }
    // A stored PIN that is not six digits matches nothing: with an empty one stored, sending an
    // empty PIN is still a miss.
    if (!PinValido(pin_) || !IguaisEmTempoConstante(pin, pin_)) return Falha(grupo, agora);
    // A right PIN clears this group's run of misses, but the budget shared by everyone stays
    // spent.
    if (it != erros_.end()) erros_.erase(it);
    return AbreSessao(grupo, agora);
}

AcessoRemoto::Entrada AcessoRemoto::EntraPareando(const QString& endereco,
                                                  const QString& pareamento) {
    const qint64 agora = agora_();
    const QString grupo = GrupoDoEndereco(endereco);
    // The token is compared before the lockout is looked at, which is what lets a right one
    // through. A wrong one from a locked out group returns before Falha, so it neither lengthens
    // the lockout nor spends the budget.
    if (!IguaisEmTempoConstante(pareamento, pareamento_)) {
        const auto it = erros_.constFind(grupo);
        if (it != erros_.constEnd() && it->bloqueadoAte > agora) {
            Entrada r;
            r.resultado = Resultado::Bloqueado;
            r.segundosRestantes = static_cast<int>((it->bloqueadoAte - agora + 999) / 1000);
            return r;
        }
        return Falha(grupo, agora);
    }
    NovoPareamento(); // once only
    return AbreSessao(grupo, agora);
}

bool AcessoRemoto::SessaoValida(const QString& token) const {
    return !token.isEmpty() && token.size() <= 64 && ResumoValido(Resumo(token));
}

bool AcessoRemoto::ResumoValido(const QByteArray& resumo) const {
    const auto it = sessoes_.constFind(resumo);
    // The limit itself is outside: at exactly 12 hours the session is over, the same moment from
    // which Expira removes it.
    return it != sessoes_.constEnd() && agora_() - it->aberta < kDuracaoSessaoMs;
}

bool AcessoRemoto::UsaSessao(const QString& token) {
    if (!SessaoValida(token)) return false;
    // The check above guarantees the key exists; operator[] on a missing one would insert an empty
    // session.
    sessoes_[Resumo(token)].usada = ++usos_;
    return true;
}

bool AcessoRemoto::Sai(const QString& token) {
    if (token.isEmpty() || token.size() > 64 || !sessoes_.remove(Resumo(token))) return false;
    Avisa(sessoesMudaram_);
    return true;
}

bool AcessoRemoto::Expira() {
    const qint64 agora = agora_();
    bool alguma = false;
    for (auto s = sessoes_.begin(); s != sessoes_.end();) {
        if (agora - s->aberta >= kDuracaoSessaoMs) {
            s = sessoes_.erase(s);
            alguma = true;
        } else {
            ++s;
        }
    }
    if (alguma) Avisa(sessoesMudaram_);
    return alguma;
}

QString AcessoRemoto::SessoesGuardadas() const {
    QStringList linhas;
    for (auto s = sessoes_.cbegin(); s != sessoes_.cend(); ++s)
        linhas.append(QString::fromLatin1(s.key()) + u' ' + s->grupo + u' ' +
                      QString::number(s->aberta));
    return linhas.join(u';');
}

void AcessoRemoto::RetomaSessoes(const QString& guardadas) {
    const qint64 agora = agora_();
    for (const QString& linha : guardadas.split(u';', Qt::SkipEmptyParts)) {
        if (sessoes_.size() >= kMaxSessoes) break;
        const QStringList partes = linha.split(u' ');
        if (partes.size() != 3 || partes[0].size() != 64) continue;
        const QByteArray resumo = partes[0].toLatin1();
        // Resumo writes lowercase hex, so a key with capitals could never be found again and would
        // only take up a place.
        if (QByteArray::fromHex(resumo).size() != 32 || resumo.toLower() != resumo) continue;
        bool ok = false;
        const qint64 aberta = partes[2].toLongLong(&ok);
        // Expired, or opened "in the future" (a clock set back): not taken back.
        if (!ok || aberta > agora || agora - aberta >= kDuracaoSessaoMs) continue;
        // The order of use is not stored, so sessions taken back are ranked by their place in the
        // text, and all later logins and uses rank above them.
        sessoes_.insert(resumo, {partes[1].left(64), aberta, ++usos_});
    }
}

} // namespace quelvana
