#pragma once
// The operator window's keys: every key of the window seen once on its way to the focused
// control, the situation of the panes read, the key table asked, and its answer done on the live
// model or the Bible pane; the tip while CTRL is held.
#include "projection/estado_projecao.h"

#include <QObject>

#include <functional>

class QLabel;
class QWidget;

namespace quelvana {

class ModeloAoVivo;
class PainelBiblia;
class PainelBiblioteca;
struct EstadoMusica;

class TecladoDoOperador final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TecladoDoOperador)
public:
    // The screen mode as the operator's strip shows and sets it.
    struct ModoDeTela {
        std::function<ModoDaTela()> atual;
        std::function<void(ModoDaTela)> muda;
    };
    // The tip is placed on `janela`, over the preview. `coberturaVisivel` says whether a cover
    // (black or the background) hides the projection's text.
    TecladoDoOperador(QWidget& janela, ModeloAoVivo& aoVivo, PainelBiblia& biblia,
                      PainelBiblioteca& biblioteca, std::function<bool()> coberturaVisivel,
                      const EstadoMusica& musica, ModoDeTela modoDeTela);

    // True when the key was a presenter's key acted on (the focused control does not get it).
    bool Pressiona(int tecla, Qt::KeyboardModifiers modificadores = {});
    void Solta(int tecla);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

signals:
    // CTRL was let go: what the preview shows is to be projected.
    void ctrlSolto();

private:
    QWidget& janela_;
    ModeloAoVivo& aoVivo_;
    PainelBiblia& biblia_;
    PainelBiblioteca& biblioteca_;
    std::function<bool()> coberturaVisivel_;
    const EstadoMusica& musica_;
    ModoDeTela modoDeTela_;
    // What the projection showed when a presenter's key turned it black.
    ModoDaTela modoAntesDoPreto_ = ModoDaTela::Texto;
    QLabel* dica_ = nullptr;
};

} // namespace quelvana
