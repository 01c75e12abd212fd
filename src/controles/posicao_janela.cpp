#include "posicao_janela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quelvana {

namespace {
QPoint DentroDaTela(QPoint p, QSize janela, const QRect& tela) {
    const int x = std::max(tela.left(), std::min(p.x(), tela.right() + 1 - janela.width()));
    const int y = std::max(tela.top(), std::min(p.y(), tela.bottom() + 1 - janela.height()));
    return {x, y};
}

QRect AreaDaTela(const QWidget& dono) {
    const QScreen* tela = dono.screen() ? dono.screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect(0, 0, 1920, 1080);
}
} // namespace

QPoint PosicaoCentrada(QSize janela, const QRect& dono, const QRect& tela) {
    QRect r(QPoint(0, 0), janela);
    r.moveCenter(dono.center());
    return DentroDaTela(r.topLeft(), janela, tela);
}

QPoint PosicaoAoLado(QSize janela, const QRect& dono, const QRect& tela) {
    if (dono.right() + 1 + janela.width() <= tela.right() + 1)
        return DentroDaTela({dono.right() + 1, dono.top()}, janela, tela);
    if (dono.left() - janela.width() >= tela.left())
        return DentroDaTela({dono.left() - janela.width(), dono.top()}, janela, tela);
    // No room on either side: at the screen's right edge and the owner's bottom, over its
    // lower right (the operator window's themes), leaving its title strip with its links and
    // its search box and song list in sight.
    return DentroDaTela({tela.right() + 1 - janela.width(), dono.bottom() + 1 - janela.height()},
                        janela, tela);
}

void AbreAoLado(QWidget& janela, const QWidget& dono) {
    janela.move(
        PosicaoAoLado(janela.frameGeometry().size(), dono.frameGeometry(), AreaDaTela(dono)));
}

void AbreCentrada(QWidget& janela, const QWidget& dono) {
    janela.move(
        PosicaoCentrada(janela.frameGeometry().size(), dono.frameGeometry(), AreaDaTela(dono)));
}

} // namespace quelvana
