/*
 * Hands out word indexes by text, building one on a worker when it is not ready and announcing it
 * with `pronto`. Indice looks among the finished indexes, then at the build under way, and starts
 * a new build only when neither fits. Asking for another unbuilt text cancels the current build.
 */
#include "indices_biblia.h"

#include "util/segundo_plano.h"

namespace quelvana {

IndicesBiblia::~IndicesBiblia() {
    Cancela();
}

std::shared_ptr<const IndicePalavras>
IndicesBiblia::Indice(const std::shared_ptr<const TextoBiblico>& texto) {
    if (!texto) return {};
    for (auto it = prontos_.begin(); it != prontos_.end(); ++it) {
        if (it->texto.lock() != texto) continue;
        // Moving a reused entry to the front makes pop_back drop the least recently used one.
        prontos_.splice(prontos_.begin(), prontos_, it);
        return prontos_.front().indice;
    }
    if (emConstrucao_ == texto) return {};
    Cancela();
    emConstrucao_ = texto;
    cancela_ = std::make_shared<std::atomic_bool>(false);
    watcher_ = new QFutureWatcher<std::shared_ptr<const IndicePalavras>>(this);
    connect(watcher_, &QFutureWatcherBase::finished, this, [this, w = watcher_] {
        if (w != watcher_) return;
        const auto indice = w->result();
        const std::shared_ptr<const TextoBiblico> texto = std::move(emConstrucao_);
        watcher_->deleteLater();
        watcher_ = nullptr;
        cancela_.reset();
        if (!indice) return;
        // Versions read again are new texts: entries of texts gone are dropped.
        prontos_.remove_if([](const Pronto& p) { return p.texto.expired(); });
        prontos_.push_front(Pronto{texto, indice});
        if (prontos_.size() > kGuardados) prontos_.pop_back();
        // Emitted after the entry is stored, so a slot that calls Indice gets the index at once.
        emit pronto(texto.get());
    });
    // The worker keeps the text alive and looks at the flag between books.
    watcher_->setFuture(EmSegundoPlano(
        [texto, cancela = cancela_] { return IndicePalavras::Constroi(*texto, cancela.get()); }));
    return {};
}

void IndicesBiblia::Cancela() {
    if (!watcher_) return;
    // The worker holds its own references to flag and text, so both can be released here without
    // waiting for it.
    cancela_->store(true);
    watcher_->disconnect(this);
    watcher_->deleteLater();
    watcher_ = nullptr;
    cancela_.reset();
    emConstrucao_.reset();
}

} // namespace quelvana
