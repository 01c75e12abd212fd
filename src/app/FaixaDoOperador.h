#pragma once
// The operator window's title strip: the program's name and version, the links "Ações" and
// "Ajuda" (each with its menu), "Lista" and "Avisos", minimise and close. Dragging the strip moves
// the window.
#include <QWidget>

class QAction;
class QLabel;
class QMenu;

namespace quelvana {

class RotuloClicavel;

class FaixaDoOperador final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FaixaDoOperador)
public:
    explicit FaixaDoOperador(QWidget* janela);

    void SetTitulo(const QString& titulo);
    // "Ajuda" opens its menu under the link.
    void AbreMenuAjuda();
    void AbreMenuAcoes();
    // While a notice glides: "Parar aviso" in the actions menu can be chosen, and the strip
    // shows a mark with a "Parar aviso" link beside it.
    void DefineAvisoAtivo(bool ativo);

    static constexpr int kAltura = 32;

signals:
    void minimizar();
    void fechar();
    void lista();
    void avisos();
    // The entries of the help menu.
    void arquivoDeAjuda();
    void verificarAtualizacoes();
    void suporte();
    void sobre();
    // The entries of the actions menu.
    void baixarLetras();
    void baixarImagens();
    void pararAviso();
    void controleRemoto();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    RotuloClicavel* Link(const QString& texto, const QString& nome, int x, int largura);

    QLabel* titulo_ = nullptr;
    RotuloClicavel* ajuda_ = nullptr;
    QMenu* menuAjuda_ = nullptr;
    RotuloClicavel* acoes_ = nullptr;
    QMenu* menuAcoes_ = nullptr;
    QAction* pararAviso_ = nullptr;
    QLabel* avisoAtivo_ = nullptr;
    RotuloClicavel* pararAvisoLink_ = nullptr;
};

} // namespace quelvana
