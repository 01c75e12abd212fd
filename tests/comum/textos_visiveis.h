#pragma once
// The texts a window shows (its title, labels, buttons, menus, group titles, placeholders), and
// the slips of writing a volunteer would notice in them: words without their accents, typing
// slips, double spaces.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QWidget>

inline QStringList TextosVisiveis(const QWidget& janela) {
    QStringList t{janela.windowTitle()};
    for (const QLabel* l : janela.findChildren<QLabel*>())
        t << QTextDocumentFragment::fromHtml(l->text()).toPlainText() << l->toolTip();
    for (const QAbstractButton* b : janela.findChildren<QAbstractButton*>())
        t << b->text() << b->toolTip();
    for (const QAction* a : janela.findChildren<QAction*>())
        t << a->text();
    for (const QGroupBox* g : janela.findChildren<QGroupBox*>())
        t << g->title();
    for (const QLineEdit* e : janela.findChildren<QLineEdit*>())
        t << e->placeholderText();
    for (const QWidget* w : janela.findChildren<QWidget*>())
        t << w->windowTitle() << w->toolTip();
    t.removeAll(QString());
    return t;
}

// Each text with a slip, and the slip.
inline QStringList ErrosDeEscrita(const QStringList& textos) {
    static const QRegularExpression erro(
        QStringLiteral("\\b(musica|musicas|Musica|Titulo|titulo|Proximo|proximo|BIBLIA|Biblia "
                       "Sagrada|versiculo|encima|remomendamos|Adicioanar|digite o um)\\b|\\S  +\\S|"
                       "[^.]\\.\\.$"));
    QStringList achados;
    for (const QString& texto : textos)
        for (const QString& linha : texto.split(u'\n'))
            if (const auto m = erro.match(linha); m.hasMatch())
                achados << linha + QStringLiteral("  <-- ") + m.captured(0);
    for (const QString& a : achados)
        qWarning("slip: %s", qPrintable(a));
    return achados;
}
