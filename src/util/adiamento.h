#pragma once
// Something to do once after a pause; asking again restarts the pause (the last request wins).
// The program waits on the event loop's clock; tests take their own and fire it when they say.
#include <functional>
#include <memory>

namespace quelvana {

class Adiamento {
public:
    virtual ~Adiamento() = default;
    virtual void Agenda(std::function<void()> tarefa) = 0;
};

// Waits `ms` milliseconds on the event loop of the thread that made it.
std::unique_ptr<Adiamento> AdiamentoDoRelogio(int ms);

} // namespace quelvana
