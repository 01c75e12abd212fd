/*
 * Drives the live control: a preview column of song text or a reading, a frame over it, and the
 * text sent to the projection window. A mouse release, a stanza key or a direct call picks a
 * stanza and scrolls the column by timer; when the scroll ends, AcabouRolagem calls
 * MouseUp_Finaliza, which fills blocoProjetado_ and hands it to the window. EstrofeAtual, posicao
 * and modoExibicao carry the choice between these steps, so they must be set before
 * MouseUp_Finaliza runs. Unless forced, that method does nothing while AtualizaAoVivo is off,
 * which lets the column move without changing the projection.
 */
#include "ControleAoVivo.h"

#include "projection/FrmQuelvana.h"
#include "util/relogio.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace quelvana {

namespace {
// The label belongs to `pai` and starts hidden. Several hints share one rectangle, so code that
// shows one also raises it.
QLabel* Dica(QWidget* pai, const QString& nome, const QString& texto, QRect g) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setWordWrap(true);
    l->setGeometry(g);
    l->setStyleSheet(QStringLiteral(
        "background: #fff6c8; color: #222; border: 1px solid #c9b458; padding: 6px;"));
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
    // TeclaEstrofe subtracts two of these readings, in milliseconds, so the clock must not run
    // backwards.
    Agora = MilissegundosMonotonicos;
    Picture1 = new PreviaLouvor(this);
    Picture1->setGeometry(rect());
    connect(Picture1, &PreviaLouvor::Label1_MouseDown, this, &ControleAoVivo::Label1_MouseDown);
    connect(Picture1, &PreviaLouvor::Label1_MouseMove, this, &ControleAoVivo::Label1_MouseMove);
    connect(Picture1, &PreviaLouvor::Label1_MouseUp, this, &ControleAoVivo::Label1_MouseUp);
    connect(Picture1, &PreviaLouvor::Label1_DblClick, this, &ControleAoVivo::Label1_DblClick);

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
        // Clicking a button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(dica);
        b->setGeometry(x, 478, 28, 28);
        b->setStyleSheet(
            QStringLiteral("QToolButton { background: #20242c; border: 1px solid #3a404c; "
                           "border-radius: 3px; padding: 0; }"
                           "QToolButton:checked { background: #2d5d9a; border-color: #5aa0f0; }"));
        return b;
    };
    Image4Esquerda =
        botao(QStringLiteral("Image4_1"), false, 8, QStringLiteral("Texto alinhado à esquerda"));
    Image4Centro =
        botao(QStringLiteral("Image4_2"), true, 40, QStringLiteral("Texto centralizado"));
    // Image4_Click sets both check marks itself. Listening to `clicked` keeps that from calling it
    // again, since setChecked does not emit this signal.
    connect(Image4Esquerda, &QToolButton::clicked, this, [this] { Image4_Click(1); });
    connect(Image4Centro, &QToolButton::clicked, this, [this] { Image4_Click(2); });

    TimerMove = new QTimer(this);
    TimerMove->setInterval(10);
    connect(TimerMove, &QTimer::timeout, this, &ControleAoVivo::TimerMove_Timer);
    TimerReexibe = new QTimer(this);
    TimerReexibe->setInterval(700);
    // The timer repeats by default, so stopping it on the first tick makes it fire once, 700 ms
    // after the latest start.
    connect(TimerReexibe, &QTimer::timeout, this, [this] {
        TimerReexibe->stop();
        GaranteExibe();
    });
    TimerDicaExibir = new QTimer(this);
    TimerDicaExibir->setInterval(2000);
    connect(TimerDicaExibir, &QTimer::timeout, this, &ControleAoVivo::EscondeDicaExibir);
    TimerDica4 = new QTimer(this);
    TimerDica4->setInterval(5000);
    TimerDica4->setSingleShot(true);
    connect(TimerDica4, &QTimer::timeout, PicDica4, &QWidget::hide);

    blocoProjetado_.SetFonte(QStringLiteral("Arial"), 72, true);
    // Comes last because the frame is worked out from the preview and from the height of the
    // projected block, whose font has just been set.
    AjustaQuadro(false);
}

// Each block keeps its own size and weight and changes only the font name. The preview is
// repainted, but nothing is sent to the projection here.
void ControleAoVivo::AplicaFonte(const QString& fonte) {
    BlocoTexto& previa = Picture1->Label1;
    previa.SetFonte(fonte, previa.FontSize(), previa.FontBold());
    Picture1->LbTemp.SetFonte(fonte, Picture1->LbTemp.FontSize(), Picture1->LbTemp.FontBold());
    blocoProjetado_.SetFonte(fonte, blocoProjetado_.FontSize(), blocoProjetado_.FontBold());
    Picture1->Atualiza();
}

void ControleAoVivo::AjustaQuadro(bool Ajusta) {
    // The qualified name is needed: inside the class a plain AjustaQuadro would mean this method,
    // not the free function.
    Picture1->Image1 =
        quelvana::AjustaQuadro(Ajusta, blocoProjetado_.Height(), q_.ScaleWidth(), q_.ScaleHeight(),
                               EhHinario, Picture1->LarguraTwips());
    Picture1->Atualiza();
}

void ControleAoVivo::EscondeDicaExibir() {
    PicDicaExibir->hide();
    TimerDicaExibir->stop();
}

void ControleAoVivo::MostraInstrucoes(const QString& texto) {
    PicAviso->setText(texto.isEmpty() ? kTextoInstrucoes : texto);
    PicAviso->show();
    PicAviso->raise();
}

void ControleAoVivo::EscondeDicas() {
    PicAviso->hide();
    PicDica2->hide();
}

// ---- The mouse on the preview --------------------------------------------------------------

void ControleAoVivo::Label1_MouseDown(int, int, double, double Y) {
    if (LeituraNaTela) return;
    YAoPressionar = Y;
    // Cut to a whole number, so even a column that has not moved can differ from it by a fraction.
    // Releases are therefore measured against kLimiteArrasto, not against zero.
    TopoAoPressionar = static_cast<int>(Picture1->Label1.Top());
}

void ControleAoVivo::Label1_MouseMove(int Button, int Shift, double, double Y) {
    if (LeituraNaTela || !(Button & 1)) return;
    BlocoTexto& b = Picture1->Label1;
    // `Y` counts from the top of the column, so this keeps the pressed point under the pointer.
    // Pressed at 300 with the top at -100, a `Y` of 350 moves the top to -50.
    b.Move(b.Left(), b.Top() + Y - YAoPressionar);
    Picture1->Atualiza();
    const Quadro& f = Picture1->Image1;
    // The hint needs a drag of more than 2.3 frame heights, so beyond 2300 for a frame 1000 high,
    // on a column clearly taller than the preview. It stays away while SeguraCtrl is in force.
    if (!PicDica2->isVisible() && std::abs(b.Top() - TopoAoPressionar) > 2.3 * f.height &&
        Shift != 2 && b.Height() > 1.2 * Picture1->AlturaTwips() && !PicDica3Visivel) {
        PicDica2->show();
        PicDica2->raise();
    }
}

void ControleAoVivo::Label1_MouseUp(int Button, int Shift, double X, double Y) {
    if (LeituraNaTela) return;
    // A press and release that did not drag the column is a click on the text.
    if (std::abs(TopoAoPressionar - Picture1->Label1.Top()) < kLimiteArrasto) Label1_Click();
    // Must follow Label1_Click, which sets the flag that lets a release without a drag have an
    // effect.
    Label1MouseUp(Button, Shift, X, Y);
}

void ControleAoVivo::Label1_Click() {
    CliqueNaLetra = true;
}

void ControleAoVivo::Label1_DblClick() {
    CliqueNaLetra = true;
    // GaranteExibe runs when this timer fires and acts only if no text is visible by then.
    TimerReexibe->start();
}

// Bottom edge of the text in preview coordinates: with the top at -400 and the last Base at 900 it
// is 500. Without stanzas the whole block height counts.
int ControleAoVivo::fimdolabel() const {
    const BlocoTexto& b = Picture1->Label1;
    if (!Estrofes.isEmpty()) return static_cast<int>(b.Top() + Estrofes.last().Base);
    return static_cast<int>(b.Top() + b.Height());
}

// Sorts a release into a drag that takes the text out of the frame, which blanks the projection, a
// drag that settles on a stanza, or a click. `topo + Y` is the point in preview coordinates.
// TeclaEstrofe and GaranteExibe also call it directly, with coordinates they make up.
void ControleAoVivo::Label1MouseUp(int, int, double, double Y) {
    BlocoTexto& b = Picture1->Label1;
    const double topo = b.Top();
    const double d = std::abs(TopoAoPressionar - topo);
    const double F = Picture1->Image1.top, H = Picture1->Image1.height;
    posicao = Posicao::Normal;
    if (d > kLimiteArrasto) {
        posicao = PosicaoAposArrasto(topo, fimdolabel(), F, H);
        if (posicao != Posicao::Normal) {
            // MouseUp_Finaliza applies `semtexto` only when it projects a stanza; clearing the
            // caption here covers its other branch.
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
    if (!LayoutFeito) {
        // A point below the frame's lower edge only brings up the instructions; other points that
        // get this far go straight to the projection step.
        if (F + H < topo + Y) {
            MostraInstrucoes(
                QStringLiteral("Clique no texto e arreste para a posição desejada, então solte"));
            return;
        }
        MouseUp_Finaliza(false, false);
        return;
    }
    if (!LeituraNaTela) {
        if (d >= kLimiteArrasto) {
            int i = EstrofeNoQuadro(Estrofes, topo, F, H);
            // With no stanza found in the frame, the column returns to the current one. If that is
            // 0 too, it stays where it was dropped.
            if (i == 0) i = EstrofeAtual;
            if (i > 0) {
                EstrofeAtual = i;
                IniciaRolagem(AlvoRolagem(Estrofes, i, F, H, true));
            }
            return;
        }
        if (CliqueNaLetra) {
            CliqueNaLetra = false;
            if (const int i = EstrofeNoPonto(Estrofes, Y); i > 0) {
                // Set before the scroll, because the projection at its end reads EstrofeAtual.
                EstrofeAtual = i;
                movem(i, true);
            }
            return;
        }
    }
    // Here a reading is on screen. Mouse releases stop earlier in that case, so only direct calls
    // to this method get this far.
    MouseUp_Finaliza(false, false);
}

// ---- The scroll ------------------------------------------------------------------------------

void ControleAoVivo::IniciaRolagem(int alvo) {
    // A call during a scroll simply replaces the target. The step is worked out once, from the
    // signed distance: going from 500 to 200 passes 300.
    AlvoRolagem_ = alvo;
    PassoRolagem_ = PassoRolagem(Picture1->Label1.Top() - alvo);
    TimerMove->start();
}

// `i` counts from 1. Callers set EstrofeAtual themselves, since the projection reads that field
// and not `i`.
void ControleAoVivo::movem(int i, bool visivel) {
    q_.EscondeTitulo();
    PicDica2->hide();
    PicAviso->hide();
    // The clamp below needs at least one stanza: with none its upper bound would be 0, under the
    // lower bound of 1, which std::clamp does not allow.
    if (Estrofes.isEmpty()) return;
    i = std::clamp(i, 1, static_cast<int>(Estrofes.size()));
    const double F = Picture1->Image1.top, H = Picture1->Image1.height;
    if (visivel) {
        IniciaRolagem(AlvoRolagem(Estrofes, i, F, H, true));
    } else {
        // Stored first, since AcabouRolagem puts the column at AlvoRolagem_. This path jumps there
        // without the timer.
        AlvoRolagem_ = AlvoRolagem(Estrofes, i, F, H, false);
        AcabouRolagem();
    }
    Picture1->setFocus();
}

void ControleAoVivo::IrParaEstrofe(int i) {
    EstrofeAtual = i;
    movem(i, true);
    // movem returns before its own setFocus when there are no stanzas; this call covers that case.
    Picture1->setFocus();
}

void ControleAoVivo::TimerMove_Timer() {
    BlocoTexto& b = Picture1->Label1;
    const TickRolagem t = PassoDaRolagem(b.Top(), AlvoRolagem_, PassoRolagem_);
    b.Move(b.Left(), t.topo);
    Picture1->Atualiza();
    if (t.fim) AcabouRolagem();
}

void ControleAoVivo::ParaRolagem() {
    // Skips AcabouRolagem, so the column stays where the last tick left it and nothing is
    // projected.
    TimerMove->stop();
}

bool ControleAoVivo::Rolando() const {
    return TimerMove->isActive();
}

void ControleAoVivo::AcabouRolagem() {
    // Puts the column exactly on the target, whatever distance the last step left.
    Picture1->Label1.Move(Picture1->Label1.Left(), AlvoRolagem_);
    TimerMove->stop();
    Picture1->Atualiza();
    // Has to precede MouseUp_Finaliza, which chooses between stanza and reading by this mode.
    modoExibicao = LeituraNaTela ? ModoExibicao::Biblia : ModoExibicao::Louvor;
    MouseUp_Finaliza(false, false);
}

// ---- The projection step ---------------------------------------------------------------------

void ControleAoVivo::MouseUp_Finaliza(bool force, bool semtexto) {
    // `force` gets past the hold that SeguraCtrl sets.
    if (!force && !estado_.AtualizaAoVivo) return;
    if (!PicDicaExibir->isVisible() && estadoProjecao_.ModoTela != 1 &&
        posicao == Posicao::Normal) {
        PicDicaExibir->show();
        PicDicaExibir->raise();
        TimerDicaExibir->start();
    }
    BlocoTexto& lb = blocoProjetado_;
    const int i = EstrofeAtual;
    // EstrofeAtual counts from 1 and the list from 0. The range test comes before the indexing, so
    // a number outside the list falls to the other branch.
    const bool estrofe = modoExibicao != ModoExibicao::Biblia && i >= 1 && i <= Estrofes.size() &&
                         !Estrofes[i - 1].Texto.isEmpty();
    if (estrofe) {
        lb.SetCaption(semtexto ? QString() : Estrofes[i - 1].Texto);
        // The caption is set first because the block's height depends on it. A window 1080 high
        // and a block of 400 give a top of 540 - 200 = 340.
        lb.Move(lb.Left(), q_.ScaleHeight() / 2.0 - lb.Height() / 2.0);
        if (lb.Alignment() == 2) lb.Move((q_.ScaleWidth() - lb.Width()) / 2.0, lb.Top());
    } else {
        // A reading (or a column without stanzas) is projected as the frame shows it.
        const double H = std::max(1, Picture1->Image1.height);
        // Scales the column's offset from the frame up to the window: top 300, frame top 200 and
        // height 270, window height 1080 give 100 * 4 = 400. The lower bound of 1 on the height
        // prevents a division by zero.
        lb.Move(lb.Left(),
                (Picture1->Label1.Top() - Picture1->Image1.top) * (q_.ScaleHeight() / H));
    }
    if (estadoProjecao_.ModoRender == TipoRender::Label || modoExibicao != ModoExibicao::Titulo)
        q_.ProjetaTexto(lb, false);
}

void ControleAoVivo::Image4_Click(int Index) {
    if (Index == 0) Index = 1;
    estado_.Alinhamento = Index == 2 ? 2 : 1;
    Image4Esquerda->setChecked(estado_.Alinhamento == 1);
    Image4Centro->setChecked(estado_.Alinhamento == 2);
    BlocoTexto& previa = Picture1->Label1;
    BlocoTexto& lb = blocoProjetado_;
    const Quadro& f = Picture1->Image1;
    // A reading is laid out from the left even when centred was picked, while the choice itself
    // stays in Alinhamento and on the buttons.
    if (Index != 2 || LeituraNaTela) {
        previa.SetAlignment(0);
        lb.SetAlignment(0);
        lb.Move(0.05 * q_.ScaleWidth(), lb.Top());
        // Converts the projected margin to preview units. With a window 1920 wide and a frame 4800
        // wide, the margin of 96 becomes 96 / 0.4 = 240, counted from the frame's left edge.
        previa.Move(lb.Left() / (double(q_.ScaleWidth()) / std::max(1, f.width)) + f.left,
                    previa.Top());
    } else {
        previa.SetAlignment(2);
        lb.SetAlignment(2);
        lb.Move((q_.ScaleWidth() - lb.Width()) / 2.0, lb.Top());
        previa.Move(f.left + (f.width - previa.Width()) / 2.0, previa.Top());
    }
    Picture1->Atualiza();
    if (estadoProjecao_.ModoRender == TipoRender::Label) {
        GaranteExibe();
    } else if (modoExibicao != ModoExibicao::Titulo && previa.Visible() &&
               !lb.Caption().isEmpty()) {
        q_.ProjetaTexto(lb, false);
    }
}

void ControleAoVivo::GaranteExibe() {
    if (q_.TextoVisivel()) return;
    // Ends a hold in the same way as SoltaCtrl, so the unforced steps that may follow are not
    // blocked.
    estado_.AtualizaAoVivo = true;
    PicDica3Visivel = false;
    MouseUp_Finaliza(true, false);
    if (q_.TextoVisivel()) return;
    const BlocoTexto& b = Picture1->Label1;
    const double F = Picture1->Image1.top;
    YAoPressionar = (F - b.Top()) - 31;
    // If the forced projection did not help, a click is replayed. Taking the current top as the
    // pressed one keeps it from counting as a drag.
    TopoAoPressionar = static_cast<int>(b.Top());
    // The point lies on the frame's top edge, which the strict comparison in Label1MouseUp does
    // not count as inside, so the click is not dismissed as one on text already shown.
    Label1MouseUp(1, 0, 1, F - b.Top());
}

// ---- Stanza keys and the CTRL hold -----------------------------------------------------------

void ControleAoVivo::TeclaEstrofe(int n) {
    const qint64 agora = Agora();
    // Counts keys less than a second after the one before. After a pause, keys at 0, 300, 600 and
    // 900 ms give 0, 1, 2 and 3, so the fourth brings up the hint. During a hold the count stays
    // at 0.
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
    const int alvo = AlvoDaTecla(EstrofeAtual, n, static_cast<int>(Estrofes.size()));
    if (alvo < 0) return;
    // A little below the stanza's top, so that the point falls within it and not on its edge. A
    // target of 0 uses the top of the column.
    const double y = alvo < 1 ? 0 : Estrofes[alvo - 1].Topo + 5;
    // A stanza key acts as a click on the target stanza.
    CliqueNaLetra = true;
    // Recording the current top makes the release below count as a click. Label1_Click is not
    // involved on this path, hence the flag set by hand above.
    Label1_MouseDown(1, 0, 1, y);
    Label1MouseUp(1, 0, 1, y);
    emit focoNoPainel();
}

void ControleAoVivo::SeguraCtrl() {
    // Until this is true again, scrolls and clicks still move the column, but MouseUp_Finaliza
    // returns at once unless forced.
    estado_.AtualizaAoVivo = false;
    PicDica3Visivel = true;
    PicDica2->hide();
    PicDica4->hide();
}

void ControleAoVivo::SoltaCtrl() {
    // Nothing is projected at this point; the next scroll or click that reaches MouseUp_Finaliza
    // does it.
    estado_.AtualizaAoVivo = true;
    PicDica3Visivel = false;
}

void ControleAoVivo::ProjetaLeitura() {
    q_.EscondeTitulo();
    PicDica2->hide();
    PicAviso->hide();
    // Clears what an earlier drag out of the frame may have left, since MouseUp_Finaliza looks at
    // posicao before showing its hint.
    posicao = Posicao::Normal;
    TopoAoPressionar = static_cast<int>(Picture1->Label1.Top());
    MouseUp_Finaliza(false, false);
}

void ControleAoVivo::ProjetaAgora() {
    q_.EsqueceTextoProjetado();
    // Forced, so it also projects during a hold, and it leaves AtualizaAoVivo as it was.
    MouseUp_Finaliza(true, false);
}

} // namespace quelvana
