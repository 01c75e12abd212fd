#pragma once
// The tips over the preview, as the live model decides them: which show, and for how long.
#include "situacao_ao_vivo.h"

#include <QObject>

#include <functional>

class QTimer;

namespace quelvana {

// The tips over the preview: which show.
struct DicasDaPrevia {
    bool instrucoes = false; // PicAviso
    QString textoInstrucoes;
    bool arrasto = false;   // PicDica2: hold CTRL to skip stanzas (after a long drag)
    bool rapidas = false;   // PicDica4: the same, after quick presses of the keys
    bool semExibir = false; // PicDicaExibir: the projection does not show the text
};

class DicasAoVivo final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DicasAoVivo)
public:
    explicit DicasAoVivo(QObject* pai);

    const DicasDaPrevia& Estado() const { return d_; }
    // A tip asked by a source or the program (`OutroPainel` as `Nenhuma`).
    void Mostra(DicaDaPrevia dica, const QString& texto = {});
    // The column moved: the instructions and the drag tip go.
    void EscondeInstrucoes();
    // A long drag without CTRL.
    void Arrasto();
    // A stanza projected while the projection shows no text: the tip for two seconds.
    void SemExibir();
    // A stanza key: a fourth within a second of each other shows the CTRL tip for five seconds.
    void Tecla(bool ctrlSegurado);
    // CTRL held: the CTRL tips go.
    void Ctrl();
    // The clock of the quick presses (milliseconds).
    void UsaRelogio(std::function<qint64()> relogio) { relogio_ = std::move(relogio); }

signals:
    void mudou();

private:
    DicasDaPrevia d_;
    std::function<qint64()> relogio_;
    QTimer* TimerDicaExibir = nullptr;
    QTimer* TimerPicDica4 = nullptr;
    qint64 ultimaTecla_ = -100000;
    int rapidas_ = 0;
};

} // namespace quelvana
