/*
 * Runs the projection window, a stack of layers where a stanza or title appears as plain blocks,
 * as lines printed into a picture, or as one composed picture. Mostra copies the caller's decision
 * into Label1 or Label4, and Projeta picks the path by mode. Both picture paths lay the background
 * into FadeAnswerPictureBox, draw the text over it, then show it at once or let TimerAlfaIn blend
 * it into Picture2. The blocks' visibility does not tell what such a picture holds, so
 * textoProjetado_ records its text.
 */
#include "FrmQuelvana.h"

#include "Camada.h"
#include "desenho.h"
#include "posicionamento.h"
#include "preparo_fundo.h"
#include "quadro_reciclado.h"
#include "util/plataforma.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstring>

namespace quelvana {

namespace {
QPixmap IconeMaximizar() {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::white, 2));
    p.drawRect(3, 3, 14, 14);
    p.fillRect(3, 3, 14, 4, Qt::white);
    return pm;
}
} // namespace

FrmQuelvana::FrmQuelvana(EstadoProjecao* estado, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), estado_(estado) {
    setObjectName(QStringLiteral("FrmQuelvana"));
    setWindowTitle(QStringLiteral("Quelvana"));
    // Qt leaves this window out when it decides that the last window has closed, so closing the
    // projection does not by itself end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    resize(kTamanhoInicial);
    // Gives Normaliza a rectangle to return to even if the window is maximised before it has ever
    // been moved.
    geometriaNormal_ = geometry();

    // Qt stacks later children above earlier ones, so the order of creation is the first stacking
    // order: the text layer lies under the fade surfaces, and the covers and the band lie over
    // them.
    Image2 = new Camada(QStringLiteral("Image2"), this);
    Image2->SetTransparente(true);
    PicLabel = new Camada(QStringLiteral("PicLabel"), this);
    Picture2 = new Camada(QStringLiteral("Picture2"), this);
    FadeAnswerPictureBox = new Camada(QStringLiteral("FadeAnswerPictureBox"), this);
    PicApaga = new Camada(QStringLiteral("PicApaga"), this);
    // As a child of PicApaga, this picture moves, shows and hides with the cover and is painted
    // over the cover's colour.
    Image3 = new Camada(QStringLiteral("Image3"), PicApaga);
    Image3->SetTransparente(true);
    PicPadraodeFundo = new Camada(QStringLiteral("PicPadraodeFundo"), this);
    PicAviso = new Camada(QStringLiteral("PicAviso"), this, QColor(0xC0, 0, 0));
    // The band paints all of itself: moving its text repaints nothing underneath.
    PicAviso->setAttribute(Qt::WA_OpaquePaintEvent);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    Picture1->setPalette(pal);
    Label7 = new QLabel(
        QStringLiteral("Você deve arrastar esta tela para a tela do projetor e então maximizar"),
        Picture1);
    Label7->setObjectName(QStringLiteral("Label7"));
    QPalette branco = Label7->palette();
    branco.setColor(QPalette::WindowText, Qt::white);
    Label7->setPalette(branco);
    Label7->setFont(FonteBloco(QStringLiteral("Arial"), 12, false, Label7->logicalDpiY()));
    Label7->move(8, 5);
    Label7->adjustSize();
    Image4 = new QLabel(Picture1);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(IconeMaximizar());
    Image4->setCursor(Qt::PointingHandCursor);
    Image4->resize(20, 20);
    Image4->move(0, 5);
    Picture1->installEventFilter(this);
    Label7->installEventFilter(this);
    Image4->installEventFilter(this);

    // A double click on the background picture, the fade surfaces or the body text toggles the
    // window; the covers, the default picture and the notices band only swallow it.
    for (Camada* c : {Image2, Picture2, FadeAnswerPictureBox, Image3})
        connect(c, &Camada::duploClique, this, &FrmQuelvana::AlternaMaximizado);
    connect(PicLabel, &Camada::duploClique, this, [this](QPoint p) {
        if (NoTexto(p)) AlternaMaximizado();
    });

    // Every block starts as Arial 72 bold.
    for (BlocoTexto* b : {&Label1, &Label4})
        b->SetFonte(QStringLiteral("Arial"), 72, true);
    Label6.SetFonte(QStringLiteral("Arial"), 26.25, true);
    Label6.SetForeColor(Qt::white);
    AtualizaBlocosDoTexto();
    PicAviso->SetBlocos({&Label6});

    TimerAlfaIn = new QTimer(this);
    TimerAlfaIn->setObjectName(QStringLiteral("TimerAlfaIn"));
    TimerAlfaIn->setInterval(40);
    connect(TimerAlfaIn, &QTimer::timeout, this, &FrmQuelvana::TimerAlfaIn_Timer);
    // Frame buffers kept for reuse go back to the system once nothing has used them for a
    // couple of seconds: an idle program holds only the frames it shows.
    auto* soltaQuadros = new QTimer(this);
    soltaQuadros->setInterval(1000);
    connect(soltaQuadros, &QTimer::timeout, this,
            [] { LiberaRecicladosParados(std::chrono::seconds(2)); });
    soltaQuadros->start();

    PicApaga->hide();
    PicPadraodeFundo->hide();
    PicAviso->hide();
    FadeAnswerPictureBox->hide();
    Picture2->hide();
    AjustaBarra();
}

FrmQuelvana::~FrmQuelvana() = default;

// The layer gets plain pointers to blocks this window owns, so the list has to be built again once
// Borda has created copies.
void FrmQuelvana::AtualizaBlocosDoTexto() {
    QList<const BlocoTexto*> blocos;
    // Back to front: shadow copy, outline copies 4..1, then the blocks themselves.
    for (int i = 5; i >= 1; --i)
        if (LabelBorda[i]) blocos.append(LabelBorda[i].get());
    blocos.append({&Label4, &Label1});
    PicLabel->SetBlocos(blocos);
}

void FrmQuelvana::AjustaBarra() {
    // The bar is in front exactly while the window is not maximised.
    Picture1->setVisible(!maximizado_);
    if (maximizado_)
        Picture1->lower();
    else
        Picture1->raise();
}

// The layers are fitted before the signal, so whoever answers it measures and draws at the new
// size.
void FrmQuelvana::resizeEvent(QResizeEvent*) {
    Layout();
    emit tamanhoMudou();
}

void FrmQuelvana::Layout() {
    const QRect todo(0, 0, ScaleWidth(), ScaleHeight());
    Image2->setGeometry(todo);
    Picture1->setGeometry(0, 0, ScaleWidth(), kAlturaBarra);
    // The button keeps half its width free at the right: 20 pixels wide in a window of 800, it
    // stands at 770.
    Image4->move(static_cast<int>(ScaleWidth() - 1.5 * Image4->width()), Image4->y());
    AjustaBarra();
    PicApaga->setGeometry(todo);
    Image3->setGeometry(0, 0, PicApaga->width(), PicApaga->height());
    for (Camada* c : {Picture2, FadeAnswerPictureBox, PicLabel, PicPadraodeFundo})
        c->setGeometry(todo);
    // A band with y above 0 is taken to be the bottom one and stays against the lower edge;
    // otherwise it stays at the top. A band without height gets the default one.
    PicAviso->setGeometry(0, PicAviso->y() > 0 ? ScaleHeight() - PicAviso->height() : 0,
                          ScaleWidth(), PicAviso->height() > 0 ? PicAviso->height() : kAlturaAviso);
    // Comes last because the background takes its size from PicLabel, which has only now been
    // given the new one.
    CopyBackGroundIntoPictureBox();
}

// Only an unmaximised position is remembered; the full-screen one would leave Normaliza nothing to
// go back to.
void FrmQuelvana::moveEvent(QMoveEvent*) {
    if (!maximizado_) geometriaNormal_ = geometry();
}

void FrmQuelvana::mouseDoubleClickEvent(QMouseEvent* e) {
    AlternaMaximizado();
    e->accept();
}

// Handles the bar's mouse events without subclassing its widgets. The icon acts on release, while
// a left press on the bar or its text hands the drag to the window system. Returning true ends the
// event here, so it does not also reach the window's own double-click handler and toggle twice.
bool FrmQuelvana::eventFilter(QObject* o, QEvent* e) {
    if (o == Image4 && e->type() == QEvent::MouseButtonRelease) {
        AlternaMaximizado();
        return true;
    }
    if ((o == Picture1 || o == Label7) && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
        return true;
    }
    if ((o == Picture1 || o == Label7) && e->type() == QEvent::MouseButtonDblClick) {
        AlternaMaximizado();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void FrmQuelvana::Maximiza() {
    QList<QRect> telas;
    for (QScreen* s : QGuiApplication::screens())
        telas.append(s->geometry());
    int i = TelaQueContem(telas, geometry());
    // A window outside every screen goes to the first one. With no screens at all, the test below
    // leaves the geometry alone.
    if (i < 0) i = 0;
    // Maximising again while already maximised must not replace the saved rectangle with the
    // full-screen one.
    if (!maximizado_) geometriaNormal_ = geometry();
    // Set before setGeometry, because the move event that call causes would otherwise save the
    // screen's rectangle as the normal geometry.
    maximizado_ = true;
    if (i < telas.size()) {
        if (windowHandle()) windowHandle()->setScreen(QGuiApplication::screens().at(i));
        setGeometry(telas[i]);
    }
    AjustaBarra();
}

void FrmQuelvana::Normaliza() {
    maximizado_ = false;
    QRect alvo = geometriaNormal_;
    // A normal window must stay reachable: bring it back onto a screen when it left them all.
    QList<QRect> telas;
    for (QScreen* s : QGuiApplication::screens())
        telas.append(s->geometry());
    // Only the position is corrected, the size stays. As the flag is already cleared, moveEvent
    // then saves the corrected place as the normal one.
    if (!telas.isEmpty() && TelaQueContem(telas, alvo) < 0) {
        const QRect base = QGuiApplication::primaryScreen()->availableGeometry();
        alvo.moveCenter(base.center());
    }
    setGeometry(alvo);
    AjustaBarra();
}

void FrmQuelvana::AlternaMaximizado() {
    if (maximizado_)
        Normaliza();
    else
        Maximiza();
    emit pedeRecarregarMusica();
}

void FrmQuelvana::SetFundoTema(const FundoTema& f) {
    // The same picture and colour again (a theme re-applied) keeps the stretched background.
    const bool mesmo = f.imagem == fundo_.imagem && f.cor == fundo_.cor &&
                       f.figura.cacheKey() == fundo_.figura.cacheKey() && fundoValido_;
    fundo_ = f;
    if (!mesmo) fundoValido_ = false;
    // A stretched picture made for another size is ignored: one of 800 x 600 does not serve a
    // window of 1920 x 1080, and CopyBackGroundIntoPictureBox then makes the right one on this
    // thread.
    if (!f.esticada.isNull() && f.esticada.size() == PicLabel->size()) {
        fundoPronto_ = f.esticada; // prepared off this thread
        fundoValido_ = true;
    }
    Image3->SetFigura(f.imagem ? f.figura : QImage());
    Image2->SetFigura(f.imagem ? f.figura : QImage());
    CopyBackGroundIntoPictureBox();
}

// At least 1 x 1, because a QImage without width or height is null and could not be drawn into.
QSize FrmQuelvana::TamanhoDoFundo() const {
    return PicLabel->size().expandedTo(QSize(1, 1));
}

// Puts the bare background into the finished picture, which also wipes the text drawn there
// before. Each picture path calls it before drawing, so texts do not pile up. It also refreshes
// the fade surface and the text layer, so that all of them show the same theme.
void FrmQuelvana::CopyBackGroundIntoPictureBox() {
    const QSize tamanho = PicLabel->size().expandedTo(QSize(1, 1));
    const QImage figura = fundo_.imagem ? fundo_.figura : QImage();
    // The colour goes in first because, in a colour theme, FiguraParaDesenho(tamanho) makes the
    // picture out of it.
    FadeAnswerPictureBox->SetCor(fundo_.cor);
    QImage& destino = FadeAnswerPictureBox->FiguraParaDesenho();
    // The buffer can be overwritten in place only if it has the right size and format and no other
    // image shares its pixels.
    const bool serve = destino.size() == tamanho && destino.format() == QImage::Format_RGB32 &&
                       destino.isDetached();
    if (figura.isNull()) {
        // A colour theme needs no background picture of its own: the finished picture's buffer
        // is painted over with the colour.
        fundoPronto_ = QImage();
        fundoValido_ = true;
        if (serve) {
            destino.fill(fundo_.cor);
            FadeAnswerPictureBox->update();
        } else {
            FadeAnswerPictureBox->SetFigura(QImage());
            FadeAnswerPictureBox->FiguraParaDesenho(tamanho);
        }
    } else {
        // The background stretched to the window is made once per theme and size (usually
        // prepared off this thread); every drawing then starts from a copy of it in the finished
        // picture's own buffer, which is reused (a new frame-sized buffer at each stanza costs
        // page faults and milliseconds).
        if (fundoPronto_.size() != tamanho || !fundoValido_) {
            fundoPronto_ = FiguraEsticada(figura, tamanho, fundo_.cor);
            fundoValido_ = true;
        }
        // The raw copy needs the same size and format on both sides. At four bytes a pixel, a
        // frame of 1920 x 1080 is 8,294,400 bytes.
        if (serve && fundoPronto_.format() == QImage::Format_RGB32) {
            std::memcpy(destino.bits(), fundoPronto_.constBits(),
                        static_cast<size_t>(fundoPronto_.sizeInBytes()));
            FadeAnswerPictureBox->update();
        } else {
            // The layer shares fundoPronto_ for a moment. Asking for the drawing picture separates
            // the two, so text drawn later does not reach the stored background.
            FadeAnswerPictureBox->SetFigura(fundoPronto_);
            FadeAnswerPictureBox->FiguraParaDesenho(); // a buffer of its own
        }
    }
    QImage& quadro = FadeAnswerPictureBox->FiguraParaDesenho();
    // 96 dots an inch over 0.0254 m is about 3780 dots a metre. With it, 72 points come out as 96
    // pixels on whatever screen the window stands.
    quadro.setDotsPerMeterX(3780); // the drawing's point sizes are at 96 dpi
    quadro.setDotsPerMeterY(3780);
    // While a fade runs, Picture2 is drawn straight on the screen: painting its background does
    // not change what the audience sees, so a new fade starts over the partly blended picture.
    if (!FadeEmCurso()) {
        Picture2->SetCor(fundo_.cor);
        // In a colour theme fundoPronto_ is null here, and Picture2 shows its colour alone.
        Picture2->SetFigura(fundoPronto_);
    }
    PicLabel->SetCor(fundo_.cor);
    PicLabel->SetFigura(figura);
}

// The running timer is the only mark of a fade, so stopping it is enough to end one.
bool FrmQuelvana::FadeEmCurso() const {
    return TimerAlfaIn && TimerAlfaIn->isActive();
}

void FrmQuelvana::Projeta(BlocoTexto& lb, bool ForceRapido) {
    switch (Modo()) {
    case TipoRender::Print:
        PrintTexto(lb);
        break;
    case TipoRender::Label:
        // The colour has to be set before Borda, which chooses the outline's distance by it.
        lb.SetForeColor(ParaQColor(tema_.FontCor));
        MostraTextoSimples(lb);
        Borda(lb);
        break;
    case TipoRender::Bitblt:
        Exibir1(lb, ForceRapido);
        break;
    }
}

namespace {
// Takes what a caller decided about a block, keeping the block's own visibility and colour.
void CopiaBloco(BlocoTexto& destino, const TextoNaTela& origem) {
    destino.SetFonte(origem.fonte, origem.tamanho, origem.negrito);
    destino.SetCaption(origem.texto);
    destino.SetAlignment(origem.alinhamento);
    destino.Move(origem.esquerda, origem.topo);
}
} // namespace

// A visible title wins over a visible body. With neither, the captions are still stored in the
// hidden blocks. Text already drawn into the finished picture is not removed by hiding blocks, so
// the picture is cleaned only when the screen is marked as erased.
void FrmQuelvana::Mostra(const TelaProjetada& tela) {
    tela_ = tela;
    if (tela.titulo.visivel) {
        ProjetaTitulo(tela.titulo);
    } else if (tela.corpo.visivel) {
        ProjetaTexto(tela.corpo, tela.esmaecimento == Esmaecimento::Nenhum);
    } else {
        EscondeTexto();
        Label1.SetCaption(tela.corpo.texto);
        Label4.SetCaption(tela.titulo.texto);
        if (tela.apagada) ApagaTexto();
        PicLabel->update();
    }
}

void FrmQuelvana::ProjetaTexto(const TextoNaTela& bloco, bool ForceRapido) {
    Someborda();
    Label4.SetVisible(false);
    Label1.SetVisible(false);
    CopiaBloco(Label1, bloco);
    PicLabel->hide();
    textoProjetado_.clear(); // the projection step always draws
    Projeta(Label1, ForceRapido);
}

void FrmQuelvana::ProjetaTitulo(const TextoNaTela& bloco) {
    Someborda();
    Label1.SetVisible(false);
    CopiaBloco(Label4, bloco);
    Projeta(Label4, false);
    // This flag is also what TituloVisivel and Reprojeta go by, so it is set in every mode. On the
    // picture paths PicLabel is hidden, and the title is not painted a second time.
    Label4.SetVisible(true);
    PicLabel->update();
}

// Draws the present text again with the current theme and mode. The title is tried first, and when
// nothing is projected nothing happens.
void FrmQuelvana::Reprojeta(bool ForceRapido) {
    if (Label4.Visible()) {
        Projeta(Label4, ForceRapido);
        Label4.SetVisible(true);
        PicLabel->update();
    } else if (!textoProjetado_.isEmpty() || Label1.Visible()) {
        Projeta(Label1, ForceRapido);
    }
}

void FrmQuelvana::EscondeTexto() {
    Someborda();
    Label1.SetVisible(false);
    Label4.SetVisible(false);
    PicLabel->update();
}

void FrmQuelvana::ApagaTexto() {
    EscondeTexto();
    // The composed frame holds the text drawn into it: it is painted again with the
    // background alone, and a fade under way stops.
    TimerAlfaIn->stop();
    Picture2->hide();
    textoProjetado_.clear();
    // Must follow the stop of the timer: during a fade this call leaves Picture2 alone, and the
    // old text would stay in it.
    CopyBackGroundIntoPictureBox();
    FadeAnswerPictureBox->update();
}

bool FrmQuelvana::TituloVisivel() const {
    return Label4.Visible();
}

// Plain text is known by the block's flag. On the picture paths Label1 stays hidden, and
// textoProjetado_ tells instead.
bool FrmQuelvana::TextoVisivel() const {
    return Label1.Visible() || !textoProjetado_.isEmpty();
}

bool FrmQuelvana::NoTexto(QPoint p) const {
    const BlocoTexto& b = Label4.Visible() ? Label4 : Label1;
    if (!b.Visible()) return false;
    // A centred block is placed by the window's width and its own Left is ignored: 800 pixels wide
    // in a window of 1920, it covers 560 to 1360.
    const double esquerda =
        b.Alignment() == Alinhamento::Centro ? (ScaleWidth() - b.Width()) / 2.0 : b.Left();
    return QRectF(esquerda, b.Top(), b.Width(), b.Height()).contains(p);
}

void FrmQuelvana::MostraAviso(const QString& texto, const QRectF& faixa, double tamanho,
                              double topoTexto) {
    Label6.SetFonte(QStringLiteral("Arial"), tamanho, true);
    Label6.SetCaption(texto);
    Label6.SetAlignment(Alinhamento::Esquerda);
    // The text starts just outside the right edge; PosicionaAviso then moves it in and keeps this
    // top.
    Label6.Move(ScaleWidth(), topoTexto);
    Label6.SetVisible(true);
    // Rounds outwards to whole pixels, so a band of 64.8 pixels becomes 65 and leaves no uncovered
    // line at the edge.
    PicAviso->setGeometry(faixa.toAlignedRect());
    PicAviso->show();
    PicAviso->raise();
    if (!maximizado_) Picture1->raise();
    PicAviso->update();
}

void FrmQuelvana::PosicionaAviso(double esquerda) {
    Label6.Move(esquerda, Label6.Top());
    PicAviso->update();
}

void FrmQuelvana::EscondeAviso() {
    PicAviso->hide();
    Label6.SetCaption({});
    Label6.SetVisible(false);
}

// Qt's isVisible also answers false while the window itself is hidden, even if the band has been
// shown in it.
bool FrmQuelvana::AvisoVisivel() const {
    return PicAviso->isVisible();
}

bool FrmQuelvana::CoberturaVisivel() const {
    return PicApaga->isVisible();
}

// Preto and Fundo use the same cover, PicApaga, and differ in its colour and in whether the
// theme's picture lies on it. The text below is not touched, so Texto brings it back just by
// hiding the covers.
void FrmQuelvana::AplicaModoTela(ModoDaTela modo) {
    switch (modo) {
    case ModoDaTela::Preto:
        PicApaga->SetCor(Qt::black);
        Image3->hide();
        PicPadraodeFundo->hide();
        PicApaga->show();
        PicApaga->raise();
        break;
    case ModoDaTela::Texto:
        PicApaga->hide();
        PicPadraodeFundo->hide();
        break;
    case ModoDaTela::Fundo:
        Image3->setVisible(fundo_.imagem);
        PicApaga->SetCor(fundo_.cor);
        PicPadraodeFundo->hide();
        PicApaga->show();
        PicApaga->raise();
        break;
    case ModoDaTela::Padrao:
        // The default picture is put up by MostraPadraoDeFundo, which does its own stacking.
        return;
    }
    // Raising the cover has put it over the band and the bar, so both come forward again, the bar
    // last.
    PicAviso->raise();
    if (!maximizado_) Picture1->raise();
}

void FrmQuelvana::MostraPadraoDeFundo(const QImage& figura) {
    PicPadraodeFundo->setGeometry(0, 0, ScaleWidth(), ScaleHeight());
    PicPadraodeFundo->SetFigura(figura);
    PicPadraodeFundo->raise();
    PicPadraodeFundo->show();
    PicAviso->raise();
    if (!maximizado_) Picture1->raise();
}

// Common start of both picture paths. False means that the text needs no effects and is already on
// screen as a plain block, so the caller must stop. The block is remembered first, because
// ExibeTextoNaTela2 reads its font from desenhado_.
bool FrmQuelvana::ComecaDesenho(BlocoTexto& lb) {
    desenhado_ = &lb;
    lb.SetForeColor(ParaQColor(tema_.FontCor));
    if (EhTextoSemEfeitos()) {
        MostraTextoSimples(lb);
        return false;
    }
    PicLabel->hide();
    return true;
}

void FrmQuelvana::Exibir1(BlocoTexto& lb, bool ForceRapido) {
    if (!ComecaDesenho(lb)) return;
    const bool centralizado = lb.Alignment() == Alinhamento::Centro;
    if (!primeiroDesenhoFeito_) {
        primeiroDesenhoFeito_ = true;
        Layout();
    }
    const int top = static_cast<int>(lb.Top());
    // Centred text gets the whole width and ignores Left; other text runs from Left to the right
    // edge. Both reach down to the window's bottom.
    RetanguloTexto = centralizado ? QRect(QPoint(0, top), QPoint(ScaleWidth(), ScaleHeight()))
                                  : QRect(QPoint(static_cast<int>(lb.Left()), top),
                                          QPoint(ScaleWidth(), ScaleHeight()));
    CopyBackGroundIntoPictureBox();
    ultimoTexto_ = lb.Caption();
    if (ModoTexto()) PicApaga->hide();
    ExibeTextoNaTela2(ultimoTexto_, ForceRapido ? Esmaecimento::Nenhum : Esmaecimento::DoTema);
    textoProjetado_ = ultimoTexto_;
}

bool FrmQuelvana::DecideFade(Esmaecimento modo) const {
    // Large text skips the fade (the side of the limit chosen for this program).
    if (kVersaoSistema >= 6 && Label1.FontSize() > kLimiteFade) return false;
    return modo == Esmaecimento::DoTema && tema_.Efeito;
}

void FrmQuelvana::MostraOuEsmaece(bool esmaece) {
    if (!esmaece) {
        FadeAnswerPictureBox->show();
        FadeAnswerPictureBox->update();
        return;
    }
    // Picture2 is shown before the finished picture above it is hidden, so the layers further down
    // do not come through in between. It holds the background, or the partly blended picture if a
    // fade was running.
    Picture2->show();
    Picture2->update();
    FadeAnswerPictureBox->hide();
    nivelFade_ = 0;
    TimerAlfaIn->start();
}

// Relies on desenhado_ and RetanguloTexto set by Exibir1, and on the background already lying in
// the picture.
void FrmQuelvana::ExibeTextoNaTela2(const QString& ThisText, Esmaecimento modo) {
    const BlocoTexto& b = *desenhado_;
    const TextoDesenho t{ThisText,
                         b.FontName(),
                         b.FontSize(),
                         b.FontBold(),
                         b.Alignment() == Alinhamento::Centro,
                         RetanguloTexto};
    QImage& quadro = FadeAnswerPictureBox->FiguraParaDesenho();
    if (!Desenhista || !Desenhista(quadro, t, CoresDoTema(tema_))) {
        // Printing line by line from now on; the same text is printed at once. The operator's
        // choice in the shared state stays as it is: the window remembers the failure itself.
        semComposto_ = true;
        // PrintTexto lays the background again first, so anything a failed drawing left in the
        // picture is painted over.
        if (Modo() == TipoRender::Print) PrintTexto(*desenhado_);
        return;
    }
    MostraOuEsmaece(DecideFade(modo));
}

void FrmQuelvana::PrintTexto(BlocoTexto& lb) {
    if (!ComecaDesenho(lb)) return;
    CopyBackGroundIntoPictureBox();
    const QStringList linhas = LinhasDoBloco(lb.Caption());
    // A single line is passed as -1, which centres it vertically; several lines run down from the
    // block's top.
    if (linhas.size() == 1)
        Printa(linhas.first(), -1, lb);
    else
        for (int i = 0; i < linhas.size(); ++i)
            Printa(linhas[i], i, lb);
    ultimoTexto_ = lb.Caption();
    if (ModoTexto()) PicApaga->hide();
    MostraOuEsmaece(DecideFade(Esmaecimento::DoTema));
    textoProjetado_ = ultimoTexto_;
}

void FrmQuelvana::Printa(const QString& linha, int i, const BlocoTexto& lb) {
    const MedidaTexto m =
        MedeTexto(Superficie::Projecao, linha, lb.FontName(), lb.FontSize(), lb.FontBold());
    const double x = Label1.Alignment() == Alinhamento::Centro
                         ? ScaleWidth() / 2.0 - m.largura / 2.0
                         : Label1.Left();
    const double y = i == -1 ? ScaleHeight() / 2.0 - m.altura / 2.0 : lb.Top() + i * m.altura;
    // Printing uses the theme's colours as stored (the composite step's adjustments are its own).
    ImprimeLinha(FadeAnswerPictureBox->FiguraParaDesenho(), linha, lb.FontName(), lb.FontSize(),
                 lb.FontBold(), QPointF(qRound(x), qRound(y)), CoresGuardadas(tema_));
}

// Imitates shadow and outline in label mode with displaced copies of the block behind it. The old
// copies are hidden first, so none remain when the mode or theme no longer asks for them.
void FrmQuelvana::Borda(BlocoTexto& lb) {
    Someborda();
    if (Modo() != TipoRender::Label) return;
    if (!tema_.FontSombra && !tema_.FontBorda) return;
    const double a = lb.ForeColor() == QColor(Qt::black) ? 1 : 2;
    // Copies are made at the first need and reused afterwards: 1 to 4 for the outline, 5 for the
    // shadow.
    for (int i = 1; i <= 5; ++i)
        if (!LabelBorda[i])
            LabelBorda[i] = std::make_unique<BlocoTexto>(QStringLiteral("LabelBorda"));
    auto copia = [&](BlocoTexto& c, QColor cor, double x, double y) {
        c.SetFonte(lb.FontName(), lb.FontSize(), lb.FontBold());
        c.SetCaption(lb.Caption());
        c.SetAlignment(lb.Alignment());
        c.SetForeColor(cor);
        c.Move(x, y);
    };
    if (tema_.FontSombra) {
        copia(*LabelBorda[5], ParaQColor(tema_.FontCorSombra), lb.Left() + 3, lb.Top() + 4);
        LabelBorda[5]->SetVisible(true);
    }
    if (tema_.FontBorda) {
        const QColor borda = ParaQColor(tema_.FontCorBorda);
        // One copy for each diagonal. With a distance of 2 and the block at (100, 50), they stand
        // at (102, 52), (98, 48), (98, 52) and (102, 48).
        const QPointF desloc[] = {{a, a}, {-a, -a}, {-a, a}, {a, -a}};
        for (int i = 1; i <= 4; ++i) {
            copia(*LabelBorda[i], borda, lb.Left() + desloc[i - 1].x(),
                  lb.Top() + desloc[i - 1].y());
            LabelBorda[i]->SetVisible(true);
        }
    }
    lb.SetVisible(true);
    AtualizaBlocosDoTexto();
}

void FrmQuelvana::TimerAlfaIn_Timer() {
    nivelFade_ += 40;
    // At 40 ms a tick, levels 40, 80, 120 and 160 are blended, and the fifth tick, about 200 ms
    // after the start, shows the finished picture itself.
    if (nivelFade_ < 200) {
        // The size matters in a colour theme, where Picture2 may have no picture yet and its
        // colour must first become one. The picture is not reset between ticks, so each step
        // starts from the one before.
        Mistura(Picture2->FiguraParaDesenho(TamanhoDoFundo()), FadeAnswerPictureBox->Figura(),
                nivelFade_);
        Picture2->update();
        return;
    }
    TimerAlfaIn->stop();
    nivelFade_ = 255;
    FadeAnswerPictureBox->show();
    FadeAnswerPictureBox->update();
}

// The text lies on PicLabel, which is stacked below both fade surfaces, so these have to be hidden
// for it to be seen.
void FrmQuelvana::MostraTextoSimples(BlocoTexto& lb) {
    Image2->show();
    PicLabel->show();
    FadeAnswerPictureBox->hide();
    Picture2->hide();
    lb.SetVisible(true);
    PicLabel->update();
}

// The copies are only hidden, not destroyed: PicLabel still holds pointers to them, and the next
// Borda uses them again. Places not yet filled are null and skipped.
void FrmQuelvana::Someborda() {
    for (auto& c : LabelBorda)
        if (c) c->SetVisible(false);
    PicLabel->update();
}

} // namespace quelvana
