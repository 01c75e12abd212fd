#include "modelo_ao_vivo.h"

#include "estrofes.h"
#include "projection/medida_texto.h"

#include <QScopeGuard>
#include <QTimer>

#include <cmath>

namespace quelvana {

namespace {
// Between the title entry's frame and the first stanza, twips.
constexpr double kFolgaDoTitulo = 60;
} // namespace

ModeloAoVivo::ModeloAoVivo(EstadoAoVivo& estado, const EstadoProjecao& estadoProjecao, QObject* pai)
    : QObject(pai), estado_(estado), estadoProjecao_(estadoProjecao), dicas_(this) {
    setObjectName(QStringLiteral("ModeloAoVivo"));
    Label1.SetForeColor(QColor(235, 238, 244));
    Label1.SetVisible(false);
    tituloNaColuna_.SetForeColor(QColor(235, 238, 244));
    tituloNaColuna_.SetVisible(false);
    TimerMove = new QTimer(this);
    TimerMove->setInterval(10);
    connect(TimerMove, &QTimer::timeout, this, &ModeloAoVivo::TimerMove_Timer);
    TimerReexibe = new QTimer(this);
    TimerReexibe->setInterval(700);
    TimerReexibe->setSingleShot(true);
    connect(TimerReexibe, &QTimer::timeout, this, &ModeloAoVivo::GaranteExibe);
    connect(&dicas_, &DicasAoVivo::mudou, this, &ModeloAoVivo::dicasMudaram);
    blocoProjetado_.SetFonte(QStringLiteral("Arial"), 72, true);
    AjustaQuadro(false);
}

// ---- What is live ---------------------------------------------------------------------------

void ModeloAoVivo::Apresenta(const ItemAoVivo& item) {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    const int estrofeAntes = EstrofeAtual_;
    const Posicao posicaoAntes = posicao_;
    const double topoAntes = std::round(Label1.Top());
    TimerMove->stop();
    ++numeroDoItem_;
    movesPendentes_.clear();
    if (item.estrofesPendentes) {
        ApresentaPendente(item);
        return;
    }
    pendente_.reset();
    item_ = item;
    tamanhoDoItem_ = tamanhoDaProjecao_;
    posicao_ = Posicao::Normal;
    if (item.tipo == TipoItem::Leitura) {
        ApresentaLeitura();
        if (item.mantemPosicao) {
            Label1.Move(Label1.Left(), topoAntes);
            emit previaMudou();
        }
        return;
    }
    ApresentaLouvor();
    if (!item.mantemPosicao) return;
    // The same song fitted again: it stays where the operator had it.
    if (posicaoAntes == Posicao::Acima || posicaoAntes == Posicao::Abaixo) {
        Label1.Move(Label1.Left(), posicaoAntes == Posicao::Acima
                                       ? Image1.top - Label1.Height() - 30
                                       : Image1.top + Image1.height + 30);
        posicao_ = posicaoAntes;
        blocoProjetado_.SetCaption({});
        tela_.Esvazia();
        Emite();
        emit previaMudou();
    } else if (estrofeAntes >= 0) {
        EstrofeAtual_ = estrofeAntes;
        movem(estrofeAntes, false);
    }
}

void ModeloAoVivo::ApresentaLouvor() {
    Escondido();
    LeituraNaTela_ = false;
    EstrofeAtual_ = -1;
    DispoeColuna();
    emit pedeFoco();
    modoExibicao_ = ModoExibicao::Louvor;
    emit previaMudou();
}

void ModeloAoVivo::ApresentaPendente(const ItemAoVivo& item) {
    // What was on screen is kept to come back to, should the stanzas never come; the item
    // before stays until they do, its column hidden.
    if (!pendente_) {
        telaAntes_ = tela_;
        modoAntes_ = modoExibicao_;
        colunaAntes_ = Label1.Visible();
        posicaoAntes_ = posicao_;
    }
    posicao_ = Posicao::Normal;
    pendente_ = item;
    tamanhoDoPendente_ = tamanhoDaProjecao_;
    Escondido();
    Label1.SetVisible(false);
    emit pedeFoco();
    emit previaMudou();
}

bool ModeloAoVivo::CompletaEstrofes(quint64 numero, const ItemAoVivo& item) {
    if (numero != numeroDoItem_ || !pendente_ || item.estrofesPendentes) return false;
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    pendente_.reset();
    item_ = item;
    tamanhoDoItem_ = tamanhoDoPendente_;
    posicao_ = Posicao::Normal;
    LeituraNaTela_ = false;
    EstrofeAtual_ = -1;
    // The title (or whatever the operator put up meanwhile) stays on screen.
    DispoeColuna();
    modoExibicao_ = tela_.TituloVisivel() ? ModoExibicao::Titulo : ModoExibicao::Louvor;
    emit previaMudou();
    for (const auto& [verbo, n] : std::exchange(movesPendentes_, {}))
        Navega(verbo, n);
    return true;
}

void ModeloAoVivo::Desiste(quint64 numero) {
    if (numero != numeroDoItem_ || !pendente_) return;
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    pendente_.reset();
    movesPendentes_.clear();
    tela_ = telaAntes_;
    modoExibicao_ = modoAntes_;
    posicao_ = posicaoAntes_;
    Label1.SetVisible(colunaAntes_);
    Emite();
    emit previaMudou();
}

void ModeloAoVivo::DispoeColuna() {
    BlocoTexto& coluna = Label1;
    BlocoTexto& projetado = blocoProjetado_;
    AjustaQuadro(false);
    coluna.SetVisible(false);
    coluna.SetFonte(item_.fonte, 42, true);
    coluna.Move(coluna.Left(), Image1.top);
    projetado.SetFonte(item_.fonte, item_.tamanho, true);
    projetado.Move(projetado.Left(), 0);
    projetado.SetCaption(item_.texto);
    coluna.SetCaption(item_.texto);
    // The preview at the projection's proportions: its font as much smaller as its frame is.
    AjustaQuadro(true);
    coluna.SetFontSize(32);
    Quadro& quadro = Image1;
    const int W = tamanhoDaProjecao_.width(), H = tamanhoDaProjecao_.height();
    const double larguraProj = std::max(1.0, projetado.Width());
    const double alvo = std::round(larguraProj / std::max(1, W) * quadro.width);
    while (coluna.Width() > alvo && coluna.FontSize() > 1)
        coluna.SetFontSize(coluna.FontSize() - 1);
    quadro.width = static_cast<int>(std::lround(W / larguraProj * coluna.Width()));
    quadro.width = std::clamp(quadro.width, 1, kLarguraPrevia);
    quadro.height = static_cast<int>(std::lround(double(H) / std::max(1, W) * quadro.width));
    if (!item_.hinario) quadro.left = (kLarguraPrevia - quadro.width) / 2;

    Alinha(estado_.alinhamento);
    AjustarEstrofes();
    // The title screen's entry, as large as the stanzas and never wider than the frame.
    tituloNaColuna_.SetFonte(item_.fonte, coluna.FontSize(), true);
    tituloNaColuna_.SetCaption(item_.titulo.Caption());
    while (tituloNaColuna_.Width() > 0.9 * quadro.width && tituloNaColuna_.FontSize() > 1)
        tituloNaColuna_.SetFontSize(tituloNaColuna_.FontSize() - 1);
    tituloNaColuna_.SetVisible(!item_.titulo.Caption().isEmpty());
    coluna.SetVisible(true);
    coluna.Move(quadro.left + (quadro.width - coluna.Width()) / 2.0, coluna.Top());
}

void ModeloAoVivo::ApresentaLeitura() {
    if (estado_.AtualizaAoVivo) // while CTRL is held the audience keeps the verse shown
        Escondido();
    SomeCmdHarpa();
    LeituraNaTela_ = true;
    tituloNaColuna_.SetVisible(false);
    Estrofes_.clear();
    EstrofeAtual_ = -1;
    MostraDica(DicaDaPrevia::Nenhuma);

    // The frame at the projection's proportions, a little above the middle of the preview.
    Quadro& f = Image1;
    const int W = std::max(1, tamanhoDaProjecao_.width());
    const int H = std::max(1, tamanhoDaProjecao_.height());
    f.left = 120;
    f.width = kLarguraPrevia - 240;
    f.height = static_cast<int>(std::lround(double(f.width) * H / W));
    f.top = static_cast<int>(std::lround(kAlturaPrevia / 2.0 - f.height / 1.5));

    BlocoTexto& projetado = blocoProjetado_;
    projetado.SetFonte(item_.fonte, item_.tamanho, item_.negrito);
    projetado.SetCaption(item_.texto);
    // A passage stands at the left, 5 % in, whatever the projection's size.
    projetado.SetAlignment(Alinhamento::Esquerda);
    projetado.Move(0.05 * W, projetado.Top());
    BlocoTexto& coluna = Label1;
    coluna.SetFonte(item_.fonte, 40, item_.negrito);
    coluna.SetCaption(item_.texto);
    const double alvo = std::round(projetado.Width() / W * f.width);
    while (coluna.Width() > alvo && coluna.FontSize() > 1)
        coluna.SetFontSize(coluna.FontSize() - 1);
    coluna.Move(projetado.Left() / W * f.width + f.left, f.top + 0.15 * f.height);
    coluna.SetVisible(true);
    emit previaMudou();
    if (DesenhoEmBlocos()) {
        GaranteExibe();
        TimerReexibe->setInterval(700);
        TimerReexibe->start();
    }
    modoExibicao_ = ModoExibicao::Biblia;
}

BlocoTexto ModeloAoVivo::TituloNaColuna() const {
    BlocoTexto b = tituloNaColuna_;
    b.SetVisible(tituloNaColuna_.Visible() && Label1.Visible() && !LeituraNaTela_);
    b.Move(Image1.left + (Image1.width - b.Width()) / 2.0, Label1.Top() - DistanciaDoTitulo());
    return b;
}

double ModeloAoVivo::DistanciaDoTitulo() const {
    return (Image1.height + tituloNaColuna_.Height()) / 2.0 + kFolgaDoTitulo;
}

bool ModeloAoVivo::NoTitulo(double Y) const {
    if (!tituloNaColuna_.Visible() || LeituraNaTela_) return false;
    const double topo = -DistanciaDoTitulo();
    return Y >= topo && Y <= topo + tituloNaColuna_.Height();
}

void ModeloAoVivo::MostraTitulo() {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    // A song whose stanzas are pending shows its own title.
    const BlocoTexto& titulo = pendente_ ? pendente_->titulo : item_.titulo;
    if (titulo.Caption().isEmpty()) return;
    // The preview goes back to its first entry: the title in the frame, the first stanza just
    // below it.
    if (!pendente_ && !LeituraNaTela_ && tituloNaColuna_.Visible()) {
        TimerMove->stop();
        posicao_ = Posicao::Normal;
        Label1.Move(Label1.Left(), Image1.top + Image1.height + kFolgaDoTitulo);
        emit previaMudou();
    }
    if (tela_.TituloVisivel()) return;
    tela_.Titulo(titulo);
    Emite();
    modoExibicao_ = ModoExibicao::Titulo;
}

void ModeloAoVivo::EscondeProjecao() {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    Escondido();
}

void ModeloAoVivo::Esvazia() {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    Label1.SetCaption({});
    tituloNaColuna_.SetVisible(false);
    emit previaMudou();
    tela_.Apaga();
    Emite();
}

void ModeloAoVivo::TrocaFonte(const QString& fonte) {
    Label1.SetFonte(fonte, Label1.FontSize(), Label1.FontBold());
    blocoProjetado_.SetFonte(fonte, blocoProjetado_.FontSize(), blocoProjetado_.FontBold());
    emit previaMudou();
    emit redesenha();
}

void ModeloAoVivo::Reajusta(bool porTema) {
    // Asked once per size, even when the source cannot fit the item at it.
    tamanhoDoItem_ = tamanhoDaProjecao_;
    emit pedeReajuste(item_.tipo, porTema);
}

void ModeloAoVivo::UsaTamanhoDaProjecao(QSize tamanho) {
    tamanhoDaProjecao_ = tamanho;
    // A size the window system settled on after the refit was asked for: fitted again once
    // the resizes of this turn are over.
    if (conferenciaAgendada_) return;
    conferenciaAgendada_ = true;
    QTimer::singleShot(0, this, [this] {
        conferenciaAgendada_ = false;
        if (item_.tipo != TipoItem::Nenhum && tamanhoDaProjecao_ != tamanhoDoItem_) Reajusta();
    });
}

void ModeloAoVivo::Redesenha(Redesenho motivo) {
    switch (motivo) {
    case Redesenho::ModoDeDesenho:
    case Redesenho::Forcado:
        MouseUp_Finaliza(true, false);
        break;
    case Redesenho::Fundo:
        emit redesenha();
        break;
    case Redesenho::Quadro:
        AjustaQuadro(false);
        break;
    }
}

void ModeloAoVivo::Navega(Verbo verbo, int n) {
    // Before a song's stanzas come, its moves wait for them (the title alone goes up at once,
    // unless a move is already waiting before it).
    if (pendente_ && (verbo != Verbo::Titulo || !movesPendentes_.isEmpty())) {
        if (movesPendentes_.size() < kMovesPendentes) movesPendentes_.append({verbo, n});
        return;
    }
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

SituacaoAoVivo ModeloAoVivo::Situacao() const {
    SituacaoAoVivo s;
    s.tipo = item_.tipo;
    s.modo = modoExibicao_;
    // A song coming after a passage takes the stanza keys already.
    s.leituraNaTela = LeituraNaTela_ && !pendente_;
    s.estrofeAtual = EstrofeAtual_;
    s.estrofes = Estrofes_;
    s.estrofesPendentes = pendente_.has_value();
    s.posicao = posicao_;
    s.botoesHinario = static_cast<int>(botoes_.size());
    s.fonte = Label1.FontName();
    s.quadro = Image1;
    s.tamanhoDaProjecao = tamanhoDaProjecao_;
    s.rolando = TimerMove->isActive();
    s.tituloVisivel = tela_.TituloVisivel();
    s.atualizandoAoVivo = estado_.AtualizaAoVivo;
    s.alinhamento = estado_.alinhamento;
    s.textoNaTela = tela_.TextoNaTela();
    return s;
}

// ---- Stanza layout and the jump buttons ------------------------------------------------------

void ModeloAoVivo::AjustarEstrofes() {
    LayoutFeito_ = true;
    SomeCmdHarpa();
    // Only heights count here, and a block is as tall as its lines: count them instead of
    // measuring every line's width (the column is measured again after every stanza).
    const double linha =
        AlturaDaLinha(Label1.FontName(), Label1.FontSize(), Label1.FontBold()) * kTwipsPorPixel;
    const LayoutEstrofes l = quelvana::AjustarEstrofes(
        Label1.Caption(), [linha](const QString& t) { return (t.count(u'\n') + 1) * linha; },
        Image1.height, item_.hinario, item_.primeiraLinhaCoro);
    Estrofes_ = l.Estrofes;
    Label1.SetCaption(l.coluna);
    blocoProjetado_.SetCaption(l.coluna);
    botoes_ = l.botoes;
    if (!botoes_.isEmpty()) emit botoesMudaram();
}

void ModeloAoVivo::SomeCmdHarpa() {
    if (botoes_.isEmpty()) return;
    botoes_.clear();
    emit botoesMudaram();
}

void ModeloAoVivo::CmdHarpa_Click(int Index) {
    if (Index < 1 || Index > botoes_.size()) return;
    IrParaEstrofe(botoes_[Index - 1].estrofe);
}

void ModeloAoVivo::AjustaQuadro(bool Ajusta) {
    Image1 = quelvana::AjustaQuadro(Ajusta, blocoProjetado_.Height(), tamanhoDaProjecao_.width(),
                                    tamanhoDaProjecao_.height(), item_.hinario, kLarguraPrevia);
    emit previaMudou();
}

void ModeloAoVivo::MostraDica(DicaDaPrevia dica, const QString& texto) {
    if (dica == DicaDaPrevia::OutroPainel) SomeCmdHarpa();
    dicas_.Mostra(dica, texto);
}

// ---- The mouse on the preview --------------------------------------------------------------

void ModeloAoVivo::Label1_MouseDown(int, int, double, double Y) {
    if (LeituraNaTela_) return;
    YAoPressionar = Y;
    TopoAoPressionar = static_cast<int>(Label1.Top());
}

void ModeloAoVivo::Label1_MouseMove(int Button, int Shift, double, double Y) {
    if (LeituraNaTela_ || pendente_ || !(Button & 1)) return;
    Label1.Move(Label1.Left(), Label1.Top() + Y - YAoPressionar);
    emit previaMudou();
    if (!dicas_.Estado().arrasto &&
        std::abs(Label1.Top() - TopoAoPressionar) > 2.3 * Image1.height && Shift != 2 &&
        Label1.Height() > 1.2 * kAlturaPrevia && !ctrlSegurado_)
        dicas_.Arrasto();
}

void ModeloAoVivo::Label1_MouseUp(int, int, double, double Y) {
    if (LeituraNaTela_ || pendente_) return;
    // A press and release that did not drag the column is a click on the text.
    if (std::abs(TopoAoPressionar - Label1.Top()) < kLimiteArrasto) CliqueNaLetra = true;
    Label1MouseUp(Y);
}

void ModeloAoVivo::Label1_DblClick() {
    if (pendente_) return;
    CliqueNaLetra = true;
    TimerReexibe->start();
}

int ModeloAoVivo::fimdolabel() const {
    if (!Estrofes_.isEmpty()) return static_cast<int>(Label1.Top() + Estrofes_.last().Base);
    return static_cast<int>(Label1.Top() + Label1.Height());
}

void ModeloAoVivo::Label1MouseUp(double Y) {
    const double topo = Label1.Top();
    const double d = std::abs(TopoAoPressionar - topo);
    const double F = Image1.top, H = Image1.height;
    posicao_ = Posicao::Normal;
    // The title entry chosen: by a click on it, or by a drag that leaves it in the frame.
    const double meioDoTitulo = topo - DistanciaDoTitulo() + tituloNaColuna_.Height() / 2.0;
    if ((d < kLimiteArrasto && CliqueNaLetra && NoTitulo(Y)) ||
        (d > kLimiteArrasto && NoTitulo(meioDoTitulo - topo) && meioDoTitulo > F &&
         meioDoTitulo < F + H)) {
        CliqueNaLetra = false;
        dicas_.EscondeInstrucoes();
        MostraTitulo();
        return;
    }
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
        // A click on what the frame shows changes nothing, unless the title screen stands in
        // front of it: then the stanza under the click is projected.
        if (!dicas_.Estado().instrucoes && !tela_.TituloVisivel() && topo + Y > F &&
            topo + Y < F + H) {
            CliqueNaLetra = false; // what the frame shows was chosen: nothing changes
            return;
        }
    }
    if (tela_.EscondeTitulo()) Emite();
    dicas_.EscondeInstrucoes();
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

void ModeloAoVivo::IniciaRolagem(int alvo) {
    AlvoRolagem_ = alvo;
    PassoRolagem_ = PassoRolagem(Label1.Top() - alvo);
    TimerMove->start();
}

void ModeloAoVivo::movem(int i, bool visivel) {
    if (tela_.EscondeTitulo()) Emite();
    dicas_.EscondeInstrucoes();
    if (Estrofes_.isEmpty()) return;
    i = std::clamp(i, 1, static_cast<int>(Estrofes_.size()));
    const double F = Image1.top, H = Image1.height;
    if (visivel) {
        IniciaRolagem(AlvoRolagem(Estrofes_, i, F, H, true));
    } else {
        AlvoRolagem_ = AlvoRolagem(Estrofes_, i, F, H, false);
        AcabouRolagem();
    }
    emit pedeFoco();
}

void ModeloAoVivo::IrParaEstrofe(int i) {
    EstrofeAtual_ = i;
    movem(i, true);
}

void ModeloAoVivo::TimerMove_Timer() {
    const TickRolagem t = PassoDaRolagem(Label1.Top(), AlvoRolagem_, PassoRolagem_);
    Label1.Move(Label1.Left(), t.topo);
    emit previaMudou();
    if (t.fim) AcabouRolagem();
}

void ModeloAoVivo::AcabouRolagem() {
    Label1.Move(Label1.Left(), AlvoRolagem_);
    TimerMove->stop();
    emit previaMudou();
    modoExibicao_ = LeituraNaTela_ ? ModoExibicao::Biblia : ModoExibicao::Louvor;
    MouseUp_Finaliza(false, false);
}

// ---- The projection step ---------------------------------------------------------------------

void ModeloAoVivo::MouseUp_Finaliza(bool force, bool semtexto) {
    const auto avisa = qScopeGuard([this] { emit situacaoMudou(); });
    if (!force && !estado_.AtualizaAoVivo) return;
    if (estadoProjecao_.ModoTela != ModoDaTela::Texto && posicao_ == Posicao::Normal)
        dicas_.SemExibir();
    BlocoTexto& lb = blocoProjetado_;
    const int W = tamanhoDaProjecao_.width(), Hp = tamanhoDaProjecao_.height();
    const int i = EstrofeAtual_;
    const bool estrofe = modoExibicao_ != ModoExibicao::Biblia && i >= 1 && i <= Estrofes_.size() &&
                         !Estrofes_[i - 1].Texto.isEmpty();
    if (estrofe) {
        lb.SetCaption(semtexto ? QString() : Estrofes_[i - 1].Texto);
        lb.Move(lb.Left(), Hp / 2.0 - lb.Height() / 2.0);
        if (lb.Alignment() == Alinhamento::Centro) lb.Move((W - lb.Width()) / 2.0, lb.Top());
    } else {
        // A reading (or a column without stanzas) is projected as the frame shows it.
        const double H = std::max(1, Image1.height);
        lb.Move(lb.Left(), (Label1.Top() - Image1.top) * (Hp / H));
    }
    if (DesenhoEmBlocos() || modoExibicao_ != ModoExibicao::Titulo) MostraTexto(lb);
}

void ModeloAoVivo::Alinha(Alinhamento a) {
    estado_.alinhamento = a;
    BlocoTexto& lb = blocoProjetado_;
    const Quadro& f = Image1;
    const int W = tamanhoDaProjecao_.width();
    // A passage always stands at the left.
    if (a == Alinhamento::Esquerda || LeituraNaTela_) {
        Label1.SetAlignment(Alinhamento::Esquerda);
        lb.SetAlignment(Alinhamento::Esquerda);
        lb.Move(0.05 * W, lb.Top());
        Label1.Move(lb.Left() / (double(W) / std::max(1, f.width)) + f.left, Label1.Top());
    } else {
        Label1.SetAlignment(Alinhamento::Centro);
        lb.SetAlignment(Alinhamento::Centro);
        lb.Move((W - lb.Width()) / 2.0, lb.Top());
        Label1.Move(f.left + (f.width - Label1.Width()) / 2.0, Label1.Top());
    }
    emit previaMudou();
    emit dicasMudaram();
    if (DesenhoEmBlocos()) {
        GaranteExibe();
    } else if (modoExibicao_ != ModoExibicao::Titulo && Label1.Visible() &&
               !lb.Caption().isEmpty()) {
        MostraTexto(lb);
    }
}

void ModeloAoVivo::GaranteExibe() {
    if (tela_.TextoVisivel(DesenhoEmBlocos())) return;
    SeguraCtrl(false);
    MouseUp_Finaliza(true, false);
    if (tela_.TextoVisivel(DesenhoEmBlocos())) return;
    // Still nothing (the column was dragged off the frame): a choice waiting on the column
    // takes the stanza at the frame's top.
    TopoAoPressionar = static_cast<int>(Label1.Top());
    Label1MouseUp(Image1.top - Label1.Top());
}

// ---- Stanza keys and the CTRL hold -----------------------------------------------------------

void ModeloAoVivo::TeclaEstrofe(int n) {
    dicas_.Tecla(ctrlSegurado_);
    // The title screen comes before the first stanza: from it, a stanza key goes to stanza 1,
    // as it does when nothing was projected yet.
    const int atual = tela_.TituloVisivel() ? -1 : EstrofeAtual_;
    const int alvo = AlvoDaTecla(atual, n, static_cast<int>(Estrofes_.size()));
    if (alvo < 0) return;
    // The stanza's first line decides, as it does for a click on it.
    const double linha = alvo < 1 ? 0 : Estrofes_[alvo - 1].Topo + 5;
    CliqueNaLetra = true;
    if (!LeituraNaTela_) TopoAoPressionar = static_cast<int>(Label1.Top());
    Label1MouseUp(linha);
    emit focoNoPainel();
}

void ModeloAoVivo::SeguraCtrl(bool segura) {
    estado_.AtualizaAoVivo = !segura;
    ctrlSegurado_ = segura;
    if (segura) dicas_.Ctrl();
}

void ModeloAoVivo::ProjetaLeitura() {
    if (tela_.EscondeTitulo()) Emite();
    dicas_.EscondeInstrucoes();
    posicao_ = Posicao::Normal;
    TopoAoPressionar = static_cast<int>(Label1.Top());
    MouseUp_Finaliza(false, false);
}

void ModeloAoVivo::Emite() {
    emit mostra(tela_.Valor());
}

void ModeloAoVivo::MostraTexto(const BlocoTexto& bloco) {
    tela_.Texto(bloco, Esmaecimento::DoTema);
    Emite();
}

void ModeloAoVivo::Escondido() {
    if (tela_.Esconde()) Emite();
}

} // namespace quelvana
