/*
 * Builds the about box and runs the update check from one button that both starts and cancels it.
 * The check is started by a function given to the constructor; the box keeps a weak pointer to the
 * object returned, and verificando_ tells which of its two meanings the button has.
 * FimDaVerificacao puts the button and the waiting label back, whether the check answered or was
 * cancelled.
 */
#include "FrmSobre.h"

#include "Atualizacoes.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace quelvana {

FrmSobre::FrmSobre(std::function<void()> suporte, AtualizarFn atualizar, QWidget* dono)
    : QDialog(dono), atualizar_(std::move(atualizar)) {
    setObjectName(QStringLiteral("FrmSobre"));
    setWindowTitle(QStringLiteral("Sobre o Quelvana"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kTamanho);
    auto* figura = new QLabel(this);
    figura->setPixmap(QPixmap(QStringLiteral(":/quelvana/quelvana.png"))
                          .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* titulo =
        new QLabel(QStringLiteral("Zentavo - Quelvana ") + QStringLiteral(QUELVANA_VERSAO), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    auto* sistema = new QLabel(QStringLiteral("Para Linux (Debian 12)"), this);
    CmdSuporte = new QPushButton(QStringLiteral("Suporte técnico"), this);
    CmdSuporte->setObjectName(QStringLiteral("CmdSuporte"));
    CmdAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    CmdAtualizar->setObjectName(QStringLiteral("CmdAtualizar"));
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setDefault(true);
    connect(CmdSuporte, &QPushButton::clicked, this, [suporte = std::move(suporte)] {
        if (suporte) suporte();
    });
    connect(CmdAtualizar, &QPushButton::clicked, this, &FrmSobre::Atualizar_Click);
    connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);

    LbEspera = new QLabel(QStringLiteral("Verificando atualizações..."), this);
    LbEspera->setObjectName(QStringLiteral("LbEspera"));
    LbEspera->hide();

    auto* g = new QGridLayout(this);
    // The picture spans the three upper rows, and row 2 takes the spare height, which keeps the
    // buttons at the bottom.
    g->addWidget(figura, 0, 0, 3, 1, Qt::AlignTop);
    g->addWidget(titulo, 0, 1, 1, 3);
    g->addWidget(sistema, 1, 1, 1, 3, Qt::AlignTop);
    g->addWidget(LbEspera, 2, 1, 1, 3, Qt::AlignBottom);
    g->setRowStretch(2, 1);
    g->addWidget(CmdSuporte, 3, 1);
    g->addWidget(CmdAtualizar, 3, 2);
    g->addWidget(CmdOK, 3, 3);
}

void FrmSobre::Atualizar_Click() {
    if (verificando_) {
        delete verificacao_.data(); // "Cancelar": the check stops
        // Deleting the object emits no acabou, so the box is put back by hand.
        FimDaVerificacao();
        return;
    }
    // The box answers while the check runs; closing it stops the check.
    Verificacao* v = atualizar_ ? atualizar_(this) : nullptr;
    // No check started, for example because one already runs elsewhere: the button keeps its text.
    if (!v) return;
    verificacao_ = v;
    verificando_ = true;
    // Connected after atualizar_ has returned, so acabou has to come later than that call, or the
    // button would stay at Cancelar.
    connect(v, &Verificacao::acabou, this, &FrmSobre::FimDaVerificacao);
    CmdAtualizar->setText(QStringLiteral("Cancelar"));
    LbEspera->show();
}

void FrmSobre::FimDaVerificacao() {
    verificando_ = false;
    CmdAtualizar->setText(QStringLiteral("Atualizar"));
    LbEspera->hide();
}

} // namespace quelvana
