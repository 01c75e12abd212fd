#include "aplicacao.h"

#include <QEvent>
#include <QMetaEnum>

#include <cstdio>
#include <ctime>

namespace quelvana {

AplicacaoQuelvana::AplicacaoQuelvana(int& argc, char** argv) : QApplication(argc, argv) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QUELVANA_EVENTOS_LENTOS", &ok);
    if (ok && n >= 0) limiteMs_ = n;
    marcaPartida_ = qEnvironmentVariableIntValue("QUELVANA_MARCA_PARTIDA") == 1;
}

bool AplicacaoQuelvana::notify(QObject* receptor, QEvent* evento) {
    if (marcaPartida_ && evento->type() == QEvent::Paint &&
        qstrcmp(receptor->metaObject()->className(), "quelvana::FrmMonitor") == 0) {
        marcaPartida_ = false;
        const bool r = QApplication::notify(receptor, evento);
        timespec agora{};
        clock_gettime(CLOCK_REALTIME, &agora);
        std::fprintf(stderr, "operador pintado %lld\n",
                     static_cast<long long>(agora.tv_sec) * 1'000'000'000 + agora.tv_nsec);
        return r;
    }
    if (limiteMs_ < 0 || profundidade_ > 1) return QApplication::notify(receptor, evento);
    // The outermost event is timed (what it sends on is part of its time), and the events
    // handled inside it by a local event loop (marked "dentro de outro").
    // Read before: the receiver may be gone once the event is handled.
    const QEvent::Type tipo = evento->type();
    const char* classe = receptor->metaObject()->className();
    QString nome = receptor->objectName();
    // An unnamed timer or helper is told by its owner.
    if (nome.isEmpty() && receptor->parent())
        nome = QStringLiteral("de %1 %2")
                   .arg(QLatin1String(receptor->parent()->metaObject()->className()),
                        receptor->parent()->objectName());
    QElapsedTimer t;
    t.start();
    ++profundidade_;
    const bool r = QApplication::notify(receptor, evento);
    --profundidade_;
    const qint64 ms = t.elapsed();
    if (ms >= limiteMs_) {
        const char* nomeTipo = QMetaEnum::fromType<QEvent::Type>().valueToKey(tipo);
        // One write, so that a reader of the log never sees half a line.
        const QByteArray linha =
            QStringLiteral("evento lento: %1 para %2 \"%3\": %4 ms\n")
                .arg(QLatin1String(nomeTipo ? nomeTipo : "?"), QLatin1String(classe), nome)
                .arg(ms)
                .toUtf8();
        std::fwrite(linha.constData(), 1, static_cast<size_t>(linha.size()), stderr);
    }
    return r;
}

} // namespace quelvana
