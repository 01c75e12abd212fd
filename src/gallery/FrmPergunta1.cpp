/*
 * Builds a small modal question whose two buttons both end it with accept(), so the dialog's
 * result cannot tell them apart: the answer is the flag each button sets first, read through
 * ExibirAgora().
 */
#include "FrmPergunta1.h"

#include <QLabel>
#include <QPushButton>

namespace quelvana {

FrmPergunta1::FrmPergunta1(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmPergunta1"));
    setWindowTitle(QStringLiteral(" Quelvana"));
    setModal(true);
    setFixedSize(380, 128);
    auto* texto = new QLabel(kImagemDisponivel, this);
    texto->setObjectName(QStringLiteral("Label1"));
    texto->setWordWrap(true);
    texto->setGeometry(20, 16, 340, 48);
    auto* exibir = new QPushButton(QStringLiteral("Exibir agora"), this);
    exibir->setObjectName(QStringLiteral("Command1"));
    exibir->setGeometry(150, 80, 120, 30);
    // Push buttons in a dialog are auto-default and would take Enter while focused; with this off,
    // Enter goes to OK.
    exibir->setAutoDefault(false);
    connect(exibir, &QPushButton::clicked, this, [this] {
        exibirAgora_ = true;
        accept();
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command2"));
    ok->setGeometry(280, 80, 80, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        exibirAgora_ = false;
        accept();
    });
}

} // namespace quelvana
