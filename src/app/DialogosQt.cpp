/*
 * Puts the program's questions to the operator in modal windows owned by dono_ and returns the
 * answer once they close. The caller waits, but the event loop goes on, so timers and other slots
 * may run meanwhile. AbreNoSistema shows no window: it decides what may be handed to the desktop
 * to open.
 */
#include "DialogosQt.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace quelvana {

void DialogosQt::Mensagem(const QString& texto, IconeMensagem icone) {
    QMessageBox::Icon i = QMessageBox::NoIcon;
    switch (icone) {
    case IconeMensagem::Nenhum:
        break;
    case IconeMensagem::Informacao:
        i = QMessageBox::Information;
        break;
    case IconeMensagem::Aviso:
        i = QMessageBox::Warning;
        break;
    case IconeMensagem::Erro:
        i = QMessageBox::Critical;
        break;
    case IconeMensagem::Pergunta:
        i = QMessageBox::Question;
        break;
    }
    QMessageBox caixa(i, QStringLiteral("Quelvana"), TextoDaCaixa(texto), QMessageBox::Ok, dono_);
    // Left to itself Qt guesses the format, and a message with something in angle brackets could
    // be drawn as markup.
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

bool DialogosQt::Pergunta(const QString& texto) {
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Quelvana"), TextoDaCaixa(texto),
                      QMessageBox::Yes | QMessageBox::No, dono_);
    caixa.setTextFormat(Qt::PlainText);
    // Only the captions change; the buttons keep their roles, so Esc or closing the window counts
    // as No.
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    return caixa.exec() == QMessageBox::Yes;
}

// Returns the position of the chosen answer. The last one doubles as the way out, so callers put
// the harmless answer there: with three answers, Esc returns 2. An empty list returns -1.
int DialogosQt::Escolha(const QString& texto, const QStringList& respostas) {
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Quelvana"), TextoDaCaixa(texto),
                      QMessageBox::NoButton, dono_);
    caixa.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> botoes;
    for (const QString& r : respostas)
        botoes.append(caixa.addButton(r, QMessageBox::ActionRole));
    if (!botoes.isEmpty()) caixa.setDefaultButton(static_cast<QPushButton*>(botoes.first()));
    if (!botoes.isEmpty()) caixa.setEscapeButton(botoes.last());
    caixa.exec();
    const qsizetype i = botoes.indexOf(caixa.clickedButton());
    return i >= 0 ? int(i) : int(respostas.size()) - 1;
}

QString DialogosQt::Entrada(const QString& pergunta, const QString& titulo,
                            const QString& inicial) {
    return QInputDialog::getText(dono_, titulo, pergunta, QLineEdit::Normal, inicial);
}

// As in the other pickers and Entrada, cancelling returns an empty value, which callers must take
// as no choice.
QString DialogosQt::EscolheArquivo(const QString& titulo, const QString& filtro) {
    return QFileDialog::getOpenFileName(dono_, titulo, QString(), filtro);
}

QStringList DialogosQt::EscolheArquivos(const QString& titulo, const QString& filtro,
                                        const QString& pastaInicial) {
    return QFileDialog::getOpenFileNames(dono_, titulo, pastaInicial, filtro);
}

QString DialogosQt::EscolhePasta(const QString& titulo) {
    return QFileDialog::getExistingDirectory(dono_, titulo);
}

bool DialogosQt::AbreNoSistema(const QString& enderecoOuArquivo) {
    // Completes what was typed before the checks: a bare host name gets http, an absolute path
    // becomes a file URL.
    const QUrl url = QUrl::fromUserInput(enderecoOuArquivo);
    // Only web addresses and existing local files are handed to the system.
    if (url.isLocalFile()) {
        // A folder or a missing file is refused here; other schemes, such as mailto, are refused
        // below.
        if (!QFileInfo(url.toLocalFile()).isFile()) return false;
    } else if (url.scheme() != u"http" && url.scheme() != u"https") {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace quelvana
