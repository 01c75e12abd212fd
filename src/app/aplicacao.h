#pragma once
// The program's QApplication. With QUELVANA_EVENTOS_LENTOS=N in the environment it writes every
// event that keeps the user-interface thread busy for N ms or more to standard error (its type,
// its receiver and the time): the service soak uses it to say where a slow feedback went. With
// QUELVANA_MARCA_PARTIDA=1 it writes the wall-clock time (nanoseconds since 1970) at which the
// operator window was first painted, so a script can time the start-up from outside.
#include <QApplication>
#include <QElapsedTimer>

namespace quelvana {

class AplicacaoQuelvana final : public QApplication {
public:
    AplicacaoQuelvana(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

private:
    int limiteMs_ = -1; // -1: not watching
    int profundidade_ = 0;
    bool marcaPartida_ = false;
};

} // namespace quelvana
