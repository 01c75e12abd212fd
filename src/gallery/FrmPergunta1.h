#pragma once
// " Quelvana": a picture was added to the gallery; "Exibir agora" puts it on the projector at
// once, "OK" (the default) only keeps it.
#include <QDialog>

namespace quelvana {

inline const QString kImagemDisponivel =
    QStringLiteral("Esta imagem agora já está disponível na sua galeria de imagens");

class FrmPergunta1 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmPergunta1)
public:
    explicit FrmPergunta1(QWidget* pai = nullptr);
    bool ExibirAgora() const { return exibirAgora_; }

private:
    bool exibirAgora_ = false;
};

} // namespace quelvana
