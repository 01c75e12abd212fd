#pragma once
// The projection output as the operator window drives it: placing the projection window on
// the second screen (and following projectors plugged in or removed), the resolution advice,
// and the layers of the four screen modes.
#include "estado_projecao.h"

#include <QObject>
#include <QSize>

class QScreen;

namespace quelvana {

class Ajustes;
class Dialogos;
class FrmQuelvana;

class SaidaProjecao : public QObject {
    Q_OBJECT
public:
    SaidaProjecao(FrmQuelvana& frm, EstadoProjecao& estado, Ajustes& ajustes, Dialogos& dialogos,
                  QObject* pai = nullptr);

    void PosicionarFrmQuelvana();
    // Once per run, while the projection is maximised on a resolution the program draws badly
    // (MensagemResolucao), unless the operator chose "Não mostrar novamente".
    void AvisoResolu();
    bool AvisoResoluMostrado() const { return avisoResoluMostrado_; }

    enum class ResultadoModo { Feito, EscolherPadrao };
    // The layers of screen mode `modo`; the default picture, when there is none, asks for the
    // chooser.
    ResultadoModo AplicaModo(ModoDaTela modo, bool ativar);
    // Shows the picture of `caminho` on the default-picture layer once it is decoded (off the
    // user-interface thread); false when the file is no picture.
    [[nodiscard]] bool MostraPadraoDeFundo(const QString& caminho);

    static QString MensagemUmaTela();
    // What the operator is told of a projector of this size: which resolution it is and why
    // the program draws it badly; "" for one it draws well (800 x 600 up to 1920 x 1200).
    static QString MensagemResolucao(QSize tela);
    static inline const QString kNaoMostrar = QStringLiteral("Não mostrar novamente");

signals:
    void projecaoRedimensionada();

private slots:
    void TelaAdicionada(QScreen* tela);
    void TelaRemovida(QScreen* tela);

private:
    void ColocaNaTela(QScreen* tela);
    QScreen* TelaDaJanela() const;

    FrmQuelvana& frm_;
    EstadoProjecao& estado_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    bool avisoResoluMostrado_ = false;
    QString padraoPedido_; // the default picture being decoded
};

} // namespace quelvana
