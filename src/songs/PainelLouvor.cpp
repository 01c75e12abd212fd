#include "PainelLouvor.h"

#include "ajuste_fonte.h"
#include "app/estado_programa.h"
#include "letra.h"
#include "navegacao.h"
#include "projection/FrmQuelvana.h"
#include "themes/ColunaTemas.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace quelvana {

namespace {
QLabel* Dica(QWidget* pai, const QString& nome, const QString& texto, QRect g) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setWordWrap(true);
    l->setGeometry(g);
    l->setStyleSheet(QStringLiteral("background: #fff6c8; color: #222; border: 1px solid #c9b458; padding: 6px;"));
    l->hide();
    return l;
}
qint64 RelogioPadrao() {
    static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t.elapsed();
}
} // namespace

PainelLouvor::PainelLouvor(EstadoPrograma& estado, EstadoMusica& musica, FrmQuelvana& projecao,
                           ColunaTemas& temas, Dialogos& dialogos, QListWidget* ListMusicas,
                           QWidget* pai)
    : QWidget(pai), estado_(estado), m_(musica), q_(projecao), temas_(temas), dialogos_(dialogos),
      ListMusicas_(ListMusicas) {
    setObjectName(QStringLiteral("PicLouvor"));
    setFixedSize(kTamanho);
    Agora = RelogioPadrao;
    Picture1 = new PreviaLouvor(this);
    Picture1->setGeometry(rect());
    connect(Picture1, &PreviaLouvor::Label1_MouseDown, this, &PainelLouvor::Label1_MouseDown);
    connect(Picture1, &PreviaLouvor::Label1_MouseMove, this, &PainelLouvor::Label1_MouseMove);
    connect(Picture1, &PreviaLouvor::Label1_MouseUp, this, [this](int b, int s, double x, double y) {
        if (!m_.LeituraNaTela) Label1MouseUp(b, s, x, y);
    });
    connect(Picture1, &PreviaLouvor::Label1_DblClick, this, &PainelLouvor::Label1_DblClick);

    PicAviso = Dica(this, QStringLiteral("PicAviso"), kTextoInstrucoes, QRect(8, 8, 344, 64));
    PicDica2 = Dica(this, QStringLiteral("PicDica2"), kTextoDicaCtrl, QRect(8, 8, 344, 64));
    PicDica4 = Dica(this, QStringLiteral("PicDica4"), kTextoDicaCtrl, QRect(8, 8, 344, 64));
    PicDicaExibir = Dica(this, QStringLiteral("PicDicaExibir"),
                         QStringLiteral("A tela de projeção não está mostrando o texto: clique em "
                                        "\"Texto\" para exibir."),
                         QRect(8, 440, 344, 50));

    PicLinhasGrandes = new QWidget(this);
    PicLinhasGrandes->setObjectName(QStringLiteral("PicLinhasGrandes"));
    PicLinhasGrandes->setGeometry(8, 300, 344, 150);
    PicLinhasGrandes->setStyleSheet(QStringLiteral(
        "#PicLinhasGrandes { background: #ffe7cc; border: 1px solid #d08a2c; } QLabel { color: #222; }"));
    auto* texto = new QLabel(QStringLiteral("<b>As letras estão muito pequenas?</b><br>Motivo: Uma ou mais estrofes "
                                            "está muito grande.<br>O que fazer: Clique em 'Editar' e divida as "
                                            "estrofes maiores em duas estrofes"),
                             PicLinhasGrandes);
    texto->setWordWrap(true);
    texto->setGeometry(8, 6, 328, 96);
    auto* ignorar = new QPushButton(QStringLiteral("Ignorar"), PicLinhasGrandes);
    ignorar->setObjectName(QStringLiteral("Command12"));
    ignorar->setGeometry(8, 110, 100, 30);
    connect(ignorar, &QPushButton::clicked, PicLinhasGrandes, &QWidget::hide);
    auto* editar = new QPushButton(QStringLiteral("&Editar"), PicLinhasGrandes);
    editar->setObjectName(QStringLiteral("Command13"));
    editar->setGeometry(116, 110, 100, 30);
    connect(editar, &QPushButton::clicked, this, [this] {
        const QString nome = NomeDaMusica(m_.ArquivoAtual);
        const auto achados = ListMusicas_->findItems(nome, Qt::MatchExactly);
        if (!achados.isEmpty()) ListMusicas_->setCurrentItem(achados.first());
        if (AbreEditor) AbreEditor(m_.ArquivoAtual);
    });
    Command14 = new QPushButton(QStringLiteral("&Auto Ajustar"), PicLinhasGrandes);
    Command14->setObjectName(QStringLiteral("Command14"));
    Command14->setGeometry(224, 110, 110, 30);
    Command14->hide();
    connect(Command14, &QPushButton::clicked, this, [this] {
        PicLinhasGrandes->hide();
        q_.Label1.SetVisible(false);
        CarregaLouvor(m_.ArquivoAtual, false, true);
        PicAviso->show();
    });
    PicLinhasGrandes->hide();
    Check3 = new QCheckBox(QStringLiteral("Forçar Letras Grandes"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->hide();
    connect(Check3, &QCheckBox::toggled, this, [this](bool v) { ForcarLetrasGrandes = v; });

    TimerMove = new QTimer(this);
    TimerMove->setInterval(10);
    connect(TimerMove, &QTimer::timeout, this, &PainelLouvor::TimerMove_Timer);
    TimerReexibe = new QTimer(this);
    TimerReexibe->setInterval(700);
    connect(TimerReexibe, &QTimer::timeout, this, [this] {
        TimerReexibe->stop();
        GaranteExibe();
    });
    TimerDicaExibir = new QTimer(this);
    TimerDicaExibir->setInterval(2000);
    connect(TimerDicaExibir, &QTimer::timeout, this, &PainelLouvor::EscondeDicaExibir);
    TimerDica4 = new QTimer(this);
    TimerDica4->setInterval(5000);
    TimerDica4->setSingleShot(true);
    connect(TimerDica4, &QTimer::timeout, PicDica4, &QWidget::hide);

    AjustaQuadro(false);
}

const TemaVisual& PainelLouvor::Tema() const {
    static const TemaVisual padrao;
    const int i = estado_.TemaAtual;
    return (i >= 0 && i < kNumTemas) ? temas_.Temas[i] : padrao;
}

QString PainelLouvor::FonteDoTema() const { return GaranteFonte(Tema().FontName); }

void PainelLouvor::EscondeDicaExibir() {
    PicDicaExibir->hide();
    TimerDicaExibir->stop();
}

void PainelLouvor::EscondeBlocosDaProjecao() {
    for (BlocoTexto* b : {&q_.Label1, &q_.Label2, &q_.Label3, &q_.Label4, &q_.Label5}) b->SetVisible(false);
}

void PainelLouvor::FontePrevia(double tamanho) {
    Picture1->Label1.SetFonte(Picture1->Label1.FontName(), std::max(1.0, tamanho), true);
}

// ---- Opening -------------------------------------------------------------------------------

void PainelLouvor::ListMusicasDuploClique(const QString& Musica, bool MudaTema, int nEstrofe) {
    QString motivo;
    if (!ArquivoExiste(Musica)) motivo = QStringLiteral("Arquivo não encontrado.");
    else if (AparaTexto(LeArquivoInteiro(Musica), true).trimmed().isEmpty())
        motivo = QStringLiteral("O arquivo está vazio.");
    if (!motivo.isEmpty()) {
        if (dialogos_.Pergunta(motivo + QStringLiteral("\r\n\r\nDeseja baixar a letra desta música na internet?")) &&
            BuscaLetraNaInternet && ListMusicas_->currentItem())
            BuscaLetraNaInternet(ListMusicas_->currentItem()->text());
        return;
    }
    m_.EstrofeAtual = -1;
    EscondeBlocosDaProjecao();
    PicLinhasGrandes->hide();
    if (nEstrofe == -1) m_.ModoExibicao = QStringLiteral("Titulo");
    CarregaLouvor(Musica, MudaTema, false);
    if (m_.Posicao != u"Abaixo" && m_.Posicao != u"Acima") {
        PicAviso->show();
        PicAviso->raise();
        if (nEstrofe == -1) ExibeTitulo(m_.NomeArquivoAtual);
    }
}

void PainelLouvor::CarregaLouvor(const QString& arquivo, bool mudaFundo, bool EditaArquivo) {
    BlocoTexto& previa = Picture1->Label1;
    // 1-3
    emit carregando();
    PicDica2->hide();
    q_.LabelRotulo.SetVisible(false);
    q_.Label3.SetVisible(false);
    q_.Label1.SetVisible(false);
    const QString fonte = FonteDoTema();
    previa.SetFonte(fonte, previa.FontSize(), true);
    Picture1->LbTemp.SetFonte(fonte, Picture1->LbTemp.FontSize(), true);
    q_.Label1.SetFonte(fonte, q_.Label1.FontSize(), true);
    q_.Label4.SetFonte(fonte, q_.Label4.FontSize(), q_.Label4.FontBold());
    // 4-5
    m_.MusicaAtual = arquivo;
    m_.NomeArquivoAtual = NomeDoArquivo(arquivo);
    const QString pastaAtual = QDir::cleanPath(ListMusicas_->property("Tag").toString()).toLower();
    const QString base = QDir::cleanPath(estado_.PastaPrograma);
    m_.EhHinario = pastaAtual == (base + QStringLiteral("/Harpa")).toLower() ||
                   pastaAtual == (base + QStringLiteral("/Cantor")).toLower();
    m_.LeituraNaTela = false;
    // 6
    QString texto = arquivo.toLower().endsWith(QLatin1String(".txt"))
                        ? LeArquivoLetra(arquivo, estado_.PastaPrograma)
                        : arquivo;
    // 7: the hymnals' "Coro" headings and curly quotes go; their chorus is remembered.
    if (m_.EhHinario) {
        texto = SubstituiUmaPassada(texto, kCrLf + QStringLiteral("Coro") + kCrLf, kCrLf);
        texto.remove(QChar(0x201C));
        texto.remove(QChar(0x201D));
        m_.PrimeiraLinhaCoro = GetPrimeiraLinhaDoCouro(texto);
    } else {
        m_.PrimeiraLinhaCoro.clear();
    }
    // 8
    m_.TextoEmMaiusculas = Tema().Maiusculas;
    if (m_.TextoEmMaiusculas) texto = texto.toUpper();
    // 9
    while (texto.startsWith(kCrLf)) texto.remove(0, 2);
    m_.ArquivoAtual = arquivo;
    // 10
    AjustaQuadro(false);
    q_.Someborda();
    q_.Label1.SetVisible(false);
    q_.Label3.SetVisible(false);
    previa.SetVisible(false);
    FontePrevia(42);
    // 11
    if (mudaFundo && TrocaTema) TrocaTema();
    const QString fonteFinal = FonteDoTema();
    // 12
    previa.Move(previa.Left(), Picture1->Image1.top);
    q_.Label1.Move(q_.Label1.Left(), 0);
    previa.SetCaption(texto);
    q_.Label1.SetCaption(texto);
    // 13: fitting
    ParametrosAjuste p;
    p.larguraTela = q_.ScaleWidth();
    p.alturaTela = q_.ScaleHeight();
    p.ForcarLetrasGrandes = ForcarLetrasGrandes;
    p.EditaArquivo = EditaArquivo;
    p.Maiusculas = Tema().Maiusculas;
    p.aoProgredir = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    const ResultadoAjuste r = AjustaLouvor(texto, MedidorDaProjecao(fonteFinal, true), p);
    if (r.fim == ResultadoAjuste::Fim::LinhasLongas) {
        dialogos_.Mensagem(kMensagemLinhasLongas, IconeMensagem::Nenhum);
        if (AbreEditor) AbreEditor(arquivo);
        return;
    }
    if (r.fim == ResultadoAjuste::Fim::ReiniciarEditando) {
        CarregaLouvor(m_.ArquivoAtual, false, true);
        return;
    }
    if (r.TextoEmMaiusculas) m_.TextoEmMaiusculas = true;
    if (r.letrasPequenas) {
        PicLinhasGrandes->show();
        PicLinhasGrandes->raise();
    }
    // 7-8 of the fitting: the text on both blocks, the preview at the projection's proportions.
    q_.Label1.SetFonte(fonteFinal, r.tamanho, true);
    q_.Label1.SetCaption(r.texto);
    previa.SetCaption(r.texto);
    AjustaQuadro(true);
    FontePrevia(32);
    Quadro& quadro = Picture1->Image1;
    const double larguraProj = std::max(1.0, q_.Label1.Width());
    const double alvo = std::round(larguraProj / std::max(1, q_.ScaleWidth()) * quadro.width);
    while (previa.Width() > alvo && previa.FontSize() > 1) FontePrevia(previa.FontSize() - 1);
    quadro.width = static_cast<int>(std::lround(q_.ScaleWidth() / larguraProj * previa.Width()));
    quadro.width = std::clamp(quadro.width, 1, Picture1->LarguraTwips());
    quadro.height = static_cast<int>(std::lround(double(q_.ScaleHeight()) / std::max(1, q_.ScaleWidth()) * quadro.width));
    if (!m_.EhHinario) quadro.left = (Picture1->LarguraTwips() - quadro.width) / 2;
    // 14-15
    Image4_Click(estado_.Alinhamento);
    AjustarEstrofes();
    previa.SetVisible(true);
    Picture1->setFocus();
    previa.Move(quadro.left + (quadro.width - previa.Width()) / 2.0, previa.Top());
    m_.ModoExibicao = QStringLiteral("Louvor");
    Picture1->Atualiza();
}

void PainelLouvor::ExibeTitulo(QString titulo) {
    titulo.remove(QStringLiteral(".txt"), Qt::CaseInsensitive);
    q_.Label1.SetVisible(false);
    const qsizetype p = titulo.indexOf(QStringLiteral(" (")) + 1; // 1-based, 0 when missing
    if (p - 1 > 1) titulo = titulo.left(p - 1).trimmed();
    if (MaiusculasNoTitulo) titulo = titulo.toUpper();
    q_.Label5.SetVisible(false);
    if (q_.Label4.Visible()) return;
    BlocoTexto& t = q_.Label4;
    const int ideal = TamanhodaFonteIdeal(MedidorDaProjecao(FonteDoTema(), Tema().FontBold),
                                          q_.ScaleWidth(), q_.ScaleHeight(), ForcarLetrasGrandes);
    t.SetFonte(FonteDoTema(), 2 * ideal, true);
    double s = t.FontSize();
    t.SetCaption(titulo);
    do {
        s -= 1;
        t.SetFontSize(s);
    } while (t.Width() > 0.7 * q_.ScaleWidth() && s > 1);
    t.SetForeColor(q_.Label1.ForeColor());
    t.SetAlignment(2);
    t.Move((q_.ScaleWidth() - t.Width()) / 2, (q_.ScaleHeight() - t.Height()) / 2);
    q_.Projeta(t, false);
    m_.ModoExibicao = QStringLiteral("Titulo");
}

void PainelLouvor::RecarregaMusica() {
    if (m_.MusicaAtual.isEmpty()) return;
    const int n = m_.EstrofeAtual;
    const QString posicao = m_.Posicao;
    ListMusicasDuploClique(m_.MusicaAtual, false, n);
    BlocoTexto& previa = Picture1->Label1;
    const Quadro& f = Picture1->Image1;
    if (posicao == u"Acima" || posicao == u"Abaixo") {
        previa.Move(previa.Left(), posicao == u"Acima" ? f.top - previa.Height() - 30 : f.top + f.height + 30);
        q_.Label1.SetCaption({});
        q_.Label4.SetCaption({});
        m_.ModoExibicao = QStringLiteral("Louvor");
        Picture1->Atualiza();
    } else if (n >= 0) {
        m_.EstrofeAtual = static_cast<qint16>(n);
        movem(n, false);
    }
}

// ---- The preview ---------------------------------------------------------------------------

void PainelLouvor::Label1_MouseDown(int, int, double, double Y) {
    if (m_.LeituraNaTela) return;
    YAoPressionar = Y;
    TopoAoPressionar = static_cast<int>(Picture1->Label1.Top());
}

void PainelLouvor::Label1_MouseMove(int Button, int Shift, double, double Y) {
    if (m_.LeituraNaTela || !(Button & 1)) return;
    BlocoTexto& b = Picture1->Label1;
    b.Move(b.Left(), b.Top() + Y - YAoPressionar);
    Picture1->Atualiza();
    const Quadro& f = Picture1->Image1;
    if (!PicDica2->isVisible() && std::abs(b.Top() - TopoAoPressionar) > 2.3 * f.height && Shift != 2 &&
        b.Height() > 1.2 * Picture1->AlturaTwips() && !PicDica3Visivel) {
        PicDica2->show();
        PicDica2->raise();
    }
}

void PainelLouvor::Label1_DblClick() {
    CliqueNaLetra = true;
    TimerReexibe->start();
}

int PainelLouvor::fimdolabel() const {
    const BlocoTexto& b = Picture1->Label1;
    if (!m_.Estrofes.isEmpty()) return static_cast<int>(b.Top() + m_.Estrofes.last().Base);
    return static_cast<int>(b.Top() + b.Height());
}

void PainelLouvor::Label1MouseUp(int, int, double, double Y) {
    BlocoTexto& b = Picture1->Label1;
    const double topo = b.Top();
    const double d = std::abs(TopoAoPressionar - topo);
    const double F = Picture1->Image1.top, H = Picture1->Image1.height;
    m_.Posicao = QStringLiteral("Normal");
    if (d > kLimiteArrasto) {
        if (F > fimdolabel()) m_.Posicao = QStringLiteral("Acima");
        else if (F + H < topo) m_.Posicao = QStringLiteral("Abaixo");
        if (m_.Posicao != u"Normal") {
            q_.Label1.SetCaption({});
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
    q_.Label4.SetVisible(false);
    PicDica2->hide();
    PicAviso->hide();
    if (!LayoutFeito) {
        if (F + H < topo + Y) {
            q_.Label1.SetVisible(true);
            PicAviso->setText(QStringLiteral("Clique no texto e arreste para a posição desejada, então solte"));
            PicAviso->show();
            return;
        }
        MouseUp_Finaliza(false, false);
        return;
    }
    if (!m_.LeituraNaTela) {
        if (d >= kLimiteArrasto) {
            int i = EstrofeNoQuadro(m_.Estrofes, topo, F, H);
            if (i == 0) i = m_.EstrofeAtual;
            if (i > 0) {
                m_.EstrofeAtual = static_cast<qint16>(i);
                AlvoRolagem = quelvana::AlvoRolagem(m_.Estrofes, i, F, H, true);
                PassoRolagem = static_cast<int>(std::lround(std::abs(topo - AlvoRolagem) / 10.0));
                TimerMove->start();
            }
            return;
        }
        if (CliqueNaLetra) {
            CliqueNaLetra = false;
            for (int i = 1; i <= m_.Estrofes.size(); ++i) {
                if (m_.Estrofes[i - 1].Topo <= Y && Y <= m_.Estrofes[i - 1].Base) {
                    m_.EstrofeAtual = static_cast<qint16>(i);
                    movem(i, true);
                    return;
                }
            }
            return;
        }
    }
    MouseUp_Finaliza(false, false);
}

void PainelLouvor::movem(int i, bool visivel) {
    q_.Label4.SetVisible(false);
    q_.Label5.SetVisible(false);
    PicDica2->hide();
    PicAviso->hide();
    if (m_.Estrofes.isEmpty()) return;
    i = std::clamp(i, 1, static_cast<int>(m_.Estrofes.size()));
    const double F = Picture1->Image1.top, H = Picture1->Image1.height;
    AlvoRolagem = quelvana::AlvoRolagem(m_.Estrofes, i, F, H, visivel);
    BlocoTexto& b = Picture1->Label1;
    if (visivel) {
        PassoRolagem = static_cast<int>(std::lround(std::abs(b.Top() - AlvoRolagem) / 10.0));
        TimerMove->start();
    } else {
        b.Move(b.Left(), AlvoRolagem);
        Picture1->Atualiza();
        m_.ModoExibicao = m_.LeituraNaTela ? QStringLiteral("Biblia") : QStringLiteral("Louvor");
        MouseUp_Finaliza(false, false);
    }
    Picture1->setFocus();
}

void PainelLouvor::TimerMove_Timer() {
    BlocoTexto& b = Picture1->Label1;
    const double topo = b.Top();
    if (topo > AlvoRolagem) b.Move(b.Left(), topo - PassoRolagem);
    else if (topo < AlvoRolagem) b.Move(b.Left(), topo + PassoRolagem);
    Picture1->Atualiza();
    // A distance shorter than a step (the step may even be 0) snaps to the target.
    if (std::abs(b.Top() - AlvoRolagem) < std::max(PassoRolagem, 1) || b.Top() == AlvoRolagem) AcabouRolagem();
}

void PainelLouvor::AcabouRolagem() {
    Picture1->Label1.Move(Picture1->Label1.Left(), AlvoRolagem);
    TimerMove->stop();
    Picture1->Atualiza();
    m_.ModoExibicao = m_.LeituraNaTela ? QStringLiteral("Biblia") : QStringLiteral("Louvor");
    MouseUp_Finaliza(false, false);
}

void PainelLouvor::MouseUp_Finaliza(bool force, bool semtexto) {
    if (!force && !estado_.AtualizaAoVivo) return;
    if (!PicDicaExibir->isVisible() && estado_.ModoTela != 1 && m_.Posicao == u"Normal") {
        PicDicaExibir->show();
        PicDicaExibir->raise();
        TimerDicaExibir->start();
    }
    BlocoTexto& lb = q_.Label1;
    const int i = m_.EstrofeAtual;
    const bool estrofe = m_.ModoExibicao != u"Biblia" && i >= 1 && i <= m_.Estrofes.size() &&
                         !m_.Estrofes[i - 1].Texto.isEmpty();
    if (estrofe) {
        q_.Someborda();
        lb.SetVisible(false);
        lb.SetCaption(semtexto ? QString() : m_.Estrofes[i - 1].Texto);
        lb.Move(lb.Left(), q_.ScaleHeight() / 2.0 - lb.Height() / 2.0);
    } else {
        const double H = std::max(1, Picture1->Image1.height);
        lb.Move(lb.Left(), (Picture1->Label1.Top() - Picture1->Image1.top) * (q_.ScaleHeight() / H));
    }
    if (estrofe && lb.Alignment() == 2) lb.Move((q_.ScaleWidth() - lb.Width()) / 2.0, lb.Top());
    q_.PicLabel->hide();
    if (estado_.ModoRender == u"Label") {
        q_.Projeta(lb);
    } else if (m_.ModoExibicao != u"Titulo") {
        q_.TextoProjetado.clear();
        q_.Projeta(lb, false);
    }
}

void PainelLouvor::Image4_Click(int Index) {
    if (Index == 0) Index = 1;
    estado_.Alinhamento = Index == 2 ? 2 : 1;
    q_.Someborda();
    BlocoTexto& previa = Picture1->Label1;
    BlocoTexto& lb = q_.Label1;
    const Quadro& f = Picture1->Image1;
    if (Index != 2 || m_.LeituraNaTela) {
        previa.SetAlignment(0);
        lb.SetAlignment(0);
        q_.Label2.SetAlignment(0);
        lb.Move(0.05 * q_.ScaleWidth(), lb.Top());
        previa.Move(lb.Left() / (double(q_.ScaleWidth()) / std::max(1, f.width)) + f.left, previa.Top());
    } else {
        previa.SetAlignment(2);
        lb.SetAlignment(2);
        lb.Move((q_.ScaleWidth() - lb.Width()) / 2.0, lb.Top());
        previa.Move(f.left + (f.width - previa.Width()) / 2.0, previa.Top());
    }
    Picture1->Atualiza();
    if (estado_.ModoRender == u"Label") {
        q_.PicLabel->show();
        GaranteExibe();
    } else if (m_.ModoExibicao != u"Titulo" && previa.Visible() && !lb.Caption().isEmpty()) {
        q_.Projeta(lb, false);
    }
}

void PainelLouvor::GaranteExibe() {
    if (q_.Label1.Visible() || !q_.TextoProjetado.isEmpty()) return;
    estado_.AtualizaAoVivo = true;
    PicDica3Visivel = false;
    MouseUp_Finaliza(true, false);
    if (q_.Label1.Visible() || !q_.TextoProjetado.isEmpty()) return;
    const BlocoTexto& b = Picture1->Label1;
    const double F = Picture1->Image1.top;
    YAoPressionar = (F - b.Top()) - 31;
    TopoAoPressionar = static_cast<int>(b.Top());
    Label1MouseUp(1, 0, 1, F - b.Top());
}

void PainelLouvor::AjustaQuadro(bool Ajusta) {
    Picture1->Image1 = quelvana::AjustaQuadro(Ajusta, q_.Label1.Height(), q_.ScaleWidth(),
                                             q_.ScaleHeight(), m_.EhHinario, Picture1->LarguraTwips());
    Picture1->Atualiza();
}

// ---- Stanza layout and navigation ---------------------------------------------------------

void PainelLouvor::AjustarEstrofes() {
    LayoutFeito = true;
    SomeCmdHarpa();
    BotoesHinario.clear();
    BlocoTexto& previa = Picture1->Label1;
    Picture1->LbTemp.SetFonte(previa.FontName(), previa.FontSize(), previa.FontBold());
    const QString fonte = previa.FontName();
    const double tamanho = previa.FontSize();
    const bool negrito = previa.FontBold();
    // Only heights count here, and a block is as tall as its lines: count them instead of
    // measuring every line's width (the column is measured again after every stanza).
    const double linha = AlturaDaLinha(fonte, tamanho, negrito) * kTwipsPorPixel;
    const LayoutEstrofes l = quelvana::AjustarEstrofes(
        previa.Caption(),
        [linha](const QString& t) { return (t.count(u'\n') + 1) * linha; },
        Picture1->Image1.height, m_.EhHinario, m_.PrimeiraLinhaCoro);
    m_.Estrofes = l.Estrofes;
    previa.SetCaption(l.coluna);
    q_.Label1.SetCaption(l.coluna);
    // Buttons stacked downwards from the template's place, 1.2 button heights apart.
    constexpr int lado = 495, esquerda = 4740, topo = 195;
    for (const BotaoHinario& bh : l.botoes) {
        auto* b = new QPushButton(bh.rotulo, Picture1);
        const int n = static_cast<int>(CmdHarpa.size()) + 1;
        b->setObjectName(QStringLiteral("CmdHarpa%1").arg(n));
        b->setGeometry(PixelsDeTwips(esquerda), PixelsDeTwips(topo + (n - 1) * 1.2 * lado), PixelsDeTwips(lado),
                       PixelsDeTwips(lado));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, n] { CmdHarpa_Click(n); });
        b->show();
        CmdHarpa.append(b);
        BotoesHinario.append(bh.estrofe);
    }
}

void PainelLouvor::SomeCmdHarpa() {
    // Every button of the previous layout goes, however many there were.
    for (QPushButton* b : CmdHarpa) b->deleteLater();
    CmdHarpa.clear();
}

void PainelLouvor::CmdHarpa_Click(int Index) {
    if (Index < 1 || Index > BotoesHinario.size()) return;
    const int i = BotoesHinario[Index - 1];
    m_.EstrofeAtual = static_cast<qint16>(i);
    movem(i, true);
    Picture1->setFocus();
}

void PainelLouvor::TeclaEstrofe(int n) {
    const qint64 agora = Agora();
    if (agora - ultimaTecla_ < 1000 && !PicDica3Visivel) ++rapidas_;
    else rapidas_ = 0;
    ultimaTecla_ = agora;
    if (!PicDica3Visivel && rapidas_ > 2) {
        rapidas_ = 0;
        PicDica4->show();
        PicDica4->raise();
        TimerDica4->start();
    }
    const int alvo = m_.EstrofeAtual == -1 ? 1 : m_.EstrofeAtual + n;
    if (alvo > m_.Estrofes.size()) return;
    const double y = alvo < 1 ? 0 : m_.Estrofes[alvo - 1].Topo + 5;
    CliqueNaLetra = true;
    Label1_MouseDown(1, 0, 1, y);
    Label1MouseUp(1, 0, 1, y);
    Picture1->setFocus();
}

} // namespace quelvana
