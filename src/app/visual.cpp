/*
 * Gives the application its look in three layers: the Fusion style, a palette built here from a
 * few base colours, and a style sheet read from the program's resources. main applies it before
 * the first dialog or window is made.
 */
#include "visual.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyleFactory>

namespace quelvana {

// Colours set without a group apply to the active, inactive and disabled states alike, so the
// Disabled ones must come after them or they would be overwritten. Window and button texts are
// light on dark, while Base and Text are the reverse, for boxes and lists.
QPalette PaletaDoPrograma() {
    const QColor janela(0x1e, 0x22, 0x2a), texto(0xe6, 0xe9, 0xef);
    const QColor caixa(0xfb, 0xfb, 0xfd), textoDaCaixa(0x11, 0x11, 0x11);
    const QColor botao(0x2a, 0x2f, 0x39), escolha(0x2d, 0x5d, 0x9a);
    QPalette p;
    p.setColor(QPalette::Window, janela);
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Base, caixa);
    p.setColor(QPalette::AlternateBase, QColor(0xee, 0xf0, 0xf4));
    p.setColor(QPalette::Text, textoDaCaixa);
    p.setColor(QPalette::PlaceholderText, QColor(0x70, 0x76, 0x80));
    p.setColor(QPalette::Button, botao);
    p.setColor(QPalette::ButtonText, texto);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, escolha);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x8f, 0xc1, 0xff));
    p.setColor(QPalette::LinkVisited, QColor(0xb8, 0xa8, 0xff));
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xf6, 0xc8));
    p.setColor(QPalette::ToolTipText, QColor(0x22, 0x22, 0x22));
    // The bevel shades derive from the base colours and follow when those change: lighter(150) is
    // one and a half times as bright, darker(130) divides the brightness by 1.3.
    p.setColor(QPalette::Light, botao.lighter(150));
    p.setColor(QPalette::Midlight, botao.lighter(125));
    p.setColor(QPalette::Mid, QColor(0x3a, 0x40, 0x4c));
    p.setColor(QPalette::Dark, janela.darker(130));
    p.setColor(QPalette::Shadow, Qt::black);
    for (const auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, papel, QColor(0x80, 0x86, 0x90));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xd8, 0xdb, 0xe0));
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0x26, 0x2a, 0x32));
    return p;
}

void AplicaVisual(QApplication& app) {
    // A style that cannot be created leaves the current one in place, and a style sheet that
    // cannot be opened is skipped; the palette is set regardless.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    app.setPalette(PaletaDoPrograma());
    QFile estilo(QStringLiteral(":/quelvana/quelvana.qss"));
    if (estilo.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(estilo.readAll()));
}

} // namespace quelvana
