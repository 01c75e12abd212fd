/*
 * Builds the strip along the top of the operator window and turns clicks on it into signals. The
 * links and menu entries do no work themselves: each is wired straight to a signal, apart from the
 * two links that pop up a menu. Everything is placed once, from the window's width at
 * construction. What changes later is the title text and the three controls that follow whether a
 * notice is running.
 */
#include "FaixaDoOperador.h"

#include "controles/RotuloClicavel.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace quelvana {

FaixaDoOperador::FaixaDoOperador(QWidget* janela) : QWidget(janela) {
    setObjectName(QStringLiteral("Image7"));
    // Must come before the links are made: their x positions are counted back from width(), which
    // is the window's width only after this call. A window resized later doesn't move them.
    setGeometry(0, 0, janela->width(), kAltura);
    titulo_ = new QLabel(this);
    titulo_->setObjectName(QStringLiteral("Label15"));
    titulo_->setGeometry(12, 0, 500, kAltura);
    // Lets presses on the title fall through to the strip. childAt() also skips such a widget, so
    // the window can be dragged by its title.
    titulo_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* minimiza = Link(QStringLiteral("–"), QStringLiteral("Image3"), width() - 88, 44);
    minimiza->setToolTip(QStringLiteral("Minimizar"));
    connect(minimiza, &RotuloClicavel::clicado, this, &FaixaDoOperador::minimizar);
    auto* fecha = Link(QStringLiteral("×"), QStringLiteral("Image2"), width() - 44, 44);
    fecha->setToolTip(QStringLiteral("Fechar"));
    connect(fecha, &RotuloClicavel::clicado, this, &FaixaDoOperador::fechar);
    auto* lista = Link(QStringLiteral("Lista"), QStringLiteral("Label19"), width() - 266, 52);
    lista->setToolTip(QStringLiteral("Lista de eventos (a ordem do culto)"));
    connect(lista, &RotuloClicavel::clicado, this, &FaixaDoOperador::lista);
    auto* avisos = Link(QStringLiteral("Avisos"), QStringLiteral("Label18"), width() - 212, 60);
    avisos->setToolTip(QStringLiteral("Avisos que passam na tela de projeção"));
    connect(avisos, &RotuloClicavel::clicado, this, &FaixaDoOperador::avisos);
    acoes_ = Link(QStringLiteral("Ações"), QStringLiteral("LbAjuda"), width() - 326, 56);
    connect(acoes_, &RotuloClicavel::clicado, this, &FaixaDoOperador::AbreMenuAcoes);
    menuAcoes_ = new QMenu(this);
    menuAcoes_->setObjectName(QStringLiteral("mnAcoes"));
    menuAcoes_->addAction(QStringLiteral("Baixar Letras da Internet"), this,
                          &FaixaDoOperador::baixarLetras);
    menuAcoes_->addAction(QStringLiteral("Baixar Imagens da Internet"), this,
                          &FaixaDoOperador::baixarImagens);
    pararAviso_ =
        menuAcoes_->addAction(QStringLiteral("Parar aviso"), this, &FaixaDoOperador::pararAviso);
    pararAviso_->setObjectName(QStringLiteral("mnPararAviso"));
    // Disabled here, with the mark and its link hidden below: the same state as
    // DefineAvisoAtivo(false).
    pararAviso_->setEnabled(false);
    // While a notice glides the strip says so, with a way to stop it beside the mark.
    avisoAtivo_ = new QLabel(QStringLiteral("● Aviso passando na tela"), this);
    avisoAtivo_->setObjectName(QStringLiteral("LbAvisoAtivo"));
    avisoAtivo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Laid out leftwards from "Ações", which starts at width() - 326: 96 is the 92-wide stop link
    // plus a gap of 4, and 170 is this 166-wide mark plus a gap of 4. In a strip 979 wide the mark
    // covers 387 to 553 and the link starts at 557.
    avisoAtivo_->setGeometry(width() - 326 - 96 - 170, 0, 166, kAltura);
    avisoAtivo_->setAttribute(Qt::WA_TransparentForMouseEvents);
    avisoAtivo_->hide();
    pararAvisoLink_ =
        Link(QStringLiteral("Parar aviso"), QStringLiteral("LbPararAviso"), width() - 326 - 96, 92);
    pararAvisoLink_->setToolTip(QStringLiteral("Tira o aviso da tela de projeção"));
    connect(pararAvisoLink_, &RotuloClicavel::clicado, this, &FaixaDoOperador::pararAviso);
    // An explicit hide is needed, since a child that was never hidden appears together with its
    // parent.
    pararAvisoLink_->hide();
    menuAcoes_->addSeparator();
    menuAcoes_->addAction(QStringLiteral("Controle remoto"), this, &FaixaDoOperador::controleRemoto)
        ->setObjectName(QStringLiteral("mnControleRemoto"));
    ajuda_ = Link(QStringLiteral("Ajuda"), QStringLiteral("Label17"), width() - 150, 56);
    connect(ajuda_, &RotuloClicavel::clicado, this, &FaixaDoOperador::AbreMenuAjuda);
    menuAjuda_ = new QMenu(this);
    menuAjuda_->setObjectName(QStringLiteral("mnAjuda"));
    menuAjuda_->addAction(QStringLiteral("Arquivo de Ajuda"), this,
                          &FaixaDoOperador::arquivoDeAjuda);
    menuAjuda_->addAction(QStringLiteral("Verificar Atualizações"), this,
                          &FaixaDoOperador::verificarAtualizacoes);
    menuAjuda_->addAction(QStringLiteral("Suporte técnico"), this, &FaixaDoOperador::suporte);
    menuAjuda_->addAction(QStringLiteral("Sobre o Programa..."), this, &FaixaDoOperador::sobre);
}

// Makes a link as tall as the strip and owned by it. The caller connects the click and picks an x
// and a width that don't run into the neighbouring links.
RotuloClicavel* FaixaDoOperador::Link(const QString& texto, const QString& nome, int x,
                                      int largura) {
    auto* l = new RotuloClicavel(texto, nome, this);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(x, 0, largura, kAltura);
    return l;
}

void FaixaDoOperador::SetTitulo(const QString& titulo) {
    titulo_->setText(titulo);
}

// popup() returns at once, and the chosen entry arrives later as its signal. The point (0, height)
// is the link's lower left corner, mapped to the screen because menus are placed in global
// coordinates.
void FaixaDoOperador::AbreMenuAjuda() {
    menuAjuda_->popup(ajuda_->mapToGlobal(QPoint(0, ajuda_->height())));
}

// Keeps the menu entry, the mark and the link in step; change them together here, not one by one.
void FaixaDoOperador::DefineAvisoAtivo(bool ativo) {
    pararAviso_->setEnabled(ativo);
    avisoAtivo_->setVisible(ativo);
    pararAvisoLink_->setVisible(ativo);
}

void FaixaDoOperador::AbreMenuAcoes() {
    menuAcoes_->popup(acoes_->mapToGlobal(QPoint(0, acoes_->height())));
}

void FaixaDoOperador::mousePressEvent(QMouseEvent* e) {
    // A press on a link reaches here too (a label passes it on): only the bare strip drags.
    if (childAt(e->position().toPoint())) return;
    // windowHandle() is null until the window has a native window, so it is tested first. From
    // here the window system carries out the move.
    if (e->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}

void FaixaDoOperador::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(0x14, 0x3a, 0x6b));
}

} // namespace quelvana
