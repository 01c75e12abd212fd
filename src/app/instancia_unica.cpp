#include "instancia_unica.h"

#include <QDir>

namespace quelvana {

InstanciaUnica::InstanciaUnica(const QString& pastaTrava) {
    QDir().mkpath(pastaTrava);
    trava_ = std::make_unique<QLockFile>(pastaTrava + QStringLiteral("/quelvana.lock"));
    trava_->setStaleLockTime(0); // only a dead owner's lock is stale, however old it is
    obtida_ = trava_->tryLock(0);
    // Only a lock held by another living copy stops us; when the lock cannot even be written
    // (a read-only home) there is no way to tell, and the program runs.
    if (!obtida_ && trava_->error() != QLockFile::LockFailedError) obtida_ = true;
}

} // namespace quelvana
