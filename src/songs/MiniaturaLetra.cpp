#include "MiniaturaLetra.h"

#include "editor.h"
#include "letra.h"
#include "projection/desenho.h"
#include "projection/medida_texto.h"
#include "util/dialogos.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

#include <cmath>

namespace quelvana {

namespace {
constexpr QRect kArea{0, 0, 368, 230}; // PicArea, where the miniature is centred
} // namespace

MiniaturaLetra::MiniaturaLetra(ProjecaoDoEditor projecao, Dialogos& dialogos, QPlainTextEdit* letra,
                               Uso uso, QWidget* pai)
    : QWidget(pai), projecao_(std::move(projecao)), dialogos_(dialogos), letra_(letra), uso_(uso) {
    setObjectName(QStringLiteral("MiniaturaLetra"));
    resize(kTamanho);
    medidor = MedidorDaProjecao(Fonte(), true);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("PicArea"));
    area->setGeometry(kArea);
    PMini = new QLabel(area);
    PMini->setObjectName(QStringLiteral("PMini"));
    PMini->setCursor(Qt::PointingHandCursor);
    PMini->installEventFilter(this);
    // The miniature at the projection's proportions, 90 % of the area.
    int w = static_cast<int>(0.9 * kArea.width());
    int h = static_cast<int>(
        std::lround(double(w) * projecao_.altura / std::max(1, projecao_.largura)));
    if (h > 0.9 * kArea.height()) {
        h = static_cast<int>(0.9 * kArea.height());
        w = static_cast<int>(
            std::lround(double(h) * projecao_.largura / std::max(1, projecao_.altura)));
    }
    PMini->setGeometry((kArea.width() - w) / 2, (kArea.height() - h) / 2, w, h);
    LbTamanho =
        new QLabel(uso_ == Uso::Editor ? QStringLiteral("Tamanho da fonte: ") : QString(), this);
    LbTamanho->setObjectName(uso_ == Uso::Editor ? QStringLiteral("LbTamanho")
                                                 : QStringLiteral("Label20"));
    LbTamanho->setGeometry(0, 236, 368, 22);

    PicLinhasGrandes = new QWidget(this);
    PicLinhasGrandes->setObjectName(QStringLiteral("PicLinhasGrandes"));
    PicLinhasGrandes->setGeometry(0, 266, 368, 226);
    auto* aviso = new QLabel(
        uso_ == Uso::Editor
            ? QStringLiteral("<b>As letras estão muito pequenas?</b><br>Uma ou mais estrofes está "
                             "muito grande. E para caber as letras ficaram pequenas.<br>O ajuste "
                             "tem por base a maior estrofe. Divida as estrofes maiores em duas "
                             "partes ")
            : QStringLiteral("<b>As letras estão muito pequenas?</b><br><br>Motivo: Uma ou mais "
                             "estrofes está muito grande.<br><br>Solução: Clique em 'Editar' e "
                             "divida as estrofes maiores em duas estrofes"),
        PicLinhasGrandes);
    aviso->setWordWrap(true);
    aviso->setGeometry(10, 8, 348, 120);
    Label22 = new QLabel(QStringLiteral("<u>Ou clique aqui para ajustar automaticamente</u>"),
                         PicLinhasGrandes);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setCursor(Qt::PointingHandCursor);
    Label22->setGeometry(10, 134, 348, 24);
    Label22->installEventFilter(this);
    auto* ok = new QPushButton(uso_ == Uso::Editor ? QStringLiteral("OK") : QStringLiteral("&OK"),
                               PicLinhasGrandes);
    ok->setObjectName(QStringLiteral("Command5"));
    ok->setGeometry(10, 176, 80, 30);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, PicLinhasGrandes, &QWidget::hide);
    PicLinhasGrandes->hide();

    if (uso_ == Uso::Busca) {
        TimerPicLetrasGrandes = new QTimer(this);
        TimerPicLetrasGrandes->setObjectName(QStringLiteral("TimerPicLetrasGrandes"));
        TimerPicLetrasGrandes->setSingleShot(true);
        TimerPicLetrasGrandes->setInterval(300);
        connect(TimerPicLetrasGrandes, &QTimer::timeout, this, [this] {
            PicLinhasGrandes->setVisible(tamanhoDaFonte_ > 0 && z_ > 100);
            if (PicLinhasGrandes->isVisible()) PicLinhasGrandes->raise();
        });
    }
}

// One source for the typeface of both measuring and drawing; if they differed, the size found
// would not suit the text painted.
QString MiniaturaLetra::Fonte() const {
    return GaranteFonte(uso_ == Uso::Busca ? QStringLiteral("Arial") : projecao_.tema.FontName);
}

QString MiniaturaLetra::LetraComCrLf() const {
    return letra_->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void MiniaturaLetra::Atualiza() {
    AjustaLabel(LetraComCrLf(), false, false);
    MostraEstrofe();
    // start() on a running timer begins the wait again, so fast typing keeps putting the box off.
    if (TimerPicLetrasGrandes) TimerPicLetrasGrandes->start();
}

void MiniaturaLetra::Label22_Click() {
    // The first true lets the fit cut stanzas, the second writes the cut text back to the lyrics
    // box. Atualiza passes false for both and leaves the typing alone.
    AjustaLabel(AparaTexto(LetraComCrLf(), true), true, true);
    MostraEstrofe();
}

QString MiniaturaLetra::AjustaLabel(const QString& texto, bool EditaLetra, bool EditaText) {
    const QString base = LimpaLetraDoEditor(uso_ == Uso::Busca ? AparaTexto(texto, true) : texto);
    // Cleared before the early returns, so text that is empty, too large or has over-long lines
    // leaves no size from an earlier fit behind. Empty text returns an empty string, the other two
    // cases return the cleaned text unfitted.
    tamanhoDaFonte_ = 0;
    z_ = 0;
    semTamanho_.clear();
    if (base.isEmpty()) {
        PicLinhasGrandes->hide();
        return {};
    }
    // Beyond the largest song the program opens there is nothing to fit (and fitting it at
    // every keystroke would freeze the window).
    if (base.size() > kMaiorLetra) {
        semTamanho_ = QStringLiteral("Letra grande demais para uma música");
        PicLinhasGrandes->hide();
        return base;
    }
    const bool maiusculas = projecao_.tema.Maiusculas;
    ParametrosAjuste p;
    p.larguraTela = projecao_.largura;
    p.alturaTela = projecao_.altura;
    p.EditaArquivo = EditaLetra;
    p.Editor = true;
    p.Busca = uso_ == Uso::Busca;
    p.medidorAmostra =
        MedidorDaProjecao(Fonte(), uso_ == Uso::Busca ? true : projecao_.tema.FontBold);
    // Under a capitals theme the fit measures upper case, which is usually wider; the lyrics box
    // keeps the case as typed.
    const ResultadoAjuste r = AjustaLouvor(maiusculas ? base.toUpper() : base, medidor, p);
    if (r.fim == ResultadoAjuste::Fim::LinhasLongas) {
        semTamanho_ = QStringLiteral("Há linhas compridas demais");
        PicLinhasGrandes->hide();
        // The flag is not reset, so the message opens once in the widget's life rather than at
        // each keystroke while the line stays long. Afterwards the size line alone gives the
        // reason.
        if (uso_ == Uso::Editor && !AvisoLinhaLonga) {
            AvisoLinhaLonga = true;
            dialogos_.Mensagem(kMensagemLinhaLongaEditor);
        }
        return base;
    }
    if (EditaText) {
        // The stanza cuts go back into the lyrics, as the operator typed them.
        const QString cortado = maiusculas ? RestauraCaixa(base, r.textoBase) : r.textoBase;
        // In the song editor this fires textChanged, which runs Atualiza inside this call. The
        // assignments below come after it, so the values of this fit are the ones that remain.
        letra_->setPlainText(
            QString(cortado).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    tamanhoDaFonte_ = r.tamanho;
    z_ = r.Z;
    if (uso_ == Uso::Editor) {
        // The limit is exclusive: a Z of 100 keeps the box hidden and 101 shows it.
        PicLinhasGrandes->setVisible(r.Z > 100);
        if (PicLinhasGrandes->isVisible()) PicLinhasGrandes->raise();
    }
    return AparaTexto(r.texto, true);
}

void MiniaturaLetra::MostraEstrofe() {
    const QString texto = LetraComCrLf();
    // The caret counted in the text whose lines end in CR LF.
    const QTextCursor c = letra_->textCursor();
    const int posicao = c.position() + c.blockNumber();
    QString estrofe = EstrofeNoCursor(texto, posicao);
    if (projecao_.tema.Maiusculas) estrofe = estrofe.toUpper();
    estrofeMostrada_ = tamanhoDaFonte_ > 0
                           ? AjeitaBloco(estrofe, medidor, tamanhoDaFonte_, projecao_.largura)
                           : QString();
    LbTamanho->setText(tamanhoDaFonte_ > 0
                           ? QStringLiteral("Tamanho da fonte: ") + QString::number(tamanhoDaFonte_)
                           : semTamanho_);
    DesenhaMiniatura();
}

void MiniaturaLetra::DesenhaMiniatura() {
    const QSize t = PMini->size().expandedTo(QSize(1, 1));
    const TemaVisual& tema = projecao_.tema;
    miniatura_ = NovoQuadro(t, ParaQColor(tema.CordeFundo));
    if (tema.EhImagem() && !projecao_.figura.isNull()) {
        QPainter p(&miniatura_);
        p.drawImage(miniatura_.rect(), projecao_.figura);
    }
    if (!estrofeMostrada_.isEmpty()) {
        // The projected drawing at the miniature's scale.
        const double escala = double(t.width()) / std::max(1, projecao_.largura);
        TextoDesenho d;
        d.texto = estrofeMostrada_;
        d.fonte = Fonte();
        d.tamanho = std::max(1.0, tamanhoDaFonte_ * escala);
        d.negrito = true;
        d.centralizado = projecao_.alinhamento == Alinhamento::Centro;
        const double altura =
            MedeTexto(Superficie::Projecao, d.texto, d.fonte, d.tamanho, true).altura;
        const int topo = static_cast<int>((t.height() - altura) / 2);
        const int esquerda = d.centralizado ? 0 : static_cast<int>(0.05 * t.width());
        d.retangulo = QRect(QPoint(esquerda, topo), QPoint(t.width(), t.height()));
        CoresDesenho cores = CoresDoTema(tema);
        cores.escala = escala;
        DesenhaComposto(miniatura_, d, cores);
    }
    PMini->setPixmap(QPixmap::fromImage(miniatura_));
}

// Acts on the release of a mouse button and returns true, so the label does not process that
// release as well. Other events pass through untouched.
bool MiniaturaLetra::eventFilter(QObject* o, QEvent* e) {
    if (o == Label22 && e->type() == QEvent::MouseButtonRelease) {
        Label22_Click();
        return true;
    }
    if (o == PMini && e->type() == QEvent::MouseButtonRelease) {
        dialogos_.Mensagem(QStringLiteral("%1 x %2").arg(projecao_.largura).arg(projecao_.altura));
        return true;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace quelvana
