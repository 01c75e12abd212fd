#include "PainelLouvor.h"

#include "ajuste_fonte.h"
#include "letra.h"
#include "live/ControleAoVivo.h"
#include "projection/bloco_texto.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace quelvana {

PainelLouvor::PainelLouvor(QString pastaPrograma, EstadoMusica& musica, ControleAoVivo& aoVivo,
                           const TabelaTemas& temas, const IndicesTema& indices, Dialogos& dialogos,
                           QObject* pai)
    : QObject(pai), pasta_(std::move(pastaPrograma)), musica_(musica), aoVivo_(aoVivo.Modelo()),
      temas_(temas), indices_(indices), dialogos_(dialogos) {
    setObjectName(QStringLiteral("PicLouvor"));
    antecipacao_.setSingleShot(true);
    antecipacao_.setInterval(kPausaAntesDeAntecipar);
    connect(&antecipacao_, &QTimer::timeout, this, &PainelLouvor::AntecipaAgora);
    connect(&prontos_, &AjustesProntos::antecipado, this, &PainelLouvor::AjusteChegou);
    PicLinhasGrandes = new QWidget(&aoVivo.Sobreposicao());
    PicLinhasGrandes->setObjectName(QStringLiteral("PicLinhasGrandes"));
    PicLinhasGrandes->setGeometry(8, 300, 344, 150);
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
    connect(editar, &QPushButton::clicked, this,
            [this] { emit this->editar(musica_.ArquivoAtual); });
    // "&Auto Ajustar": never made visible.
    auto* Command14 = new QPushButton(QStringLiteral("&Auto Ajustar"), PicLinhasGrandes);
    Command14->setObjectName(QStringLiteral("Command14"));
    Command14->setGeometry(224, 110, 110, 30);
    Command14->hide();
    connect(Command14, &QPushButton::clicked, this, [this] {
        PicLinhasGrandes->hide();
        aoVivo_.EscondeProjecao();
        CarregaLouvor(musica_.ArquivoAtual, false, true);
        aoVivo_.MostraDica(DicaDaPrevia::Instrucoes);
    });
    PicLinhasGrandes->hide();
    Check3 = new QCheckBox(QStringLiteral("Forçar Letras Grandes"), &aoVivo.Sobreposicao());
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->hide();
    connect(Check3, &QCheckBox::toggled, this, [this](bool v) { ForcarLetrasGrandes = v; });
}

const TemaVisual& PainelLouvor::Tema(int i) const {
    // Stands in for an index out of range, such as -1. Being static, it keeps the returned
    // reference valid.
    static const TemaVisual padrao;
    return (i >= 0 && i < kNumTemas) ? temas_[i] : padrao;
}

QString PainelLouvor::FonteDoTema(int i) const {
    return GaranteFonte(Tema(i).FontName);
}

// ---- Opening -------------------------------------------------------------------------------

QString PainelLouvor::MusicaNaTela() const {
    if (!musica_.MusicaAtual.isEmpty()) return musica_.MusicaAtual;
    return aoVivo_.Situacao().leituraNaTela ? QString() : arquivoNaTela_;
}

// The held lyrics serve the last file opened and no other path, and only when the reload asked for
// them or the file is gone.
bool PainelLouvor::Retida(const QString& Musica) const {
    return !letraNaTela_.isEmpty() && Musica == arquivoNaTela_ &&
           (usaRetida_ || !ArquivoExiste(Musica));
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
                motivo + QStringLiteral("\r\n\r\nDeseja baixar a letra desta música na internet?")))
            emit buscaLetra(NomeDaMusica(Musica));
        return false;
    }
    tituloAoCarregar_ = nEstrofe == -1;
    const bool carregou = CarregaLouvor(Musica, MudaTema, false);
    tituloAoCarregar_ = false;
    if (!carregou) return false;
    if (aoVivo_.Situacao().posicao != Posicao::Abaixo &&
        aoVivo_.Situacao().posicao != Posicao::Acima) {
        // A song back on its stanza keeps the instructions away (the scroll hid them).
        if (!(reabrindo_ && nEstrofe >= 0)) aoVivo_.MostraDica(DicaDaPrevia::Instrucoes);
        if (nEstrofe == -1) aoVivo_.Navega(Verbo::Titulo);
    }
    return true;
}

bool PainelLouvor::CarregaLouvor(const QString& arquivo, bool mudaFundo, bool EditaArquivo) {
    // The theme of a new song is chosen first, so that the text is capitalised and measured
    // for the theme it will be shown with; it is shown once the song fits.
    int tema = indices_.TemaAtual;
    // Without a theme switcher, or when it answers with a negative number, the current theme
    // stays.
    if (mudaFundo && troca_) {
        const int t = troca_->TemaDaNovaMusica();
        if (t >= 0) tema = t;
    }
    return Carrega(arquivo, tema, mudaFundo, EditaArquivo);
}

PainelLouvor::Abertura PainelLouvor::Prepara(const QString& arquivo, int tema,
                                             bool EditaArquivo) const {
    Abertura a;
    const TemaVisual& t = Tema(tema);
    const QString fonte = FonteDoTema(tema);
    // A hymn is a song of a hymnal's folder.
    const QString pastaMusica = QFileInfo(arquivo).absolutePath().toLower();
    const QString base = QDir::cleanPath(pasta_);
    a.EhHinario = arquivo.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) &&
                  (pastaMusica == QDir::cleanPath(base + QStringLiteral("/Harpa")).toLower() ||
                   pastaMusica == QDir::cleanPath(base + QStringLiteral("/Cantor")).toLower());
    a.deArquivo = arquivo.toLower().endsWith(QLatin1String(".txt"));
    QString texto = !a.deArquivo      ? arquivo
                    : Retida(arquivo) ? letraNaTela_
                                      : LeArquivoLetra(arquivo, pasta_);
    a.lido = texto;
    // The hymnals' "Coro" headings and curly quotes go; their chorus is remembered.
    if (a.EhHinario) {
        texto = SubstituiUmaPassada(texto, kCrLf + QStringLiteral("Coro") + kCrLf, kCrLf);
        texto.remove(QChar(0x201C));
        texto.remove(QChar(0x201D));
        a.PrimeiraLinhaCoro = GetPrimeiraLinhaDoCouro(texto);
    }
    a.TextoEmMaiusculas = t.Maiusculas;
    if (a.TextoEmMaiusculas) texto = texto.toUpper();
    while (texto.startsWith(kCrLf))
        texto.remove(0, 2);

    // The fitting pass, on the projection's size and the theme's typeface.
    EntradaAjuste& e = a.ajuste;
    e.texto = texto;
    e.fonte = fonte;
    e.negritoDoTema = t.FontBold;
    const QSize tela = aoVivo_.Situacao().tamanhoDaProjecao;
    e.p.larguraTela = tela.width();
    e.p.alturaTela = tela.height();
    e.p.ForcarLetrasGrandes = ForcarLetrasGrandes;
    e.p.EditaArquivo = EditaArquivo;
    e.p.Maiusculas = t.Maiusculas;
    return a;
}

void PainelLouvor::Antecipa(const QString& arquivo) {
    // Arrows held down over the list select a song after another: the one they stop on is fitted.
    aAntecipar_ = arquivo;
    antecipacao_.start();
}

std::optional<PainelLouvor::Abertura> PainelLouvor::PreparaAdiante(const QString& arquivo) const {
    if (!arquivo.toLower().endsWith(QLatin1String(".txt")) || !ArquivoExiste(arquivo) ||
        QFileInfo(arquivo).size() > kMaiorLetra)
        return std::nullopt;
    const int previsto = troca_ ? troca_->TemaPrevistoDaNovaMusica() : -1;
    Abertura a = Prepara(arquivo, previsto >= 0 ? previsto : indices_.TemaAtual, false);
    if (a.ajuste.texto.trimmed().isEmpty()) return std::nullopt;
    return a;
}

void PainelLouvor::AntecipaAgora() {
    const QString arquivo = std::exchange(aAntecipar_, QString());
    if (const auto a = PreparaAdiante(arquivo)) prontos_.Antecipa(a->ajuste);
}

void PainelLouvor::AntecipaLista(const QStringList& arquivos) {
    QList<EntradaAjuste> lista;
    for (const QString& arquivo : arquivos) {
        if (lista.size() >= AjustesProntos::kNaLista) break;
        if (const auto a = PreparaAdiante(arquivo)) lista.append(a->ajuste);
    }
    prontos_.AntecipaLista(lista);
}

bool PainelLouvor::Carrega(const QString& arquivo, int tema, bool mostraTema, bool EditaArquivo) {
    const Abertura a = Prepara(arquivo, tema, EditaArquivo);
    // A long song opened anew: its title shows now, its stanzas once the worker has fitted them
    // (a line no pass would break is refused at once, below).
    const auto linhaLongaDemais = [&a] {
        for (const QStringView linha : QStringView(a.ajuste.texto).split(kCrLf))
            if (linha.size() > kLinhaMaisLonga) return true;
        return false;
    };
    if (tituloAoCarregar_ && !reabrindo_ && a.ajuste.texto.size() > kLetrasAjustadasNaHora &&
        !prontos_.Guardado(a.ajuste) && !linhaLongaDemais()) {
        emit carregando();
        PicLinhasGrandes->hide();
        if (mostraTema && troca_) troca_->MostraTemaDaMusica(tema);
        aoVivo_.Apresenta(ItemDaMusica(a, arquivo, nullptr));
        pendente_ = Pendente{a, arquivo, aoVivo_.NumeroDoItem()};
        prontos_.Pede(a.ajuste);
        return true;
    }
    const ResultadoAjuste r = prontos_.Ajusta(a.ajuste);
    if (r.fim == ResultadoAjuste::Fim::LinhasLongas) {
        dialogos_.Mensagem(kMensagemLinhasLongas, IconeMensagem::Nenhum);
        emit editar(arquivo);
        return false;
    }
    if (r.fim == ResultadoAjuste::Fim::ReiniciarEditando)
        return Carrega(arquivo, tema, mostraTema, true);

    // The song fits: from here on it replaces what was shown.
    emit carregando();
    PicLinhasGrandes->hide();
    aoVivo_.EscondeProjecao();
    if (mostraTema && troca_) troca_->MostraTemaDaMusica(tema);
    Apresenta(a, arquivo, r);
    aoVivo_.Apresenta(ItemDaMusica(a, arquivo, &r));
    if (r.letrasPequenas) {
        PicLinhasGrandes->show();
        PicLinhasGrandes->raise();
    }
    return true;
}

void PainelLouvor::Apresenta(const Abertura& a, const QString& arquivo, const ResultadoAjuste& r) {
    pendente_.reset();
    musica_.MusicaAtual = arquivo;
    musica_.ArquivoAtual = arquivo;
    if (a.deArquivo) {
        arquivoNaTela_ = arquivo;
        letraNaTela_ = a.lido;
    }
    musica_.NomeArquivoAtual = NomeDoArquivo(arquivo);
    musica_.EhHinario = a.EhHinario;
    musica_.PrimeiraLinhaCoro = a.PrimeiraLinhaCoro;
    musica_.TextoEmMaiusculas = a.TextoEmMaiusculas || r.TextoEmMaiusculas;
}

ItemAoVivo PainelLouvor::ItemDaMusica(const Abertura& a, const QString& arquivo,
                                      const ResultadoAjuste* r) const {
    ItemAoVivo item;
    item.tipo = TipoItem::Louvor;
    item.fonte = a.ajuste.fonte;
    if (r) {
        item.texto = r->texto;
        item.tamanho = r->tamanho;
    }
    item.estrofesPendentes = !r;
    item.negrito = true;
    item.hinario = a.EhHinario;
    item.primeiraLinhaCoro = a.PrimeiraLinhaCoro;
    item.mantemPosicao = reabrindo_;
    item.titulo = BlocoDoTitulo(NomeDoArquivo(arquivo));
    return item;
}

void PainelLouvor::AjusteChegou() {
    if (!pendente_ || !prontos_.Guardado(pendente_->abertura.ajuste)) return;
    const Pendente p = *std::exchange(pendente_, std::nullopt);
    // Another song or a passage was opened meanwhile: this fit is only kept.
    if (aoVivo_.NumeroDoItem() != p.item) return;
    ResultadoAjuste r = prontos_.Ajusta(p.abertura.ajuste);
    if (r.fim == ResultadoAjuste::Fim::ReiniciarEditando) {
        EntradaAjuste editando = p.abertura.ajuste;
        editando.p.EditaArquivo = true;
        r = prontos_.Ajusta(editando);
    }
    if (r.fim != ResultadoAjuste::Fim::Ajustado) {
        // Lines too long to fit: the screen goes back to the song before, the operator is told
        // and the editor opens.
        aoVivo_.Desiste(p.item);
        dialogos_.Mensagem(kMensagemLinhasLongas, IconeMensagem::Nenhum);
        emit editar(p.arquivo);
        return;
    }
    Apresenta(p.abertura, p.arquivo, r);
    aoVivo_.CompletaEstrofes(p.item, ItemDaMusica(p.abertura, p.arquivo, &r));
    if (r.letrasPequenas) {
        PicLinhasGrandes->show();
        PicLinhasGrandes->raise();
    }
}

BlocoTexto PainelLouvor::BlocoDoTitulo(QString titulo) const {
    titulo.remove(QStringLiteral(".txt"), Qt::CaseInsensitive);
    const qsizetype p = titulo.indexOf(QStringLiteral(" (")) + 1; // 1-based, 0 when missing
    if (p - 1 > 1) titulo = titulo.left(p - 1).trimmed();
    if (MaiusculasNoTitulo) titulo = titulo.toUpper();
    const int tema = indices_.TemaAtual;
    BlocoTexto t(QStringLiteral("Label4"));
    const QSize tela = aoVivo_.Situacao().tamanhoDaProjecao;
    const int ideal = TamanhodaFonteIdeal(MedidorDaProjecao(FonteDoTema(tema), Tema(tema).FontBold),
                                          tela.width(), tela.height(), ForcarLetrasGrandes);
    t.SetFonte(FonteDoTema(tema), 2 * ideal, true);
    double s = t.FontSize();
    t.SetCaption(titulo);
    do {
        s -= 1;
        t.SetFontSize(s);
    } while (t.Width() > 0.7 * tela.width() && s > 1);
    t.SetAlignment(Alinhamento::Centro);
    t.Move((tela.width() - t.Width()) / 2, (tela.height() - t.Height()) / 2);
    return t;
}

void PainelLouvor::RecarregaMusica(bool releArquivo) {
    const QString musica = MusicaNaTela();
    if (musica.isEmpty()) return;
    reabrindo_ = true;
    usaRetida_ = !releArquivo;
    ListMusicasDuploClique(musica, false, aoVivo_.Situacao().estrofeAtual);
    reabrindo_ = usaRetida_ = false;
}

void PainelLouvor::TemaAplicado(int index) {
    PicLinhasGrandes->hide();
    const TemaVisual& t = Tema(index);
    const QString fonte = GaranteFonte(t.FontName);
    // A song loaded in another typeface or another capitals setting is fitted again.
    if (!MusicaNaTela().isEmpty() && aoVivo_.Situacao().modo != ModoExibicao::Biblia &&
        (fonte != aoVivo_.Situacao().fonte || t.Maiusculas != musica_.TextoEmMaiusculas)) {
        RecarregaMusica(false);
        return;
    }
    aoVivo_.TrocaFonte(fonte);
}

void PainelLouvor::Reajusta(TipoItem tipo, bool porTema) {
    // A reading is not a song, so there is nothing to refit here.
    if (tipo == TipoItem::Leitura) return;
    // A theme change refits only if TemaAplicado finds a difference that matters; otherwise the
    // song on screen is fitted again regardless.
    if (porTema)
        TemaAplicado(indices_.TemaAtual);
    else
        RecarregaMusica(false);
}

void PainelLouvor::EscondeAvisoLetras() {
    PicLinhasGrandes->hide();
}

} // namespace quelvana
