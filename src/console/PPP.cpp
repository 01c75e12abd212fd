/*
 * Sizes the window to its background picture at the given DPI, then scales its direct children by
 * the growth in width and height. All geometries and fonts are recorded before the first child
 * changes, so each one is scaled from its original values.
 */
#include "PPP.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <cmath>

namespace quelvana {

bool PPP::AjustarDpi(QWidget& frm, const QPixmap& fundo, double dpi) {
    if (fundo.isNull() || dpi <= 0) return false;
    W0 = frm.width();
    H0 = frm.height();
    // The picture at its natural size on this display.
    const QSize natural(static_cast<int>(std::lround(fundo.width() * dpi / 96.0)),
                        static_cast<int>(std::lround(fundo.height() * dpi / 96.0)));
    // At 120 DPI an 800 pixel wide picture gives 1000, so a window 800 wide gets fx = 1.25. A
    // window that already fits is left alone, which keeps a repeated call from scaling twice.
    if (natural == frm.size()) return false;
    frm.resize(natural);
    Registros.clear();
    for (QWidget* c : frm.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        Registros.append({c, c->geometry(), c->font().pointSizeF()});
    const double fx = double(natural.width()) / std::max(1, W0);
    const double fy = double(natural.height()) / std::max(1, H0);
    for (const Registro& r : Registros) {
        QWidget* c = r.controle;
        const int altura = qobject_cast<QComboBox*>(c)
                               ? r.geometria.height() // a drop-down keeps its height
                               : static_cast<int>(std::lround(fy * r.geometria.height()));
        c->setGeometry(static_cast<int>(std::lround(fx * r.geometria.left())),
                       static_cast<int>(std::lround(fy * r.geometria.top())),
                       static_cast<int>(std::lround(fx * r.geometria.width())), altura);
        // Zero or less means the font was set in pixels, so it has no point size to scale.
        if (r.fonte > 0) {
            QFont f = c->font();
            f.setPointSizeF(r.fonte * fy);
            c->setFont(f);
        }
        // A picture without stretching takes its own size again.
        if (auto* l = qobject_cast<QLabel*>(c);
            l && !l->hasScaledContents() && !l->pixmap().isNull())
            l->resize(l->pixmap().size());
    }
    return true;
}

} // namespace quelvana
