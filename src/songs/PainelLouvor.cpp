#include "PainelLouvor.h"

#include "ControleAoVivo.h"
#include "ajuste_fonte.h"
#include "estrofes.h"
#include "letra.h"
#include "projection/FrmQuelvana.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

namespace quelvana {

namespace {
constexpr int kLadoBotao = 495, kEsquerdaBotao = 4740, kTopoBotao = 195;
} // namespace

QRect PainelLouvor::GeometriaBotaoHarpa(int b) {
    const double topo = kTopoBotao + b * 1.2 * kLadoBotao;
    return QRect(PixelsDeTwips(kEsquerdaBotao), PixelsDeTwips(topo), PixelsDeTwips(kLadoBotao),
                 PixelsDeTwips(kLadoBotao));
}

PainelLouvor::PainelLouvor(QString pastaPrograma, EstadoMusica& musica, ControleAoVivo& aoVivo,
                           FrmQuelvana& projecao, const TabelaTemas& temas,
                           const IndicesTema& indices, Dialogos& dialogos, QListWidget* ListMusicas,
                           QObject* pai)
    : QObject(pai), pasta_(std::move(pastaPrograma)), m_(musica), ao_(aoVivo), q_(projecao),
      temas_(temas), indices_(indices), dialogos_(dialogos), ListMusicas_(ListMusicas) {
    setObjectName(QStringLiteral("PicLouvor"));
    PicLinhasGrandes = new QWidget(&ao_);
    PicLinhasGrandes->setObjectName(QStringLiteral("PicLinhasGrandes"));
    PicLinhasGrandes->setGeometry(8, 300, 344, 150);
    PicLinhasGrandes->setStyleSheet(
        QStringLiteral("#PicLinhasGrandes { background: #ffe7cc; border: 1px solid #d08a2c; } "
                       "QLabel { color: #222; }"));
    auto* texto = new QLabel(
        QStringLiteral("<b>As letras estão muito pequenas?</b><br>Motivo: Uma ou mais estrofes "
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
        q_.EscondeTexto();
        CarregaLouvor(m_.ArquivoAtual, false, true);
        ao_.MostraInstrucoes();
    });
    PicLinhasGrandes->hide();
    Check3 = new QCheckBox(QStringLiteral("Forçar Letras Grandes"), &ao_);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->hide();
    connect(Check3, &QCheckBox::toggled, this, [this](bool v) { ForcarLetrasGrandes = v; });
}

const TemaVisual& PainelLouvor::Tema(int i) const {
    static const TemaVisual padrao;
    return (i >= 0 && i < kNumTemas) ? temas_[i] : padrao;
}

QString PainelLouvor::FonteDoTema(int i) const {
    return GaranteFonte(Tema(i).FontName);
}

// ---- Opening -------------------------------------------------------------------------------

QString PainelLouvor::MusicaNaTela() const {
    if (!m_.MusicaAtual.isEmpty()) return m_.MusicaAtual;
    return ao_.LeituraNaTela ? QString() : arquivoNaTela_;
}

bool PainelLouvor::Retida(const QString& Musica) const {
    return !letraNaTela_.isEmpty() && Musica == arquivoNaTela_ && !ArquivoExiste(Musica);
}

bool PainelLouvor::ListMusicasDuploClique(const QString& Musica, bool MudaTema, int nEstrofe) {
    QString motivo;
    if (Retida(Musica)) {
        // Deleted while shown: fitted again from the lyrics held.
    } else if (!ArquivoExiste(Musica)) {
        motivo = QStringLiteral("Arquivo não encontrado.");
    } else if (QFileInfo(Musica).size() > kMaiorLetra) {
        dialogos_.Mensagem(kMensagemLetraGrande, IconeMensagem::Informacao);
        return false;
    } else if (AparaTexto(LeArquivoInteiro(Musica), true).trimmed().isEmpty()) {
        motivo = QStringLiteral("O arquivo está vazio.");
    }
    if (!motivo.isEmpty()) {
        if (dialogos_.Pergunta(
                motivo +
                QStringLiteral("\r\n\r\nDeseja baixar a letra desta música na internet?")) &&
            BuscaLetraNaInternet && ListMusicas_->currentItem())
            BuscaLetraNaInternet(ListMusicas_->currentItem()->text());
        return false;
    }
    tituloAoCarregar_ = nEstrofe == -1;
    const bool carregou = CarregaLouvor(Musica, MudaTema, false);
    tituloAoCarregar_ = false;
    if (!carregou) return false;
    if (ao_.posicao != Posicao::Abaixo && ao_.posicao != Posicao::Acima) {
        ao_.MostraInstrucoes();
        if (nEstrofe == -1) ExibeTitulo(m_.NomeArquivoAtual);
    }
    return true;
}

bool PainelLouvor::CarregaLouvor(const QString& arquivo, bool mudaFundo, bool EditaArquivo) {
    // The theme of a new song is chosen first, so that the text is capitalised and measured
    // for the theme it will be shown with; it is shown once the song fits.
    int tema = indices_.TemaAtual;
    if (mudaFundo && EscolheTemaDaMusica) {
        const int t = EscolheTemaDaMusica();
        if (t >= 0) tema = t;
    }
    return Carrega(arquivo, tema, mudaFundo, EditaArquivo);
}

bool PainelLouvor::Carrega(const QString& arquivo, int tema, bool mostraTema, bool EditaArquivo) {
    const TemaVisual& t = Tema(tema);
    const QString fonte = FonteDoTema(tema);
    const QString pastaLista = QDir::cleanPath(ListMusicas_->property("Tag").toString()).toLower();
    const QString base = QDir::cleanPath(pasta_);
    const bool EhHinario = pastaLista == (base + QStringLiteral("/Harpa")).toLower() ||
                           pastaLista == (base + QStringLiteral("/Cantor")).toLower();
    const bool deArquivo = arquivo.toLower().endsWith(QLatin1String(".txt"));
    QString texto = !deArquivo        ? arquivo
                    : Retida(arquivo) ? letraNaTela_
                                      : LeArquivoLetra(arquivo, pasta_);
    const QString lido = texto;
    // The hymnals' "Coro" headings and curly quotes go; their chorus is remembered.
    QString PrimeiraLinhaCoro;
    if (EhHinario) {
        texto = SubstituiUmaPassada(texto, kCrLf + QStringLiteral("Coro") + kCrLf, kCrLf);
        texto.remove(QChar(0x201C));
        texto.remove(QChar(0x201D));
        PrimeiraLinhaCoro = GetPrimeiraLinhaDoCouro(texto);
    }
    bool TextoEmMaiusculas = t.Maiusculas;
    if (TextoEmMaiusculas) texto = texto.toUpper();
    while (texto.startsWith(kCrLf))
        texto.remove(0, 2);

    // The fitting pass, on the projection's size and the theme's typeface.
    ParametrosAjuste p;
    p.larguraTela = q_.ScaleWidth();
    p.alturaTela = q_.ScaleHeight();
    p.ForcarLetrasGrandes = ForcarLetrasGrandes;
    p.EditaArquivo = EditaArquivo;
    p.Maiusculas = t.Maiusculas;
    p.medidorAmostra = MedidorDaProjecao(fonte, t.FontBold);
    p.aoProgredir = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    const ResultadoAjuste r = AjustaLouvor(texto, MedidorDaProjecao(fonte, true), p);
    if (r.fim == ResultadoAjuste::Fim::LinhasLongas) {
        dialogos_.Mensagem(kMensagemLinhasLongas, IconeMensagem::Nenhum);
        if (AbreEditor) AbreEditor(arquivo);
        return false;
    }
    if (r.fim == ResultadoAjuste::Fim::ReiniciarEditando)
        return Carrega(arquivo, tema, mostraTema, true);
    if (r.TextoEmMaiusculas) TextoEmMaiusculas = true;

    // The song fits: from here on it replaces what was shown.
    ao_.ParaRolagem();
    emit carregando();
    PicLinhasGrandes->hide();
    ao_.PicDica2->hide();
    q_.EscondeTexto();
    if (mostraTema && MostraTemaDaMusica) MostraTemaDaMusica(tema);
    m_.MusicaAtual = arquivo;
    m_.ArquivoAtual = arquivo;
    if (deArquivo) {
        arquivoNaTela_ = arquivo;
        letraNaTela_ = lido;
    }
    m_.NomeArquivoAtual = NomeDoArquivo(arquivo);
    m_.EhHinario = EhHinario;
    m_.PrimeiraLinhaCoro = PrimeiraLinhaCoro;
    m_.TextoEmMaiusculas = TextoEmMaiusculas;
    ao_.EhHinario = EhHinario;
    ao_.LeituraNaTela = false;
    ao_.EstrofeAtual = -1;
    if (tituloAoCarregar_) ao_.modoExibicao = ModoExibicao::Titulo;

    PreviaLouvor& previa = ao_.Previa();
    BlocoTexto& coluna = previa.Label1;
    BlocoTexto& projetado = ao_.BlocoProjetado();
    ao_.AjustaQuadro(false);
    coluna.SetVisible(false);
    coluna.SetFonte(fonte, 42, true);
    coluna.Move(coluna.Left(), previa.Image1.top);
    projetado.SetFonte(fonte, r.tamanho, true);
    projetado.Move(projetado.Left(), 0);
    projetado.SetCaption(r.texto);
    coluna.SetCaption(r.texto);
    // The preview at the projection's proportions: its font as much smaller as its frame is.
    ao_.AjustaQuadro(true);
    coluna.SetFontSize(32);
    Quadro& quadro = previa.Image1;
    const double larguraProj = std::max(1.0, projetado.Width());
    const double alvo = std::round(larguraProj / std::max(1, q_.ScaleWidth()) * quadro.width);
    while (coluna.Width() > alvo && coluna.FontSize() > 1)
        coluna.SetFontSize(coluna.FontSize() - 1);
    quadro.width = static_cast<int>(std::lround(q_.ScaleWidth() / larguraProj * coluna.Width()));
    quadro.width = std::clamp(quadro.width, 1, previa.LarguraTwips());
    quadro.height = static_cast<int>(
        std::lround(double(q_.ScaleHeight()) / std::max(1, q_.ScaleWidth()) * quadro.width));
    if (!EhHinario) quadro.left = (previa.LarguraTwips() - quadro.width) / 2;

    ao_.Image4_Click(ao_.Alinhamento());
    AjustarEstrofes();
    coluna.SetVisible(true);
    previa.setFocus();
    coluna.Move(quadro.left + (quadro.width - coluna.Width()) / 2.0, coluna.Top());
    ao_.modoExibicao = ModoExibicao::Louvor;
    previa.Atualiza();
    if (r.letrasPequenas) {
        PicLinhasGrandes->show();
        PicLinhasGrandes->raise();
    }
    return true;
}

void PainelLouvor::ExibeTitulo(QString titulo) {
    titulo.remove(QStringLiteral(".txt"), Qt::CaseInsensitive);
    const qsizetype p = titulo.indexOf(QStringLiteral(" (")) + 1; // 1-based, 0 when missing
    if (p - 1 > 1) titulo = titulo.left(p - 1).trimmed();
    if (MaiusculasNoTitulo) titulo = titulo.toUpper();
    if (q_.TituloVisivel()) return;
    const int tema = indices_.TemaAtual;
    BlocoTexto t(QStringLiteral("Label4"));
    const int ideal = TamanhodaFonteIdeal(MedidorDaProjecao(FonteDoTema(tema), Tema(tema).FontBold),
                                          q_.ScaleWidth(), q_.ScaleHeight(), ForcarLetrasGrandes);
    t.SetFonte(FonteDoTema(tema), 2 * ideal, true);
    double s = t.FontSize();
    t.SetCaption(titulo);
    do {
        s -= 1;
        t.SetFontSize(s);
    } while (t.Width() > 0.7 * q_.ScaleWidth() && s > 1);
    t.SetAlignment(2);
    t.Move((q_.ScaleWidth() - t.Width()) / 2, (q_.ScaleHeight() - t.Height()) / 2);
    q_.ProjetaTitulo(t);
    ao_.modoExibicao = ModoExibicao::Titulo;
}

void PainelLouvor::RecarregaMusica() {
    const QString musica = MusicaNaTela();
    if (musica.isEmpty()) return;
    const int n = ao_.EstrofeAtual;
    const Posicao posicao = ao_.posicao;
    if (!ListMusicasDuploClique(musica, false, n)) return;
    BlocoTexto& coluna = ao_.Previa().Label1;
    const Quadro& f = ao_.Previa().Image1;
    if (posicao == Posicao::Acima || posicao == Posicao::Abaixo) {
        coluna.Move(coluna.Left(), posicao == Posicao::Acima ? f.top - coluna.Height() - 30
                                                             : f.top + f.height + 30);
        ao_.BlocoProjetado().SetCaption({});
        q_.EsvaziaTexto();
        ao_.modoExibicao = ModoExibicao::Louvor;
        ao_.Previa().Atualiza();
    } else if (n >= 0) {
        ao_.EstrofeAtual = n;
        ao_.movem(n, false);
    }
}

void PainelLouvor::TemaAplicado(int index) {
    PicLinhasGrandes->hide();
    const TemaVisual& t = Tema(index);
    const QString fonte = GaranteFonte(t.FontName);
    // A song loaded in another typeface or another capitals setting is fitted again.
    if (!MusicaNaTela().isEmpty() && ao_.modoExibicao != ModoExibicao::Biblia &&
        (fonte != ao_.Previa().Label1.FontName() || t.Maiusculas != m_.TextoEmMaiusculas)) {
        RecarregaMusica();
        return;
    }
    ao_.AplicaFonte(fonte);
    q_.Reprojeta(true);
}

// ---- Stanza layout and the jump buttons ----------------------------------------------------

void PainelLouvor::AjustarEstrofes() {
    ao_.LayoutFeito = true;
    SomeCmdHarpa();
    BotoesHinario.clear();
    PreviaLouvor& previa = ao_.Previa();
    BlocoTexto& coluna = previa.Label1;
    previa.LbTemp.SetFonte(coluna.FontName(), coluna.FontSize(), coluna.FontBold());
    // Only heights count here, and a block is as tall as its lines: count them instead of
    // measuring every line's width (the column is measured again after every stanza).
    const double linha =
        AlturaDaLinha(coluna.FontName(), coluna.FontSize(), coluna.FontBold()) * kTwipsPorPixel;
    const LayoutEstrofes l = quelvana::AjustarEstrofes(
        coluna.Caption(), [linha](const QString& t) { return (t.count(u'\n') + 1) * linha; },
        previa.Image1.height, m_.EhHinario, m_.PrimeiraLinhaCoro);
    ao_.Estrofes = l.Estrofes;
    coluna.SetCaption(l.coluna);
    ao_.BlocoProjetado().SetCaption(l.coluna);
    for (const BotaoHinario& bh : l.botoes) {
        auto* b = new QPushButton(bh.rotulo, &previa);
        const int n = static_cast<int>(CmdHarpa.size()) + 1;
        b->setObjectName(QStringLiteral("CmdHarpa%1").arg(n));
        b->setGeometry(GeometriaBotaoHarpa(n));
        b->setFocusPolicy(Qt::NoFocus);
        // A pixel-sized font without padding keeps the label whole in the small square at any
        // screen scale.
        b->setStyleSheet(
            QStringLiteral("QPushButton { padding: 0; font-weight: bold; font-size: 15px; }"));
        connect(b, &QPushButton::clicked, this, [this, n] { CmdHarpa_Click(n); });
        b->show();
        CmdHarpa.append(b);
        BotoesHinario.append(bh.estrofe);
    }
}

void PainelLouvor::SomeCmdHarpa() {
    // Every button of the previous layout goes, however many there were.
    for (QPushButton* b : CmdHarpa)
        b->deleteLater();
    CmdHarpa.clear();
}

void PainelLouvor::CmdHarpa_Click(int Index) {
    if (Index < 1 || Index > BotoesHinario.size()) return;
    ao_.IrParaEstrofe(BotoesHinario[Index - 1]);
}

} // namespace quelvana
