#pragma once
// The notices ticker: shows a notice on the projection's band and moves it across, the number
// of passes the settings say, placing the text by the time elapsed at every frame of the screen
// (so it glides evenly), whatever the projection shows underneath.
#include "aviso.h"

#include <QObject>

#include <functional>

class QTimer;

namespace quelvana {

class Ajustes;
class FrmQuelvana;

class TickerAviso final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TickerAviso)
public:
    TickerAviso(FrmQuelvana& projecao, const Ajustes& ajustes, QObject* pai = nullptr);

    // Starts `aviso` from the right edge (a running notice is replaced).
    void Exibe(const QString& aviso);
    // Stops the notice and hides the band.
    void Cancela();

    bool Ativo() const { return ticker_.ativo; }
    // The notice started last (it glides while `Ativo`).
    const QString& Texto() const { return texto_; }

signals:
    void ativoMudou(bool ativo); // a notice started gliding, or its band went

public:
    int PassagensAviso() const { return ticker_.PassagensAviso; }
    // Milliseconds of a monotonic clock (tests give their own).
    void UsaRelogio(std::function<qint64()> relogio) { relogio_ = std::move(relogio); }

private:
    // Its controls' handlers.
    // One frame: the passes that ended, then the text placed for now.
    void TimerAviso_Timer();
    std::function<qint64()> relogio_;
    QTimer* TimerAviso = nullptr;
    FrmQuelvana& projecao_;
    const Ajustes& ajustes_;
    Ticker ticker_;
    QString texto_;
};

} // namespace quelvana
