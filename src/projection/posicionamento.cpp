/*
 * Chooses a window corner from screen rectangles alone, each axis worked out separately. The
 * corner is found relative to the main screen, shifted back to desktop coordinates, then tested
 * against every screen to name the target.
 */
#include "posicionamento.h"

namespace quelvana {

int TelaQueContem(const QList<QRect>& telas, const QRect& janela) {
    int melhor = -1;
    qint64 maiorArea = 0;
    for (int i = 0; i < telas.size(); ++i) {
        const QRect r = telas[i].intersected(janela);
        const qint64 area = r.isEmpty() ? 0 : qint64(r.width()) * r.height();
        // Strictly greater: on a tie the earlier screen wins, and zero overlap leaves -1.
        if (area > maiorArea) {
            maiorArea = area;
            melhor = i;
        }
    }
    return melhor;
}

Posicionamento CalculaPosicionamento(const QList<QRect>& telas, int principal, QSize janela) {
    Posicionamento r;
    if (telas.size() <= 1 || principal < 0 || principal >= telas.size()) {
        r.umaTela = true;
        r.telaAlvo = telas.isEmpty() ? -1 : 0;
        return r;
    }
    const QRect base = telas[principal];
    QRect virtual_;
    for (const QRect& t : telas)
        virtual_ = virtual_.united(t);
    // Edges relative to the main screen's origin, as the system reports them.
    const QRect v = virtual_.translated(-base.topLeft());

    // Main screen 1920 wide, another 1280 on its right, window 1280: 0 + 3200 - 1280 = 1920, the
    // second screen's left edge.
    auto eixo = [](int inicio, int extensao, int extensaoPrincipal, int tamanhoJanela) {
        if (inicio < 0) return inicio;
        if (extensao > extensaoPrincipal) return inicio + extensao - tamanhoJanela;
        return 0; // one twip is less than a pixel
    };
    const int x = eixo(v.left(), v.width(), base.width(), janela.width());
    const int y = eixo(v.top(), v.height(), base.height(), janela.height());
    r.canto = QPoint(x, y) + base.topLeft();
    r.telaAlvo = TelaQueContem(telas, QRect(r.canto, janela));
    // An empty window overlaps nothing, so the main screen stands in.
    if (r.telaAlvo < 0) r.telaAlvo = principal;
    return r;
}

} // namespace quelvana
