#include "ColunaTemas.h"

#include "projection/preparo_fundo.h"

#include "projection/FrmQuelvana.h"
#include "projection/figura.h"
#include "projection/medida_texto.h"
#include "rotacao.h"
#include "settings/ajustes.h"
#include "util/arquivo_texto.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/segundo_plano.h"
#include "util/sorteio.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace quelvana {

namespace {
constexpr int kTileL = 1125, kTileA = 780, kMargem = 75, kVao = 130;
constexpr int kFolgaMoldura = 8; // pixels the marks stand out around a tile
// The next song's picture is prepared this long after a song opened (a song is opened in tens of
// milliseconds; decoding a picture meanwhile would slow it down).
constexpr int kEsperaPreparo = 700;

// The built-in tile picture of a picture theme whose picture is missing.
QPixmap TileSemFigura(QSize t) {
    QPixmap pm(t);
    pm.fill(QColor(60, 64, 72));
    QPainter p(&pm);
    p.setPen(QColor(110, 116, 128));
    for (int x = -t.height(); x < t.width(); x += 10)
        p.drawLine(x, t.height(), x + t.height(), 0);
    return pm;
}

// A frame drawn around a tile: the current theme (normal or fixed) or the chosen next theme.
class Moldura : public QWidget {
public:
    enum class Tipo { Ativo, Fixo, Proximo };
    Moldura(QWidget* pai, Tipo t) : QWidget(pai), tipo_(t) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void SetTipo(Tipo t) {
        tipo_ = t;
        update();
    }
    Tipo tipo() const { return tipo_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor cor = tipo_ == Tipo::Fixo    ? QColor(240, 180, 40)
                           : tipo_ == Tipo::Ativo ? QColor(70, 160, 255)
                                                  : QColor(90, 210, 120);
        QPen pen(cor, 3);
        if (tipo_ == Tipo::Proximo) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        if (tipo_ == Tipo::Fixo) {
            p.fillRect(QRect(width() - 30, height() - 13, 28, 12), cor);
            QFont f = font();
            f.setPixelSize(9);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRect(width() - 30, height() - 13, 28, 12), Qt::AlignCenter,
                       QStringLiteral("FIXO"));
        }
    }

private:
    Tipo tipo_;
};
} // namespace

QRect ColunaTemas::GeometriaTile(int i) {
    const int col = i % 2, lin = i / 2;
    const int x = kMargem + col * (kTileL + kVao);
    const int y = kMargem + lin * (kTileA + kVao);
    return QRect(PixelsDeTwips(x), PixelsDeTwips(y), PixelsDeTwips(kTileL), PixelsDeTwips(kTileA));
}

ColunaTemas::ColunaTemas(Ajustes& ajustes, QString pastaPrograma, IndicesTema& indices,
                         const bool& cargaConcluida, FrmQuelvana& projecao, Dialogos& dialogos,
                         FonteAleatoria& sorte, QWidget* pai)
    : QWidget(pai), ajustes_(ajustes), pasta_(std::move(pastaPrograma)), indices_(indices),
      cargaConcluida_(cargaConcluida), projecao_(projecao), dialogos_(dialogos), sorte_(sorte) {
    setObjectName(QStringLiteral("PicContainer"));
    // Two full-HD backgrounds: the one on the projection (held there anyway: the same pixels,
    // not a copy) and the next one; under a colour theme, the last two pictures. A picture of
    // another size than the projection's takes twice as much (the picture and its stretched
    // copy): then only the newest and the one shown are kept.
    preparador_ = new PreparadorDeFundos(2 * 1920 * 1080 * 4 + 4096, this);
    connect(preparador_, &PreparadorDeFundos::preparado, this, &ColunaTemas::FiguraPreparada);
    TimerPreparo = new QTimer(this);
    TimerPreparo->setSingleShot(true);
    TimerPreparo->setInterval(kEsperaPreparo);
    connect(TimerPreparo, &QTimer::timeout, this, [this] { PreparaTema(proximoSorteado_); });
    Temas = TemasPadrao();
    PicTemaAtual = new Moldura(this, Moldura::Tipo::Ativo);
    PicTemaAtual->setObjectName(QStringLiteral("PicTemaAtual"));
    PicTemaAtual->hide();
    PicTemaAtivado = new Moldura(this, Moldura::Tipo::Proximo);
    PicTemaAtivado->setObjectName(QStringLiteral("PicTemaAtivado"));
    PicTemaAtivado->hide();
    PicAvisoProximo = new QLabel(QStringLiteral("Proximo tema definido"), this);
    PicAvisoProximo->setObjectName(QStringLiteral("PicAvisoProximo"));
    PicAvisoProximo->setStyleSheet(QStringLiteral(
        "background: #fff26b; color: #222; border: 1px solid #b9a800; padding: 2px 4px;"));
    PicAvisoProximo->adjustSize();
    PicAvisoProximo->setAttribute(Qt::WA_TransparentForMouseEvents);
    PicAvisoProximo->hide();
    TimerProximoTema = new QTimer(this);
    TimerProximoTema->setInterval(3000);
    connect(TimerProximoTema, &QTimer::timeout, this, &ColunaTemas::TimerProximoTema_Timer);
    ExecutaMenu = [](QMenu& m) { m.exec(QCursor::pos()); };
    carregaObjetos(1);
}

void ColunaTemas::carregaObjetos(int n) {
    n = std::clamp(n, 1, kNumTemas);
    for (int i = 0; i < n; ++i) {
        if (PicImgFundo[i]) continue;
        const QRect g = GeometriaTile(i);
        auto* tile = new QWidget(this);
        tile->setObjectName(QStringLiteral("PicImgFundo%1").arg(i));
        tile->setGeometry(g);
        tile->setAutoFillBackground(true);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setToolTip(QStringLiteral("Tema %1: clique para o próximo, duplo clique para aplicar "
                                        "já, botão direito para o menu")
                             .arg(i + 1));
        tile->installEventFilter(this);
        auto* img = new QLabel(tile);
        img->setObjectName(QStringLiteral("ImgFundo%1").arg(i));
        img->setGeometry(1, 1, g.width() - 2, g.height() - 2);
        img->setScaledContents(true);
        img->setAttribute(Qt::WA_TransparentForMouseEvents);
        img->setPixmap(TileSemFigura(g.size()));
        auto* chk = new QCheckBox(tile);
        chk->setObjectName(QStringLiteral("ChkIM%1").arg(i));
        chk->setChecked(true);
        chk->move(2, 2);
        chk->setToolTip(QStringLiteral("Ativado: o tema entra no sorteio"));
        connect(chk, &QCheckBox::clicked, this, [this, i] { ChkIM_Click(i); });
        auto* config = new QLabel(QStringLiteral("▾"), tile);
        config->setObjectName(QStringLiteral("PicConfigTema%1").arg(i));
        config->setAlignment(Qt::AlignCenter);
        config->setGeometry(g.width() - 16, 2, 14, 14);
        config->setStyleSheet(
            QStringLiteral("background: rgba(0,0,0,150); color: white; border-radius: 3px;"));
        config->setCursor(Qt::PointingHandCursor);
        config->setToolTip(QStringLiteral("Menu do tema"));
        config->installEventFilter(this);
        PicImgFundo[i] = tile;
        ImgFundo[i] = img;
        ChkIM[i] = chk;
        PicConfigTema[i] = config;
        tile->show();
    }
    const QRect ultimo =
        GeometriaTile(std::max(n, 2) - 1).united(GeometriaTile(std::max(n, 2) - 2));
    setFixedSize(ultimo.right() + PixelsDeTwips(kMargem) + 1,
                 ultimo.bottom() + PixelsDeTwips(kMargem) + 1);
}

void ColunaTemas::LoadTemas() {
    LoadTemas(QFontDatabase::families());
}

void ColunaTemas::LoadTemas(const QStringList& familias) {
    for (int i = 0; i < kNumTemas; ++i) {
        Temas[i] = LeTema(i, ajustes_, pasta_, familias);
        VesteTile(i);
    }
}

void ColunaTemas::VesteTile(int i) {
    if (!PicImgFundo[i]) return;
    const TemaVisual& t = Temas[i];
    QPalette pal = PicImgFundo[i]->palette();
    if (!t.EhImagem()) {
        ImgFundo[i]->hide();
        pal.setColor(QPalette::Window, ParaQColor(t.CordeFundo));
        PicImgFundo[i]->setPalette(pal);
        return;
    }
    pal.setColor(QPalette::Window, QColor(30, 32, 38));
    PicImgFundo[i]->setPalette(pal);
    if (!t.ArquivoImagem.isEmpty() && ArquivoExiste(t.ArquivoImagem)) {
        // Read off this thread: a huge picture takes seconds to decode.
        const QString arquivo = t.ArquivoImagem;
        const QSize tamanho = ImgFundo[i]->size();
        auto* vigia = new QFutureWatcher<QImage>(this);
        connect(vigia, &QFutureWatcherBase::finished, this, [this, i, arquivo, vigia] {
            vigia->deleteLater();
            const QImage img = vigia->result();
            // Only if the tile still shows that picture.
            if (!img.isNull() && Temas[i].EhImagem() && Temas[i].ArquivoImagem == arquivo)
                ImgFundo[i]->setPixmap(QPixmap::fromImage(img));
        });
        vigia->setFuture(EmSegundoPlano([arquivo, tamanho] {
            const QImage img = CarregaFigura(arquivo, tamanho * 2);
            return img.isNull()
                       ? img
                       : img.scaled(tamanho, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }));
    }
    ImgFundo[i]->show();
}

QImage ColunaTemas::Figura(int i) {
    if (i < 0 || i >= kNumTemas || !Temas[i].EhImagem() || Temas[i].ArquivoImagem.isEmpty())
        return {};
    // The one prepared for the projection when it is there: no second copy is kept.
    const QSize janela = projecao_.TamanhoDoFundo();
    const QColor cor = ParaQColor(Temas[i].CordeFundo);
    if (preparador_->Pronto(Temas[i].ArquivoImagem, janela, cor)) {
        const auto pronto = preparador_->Toma(Temas[i].ArquivoImagem, janela, cor);
        if (pronto) return pronto->figura;
    }
    return CarregaFigura(Temas[i].ArquivoImagem, QSize(1920, 1080));
}

bool ColunaTemas::Habilitado(int i) const {
    return i >= 0 && i < kNumTemas && ChkIM[i] && ChkIM[i]->isChecked();
}

void ColunaTemas::PoeMarca(QWidget* marca, int i) {
    if (i < 0 || i >= kNumTemas || !PicImgFundo[i]) return;
    marca->setGeometry(
        PicImgFundo[i]->geometry().adjusted(-kFolgaMoldura / 2 - 1, -kFolgaMoldura / 2 - 1,
                                            kFolgaMoldura / 2 + 1, kFolgaMoldura / 2 + 1));
    marca->show();
    marca->raise(); // it only paints its border (and the fixed tag), the tile shows through
    PicAvisoProximo->raise();
}

void ColunaTemas::AtualizaMolduraAtual() {
    static_cast<Moldura*>(PicTemaAtual)
        ->SetTipo(indices_.TemaAtual == indices_.TemaFixo ? Moldura::Tipo::Fixo
                                                          : Moldura::Tipo::Ativo);
}

void ColunaTemas::MostraTemaNaProjecao(int i) {
    TemaVisual& t = Temas[i];
    esperandoFundo_ = -1;
    QImage figura, esticada;
    const QSize janela = projecao_.TamanhoDoFundo();
    const QColor cor = ParaQColor(t.CordeFundo);
    if (t.EhImagem()) {
        if (!preparador_->Pronto(t.ArquivoImagem, janela, cor) && ArquivoExiste(t.ArquivoImagem)) {
            // Not prepared yet: reading it here would hold the operator's key for tens of
            // milliseconds. The text takes the theme now; the picture follows.
            preparador_->Pede(t.ArquivoImagem, janela, cor);
            esperandoFundo_ = i;
            projecao_.SetTema(t);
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
    projecao_.SetTema(t);
    projecao_.SetFundoTema({t.EhImagem(), figura, cor, esticada});
    preparador_->Mostrando(figura.isNull() ? QString() : t.ArquivoImagem, janela, cor);
}

void ColunaTemas::PreparaTema(int i) {
    if (i < 0 || i >= kNumTemas || !Temas[i].EhImagem()) return;
    preparador_->Pede(Temas[i].ArquivoImagem, projecao_.TamanhoDoFundo(),
                      ParaQColor(Temas[i].CordeFundo));
}

void ColunaTemas::FicaSemFigura(int i) {
    TemaVisual& t = Temas[i];
    t.Tipo = QStringLiteral("CorDeFundo");
    t.CordeFundo = FundoLegivel(t);
    VesteTile(i);
}

void ColunaTemas::aplicaTema(int index, bool ficaComoProximo) {
    if (indices_.TemaFixo != -1) index = indices_.TemaFixo;
    if (index < 0 || index >= kNumTemas) return;
    const TemaVisual& t = Temas[index];
    if (t.EhImagem() && ArquivoExiste(t.ArquivoImagem)) {
        const QSize janela = projecao_.TamanhoDoFundo();
        const QColor cor = ParaQColor(t.CordeFundo);
        if (!preparador_->Pronto(t.ArquivoImagem, janela, cor)) {
            esperandoFigura_ = index;
            esperandoComoProximo_ = ficaComoProximo;
            preparador_->Pede(t.ArquivoImagem, janela, cor);
            return;
        }
    }
    aplicaTemaJa(index, ficaComoProximo);
}

void ColunaTemas::FiguraPreparada() {
    if (esperandoFundo_ >= 0 && esperandoFundo_ == indices_.TemaAtual) {
        const int i = esperandoFundo_;
        MostraTemaNaProjecao(i); // asks again when the projection changed size meanwhile
        if (esperandoFundo_ < 0) emit fundoChegou();
    }
    if (esperandoFigura_ < 0) return;
    const TemaVisual& t = Temas[esperandoFigura_];
    if (t.EhImagem() && ArquivoExiste(t.ArquivoImagem)) {
        const QSize janela = projecao_.TamanhoDoFundo();
        const QColor cor = ParaQColor(t.CordeFundo);
        // The projection may have changed size while it was prepared: asked for again.
        if (!preparador_->Pronto(t.ArquivoImagem, janela, cor)) {
            preparador_->Pede(t.ArquivoImagem, janela, cor);
            return;
        }
    }
    aplicaTemaJa(esperandoFigura_, esperandoComoProximo_);
}

void ColunaTemas::aplicaTemaJa(int index, bool ficaComoProximo) {
    PicAvisoProximo->hide();
    if (!ChkIM[index]->isChecked()) ChkIM[index]->setChecked(true);
    if (Temas[index].EhImagem() && !ArquivoExiste(Temas[index].ArquivoImagem)) FicaSemFigura(index);
    if (Temas[index].EhImagem() && index >= 4) VesteTile(index); // the tile picture read again
    // (off this thread)
    MostraTemaDaMusica(index);
    emit temaAplicado(index);
    if (ficaComoProximo) indices_.ProximoTema = index;
}

int ColunaTemas::SorteiaTema() {
    const Sorteio s = quelvana::SorteiaTema(
        indices_.ProximoTema, [this](int i) { return Habilitado(i); }, sorte_);
    if (s.habilitaUm) ChkIM[1]->setChecked(true);
    return s.tema;
}

int ColunaTemas::TemaParaNovaMusica() {
    if (indices_.TemaFixo != -1) return -1;
    // The theme drawn ahead, unless the operator chose the next one or switched it off since.
    const int adiantado = proximoSorteado_;
    const int tema =
        indices_.ProximoTema == -1 && Habilitado(adiantado) ? adiantado : SorteiaTema();
    // The following song's theme is drawn now, so that its picture is prepared meanwhile.
    const Sorteio s = quelvana::SorteiaTema(
        -1, [this](int i) { return Habilitado(i); }, sorte_);
    proximoSorteado_ = s.tema;
    TimerPreparo->start();
    return tema;
}

void ColunaTemas::MostraTemaDaMusica(int idx) {
    if (idx < 0 || idx >= kNumTemas) return;
    esperandoFigura_ = -1; // what is shown now wins over a theme still waiting for its picture
    indices_.TemaAtual = idx;
    MostraTemaNaProjecao(idx);
    PoeMarca(PicTemaAtual, idx);
    AtualizaMolduraAtual();
    PicTemaAtivado->hide();
    indices_.ProximoTema = -1;
}

void ColunaTemas::TrocaTema() {
    MostraTemaDaMusica(TemaParaNovaMusica());
}

void ColunaTemas::QuelvanaFundo() {
    const Sorteio s = SorteiaFundo([this](int i) { return Habilitado(i); }, sorte_);
    if (s.habilitaUm) ChkIM[1]->setChecked(true);
    aplicaTema(s.tema);
}

void ColunaTemas::EscolheTemaInicial() {
    indices_.TemaFixo = -1;
    indices_.ProximoTema = -1;
    const int primeiro = SorteiaPorcento(50, sorte_) ? 1 : SorteiaTema();
    aplicaTemaJa(primeiro, false); // the start-up waits for its first picture
    indices_.ProximoTema = indices_.TemaAtual;
    AtualizaMolduraAtual();
}

void ColunaTemas::ImgFundo_Click(int i) {
    if (!cargaConcluida_ || i < 0 || i >= kNumTemas) return;
    if (i == indices_.ProximoTema) {
        if (indices_.TemaFixo != i) indices_.TemaFixo = -1;
        aplicaTema(i, true);
        return;
    }
    ChkIM[i]->setChecked(true);
    if (indices_.TemaFixo != i) indices_.TemaFixo = -1;
    indices_.ProximoTema = i;
    PreparaTema(i);
    PoeMarca(PicTemaAtivado, i);
    const QPoint centro = PicImgFundo[i]->geometry().center();
    PicAvisoProximo->move(std::min(centro.x(), width() - PicAvisoProximo->width()), centro.y());
    PicAvisoProximo->show();
    PicAvisoProximo->raise();
    TimerProximoTema->start();
    AtualizaMolduraAtual();
}

void ColunaTemas::ImgFundo_DblClick(int i) {
    if (!cargaConcluida_ || i < 0 || i >= kNumTemas) return;
    if (indices_.TemaFixo != i) indices_.TemaFixo = -1;
    aplicaTema(i, true);
}

void ColunaTemas::TimerProximoTema_Timer() {
    PicAvisoProximo->hide();
    TimerProximoTema->stop();
}

void ColunaTemas::ChkIM_Click(int i) {
    if (ChkIM[i]->isChecked()) return;
    bool algum = false;
    for (int k = 0; k < kNumTemas; ++k)
        algum = algum || Habilitado(k);
    if (!algum) {
        dialogos_.Mensagem(kMensagemUmTemaAtivo);
        ChkIM[i]->setChecked(true);
        return;
    }
    if (i == indices_.ProximoTema) {
        indices_.ProximoTema = -1;
        PicTemaAtivado->hide();
    }
    if (i == indices_.TemaAtual) {
        indices_.TemaFixo = -1;
        if (indices_.ProximoTema == -1)
            QuelvanaFundo();
        else
            aplicaTema(indices_.ProximoTema);
    }
}

QMenu* ColunaTemas::MontaMenu(int index, bool parcial) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mntrocar"));
    menu->setTitle(QStringLiteral("Trocar"));
    TemaDoMenu = index;
    auto* usar = menu->addAction(QStringLiteral("Aplicar Tema"));
    usar->setObjectName(QStringLiteral("mnUsarImagem"));
    auto* separa1 = menu->addSeparator();
    usar->setVisible(!parcial);
    separa1->setVisible(!parcial);
    auto* configurar = menu->addAction(QStringLiteral("Configurar Tema"));
    configurar->setObjectName(QStringLiteral("MnConfigurarTema"));
    menu->addSeparator();
    auto* ativado = menu->addAction(QStringLiteral("Ativado"));
    ativado->setObjectName(QStringLiteral("MntemaAtivado"));
    ativado->setCheckable(true);
    ativado->setChecked(Habilitado(index));
    menu->addSeparator();
    auto* fixar = menu->addAction(QStringLiteral("Fixar neste Tema"));
    fixar->setObjectName(QStringLiteral("mnFixarTema"));
    fixar->setCheckable(true);
    fixar->setChecked(indices_.TemaFixo == index);
    usar->setData(static_cast<int>(ComandoTema::UsarImagem));
    configurar->setData(static_cast<int>(ComandoTema::Configurar));
    ativado->setData(static_cast<int>(ComandoTema::StatusAtivar));
    fixar->setData(static_cast<int>(ComandoTema::FixarTema));
    return menu;
}

void ColunaTemas::MenuPopup(int index, bool parcial) {
    if (index < 0 || index >= kNumTemas) return;
    QMenu* menu = MontaMenu(index, parcial);
    ComandoTema comando = ComandoTema::Nenhum;
    connect(menu, &QMenu::triggered, menu,
            [&comando](QAction* a) { comando = static_cast<ComandoTema>(a->data().toInt()); });
    ExecutaMenu(*menu);
    menu->deleteLater();
    AgeNoComando(comando);
}

void ColunaTemas::AgeNoComando(ComandoTema comando) {
    if (TemaDoMenu < 0 || TemaDoMenu >= kNumTemas) return;
    const int t = TemaDoMenu;
    if (comando == ComandoTema::Configurar) {
        if (AbreConfiguracao) AbreConfiguracao(t);
    } else if (comando == ComandoTema::UsarImagem) {
        if (indices_.TemaFixo != t) indices_.TemaFixo = -1;
        aplicaTema(t);
    } else if (comando == ComandoTema::StatusAtivar) {
        ChkIM[t]->setChecked(!ChkIM[t]->isChecked());
        ChkIM_Click(t);
    } else if (comando == ComandoTema::FixarTema) {
        if (indices_.TemaFixo == t) {
            indices_.TemaFixo = -1;
        } else {
            indices_.TemaFixo = t;
            aplicaTema(t);
        }
        AtualizaMolduraAtual();
    }
}

bool ColunaTemas::ImportaArquivoDeImagem(int index, const QString& arquivo) {
    if (index < 0 || index >= kNumTemas) return false;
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
        if (!CopiaInteira(arquivo, destino)) {
            dialogos_.Mensagem(
                QStringLiteral(
                    "Não foi possível copiar a imagem para a pasta de imagens do programa."),
                IconeMensagem::Erro);
            return false;
        }
    }
    Temas[index].ArquivoImagem = destino;
    ajustes_.GravaCampoTema(QStringLiteral("img"), index, destino);
    VesteTile(index);
    return true;
}

bool ColunaTemas::eventFilter(QObject* o, QEvent* e) {
    for (int i = 0; i < kNumTemas; ++i) {
        if (o == PicConfigTema[i] && e->type() == QEvent::MouseButtonRelease) {
            MenuPopup(i, true);
            return true;
        }
        if (o != PicImgFundo[i]) continue;
        if (e->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            if (cargaConcluida_) MenuPopup(i, false);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            ImgFundo_Click(i);
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            ImgFundo_DblClick(i);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace quelvana
