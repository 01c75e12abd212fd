#pragma once
// The word indexes of the versions searched so far, each built once on a worker when its version
// is first searched. The two most recently used stay in memory.
#include "indice_palavras.h"

#include <QFutureWatcher>
#include <QObject>

#include <list>
#include <memory>

namespace quelvana {

class IndicesBiblia final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IndicesBiblia)
public:
    explicit IndicesBiblia(QObject* pai = nullptr) : QObject(pai) {}
    ~IndicesBiblia() override;

    // The index of `texto` when built; otherwise null, and its building is started (once).
    std::shared_ptr<const IndicePalavras> Indice(const std::shared_ptr<const TextoBiblico>& texto);
    bool Construindo() const { return watcher_ != nullptr; }
    // Stops a building under way (the window that asked closed); the next search starts it again.
    void Cancela();

signals:
    // The index of `texto` is ready.
    void pronto(const quelvana::TextoBiblico* texto);

private:
    struct Pronto {
        std::weak_ptr<const TextoBiblico> texto;
        std::shared_ptr<const IndicePalavras> indice;
    };
    std::list<Pronto> prontos_; // the most recent first
    std::shared_ptr<const TextoBiblico> emConstrucao_;
    std::shared_ptr<std::atomic_bool> cancela_;
    QFutureWatcher<std::shared_ptr<const IndicePalavras>>* watcher_ = nullptr;
    static constexpr std::size_t kGuardados = 2;
};

} // namespace quelvana
