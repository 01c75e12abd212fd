/*
 * Glides a notice across the projection, one small step per timer tick. Exibe works out the band,
 * has the projection show it and starts the timer; each tick passes the current clock reading on
 * to get the new position, and the end of the last pass goes through Cancela like a stop by hand.
 * ticker_ and the timer start and stop together, and ativoMudou tells listeners.
 */
#include "TickerAviso.h"

#include "projection/FrmQuelvana.h"
#include "projection/medida_texto.h"
#include "settings/ajustes.h"
#include "util/relogio.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace quelvana {

TickerAviso::TickerAviso(FrmQuelvana& projecao, const Ajustes& ajustes, QObject* pai)
    : QObject(pai), projecao_(projecao), ajustes_(ajustes) {
    relogio_ = MilissegundosMonotonicos;
    TimerAviso = new QTimer(this);
    TimerAviso->setObjectName(QStringLiteral("TimerAviso"));
    TimerAviso->setTimerType(Qt::PreciseTimer);
    connect(TimerAviso, &QTimer::timeout, this, &TickerAviso::TimerAviso_Timer);
}

void TickerAviso::Exibe(const QString& aviso) {
    texto_ = aviso;
    // Place and height are read once per notice; later changes to them count from the next call.
    const PosicaoFaixa posicao =
        ajustes_.PosicaoAviso() == 1 ? PosicaoFaixa::Base : PosicaoFaixa::Topo;
    const GeometriaAviso g = CalculaAviso(
        projecao_.ScaleWidth(), projecao_.ScaleHeight(), ajustes_.PorcentoAviso(), posicao,
        [&](double tamanho) {
            return MedeTexto(Superficie::Projecao, aviso, QStringLiteral("Arial"), tamanho, true)
                .altura;
        });
    // The text goes to the projection before the timer starts, since each tick asks the projection
    // for the notice's width.
    projecao_.MostraAviso(aviso, g.faixa, g.tamanho, g.topoTexto);
    ticker_ = Ticker{true, 0, relogio_()};
    // One step per frame of the projector's screen (60 per second when it does not say).
    const QScreen* tela =
        projecao_.screen() ? projecao_.screen() : QGuiApplication::primaryScreen();
    const double hz = tela && tela->refreshRate() >= 20 ? tela->refreshRate() : 60.0;
    // 60 Hz gives 16 ms and 144 Hz gives 6; 300 Hz would give 3 and is held to 4. Rounding down
    // keeps ticks from being rarer than frames.
    TimerAviso->setInterval(std::max(4, static_cast<int>(std::floor(1000.0 / hz))));
    TimerAviso->start();
    emit ativoMudou(true);
}

void TickerAviso::Cancela() {
    // Taken before the stop clears both. At the natural end ativo is already false but the timer
    // still runs, so the signal is sent then too.
    const bool estava = ticker_.ativo || TimerAviso->isActive();
    TimerAviso->stop();
    ticker_.ativo = false;
    projecao_.EscondeAviso();
    if (estava) emit ativoMudou(false);
}

void TickerAviso::TimerAviso_Timer() {
    if (!ticker_.ativo) return;
    const qint64 agora = relogio_();
    AvancaTicker(ticker_, agora, projecao_.ScaleWidth(), projecao_.LarguraDoAviso(),
                 [this] { return std::clamp(ajustes_.AvisoVezes(), kMinVezes, kMaxVezes); });
    if (!ticker_.ativo) {
        Cancela();
        return;
    }
    projecao_.PosicionaAviso(EsquerdaDoAviso(ticker_, agora, projecao_.ScaleWidth()));
}

} // namespace quelvana
