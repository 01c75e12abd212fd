#include "modelo_temas.h"

#include "util/segundo_plano.h"

#include <QFutureWatcher>

#include "projection/figura.h"
#include "rotacao.h"
#include "settings/ajustes.h"
#include "util/arquivo_texto.h"
#include "util/pastas.h"
#include "util/sorteio.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace quelvana {

namespace {
// The next song's picture is prepared this long after a song opened (a song is opened in tens of
// milliseconds; decoding a picture meanwhile would slow it down).
constexpr int kEsperaPreparo = 700;
// Two full-HD backgrounds: the one on the projection (held there anyway: the same pixels, not a
// copy) and the next one; under a colour theme, the last two pictures. A picture of another size
// than the projection's takes twice as much (the picture and its stretched copy): then only the
// newest and the one shown are kept.
constexpr qsizetype kOrcamentoFundos = 2 * 1920 * 1080 * 4 + 4096;
} // namespace

ModeloTemas::ModeloTemas(Ajustes& ajustes, QString pastaPrograma, IndicesTema& indices,
                         FonteAleatoria& sorte, std::function<QSize()> tamanhoDoFundo,
                         std::unique_ptr<Adiamento> esperaPreparo,
                         PreparadorDeFundos::Executor executor, QObject* pai)
    : QObject(pai), ajustes_(ajustes), pasta_(std::move(pastaPrograma)), indices_(indices),
      sorte_(sorte), tamanhoDoFundo_(std::move(tamanhoDoFundo)),
      esperaPreparo_(esperaPreparo ? std::move(esperaPreparo) : AdiamentoDoRelogio(kEsperaPreparo)),
      temas_(TemasPadrao()) {
    habilitados_.fill(true);
    preparador_ = new PreparadorDeFundos(
        kOrcamentoFundos,
        executor ? std::move(executor) : PreparadorDeFundos::EmSegundoPlanoBaixo(), this);
    connect(preparador_, &PreparadorDeFundos::preparado, this, &ModeloTemas::FiguraPreparada);
}

void ModeloTemas::Carrega() {
    Carrega(QFontDatabase::families());
}

void ModeloTemas::Carrega(const QStringList& familias) {
    for (int i = 0; i < kNumTemas; ++i) {
        temas_[i] = LeTema(i, ajustes_, pasta_, familias);
        emit temaMudou(i);
    }
}

void ModeloTemas::AlteraTema(int i, const TemaVisual& tema) {
    if (!Valido(i)) return;
    temas_[i] = tema;
    emit temaMudou(i);
    if (i == indices_.TemaAtual) MostraNaProjecao(i);
}

void ModeloTemas::GravaTema(int i, const TemaVisual& tema, bool reaplica) {
    if (!Valido(i)) return;
    temas_[i] = tema;
    auto grava = [&](const char* campo, const QString& valor) {
        ajustes_.GravaCampoTema(QString::fromLatin1(campo), i, valor);
    };
    auto sn = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    grava("FontName", tema.FontName);
    grava("FontCor", QString::number(tema.FontCor));
    grava("FontSombra", sn(tema.FontSombra));
    grava("FontCorSombra", QString::number(tema.FontCorSombra));
    grava("FontBorda", sn(tema.FontBorda));
    grava("FontCorBorda", QString::number(tema.FontCorBorda));
    grava("Tipo", tema.Tipo);
    grava("CordeFundo", QString::number(tema.CordeFundo));
    grava("Maiusculas", sn(tema.Maiusculas));
    grava("Efeito", sn(tema.Efeito));
    emit temaMudou(i);
    if (reaplica && i == indices_.TemaAtual) Aplica(i);
}

bool ModeloTemas::Habilitado(int i) const {
    return Valido(i) && habilitados_[i];
}

void ModeloTemas::Habilita(int i, bool sim) {
    if (!Valido(i)) return;
    habilitados_[i] = sim;
    emit habilitacaoMudou(i, sim);
}

bool ModeloTemas::Desliga(int i) {
    if (!Valido(i)) return false;
    bool outro = false;
    for (int k = 0; k < kNumTemas; ++k)
        outro = outro || (k != i && habilitados_[k]);
    if (!outro) {
        Habilita(i, true);
        return false;
    }
    Habilita(i, false);
    if (i == indices_.ProximoTema) {
        indices_.ProximoTema = -1;
        emit proximoMarcado(-1);
    }
    if (i == indices_.TemaAtual) {
        indices_.TemaFixo = -1;
        if (indices_.ProximoTema == -1)
            QuelvanaFundo();
        else
            Aplica(indices_.ProximoTema);
    }
    return true;
}

QImage ModeloTemas::Figura(int i) {
    if (!Valido(i) || !temas_[i].EhImagem() || temas_[i].ArquivoImagem.isEmpty()) return {};
    // The one prepared for the projection when it is there: no second copy is kept.
    const QSize janela = tamanhoDoFundo_();
    const QColor cor = ParaQColor(temas_[i].CordeFundo);
    if (preparador_->Pronto(temas_[i].ArquivoImagem, janela, cor)) {
        const auto pronto = preparador_->Toma(temas_[i].ArquivoImagem, janela, cor);
        if (pronto) return pronto->figura;
    }
    return CarregaFigura(temas_[i].ArquivoImagem, QSize(1920, 1080));
}

void ModeloTemas::MostraNaProjecao(int i) {
    TemaVisual& t = temas_[i];
    esperandoFundo_ = -1;
    ++geracaoFundo_; // a gallery picture still being decoded no longer belongs here
    QImage figura, esticada;
    const QSize janela = tamanhoDoFundo_();
    const QColor cor = ParaQColor(t.CordeFundo);
    if (t.EhImagem()) {
        if (!preparador_->Pronto(t.ArquivoImagem, janela, cor) && ArquivoExiste(t.ArquivoImagem)) {
            // Not prepared yet: reading it here would hold the operator's key for tens of
            // milliseconds. The text takes the theme now; the picture follows.
            preparador_->Pede(t.ArquivoImagem, janela, cor);
            esperandoFundo_ = i;
            emit mostraTema(t);
            return;
        }
        const auto pronto = preparador_->Toma(t.ArquivoImagem, janela, cor);
        if (pronto) { // a picture that could not be read is not read again here
            figura = pronto->figura;
            esticada = pronto->esticada;
        }
        // A picture theme whose picture has gone is shown as a colour theme (for this run),
        // on a colour its text can be read on.
        if (figura.isNull()) FicaSemFigura(i);
    }
    emit mostraTema(t);
    emit mostraFundo({t.EhImagem(), figura, ParaQColor(t.CordeFundo), esticada});
    preparador_->Mostrando(figura.isNull() ? QString() : t.ArquivoImagem, janela, cor);
}

void ModeloTemas::Prepara(int i) {
    if (!Valido(i) || !temas_[i].EhImagem()) return;
    preparador_->Pede(temas_[i].ArquivoImagem, tamanhoDoFundo_(), ParaQColor(temas_[i].CordeFundo));
}

void ModeloTemas::FicaSemFigura(int i) {
    TemaVisual& t = temas_[i];
    t.Tipo = QStringLiteral("CorDeFundo");
    t.CordeFundo = FundoLegivel(t);
    emit temaMudou(i);
}

void ModeloTemas::Aplica(int index, bool ficaComoProximo) {
    if (indices_.TemaFixo != -1) index = indices_.TemaFixo;
    if (!Valido(index)) return;
    const TemaVisual& t = temas_[index];
    if (t.EhImagem() && ArquivoExiste(t.ArquivoImagem)) {
        const QSize janela = tamanhoDoFundo_();
        const QColor cor = ParaQColor(t.CordeFundo);
        if (!preparador_->Pronto(t.ArquivoImagem, janela, cor)) {
            esperandoFigura_ = index;
            esperandoComoProximo_ = ficaComoProximo;
            preparador_->Pede(t.ArquivoImagem, janela, cor);
            return;
        }
    }
    AplicaJa(index, ficaComoProximo);
}

void ModeloTemas::FiguraPreparada() {
    if (esperandoFundo_ >= 0 && esperandoFundo_ == indices_.TemaAtual) {
        MostraNaProjecao(esperandoFundo_); // asks again when the projection changed size
        if (esperandoFundo_ < 0) emit fundoChegou();
    }
    if (esperandoFigura_ < 0) return;
    const TemaVisual& t = temas_[esperandoFigura_];
    if (t.EhImagem() && ArquivoExiste(t.ArquivoImagem)) {
        const QSize janela = tamanhoDoFundo_();
        const QColor cor = ParaQColor(t.CordeFundo);
        // The projection may have changed size while it was prepared: asked for again.
        if (!preparador_->Pronto(t.ArquivoImagem, janela, cor)) {
            preparador_->Pede(t.ArquivoImagem, janela, cor);
            return;
        }
    }
    AplicaJa(esperandoFigura_, esperandoComoProximo_);
}

void ModeloTemas::AplicaJa(int index, bool ficaComoProximo) {
    if (!habilitados_[index]) Habilita(index, true);
    if (temas_[index].EhImagem() && !ArquivoExiste(temas_[index].ArquivoImagem))
        FicaSemFigura(index);
    // The tile's picture is read again (off the user-interface thread).
    if (temas_[index].EhImagem() && index >= 4) emit temaMudou(index);
    MostraDaMusica(index);
    emit temaAplicado(index);
    if (ficaComoProximo) indices_.ProximoTema = index;
}

void ModeloTemas::AplicaAgora(int i, bool ficaComoProximo) {
    if (!Valido(i)) return;
    if (indices_.TemaFixo != i) indices_.TemaFixo = -1;
    Aplica(i, ficaComoProximo);
}

void ModeloTemas::EscolheProximo(int i) {
    if (!Valido(i)) return;
    if (i == indices_.ProximoTema) {
        AplicaAgora(i, true);
        return;
    }
    Habilita(i, true);
    if (indices_.TemaFixo != i) indices_.TemaFixo = -1;
    indices_.ProximoTema = i;
    Prepara(i);
    emit proximoMarcado(i);
    emit marcasMudaram();
}

void ModeloTemas::AlternaFixo(int i) {
    if (!Valido(i)) return;
    if (indices_.TemaFixo == i) {
        indices_.TemaFixo = -1;
    } else {
        indices_.TemaFixo = i;
        Aplica(i);
    }
    emit marcasMudaram();
}

int ModeloTemas::SorteiaTema() {
    const Sorteio s = quelvana::SorteiaTema(
        indices_.ProximoTema, [this](int i) { return Habilitado(i); }, sorte_);
    if (s.habilitaUm) Habilita(1, true);
    return s.tema;
}

int ModeloTemas::TemaParaNovaMusica() {
    if (indices_.TemaFixo != -1) return -1;
    // The theme drawn ahead, unless the operator chose the next one or switched it off since.
    const int adiantado = proximoSorteado_;
    const int tema =
        indices_.ProximoTema == -1 && Habilitado(adiantado) ? adiantado : SorteiaTema();
    // The following song's theme is drawn now, so that its picture is prepared meanwhile, once
    // this song is up (not while it is being opened).
    const Sorteio s = quelvana::SorteiaTema(
        -1, [this](int i) { return Habilitado(i); }, sorte_);
    proximoSorteado_ = s.tema;
    esperaPreparo_->Agenda([this] { Prepara(proximoSorteado_); });
    return tema;
}

void ModeloTemas::MostraDaMusica(int idx) {
    if (!Valido(idx)) return;
    esperandoFigura_ = -1; // what is shown now wins over a theme still waiting for its picture
    indices_.TemaAtual = idx;
    MostraNaProjecao(idx);
    indices_.ProximoTema = -1;
    emit proximoMarcado(-1);
    emit marcasMudaram();
}

int ModeloTemas::TemaDaNovaMusica() {
    return trocaComNova_ ? TemaParaNovaMusica() : -1;
}

int ModeloTemas::TemaPrevistoDaNovaMusica() const {
    if (!trocaComNova_ || indices_.TemaFixo != -1) return -1;
    // The same choice TemaParaNovaMusica makes, but for the random draw.
    if (indices_.ProximoTema == -1) return Habilitado(proximoSorteado_) ? proximoSorteado_ : -1;
    return Habilitado(indices_.ProximoTema) ? indices_.ProximoTema : -1;
}

void ModeloTemas::MostraTemaDaMusica(int tema) {
    MostraDaMusica(tema);
}

void ModeloTemas::TrocaTema() {
    MostraDaMusica(TemaParaNovaMusica());
}

void ModeloTemas::QuelvanaFundo() {
    const Sorteio s = SorteiaFundo([this](int i) { return Habilitado(i); }, sorte_);
    if (s.habilitaUm) Habilita(1, true);
    Aplica(s.tema);
}

void ModeloTemas::EscolheInicial() {
    indices_.TemaFixo = -1;
    indices_.ProximoTema = -1;
    const int primeiro = SorteiaPorcento(50, sorte_) ? 1 : SorteiaTema();
    AplicaJa(primeiro, false); // the start-up waits for its first picture
    indices_.ProximoTema = indices_.TemaAtual;
    emit marcasMudaram();
}

bool ModeloTemas::ImportaFigura(int index, const QString& arquivo) {
    if (!Valido(index)) return false;
    QString pasta = CaminhoPrograma(pasta_, QStringLiteral("\\Imagens"));
    if (!QFileInfo(pasta).isDir()) pasta = PastaEspecial(PastaSistema::ImagensComuns);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = PastaEspecial(PastaSistema::DocumentosComuns);
    if (pasta.isEmpty()) return false;
    // A picture already in the folder is used where it is; any other is copied under a name
    // that no picture there holds ("1.jpg" from a camera never replaces theme 1's picture),
    // whole or not at all, and the theme takes it only once the copy is complete.
    QString destino = arquivo;
    if (QDir::cleanPath(QFileInfo(arquivo).absolutePath())
            .compare(QDir::cleanPath(pasta), Qt::CaseInsensitive) != 0) {
        destino = NomeLivre(pasta, NomeDeArquivoSeguro(NomeDoArquivo(arquivo)));
        if (!CopiaInteira(arquivo, destino)) return false;
    }
    temas_[index].ArquivoImagem = destino;
    ajustes_.GravaCampoTema(QStringLiteral("img"), index, destino);
    emit temaMudou(index);
    return true;
}

bool ModeloTemas::PoeFiguraAtras(const QString& arquivo) {
    if (!ArquivoExiste(arquivo)) return false;
    const int i = indices_.TemaAtual;
    const QColor cor = Valido(i) ? ParaQColor(temas_[i].CordeFundo) : QColor(Qt::black);
    // This picture replaces the theme's own, still coming, and any picture asked for before.
    esperandoFundo_ = -1;
    const int geracao = ++geracaoFundo_;
    auto* vigia = new QFutureWatcher<FundoPreparado>(this);
    connect(vigia, &QFutureWatcher<FundoPreparado>::finished, this, [this, vigia, i, cor, geracao] {
        const FundoPreparado p = vigia->result();
        vigia->deleteLater();
        // Another song, theme or picture came meanwhile: this one is too late.
        if (p.figura.isNull() || geracao != geracaoFundo_) return;
        if (Valido(i) && i == indices_.TemaAtual && !temas_[i].EhImagem())
            temas_[i].Tipo = QStringLiteral("Imagem"); // in memory only
        FundoTema f;
        f.imagem = true;
        f.figura = p.figura;
        f.cor = cor;
        f.esticada = p.esticada;
        // The theme's text may not read on this picture (dark on dark): it is drawn for now in
        // the colour that does, outlined; the theme as stored keeps its own.
        if (Valido(i) && i == indices_.TemaAtual) {
            const TemaVisual legivel = LegivelSobre(temas_[i], CorMedia(p.figura));
            if (!(legivel == temas_[i])) emit mostraTema(legivel);
        }
        emit mostraFundo(f);
        emit fundoChegou();
    });
    const QSize janela = tamanhoDoFundo_();
    vigia->setFuture(
        EmSegundoPlano([arquivo, janela, cor] { return PreparaFundo(arquivo, janela, cor); }));
    return true;
}

} // namespace quelvana
