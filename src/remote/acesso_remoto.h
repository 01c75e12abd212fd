#pragma once
// Who may drive the projection from the church's network: the six-digit PIN the operator reads
// on the "Controle remoto" window, the one-time pairing token its QR code carries (so a phone
// that scans it needs no PIN), the sessions either opened (a random 128-bit token each, kept
// only as its SHA-256, for 12 hours), the addresses locked out for a minute after five wrong
// PINs (an IPv6 address counts with its whole /64), and a budget of wrong PINs for everyone:
// once spent, PIN entry pauses until the operator renews the PIN. Renewing the PIN or turning
// the remote off ends every session.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace quelvana {

inline qint64 MilissegundosDeParede() {
    return QDateTime::currentMSecsSinceEpoch();
}

class AcessoRemoto {
public:
    // `agora`: milliseconds of the wall clock (sessions outlive a restart of the program).
    explicit AcessoRemoto(QString pin, std::function<qint64()> agora = MilissegundosDeParede);

    // Six digits from the system's random source ("000000" to "999999").
    static QString NovoPin();
    // A PIN as stored: six digits, nothing else.
    static bool PinValido(const QString& pin);
    // What an address counts as: an IPv4 address itself (also when written as IPv6), an IPv6
    // address its /64 ("2001:db8:1:2::/64"); anything else as it is.
    static QString GrupoDoEndereco(const QString& endereco);
    // A session token as kept: its SHA-256, in hex.
    static QByteArray Resumo(const QString& token);

    const QString& Pin() const { return pin_; }
    // A new PIN: every session ends, the lockouts and the spent budget are forgotten, the
    // pairing token is new.
    void TrocaPin(const QString& pin);
    void EncerraSessoes();

    enum class Resultado { Aceito, PinErrado, Bloqueado, Pausado };
    struct Entrada {
        Resultado resultado = Resultado::PinErrado;
        QString token;             // the session's token when accepted
        int segundosRestantes = 0; // how long the address stays locked out
    };
    // A PIN typed on a phone at `endereco`.
    Entrada Entra(const QString& endereco, const QString& pin);
    // The pairing token of the QR code, from a phone at `endereco`: once only (a new one is made
    // then); it works while PIN entry is paused or the address locked out. A wrong one counts as
    // a wrong PIN.
    Entrada EntraPareando(const QString& endereco, const QString& pareamento);
    // The token the QR code carries now (32 hex digits).
    const QString& Pareamento() const { return pareamento_; }

    // Whether `token` is an open session (opened less than 12 hours ago).
    bool SessaoValida(const QString& token) const;
    // Whether the session kept as `resumo` (a token's SHA-256) is still open.
    bool ResumoValido(const QByteArray& resumo) const;
    // The same, and the session counts as used now (the oldest idle goes first past the bound).
    bool UsaSessao(const QString& token);
    // Logs `token` out; false when it was no session.
    bool Sai(const QString& token);
    // Sessions past their 12 hours end; true when any did.
    bool Expira();
    int Sessoes() const { return static_cast<int>(sessoes_.size()); }

    // Whether PIN entry is paused for everyone (the budget spent), and what is left of it.
    bool PinPausado() const { return errosGlobais_ >= kOrcamentoErros; }
    int ErrosRestantes() const { return std::max(0, kOrcamentoErros - errosGlobais_); }
    // Addresses with wrong PINs counted (for the bound's tests).
    int EnderecosContados() const { return static_cast<int>(erros_.size()); }

    // The sessions as kept in the settings between runs: "SHA-256 group opened" each, joined by
    // ";", never a token itself. `Retoma` takes them back (dropping the expired and the malformed).
    QString SessoesGuardadas() const;
    void RetomaSessoes(const QString& guardadas);
    // Called when the sessions kept changed (to write them), and when PIN entry pauses.
    void AoMudarSessoes(std::function<void()> f) { sessoesMudaram_ = std::move(f); }
    void AoPausarPin(std::function<void()> f) { pinPausou_ = std::move(f); }
    // Called when the pairing token changed (the QR code is drawn again).
    void AoMudarPareamento(std::function<void()> f) { pareamentoMudou_ = std::move(f); }

    static constexpr int kTentativas = 5;
    static constexpr qint64 kBloqueioMs = 60000;
    // Wrong PINs from all addresses together before PIN entry pauses (a PIN among a million:
    // a chance of 1 in 20,000 of being guessed before the pause).
    static constexpr int kOrcamentoErros = 50;
    static constexpr qint64 kDuracaoSessaoMs = 12LL * 3600 * 1000;
    // Bounds on what a flood of addresses and logins can make it hold.
    static constexpr int kMaxSessoes = 64;
    static constexpr int kMaxEnderecos = 1024;

private:
    struct Erros {
        int seguidos = 0;
        qint64 bloqueadoAte = 0;
    };
    struct Sessao {
        QString grupo;
        qint64 aberta = 0;
        quint64 usada = 0; // when last used, as a count of logins and uses
    };
    // A wrong PIN (or pairing token) from `grupo`: its count, the lockout, the budget.
    Entrada Falha(const QString& grupo, qint64 agora);
    Entrada AbreSessao(const QString& grupo, qint64 agora);
    void NovoPareamento();
    void Avisa(const std::function<void()>& f) const {
        if (f) f();
    }

    QString pin_;
    QString pareamento_;
    std::function<qint64()> agora_;
    QHash<QByteArray, Sessao> sessoes_; // by the token's SHA-256
    QHash<QString, Erros> erros_;       // by address group
    int errosGlobais_ = 0;
    quint64 usos_ = 0;
    std::function<void()> sessoesMudaram_, pinPausou_, pareamentoMudou_;
};

} // namespace quelvana
