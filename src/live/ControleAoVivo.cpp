#include "ControleAoVivo.h"

#include "CamadaDeControles.h"
#include "PreviaLouvor.h"
#include "estrofes.h"
#include "projection/FrmQuelvana.h"
#include "projection/medida_texto.h"
#include "util/relogio.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <cmath>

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
        const int x = centralizado ? (20 - larguras[i]) / 2 : 2;
        p.drawLine(x, 4 + i * 4, x + larguras[i], 4 + i * 4);
    }
    return QIcon(pm);
}
} // namespace

ControleAoVivo::ControleAoVivo(EstadoAoVivo& estado, const EstadoProjecao& estadoProjecao,
                               FrmQuelvana& projecao, QWidget* pai)
    : QWidget(pai), estado_(estado), estadoProjecao_(estadoProjecao), q_(projecao) {
    setObjectName(QStringLiteral("PicPrevia"));
    setFixedSize(kTamanho);
    Agora = MilissegundosMonotonicos;
    Picture1 = new PreviaLouvor(this);
    Picture1->setGeometry(rect());
    connect(Picture1, &PreviaLouvor::Label1_MouseDown, this, &ControleAoVivo::Label1_MouseDown);
    connect(Picture1, &PreviaLouvor::Label1_MouseMove, this, &ControleAoVivo::Label1_MouseMove);
    connect(Picture1, &PreviaLouvor::Label1_MouseUp, this, &ControleAoVivo::Label1_MouseUp);
    connect(Picture1, &PreviaLouvor::Label1_DblClick, this, &ControleAoVivo::Label1_DblClick);
    connect(&q_, &FrmQuelvana::pedeRecarregarMusica, this, [this] { Reajusta(); });
    // A size the window system settled on after the refit was asked for: fitted again once
    // the resizes of this turn are over.
    connect(&q_, &FrmQuelvana::tamanhoMudou, this, [this] {
        if (conferenciaAgendada_) return;
        conferenciaAgendada_ = true;
        QTimer::singleShot(0, this, [this] {
            conferenciaAgendada_ = false;
            if (item_.tipo != TipoItem::Nenhum && TamanhoDaProjecao() != tamanhoDoItem_) Reajusta();
        });
    });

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
    Image4Esquerda =
        botao(QStringLiteral("Image4_1"), false, 8, QStringLiteral("Texto alinhado à esquerda"));
    Image4Centro =
        botao(QStringLiteral("Image4_2"), true, 40, QStringLiteral("Texto centralizado"));
    connect(Image4Esquerda, &QToolButton::clicked, this, [this] { Image4_Click(1); });
    connect(Image4Centro, &QToolButton::clicked, this, [this] { Image4_Click(2); });

    TimerMove = new QTimer(this);
    TimerMove->setInterval(10);
    connect(TimerMove, &QTimer::timeout, this, &ControleAoVivo::TimerMove_Timer);
    TimerReexibe = new QTimer(this);
    TimerReexibe->setInterval(700);
    connect(TimerReexibe, &QTimer::timeout, this, [this] {
        TimerReexibe->stop();
        GaranteExibe();
    });
    TimerDicaExibir = new QTimer(this);
    TimerDicaExibir->setInterval(2000);
    connect(TimerDicaExibir, &QTimer::timeout, this,
            [this] { MostraDica(DicaDaPrevia::SemExibir); });
    TimerDica4 = new QTimer(this);
    TimerDica4->setObjectName(QStringLiteral("TimerDica4"));
    TimerDica4->setInterval(5000);
    TimerDica4->setSingleShot(true);
    connect(TimerDica4, &QTimer::timeout, PicDica4, &QWidget::hide);

    blocoProjetado_.SetFonte(QStringLiteral("Arial"), 72, true);
    AjustaQuadro(false);
    // The keys reach the controller through the preview.
    setFocusProxy(Picture1);
    // Over everything of the controller's own but the jump buttons made later.
    sobreposicao_ = new CamadaDeControles(*this);
}

QRect GeometriaBotaoHinario(int b) {
    constexpr int kLadoBotao = 495, kEsquerdaBotao = 4740, kTopoBotao = 195;
    const double topo = kTopoBotao + b * 1.2 * kLadoBotao;
    return QRect(PixelsDeTwips(kEsquerdaBotao), PixelsDeTwips(topo), PixelsDeTwips(kLadoBotao),
                 PixelsDeTwips(kLadoBotao));
}

// ---- What is live ---------------------------------------------------------------------------

void ControleAoVivo::Apresenta(const ItemAoVivo& item) {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    const int estrofeAntes = EstrofeAtual_;
    const Posicao posicaoAntes = posicao_;
    const double topoAntes = std::round(Picture1->Label1.Top());
    TimerMove->stop();
    item_ = item;
    tamanhoDoItem_ = TamanhoDaProjecao();
    posicao_ = Posicao::Normal;
    if (item.tipo == TipoItem::Leitura) {
        ApresentaLeitura();
        if (item.mantemPosicao) {
            BlocoTexto& coluna = Picture1->Label1;
            coluna.Move(coluna.Left(), topoAntes);
            Picture1->Atualiza();
        }
        return;
    }
    ApresentaLouvor();
    if (!item.mantemPosicao) return;
    // The same song fitted again: it stays where the operator had it.
    if (posicaoAntes == Posicao::Acima || posicaoAntes == Posicao::Abaixo) {
        BlocoTexto& coluna = Picture1->Label1;
        const Quadro& f = Picture1->Image1;
        coluna.Move(coluna.Left(), posicaoAntes == Posicao::Acima ? f.top - coluna.Height() - 30
                                                                  : f.top + f.height + 30);
        posicao_ = posicaoAntes;
        blocoProjetado_.SetCaption({});
        q_.EsvaziaTexto();
        Picture1->Atualiza();
    } else if (estrofeAntes >= 0) {
        EstrofeAtual_ = estrofeAntes;
        movem(estrofeAntes, false);
    }
}

void ControleAoVivo::ApresentaLouvor() {
    PicDica2->hide();
    q_.EscondeTexto();
    LeituraNaTela_ = false;
    EstrofeAtual_ = -1;
    BlocoTexto& coluna = Picture1->Label1;
    BlocoTexto& projetado = blocoProjetado_;
    AjustaQuadro(false);
    coluna.SetVisible(false);
    coluna.SetFonte(item_.fonte, 42, true);
    coluna.Move(coluna.Left(), Picture1->Image1.top);
    projetado.SetFonte(item_.fonte, item_.tamanho, true);
    projetado.Move(projetado.Left(), 0);
    projetado.SetCaption(item_.texto);
    coluna.SetCaption(item_.texto);
    // The preview at the projection's proportions: its font as much smaller as its frame is.
    AjustaQuadro(true);
    coluna.SetFontSize(32);
    Quadro& quadro = Picture1->Image1;
    const int W = q_.ScaleWidth(), H = q_.ScaleHeight();
    const double larguraProj = std::max(1.0, projetado.Width());
    const double alvo = std::round(larguraProj / std::max(1, W) * quadro.width);
    while (coluna.Width() > alvo && coluna.FontSize() > 1)
        coluna.SetFontSize(coluna.FontSize() - 1);
    quadro.width = static_cast<int>(std::lround(W / larguraProj * coluna.Width()));
    quadro.width = std::clamp(quadro.width, 1, Picture1->LarguraTwips());
    quadro.height = static_cast<int>(std::lround(double(H) / std::max(1, W) * quadro.width));
    if (!item_.hinario) quadro.left = (Picture1->LarguraTwips() - quadro.width) / 2;

    Alinha(estado_.alinhamento);
    AjustarEstrofes();
    coluna.SetVisible(true);
    Picture1->setFocus();
    coluna.Move(quadro.left + (quadro.width - coluna.Width()) / 2.0, coluna.Top());
    modoExibicao_ = ModoExibicao::Louvor;
    Picture1->Atualiza();
}

void ControleAoVivo::ApresentaLeitura() {
    if (estado_.AtualizaAoVivo) { // while CTRL is held the audience keeps the verse shown
        q_.EscondeTexto();
        q_.EscondeTitulo();
    }
    SomeCmdHarpa();
    LeituraNaTela_ = true;
    Estrofes_.clear();
    EstrofeAtual_ = -1;
    MostraDica(DicaDaPrevia::Nenhuma);

    // The frame at the projection's proportions, a little above the middle of the preview.
    Quadro& f = Picture1->Image1;
    const int W = std::max(1, q_.ScaleWidth()), H = std::max(1, q_.ScaleHeight());
    f.left = 120;
    f.width = Picture1->LarguraTwips() - 240;
    f.height = static_cast<int>(std::lround(double(f.width) * H / W));
    f.top = static_cast<int>(std::lround(Picture1->AlturaTwips() / 2.0 - f.height / 1.5));

    BlocoTexto& projetado = blocoProjetado_;
    projetado.SetFonte(item_.fonte, item_.tamanho, item_.negrito);
    projetado.SetCaption(item_.texto);
    // A passage stands at the left, 5 % in, whatever the projection's size.
    projetado.SetAlignment(Alinhamento::Esquerda);
    projetado.Move(0.05 * W, projetado.Top());
    BlocoTexto& coluna = Picture1->Label1;
    coluna.SetFonte(item_.fonte, 40, item_.negrito);
    coluna.SetCaption(item_.texto);
    const double alvo = std::round(projetado.Width() / W * f.width);
    while (coluna.Width() > alvo && coluna.FontSize() > 1)
        coluna.SetFontSize(coluna.FontSize() - 1);
    coluna.Move(projetado.Left() / W * f.width + f.left, f.top + 0.15 * f.height);
    coluna.SetVisible(true);
    Picture1->Atualiza();
    if (ModoRenderLabel()) {
        GaranteExibe();
        TimerReexibe->setInterval(700);
        TimerReexibe->start();
    }
    modoExibicao_ = ModoExibicao::Biblia;
}

void ControleAoVivo::MostraTitulo() {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    if (item_.titulo.Caption().isEmpty() || q_.TituloVisivel()) return;
    q_.ProjetaTitulo(item_.titulo);
    modoExibicao_ = ModoExibicao::Titulo;
}

void ControleAoVivo::EscondeProjecao() {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    q_.EscondeTexto();
    q_.EscondeTitulo();
}

void ControleAoVivo::Esvazia() {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    Picture1->Label1.SetCaption({});
    Picture1->Atualiza();
    q_.ApagaTexto();
}

void ControleAoVivo::TrocaFonte(const QString& fonte) {
    BlocoTexto& previa = Picture1->Label1;
    previa.SetFonte(fonte, previa.FontSize(), previa.FontBold());
    Picture1->LbTemp.SetFonte(fonte, Picture1->LbTemp.FontSize(), Picture1->LbTemp.FontBold());
    blocoProjetado_.SetFonte(fonte, blocoProjetado_.FontSize(), blocoProjetado_.FontBold());
    Picture1->Atualiza();
    q_.Reprojeta(true);
}

void ControleAoVivo::Reajusta(bool porTema) {
    // Asked once per size, even when the source cannot fit the item at it.
    tamanhoDoItem_ = TamanhoDaProjecao();
    emit pedeReajuste(item_.tipo, porTema);
}

void ControleAoVivo::Redesenha(Redesenho motivo) {
    switch (motivo) {
    case Redesenho::ModoDeDesenho:
        ProjetaEstrofe(true, false);
        break;
    case Redesenho::Fundo:
        q_.Reprojeta(true);
        break;
    case Redesenho::Forcado:
        q_.EsqueceTextoProjetado();
        ProjetaEstrofe(true, false);
        break;
    case Redesenho::Quadro:
        AjustaQuadro(false);
        break;
    }
}

void ControleAoVivo::Navega(Verbo verbo, int n) {
    switch (verbo) {
    case Verbo::Proxima:
    case Verbo::Anterior: {
        const int sentido = verbo == Verbo::Proxima ? +1 : -1;
        if (item_.tipo != TipoItem::Leitura) {
            TeclaEstrofe(sentido);
        } else if (item_.passo) {
            // A copy: the step puts the next verse's item in place of this one.
            const auto passo = item_.passo;
            passo(sentido);
        }
        break;
    }
    case Verbo::Estrofe:
        IrParaEstrofe(n);
        break;
    case Verbo::BotaoDoHinario:
        CmdHarpa_Click(n);
        break;
    case Verbo::Titulo:
        MostraTitulo();
        break;
    }
}

SituacaoAoVivo ControleAoVivo::Situacao() const {
    SituacaoAoVivo s;
    s.tipo = item_.tipo;
    s.modo = modoExibicao_;
    s.leituraNaTela = LeituraNaTela_;
    s.estrofeAtual = EstrofeAtual_;
    s.estrofes = Estrofes_;
    s.posicao = posicao_;
    s.botoesHinario = static_cast<int>(CmdHarpa.size());
    s.fonte = Picture1->Label1.FontName();
    s.quadro = Picture1->Image1;
    s.tamanhoDaProjecao = TamanhoDaProjecao();
    s.rolando = Rolando();
    s.tituloVisivel = q_.TituloVisivel();
    s.atualizandoAoVivo = estado_.AtualizaAoVivo;
    s.alinhamento = estado_.alinhamento;
    return s;
}

QSize ControleAoVivo::TamanhoDaProjecao() const {
    return QSize(q_.ScaleWidth(), q_.ScaleHeight());
}

// ---- Stanza layout and the jump buttons ------------------------------------------------------

void ControleAoVivo::AjustarEstrofes() {
    LayoutFeito_ = true;
    SomeCmdHarpa();
    BlocoTexto& coluna = Picture1->Label1;
    Picture1->LbTemp.SetFonte(coluna.FontName(), coluna.FontSize(), coluna.FontBold());
    // Only heights count here, and a block is as tall as its lines: count them instead of
    // measuring every line's width (the column is measured again after every stanza).
    const double linha =
        AlturaDaLinha(coluna.FontName(), coluna.FontSize(), coluna.FontBold()) * kTwipsPorPixel;
    const LayoutEstrofes l = quelvana::AjustarEstrofes(
        coluna.Caption(), [linha](const QString& t) { return (t.count(u'\n') + 1) * linha; },
        Picture1->Image1.height, item_.hinario, item_.primeiraLinhaCoro);
    Estrofes_ = l.Estrofes;
    coluna.SetCaption(l.coluna);
    blocoProjetado_.SetCaption(l.coluna);
    for (const BotaoHinario& bh : l.botoes) {
        auto* b = new QPushButton(bh.rotulo, Picture1);
        const int n = static_cast<int>(CmdHarpa.size()) + 1;
        b->setObjectName(QStringLiteral("CmdHarpa%1").arg(n));
        b->setGeometry(GeometriaBotaoHinario(n));
        b->setFocusPolicy(Qt::NoFocus);
        // Drawn by the style sheet with a pixel-sized font and no padding: the label stays
        // whole in the small square at any screen scale.
        b->setProperty("hinario", true);
        connect(b, &QPushButton::clicked, this, [this, n] { CmdHarpa_Click(n); });
        b->show();
        CmdHarpa.append(b);
        estrofeDoBotao_.append(bh.estrofe);
    }
}

void ControleAoVivo::SomeCmdHarpa() {
    // Every button of the previous layout goes, however many there were.
    for (QPushButton* b : CmdHarpa) {
        b->setObjectName({});
        b->hide();
        b->deleteLater();
    }
    CmdHarpa.clear();
    estrofeDoBotao_.clear();
}

void ControleAoVivo::CmdHarpa_Click(int Index) {
    if (Index < 1 || Index > estrofeDoBotao_.size()) return;
    IrParaEstrofe(estrofeDoBotao_[Index - 1]);
}

void ControleAoVivo::AjustaQuadro(bool Ajusta) {
    Picture1->Image1 =
        quelvana::AjustaQuadro(Ajusta, blocoProjetado_.Height(), q_.ScaleWidth(), q_.ScaleHeight(),
                               item_.hinario, Picture1->LarguraTwips());
    Picture1->Atualiza();
}

void ControleAoVivo::MostraDica(DicaDaPrevia dica, const QString& texto) {
    switch (dica) {
    case DicaDaPrevia::Instrucoes:
        PicAviso->setText(texto.isEmpty() ? kTextoInstrucoes : texto);
        PicAviso->show();
        PicAviso->raise();
        break;
    case DicaDaPrevia::OutroPainel:
        SomeCmdHarpa();
        [[fallthrough]];
    case DicaDaPrevia::Nenhuma:
        PicAviso->hide();
        PicDica2->hide();
        break;
    case DicaDaPrevia::SemExibir:
        PicDicaExibir->hide();
        TimerDicaExibir->stop();
        break;
    }
}

// ---- The mouse on the preview --------------------------------------------------------------

void ControleAoVivo::Label1_MouseDown(int, int, double, double Y) {
    if (LeituraNaTela_) return;
    YAoPressionar = Y;
    TopoAoPressionar = static_cast<int>(Picture1->Label1.Top());
}

void ControleAoVivo::Label1_MouseMove(int Button, int Shift, double, double Y) {
    if (LeituraNaTela_ || !(Button & 1)) return;
    BlocoTexto& b = Picture1->Label1;
    b.Move(b.Left(), b.Top() + Y - YAoPressionar);
    Picture1->Atualiza();
    const Quadro& f = Picture1->Image1;
    if (!PicDica2->isVisible() && std::abs(b.Top() - TopoAoPressionar) > 2.3 * f.height &&
        Shift != 2 && b.Height() > 1.2 * Picture1->AlturaTwips() && !PicDica3Visivel) {
        PicDica2->show();
        PicDica2->raise();
    }
}

void ControleAoVivo::Label1_MouseUp(int, int, double, double Y) {
    if (LeituraNaTela_) return;
    // A press and release that did not drag the column is a click on the text.
    if (std::abs(TopoAoPressionar - Picture1->Label1.Top()) < kLimiteArrasto) CliqueNaLetra = true;
    Label1MouseUp(Y);
}

void ControleAoVivo::Label1_DblClick() {
    CliqueNaLetra = true;
    TimerReexibe->start();
}

int ControleAoVivo::fimdolabel() const {
    const BlocoTexto& b = Picture1->Label1;
    if (!Estrofes_.isEmpty()) return static_cast<int>(b.Top() + Estrofes_.last().Base);
    return static_cast<int>(b.Top() + b.Height());
}

void ControleAoVivo::Label1MouseUp(double Y) {
    BlocoTexto& b = Picture1->Label1;
    const double topo = b.Top();
    const double d = std::abs(TopoAoPressionar - topo);
    const double F = Picture1->Image1.top, H = Picture1->Image1.height;
    posicao_ = Posicao::Normal;
    if (d > kLimiteArrasto) {
        posicao_ = PosicaoAposArrasto(topo, fimdolabel(), F, H);
        if (posicao_ != Posicao::Normal) {
            blocoProjetado_.SetCaption({});
            MouseUp_Finaliza(false, true);
            return;
        }
    }
    if (d < kLimiteArrasto) {
        if (!CliqueNaLetra) return;
        if (!PicAviso->isVisible() && topo + Y > F && topo + Y < F + H) {
            CliqueNaLetra = false; // what the frame shows was clicked: nothing changes
            return;
        }
    }
    q_.EscondeTitulo();
    PicDica2->hide();
    PicAviso->hide();
    if (!LayoutFeito_) {
        if (F + H < topo + Y) {
            MostraDica(
                DicaDaPrevia::Instrucoes,
                QStringLiteral("Clique no texto e arreste para a posição desejada, então solte"));
            return;
        }
        MouseUp_Finaliza(false, false);
        return;
    }
    if (!LeituraNaTela_) {
        if (d >= kLimiteArrasto) {
            int i = EstrofeNoQuadro(Estrofes_, topo, F, H);
            if (i == 0) i = EstrofeAtual_;
            if (i > 0) {
                EstrofeAtual_ = i;
                IniciaRolagem(AlvoRolagem(Estrofes_, i, F, H, true));
            }
            return;
        }
        if (CliqueNaLetra) {
            CliqueNaLetra = false;
            if (const int i = EstrofeNoPonto(Estrofes_, Y); i > 0) {
                EstrofeAtual_ = i;
                movem(i, true);
            }
            return;
        }
    }
    MouseUp_Finaliza(false, false);
}

// ---- The scroll ------------------------------------------------------------------------------

void ControleAoVivo::IniciaRolagem(int alvo) {
    AlvoRolagem_ = alvo;
    PassoRolagem_ = PassoRolagem(Picture1->Label1.Top() - alvo);
    TimerMove->start();
}

void ControleAoVivo::movem(int i, bool visivel) {
    q_.EscondeTitulo();
    PicDica2->hide();
    PicAviso->hide();
    if (Estrofes_.isEmpty()) return;
    i = std::clamp(i, 1, static_cast<int>(Estrofes_.size()));
    const double F = Picture1->Image1.top, H = Picture1->Image1.height;
    if (visivel) {
        IniciaRolagem(AlvoRolagem(Estrofes_, i, F, H, true));
    } else {
        AlvoRolagem_ = AlvoRolagem(Estrofes_, i, F, H, false);
        AcabouRolagem();
    }
    Picture1->setFocus();
}

void ControleAoVivo::IrParaEstrofe(int i) {
    EstrofeAtual_ = i;
    movem(i, true);
    Picture1->setFocus();
}

void ControleAoVivo::TimerMove_Timer() {
    BlocoTexto& b = Picture1->Label1;
    const TickRolagem t = PassoDaRolagem(b.Top(), AlvoRolagem_, PassoRolagem_);
    b.Move(b.Left(), t.topo);
    Picture1->Atualiza();
    if (t.fim) AcabouRolagem();
}

bool ControleAoVivo::Rolando() const {
    return TimerMove->isActive();
}

void ControleAoVivo::AcabouRolagem() {
    Picture1->Label1.Move(Picture1->Label1.Left(), AlvoRolagem_);
    TimerMove->stop();
    Picture1->Atualiza();
    modoExibicao_ = LeituraNaTela_ ? ModoExibicao::Biblia : ModoExibicao::Louvor;
    ProjetaEstrofe(false, false);
}

// ---- The projection step ---------------------------------------------------------------------

void ControleAoVivo::MouseUp_Finaliza(bool force, bool semtexto) {
    ProjetaEstrofe(force, semtexto);
}

void ControleAoVivo::ProjetaEstrofe(bool force, bool semtexto) {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    if (!force && !estado_.AtualizaAoVivo) return;
    if (!PicDicaExibir->isVisible() && estadoProjecao_.ModoTela != ModoDaTela::Texto &&
        posicao_ == Posicao::Normal) {
        PicDicaExibir->show();
        PicDicaExibir->raise();
        TimerDicaExibir->start();
    }
    BlocoTexto& lb = blocoProjetado_;
    const int i = EstrofeAtual_;
    const bool estrofe = modoExibicao_ != ModoExibicao::Biblia && i >= 1 && i <= Estrofes_.size() &&
                         !Estrofes_[i - 1].Texto.isEmpty();
    if (estrofe) {
        lb.SetCaption(semtexto ? QString() : Estrofes_[i - 1].Texto);
        lb.Move(lb.Left(), q_.ScaleHeight() / 2.0 - lb.Height() / 2.0);
        if (lb.Alignment() == Alinhamento::Centro)
            lb.Move((q_.ScaleWidth() - lb.Width()) / 2.0, lb.Top());
    } else {
        // A reading (or a column without stanzas) is projected as the frame shows it.
        const double H = std::max(1, Picture1->Image1.height);
        lb.Move(lb.Left(),
                (Picture1->Label1.Top() - Picture1->Image1.top) * (q_.ScaleHeight() / H));
    }
    if (estadoProjecao_.ModoRender == TipoRender::Label || modoExibicao_ != ModoExibicao::Titulo)
        q_.ProjetaTexto(lb, false);
}

void ControleAoVivo::Image4_Click(int Index) {
    Alinha(Index == 2 ? Alinhamento::Centro : Alinhamento::Esquerda);
}

void ControleAoVivo::Alinha(Alinhamento a) {
    estado_.alinhamento = a;
    // The buttons show what the projection draws: a passage always stands at the left, so while
    // one is up "centred" cannot be chosen (the stored choice comes back with the next song).
    const bool centro = a == Alinhamento::Centro && !LeituraNaTela_;
    Image4Esquerda->setChecked(!centro);
    Image4Centro->setChecked(centro);
    Image4Centro->setEnabled(!LeituraNaTela_);
    Image4Centro->setToolTip(LeituraNaTela_
                                 ? QStringLiteral("Uma passagem bíblica fica sempre à esquerda")
                                 : QStringLiteral("Texto centralizado"));
    BlocoTexto& previa = Picture1->Label1;
    BlocoTexto& lb = blocoProjetado_;
    const Quadro& f = Picture1->Image1;
    // A passage always stands at the left.
    if (a == Alinhamento::Esquerda || LeituraNaTela_) {
        previa.SetAlignment(Alinhamento::Esquerda);
        lb.SetAlignment(Alinhamento::Esquerda);
        lb.Move(0.05 * q_.ScaleWidth(), lb.Top());
        previa.Move(lb.Left() / (double(q_.ScaleWidth()) / std::max(1, f.width)) + f.left,
                    previa.Top());
    } else {
        previa.SetAlignment(Alinhamento::Centro);
        lb.SetAlignment(Alinhamento::Centro);
        lb.Move((q_.ScaleWidth() - lb.Width()) / 2.0, lb.Top());
        previa.Move(f.left + (f.width - previa.Width()) / 2.0, previa.Top());
    }
    Picture1->Atualiza();
    if (estadoProjecao_.ModoRender == TipoRender::Label) {
        GaranteExibe();
    } else if (modoExibicao_ != ModoExibicao::Titulo && previa.Visible() &&
               !lb.Caption().isEmpty()) {
        q_.ProjetaTexto(lb, false);
    }
}

void ControleAoVivo::GaranteExibe() {
    if (q_.TextoVisivel()) return;
    estado_.AtualizaAoVivo = true;
    PicDica3Visivel = false;
    ProjetaEstrofe(true, false);
    if (q_.TextoVisivel()) return;
    const BlocoTexto& b = Picture1->Label1;
    const double F = Picture1->Image1.top;
    YAoPressionar = (F - b.Top()) - 31;
    TopoAoPressionar = static_cast<int>(b.Top());
    Label1MouseUp(F - b.Top());
}

// ---- Stanza keys and the CTRL hold -----------------------------------------------------------

void ControleAoVivo::TeclaEstrofe(int n) {
    const qint64 agora = Agora();
    if (agora - ultimaTecla_ < 1000 && !PicDica3Visivel)
        ++rapidas_;
    else
        rapidas_ = 0;
    ultimaTecla_ = agora;
    if (!PicDica3Visivel && rapidas_ > 2) {
        rapidas_ = 0;
        PicDica4->show();
        PicDica4->raise();
        TimerDica4->start();
    }
    const int alvo = AlvoDaTecla(EstrofeAtual_, n, static_cast<int>(Estrofes_.size()));
    if (alvo < 0) return;
    VaiParaEstrofe(alvo);
    emit focoNoPainel();
}

void ControleAoVivo::VaiParaEstrofe(int alvo) {
    // The stanza's first line decides, as it does for a click on it.
    const double linha = alvo < 1 ? 0 : Estrofes_[alvo - 1].Topo + 5;
    const double topo = Picture1->Label1.Top();
    const double F = Picture1->Image1.top, H = Picture1->Image1.height;
    CliqueNaLetra = true;
    if (!LeituraNaTela_) TopoAoPressionar = static_cast<int>(topo);
    posicao_ = Posicao::Normal;
    if (!PicAviso->isVisible() && topo + linha > F && topo + linha < F + H) {
        CliqueNaLetra = false; // the frame already shows it: nothing changes
        return;
    }
    q_.EscondeTitulo();
    PicDica2->hide();
    PicAviso->hide();
    if (!LayoutFeito_) {
        if (F + H < topo + linha) {
            MostraDica(
                DicaDaPrevia::Instrucoes,
                QStringLiteral("Clique no texto e arreste para a posição desejada, então solte"));
            return;
        }
        ProjetaEstrofe(false, false);
        return;
    }
    if (!LeituraNaTela_) {
        CliqueNaLetra = false;
        if (const int i = EstrofeNoPonto(Estrofes_, linha); i > 0) {
            EstrofeAtual_ = i;
            movem(i, true);
        }
        return;
    }
    ProjetaEstrofe(false, false);
}

void ControleAoVivo::SeguraCtrl(bool segura) {
    estado_.AtualizaAoVivo = !segura;
    PicDica3Visivel = segura;
    if (!segura) return;
    PicDica2->hide();
    PicDica4->hide();
}

void ControleAoVivo::ProjetaLeitura() {
    q_.EscondeTitulo();
    PicDica2->hide();
    PicAviso->hide();
    posicao_ = Posicao::Normal;
    TopoAoPressionar = static_cast<int>(Picture1->Label1.Top());
    ProjetaEstrofe(false, false);
}

} // namespace quelvana
