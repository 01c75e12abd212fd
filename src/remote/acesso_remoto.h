#pragma once
// Who may drive the projection from the church's network: the six-digit PIN the operator reads
// on the "Controle remoto" window, the sessions a right PIN opened (a random 128-bit token each),
// and the addresses locked out for a minute after five wrong PINs. Renewing the PIN or turning
// the remote off ends every session.
#include "util/relogio.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace quelvana {

class AcessoRemoto {
public:
    explicit AcessoRemoto(QString pin, std::function<qint64()> agora = MilissegundosMonotonicos);

    // Six digits from the system's random source ("000000" to "999999").
    static QString NovoPin();
    // A PIN as stored: six digits, nothing else.
    static bool PinValido(const QString& pin);

    const QString& Pin() const { return pin_; }
    // A new PIN: every session ends, the lockouts are forgotten.
    void TrocaPin(const QString& pin);
    void EncerraSessoes();

    enum class Resultado { Aceito, PinErrado, Bloqueado };
    struct Entrada {
        Resultado resultado = Resultado::PinErrado;
        QString token;             // the session's token when accepted
        int segundosRestantes = 0; // how long the address stays locked out
    };
    // A PIN typed on a phone at `endereco`.
    Entrada Entra(const QString& endereco, const QString& pin);
    bool SessaoValida(const QString& token) const;
    int Sessoes() const { return static_cast<int>(sessoes_.size()); }

    static constexpr int kTentativas = 5;
    static constexpr qint64 kBloqueioMs = 60000;
    // Bounds on what a flood of addresses and logins can make it hold.
    static constexpr int kMaxSessoes = 64;
    static constexpr int kMaxEnderecos = 1024;

private:
    struct Erros {
        int seguidos = 0;
        qint64 bloqueadoAte = 0;
    };

    QString pin_;
    std::function<qint64()> agora_;
    QSet<QString> sessoes_;
    QList<QString> ordemSessoes_; // oldest first, to let the oldest go past the bound
    QHash<QString, Erros> erros_;
};

} // namespace quelvana
