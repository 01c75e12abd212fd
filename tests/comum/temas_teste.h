#pragma once
// Test stand-ins for the themes' clock and background work: a pause that passes when the test
// says, and picture preparations that run when the test says.
#include "projection/preparo_fundo.h"
#include "util/adiamento.h"

#include <QCoreApplication>
#include <QList>
#include <QPromise>

#include <memory>

namespace quelvana {

class AdiamentoManual final : public Adiamento {
public:
    void Agenda(std::function<void()> tarefa) override { tarefa_ = std::move(tarefa); }
    bool Pendente() const { return static_cast<bool>(tarefa_); }
    void Dispara() {
        auto t = std::move(tarefa_);
        tarefa_ = {};
        if (t) t();
    }

private:
    std::function<void()> tarefa_;
};

class FundosManuais {
public:
    PreparadorDeFundos::Executor Executor() {
        return [this](std::function<FundoPreparado()> tarefa) {
            auto promessa = std::make_shared<QPromise<FundoPreparado>>();
            promessa->start();
            pendentes_.append({std::move(tarefa), promessa});
            return promessa->future();
        };
    }
    qsizetype Pendentes() const { return pendentes_.size(); }
    // Runs the preparations asked for so far and lets the program hear that they finished.
    void Conclui() {
        const auto agora = std::move(pendentes_);
        pendentes_.clear();
        for (const auto& p : agora) {
            p.promessa->addResult(p.tarefa());
            p.promessa->finish();
        }
        QCoreApplication::processEvents();
    }
    // Until nothing more is asked for (a finished preparation may ask for another).
    void ConcluiTudo() {
        for (int i = 0; i < 20 && !pendentes_.isEmpty(); ++i)
            Conclui();
    }
    // Drops what is still waiting (its futures end cancelled), so nothing waits on it.
    void Abandona() { pendentes_.clear(); }

private:
    struct Pendente {
        std::function<FundoPreparado()> tarefa;
        std::shared_ptr<QPromise<FundoPreparado>> promessa;
    };
    QList<Pendente> pendentes_;
};

} // namespace quelvana
