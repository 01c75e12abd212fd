#include "ControleAoVivo.h"

#include "CamadaDeControles.h"
#include "PreviaLouvor.h"
#include "projection/medida_texto.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace quelvana {

namespace {
QLabel* Dica(QWidget* pai, const QString& nome, const QString& texto, QRect g) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setWordWrap(true);
    l->setGeometry(g);
    l->setProperty("dica", true);
    l->hide();
    return l;
}

// Four lines of text, left-aligned or centred: the pictures of the alignment buttons.
QIcon IconeAlinhamento(bool centralizado) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(230, 233, 240), 2));
    const int larguras[] = {16, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        // Centred, the 16 pixel line starts at (20 - 16) / 2 = 2 and the 8 pixel one at 6.
        const int x = centralizado ? (20 - larguras[i]) / 2 : 2;
        p.drawLine(x, 4 + i * 4, x + larguras[i], 4 + i * 4);
    }
    return QIcon(pm);
}
} // namespace

ControleAoVivo::ControleAoVivo(EstadoAoVivo& estado, const EstadoProjecao& estadoProjecao,
                               QWidget* pai)
    : QWidget(pai), modelo_(new ModeloAoVivo(estado, estadoProjecao, this)) {
    setObjectName(QStringLiteral("PicPrevia"));
    setFixedSize(kTamanho);
    Picture1 = new PreviaLouvor(*modelo_, this);
    Picture1->setGeometry(rect());
    connect(Picture1, &PreviaLouvor::Label1_MouseDown, modelo_, &ModeloAoVivo::Label1_MouseDown);
    connect(Picture1, &PreviaLouvor::Label1_MouseMove, modelo_, &ModeloAoVivo::Label1_MouseMove);
    connect(Picture1, &PreviaLouvor::Label1_MouseUp, modelo_, &ModeloAoVivo::Label1_MouseUp);
    connect(Picture1, &PreviaLouvor::Label1_DblClick, modelo_, &ModeloAoVivo::Label1_DblClick);

    PicAviso = Dica(this, QStringLiteral("PicAviso"), kTextoInstrucoes, QRect(8, 8, 344, 64));
    PicDica2 = Dica(this, QStringLiteral("PicDica2"), kTextoDicaCtrl, QRect(8, 8, 344, 64));
    PicDica4 = Dica(this, QStringLiteral("PicDica4"), kTextoDicaCtrl, QRect(8, 8, 344, 64));
    PicDicaExibir = Dica(this, QStringLiteral("PicDicaExibir"),
                         QStringLiteral("A tela de projeção não está mostrando o texto: clique em "
                                        "\"Texto\" para exibir."),
                         QRect(8, 420, 344, 50));

    // The alignment of the projected text: two small buttons under the preview.
    auto botao = [this](const QString& nome, bool centralizado, int x, const QString& dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(nome);
        b->setIcon(IconeAlinhamento(centralizado));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(dica);
        b->setGeometry(x, 478, 28, 28);
        return b;
    };
    BotaoAEsquerda =
        botao(QStringLiteral("Image4_1"), false, 8, QStringLiteral("Texto alinhado à esquerda"));
    BotaoCentralizado =
        botao(QStringLiteral("Image4_2"), true, 40, QStringLiteral("Texto centralizado"));
    connect(BotaoAEsquerda, &QToolButton::clicked, this, [this] { Image4_Click(1); });
    connect(BotaoCentralizado, &QToolButton::clicked, this, [this] { Image4_Click(2); });

    connect(modelo_, &ModeloAoVivo::previaMudou, Picture1, qOverload<>(&QWidget::update));
    connect(modelo_, &ModeloAoVivo::dicasMudaram, this, &ControleAoVivo::AtualizaDicas);
    connect(modelo_, &ModeloAoVivo::botoesMudaram, this, &ControleAoVivo::AtualizaBotoes);
    connect(modelo_, &ModeloAoVivo::pedeFoco, Picture1, [this] { Picture1->setFocus(); });
    connect(modelo_, &ModeloAoVivo::focoNoPainel, this, &ControleAoVivo::focoNoPainel);
    connect(modelo_, &ModeloAoVivo::pedeReajuste, this, &ControleAoVivo::pedeReajuste);
    connect(modelo_, &ModeloAoVivo::situacaoMudou, this, &ControleAoVivo::situacaoMudou);
    AtualizaDicas();
    // The keys reach the controller through the preview.
    setFocusProxy(Picture1);
    // Over everything of the controller's own but the jump buttons made later.
    sobreposicao_ = new CamadaDeControles(*this);
    // A source that holds only the layer gives the keys back to the preview through it.
    sobreposicao_->setFocusProxy(Picture1);
}

QRect GeometriaBotaoHinario(int b) {
    constexpr int kLadoBotao = 495, kEsquerdaBotao = 4740, kTopoBotao = 195;
    const double topo = kTopoBotao + b * 1.2 * kLadoBotao;
    return QRect(PixelsDeTwips(kEsquerdaBotao), PixelsDeTwips(topo), PixelsDeTwips(kLadoBotao),
                 PixelsDeTwips(kLadoBotao));
}

void ControleAoVivo::AtualizaDicas() {
    const DicasDaPrevia& d = modelo_->Dicas();
    auto mostra = [](QLabel* l, bool visivel) {
        if (visivel == !l->isHidden()) return;
        l->setVisible(visivel);
        if (visivel) l->raise();
    };
    PicAviso->setText(d.textoInstrucoes.isEmpty() ? kTextoInstrucoes : d.textoInstrucoes);
    if (d.instrucoes) PicAviso->raise();
    mostra(PicAviso, d.instrucoes);
    mostra(PicDica2, d.arrasto);
    mostra(PicDica4, d.rapidas);
    mostra(PicDicaExibir, d.semExibir);
    // The buttons show what the projection draws: a passage always stands at the left, so while
    // one is up "centred" cannot be chosen (the stored choice comes back with the next song).
    const SituacaoAoVivo s = modelo_->Situacao();
    const bool centro = s.alinhamento == Alinhamento::Centro && !s.leituraNaTela;
    BotaoAEsquerda->setChecked(!centro);
    BotaoCentralizado->setChecked(centro);
    BotaoCentralizado->setEnabled(!s.leituraNaTela);
    BotaoCentralizado->setToolTip(
        s.leituraNaTela ? QStringLiteral("Uma passagem bíblica fica sempre à esquerda")
                        : QStringLiteral("Texto centralizado"));
}

void ControleAoVivo::AtualizaBotoes() {
    // Every button of the previous layout goes, however many there were.
    for (QPushButton* b : CmdHarpa) {
        b->setObjectName({});
        b->hide();
        b->deleteLater();
    }
    CmdHarpa.clear();
    for (const BotaoHinario& bh : modelo_->BotoesDoHinario()) {
        auto* b = new QPushButton(bh.rotulo, Picture1);
        const int n = static_cast<int>(CmdHarpa.size()) + 1;
        b->setObjectName(QStringLiteral("CmdHarpa%1").arg(n));
        b->setGeometry(GeometriaBotaoHinario(n));
        b->setFocusPolicy(Qt::NoFocus);
        // Drawn by the style sheet with a pixel-sized font and no padding: the label stays
        // whole in the small square at any screen scale.
        b->setProperty("hinario", true);
        connect(b, &QPushButton::clicked, modelo_,
                [this, n] { modelo_->Navega(Verbo::BotaoDoHinario, n); });
        b->show();
        CmdHarpa.append(b);
    }
}

void ControleAoVivo::Image4_Click(int Index) {
    modelo_->Alinha(Index == 2 ? Alinhamento::Centro : Alinhamento::Esquerda);
}

} // namespace quelvana
