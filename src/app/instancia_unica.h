#pragma once
// Only one copy of the program may run for a user: a second one would save its own settings
// over the first one's when it closes.
#include <QLockFile>
#include <QString>

#include <memory>

namespace quelvana {

class InstanciaUnica {
public:
    explicit InstanciaUnica(const QString& pastaTrava);
    // True when this copy holds the lock (a lock left by a crashed copy is taken over).
    bool Obtida() const { return obtida_; }

private:
    std::unique_ptr<QLockFile> trava_;
    bool obtida_ = false;
};

inline const QString kMensagemSegundaCopia =
    QStringLiteral("O Quelvana já está aberto neste computador. Use a janela que já está aberta.");

} // namespace quelvana
