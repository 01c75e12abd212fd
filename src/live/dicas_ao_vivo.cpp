/*
 * Keeps the flags of the four tips and emits `mudou` after changing them, on which the view reads
 * the whole state again. Two tips also end by timer; the instructions and the drag tip stay until
 * a call clears them.
 */
#include "dicas_ao_vivo.h"

#include "util/relogio.h"

#include <QTimer>

namespace quelvana {

DicasAoVivo::DicasAoVivo(QObject* pai) : QObject(pai), relogio_(MilissegundosMonotonicos) {
    TimerDicaExibir = new QTimer(this);
    TimerDicaExibir->setObjectName(QStringLiteral("TimerDicaExibir"));
    TimerDicaExibir->setInterval(2000);
    // The timer repeats, but `Mostra` stops it, so it fires once per start.
    connect(TimerDicaExibir, &QTimer::timeout, this, [this] { Mostra(DicaDaPrevia::SemExibir); });
    TimerPicDica4 = new QTimer(this);
    TimerPicDica4->setObjectName(QStringLiteral("TimerPicDica4"));
    TimerPicDica4->setInterval(5000);
    TimerPicDica4->setSingleShot(true);
    connect(TimerPicDica4, &QTimer::timeout, this, [this] {
        d_.rapidas = false;
        emit mudou();
    });
}

void DicasAoVivo::Mostra(DicaDaPrevia dica, const QString& texto) {
    switch (dica) {
    case DicaDaPrevia::Instrucoes:
        d_.textoInstrucoes = texto;
        d_.instrucoes = true;
        break;
    case DicaDaPrevia::OutroPainel:
    case DicaDaPrevia::Nenhuma:
        d_.instrucoes = false;
        d_.arrasto = false;
        break;
    // Here the tip is taken down; `SemExibir()` is what puts it up.
    case DicaDaPrevia::SemExibir:
        d_.semExibir = false;
        TimerDicaExibir->stop();
        break;
    }
    emit mudou();
}

void DicasAoVivo::EscondeInstrucoes() {
    d_.arrasto = false;
    d_.instrucoes = false;
    emit mudou();
}

void DicasAoVivo::Arrasto() {
    d_.arrasto = true;
    emit mudou();
}

void DicasAoVivo::SemExibir() {
    // Further calls while the tip shows do not lengthen its two seconds.
    if (d_.semExibir) return;
    d_.semExibir = true;
    TimerDicaExibir->start();
    emit mudou();
}

void DicasAoVivo::Tecla(bool ctrlSegurado) {
    const qint64 agora = relogio_();
    // Presses at 0, 400, 800 and 1200 ms count 0, 1, 2, 3, and the fourth shows the tip. A gap of
    // 1000 ms or CTRL held starts again from 0.
    if (agora - ultimaTecla_ < 1000 && !ctrlSegurado)
        ++rapidas_;
    else
        rapidas_ = 0;
    ultimaTecla_ = agora;
    if (ctrlSegurado || rapidas_ <= 2) return;
    rapidas_ = 0;
    d_.rapidas = true;
    TimerPicDica4->start();
    emit mudou();
}

void DicasAoVivo::Ctrl() {
    d_.arrasto = false;
    d_.rapidas = false;
    emit mudou();
}

} // namespace quelvana
