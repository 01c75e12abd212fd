/*
 * Holds one task and runs it from a single-shot QTimer; each new request replaces the task and
 * starts the wait again.
 */
#include "adiamento.h"

#include <QTimer>

namespace quelvana {

namespace {
class AdiamentoQTimer final : public Adiamento {
public:
    explicit AdiamentoQTimer(int ms) {
        timer_.setSingleShot(true);
        timer_.setInterval(ms);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (tarefa_) tarefa_();
        });
    }
    void Agenda(std::function<void()> tarefa) override {
        tarefa_ = std::move(tarefa);
        timer_.start();
    }

private:
    // As a member, the timer dies with the object, so a task still waiting then never runs.
    QTimer timer_;
    std::function<void()> tarefa_;
};
} // namespace

std::unique_ptr<Adiamento> AdiamentoDoRelogio(int ms) {
    return std::make_unique<AdiamentoQTimer>(ms);
}

} // namespace quelvana
