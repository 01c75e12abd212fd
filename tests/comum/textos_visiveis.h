#pragma once
// The texts a window shows (its title, labels, buttons, menus, group titles, placeholders), and
// the slips of writing a volunteer would notice in them: words without their accents, typing
// slips, double spaces.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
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

// Every label of every window that shows `marca` (a piece of markup the test planted in a file
// name, a title or a reply) as rich text, and every tip that holds it unescaped: outside data
// drawn as markup. All widgets are walked, so a window the test opened is checked too.
inline QStringList MarcacaoDeFora(const QString& marca) {
    QStringList achados;
    for (QWidget* w : QApplication::allWidgets()) {
        const QString nome = w->window()->objectName() + u'/' + w->objectName();
        if (const auto* l = qobject_cast<QLabel*>(w); l && l->text().contains(marca)) {
            const bool rico = l->textFormat() == Qt::RichText ||
                              (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            if (rico) achados << nome + QStringLiteral(": ") + l->text();
        }
        if (w->toolTip().contains(marca))
            achados << nome + QStringLiteral(" (dica): ") + w->toolTip();
    }
    return achados;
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
