/*
 * Asks the announcement service for a notice and shows its page as cleaned HTML with separately
 * fetched pictures. VerificaComunicado decides from the notes kept in the settings whether a
 * window opens; its constructor writes two of those notes and requests the page, and finished
 * signals then carry the work through PaginaChegou, BuscaImagens and DecodificaProxima. The
 * counter pendentes_ joins these paths: at zero the page is laid out again with its pictures and
 * carregada is emitted. Fecha settles the notes once, however the window ends.
 */
#include "FrmComunicado.h"

#include "controles/FaixaTitulo.h"
#include "controles/posicao_janela.h"
#include "net/cliente_http.h"
#include "net/pedido.h"
#include "pagina_comunicado.h"
#include "projection/figura.h"
#include "settings/ajustes.h"
#include "util/dialogos.h"
#include "util/segundo_plano.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>

namespace quelvana {

namespace {
// Put before the announcement's key. For a key of 77 the settings hold Show77 (shown before),
// Abrindo77 (a showing under way) and plain 77, where N means it is not shown again.
const QString kShow = QStringLiteral("Show");

// A note on a notice kept for the next start; one that cannot be written is only lost (the
// notice may show once more).
void AnotaAnuncio(Ajustes& ajustes, const QString& chave, const QString& valor) {
    if (!ajustes.GravaAnuncio(chave, valor)) qWarning("A note on a notice could not be stored");
}
} // namespace

PaginaComunicado::PaginaComunicado(QWidget* pai)
    : QTextBrowser(pai), documento_(new DocumentoComunicado(this)) {
    // Clicks must not make the browser navigate by itself: mouseReleaseEvent works out the address
    // and sends it out through abre.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setDocument(documento_);
}

QVariant PaginaComunicado::loadResource(int tipo, const QUrl& nome) {
    // Never the base class: it would read local files named by the page.
    if (tipo != QTextDocument::ImageResource) return {};
    // The stored name may be in encoded or in readable form, so both spellings of the address are
    // looked up, for instance a%20b.png and then a b.png.
    for (const QString& n : {nome.toString(QUrl::FullyEncoded), nome.toString()})
        if (const auto i = Imagens().constFind(n); i != Imagens().cend()) return *i;
    return {};
}

void PaginaComunicado::mouseReleaseEvent(QMouseEvent* e) {
    QTextBrowser::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // hitTest counts from the top of the document and anchorAt from the visible corner, so the
    // scroll offsets are added for the first alone: a click at y 50 in a page scrolled by 200
    // tests y 250.
    const QPoint noDocumento = e->position().toPoint() +
                               QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int pos = document()->documentLayout()->hitTest(noDocumento, Qt::ExactHit);
    if (pos < 0) return;
    const QString endereco = EnderecoDoClique(*document(), pos, anchorAt(e->position().toPoint()));
    if (!endereco.isEmpty()) emit abre(endereco);
}

FrmComunicado::FrmComunicado(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos,
                             RespostaComunicado comunicado, QWidget* dono)
    : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint), cliente_(cliente), ajustes_(ajustes),
      dialogos_(dialogos), comunicado_(std::move(comunicado)) {
    setObjectName(QStringLiteral("FrmComunicado"));
    setWindowTitle(QStringLiteral("ZENTAVO"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kTamanho);
    auto* faixa = VesteSemBorda(*this, QStringLiteral("ZENTAVO"));
    connect(faixa, &FaixaTitulo::fechar, this, &QWidget::close);
    WB = new PaginaComunicado(this);
    WB->setObjectName(QStringLiteral("WB"));
    WB->setPlainText(QStringLiteral("Carregando..."));
    connect(WB, &PaginaComunicado::abre, this,
            [this](const QString& endereco) { dialogos_.AbreOuAvisa(endereco); });
    ChkNaoExibir = new QCheckBox(QStringLiteral("Não exibir esta mensagem novamente"), this);
    ChkNaoExibir->setObjectName(QStringLiteral("ChkNaoExibir"));
    CmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    CmdFechar->setObjectName(QStringLiteral("CmdFechar"));
    connect(CmdFechar, &QPushButton::clicked, this, &QWidget::close);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(1, FaixaTitulo::kAltura + 1, 1, 8);
    l->addWidget(WB, 1);
    auto* baixo = new QHBoxLayout;
    baixo->setContentsMargins(10, 4, 10, 0);
    baixo->addWidget(ChkNaoExibir);
    baixo->addStretch(1);
    baixo->addWidget(CmdFechar);
    l->addLayout(baixo);

    // The box shows from the second showing on; this showing is noted at once, and so is that
    // it is under way, before anything of the page is fetched.
    const QString chaveShow = kShow + comunicado_.chave;
    // Read before the next line writes S, or the box would appear at the first showing already.
    // While it is hidden, Fecha ignores it.
    ChkNaoExibir->setVisible(ajustes_.Anuncio(chaveShow) == u"S");
    AnotaAnuncio(ajustes_, chaveShow, QStringLiteral("S"));
    AnotaAnuncio(ajustes_, kMarcaAberta + comunicado_.chave, QStringLiteral("S"));

    QNetworkReply* r = cliente_.Pede(comunicado_.url, QString(), kLimitePagina);
    if (!r) {
        PaginaChegou({});
        return;
    }
    r->setParent(this);
    connect(r, &QNetworkReply::finished, this, [this, r] {
        r->deleteLater();
        PaginaChegou(ClienteHttp::Respondeu(r)
                         ? TextoDoCorpo(ClienteHttp::Corpo(r),
                                        r->header(QNetworkRequest::ContentTypeHeader).toByteArray())
                         : QString());
    });
}

FrmComunicado::~FrmComunicado() {
    // A picture being decoded finishes on its own; its result goes with its watcher.
    Fecha();
}

// Reached from closeEvent and again from the destructor, which also covers a window deleted
// without being closed; fechado_ lets the notes be written once.
void FrmComunicado::Fecha() {
    if (fechado_) return;
    fechado_ = true;
    // isHidden tells whether the box itself was hidden. isVisible would also be false for a box
    // whose window is already off the screen, and the tick would be lost.
    if (!ChkNaoExibir->isHidden() && ChkNaoExibir->isChecked())
        AnotaAnuncio(ajustes_, comunicado_.chave, QStringLiteral("N"));
    AnotaAnuncio(ajustes_, kMarcaAberta + comunicado_.chave, QString());
}

void FrmComunicado::PaginaChegou(const QString& html) {
    html_ = html.isEmpty() ? QStringLiteral("<p>Não foi possível carregar a mensagem.</p>")
                           : LimpaPaginaComunicado(html, QUrl(comunicado_.url));
    WB->setHtml(html_);
    // BuscaImagens must add its pictures to pendentes_ before the page's own count is taken off.
    // With three pictures it goes 1, 4, 3 and then down to 0; the other way round it would reach 0
    // at once and carregada would come early.
    BuscaImagens();
    UmaAMenos();
}

void FrmComunicado::BuscaImagens() {
    // The pictures the page names: web addresses, the page's own resolved when it was cleaned.
    int pedidas = 0;
    for (const QString& nome : NomesDasImagens(*WB->document())) {
        if (pedidas >= kMaxImagens) break;
        QNetworkReply* r = cliente_.Pede(nome, QString(), kLimiteImagem);
        if (!r) continue;
        ++pedidas;
        ++pendentes_;
        r->setParent(this);
        connect(r, &QNetworkReply::finished, this, [this, r, nome] {
            r->deleteLater();
            if (r->error() == QNetworkReply::NoError) {
                // This picture keeps its place in pendentes_ until it is decoded; a failed fetch
                // gives it back at once. When a decoding already runs, its handler takes the next
                // picture from the queue.
                aDecodificar_.append({nome, ClienteHttp::Corpo(r)});
                if (!decodificacao_) DecodificaProxima();
                return;
            }
            UmaAMenos();
        });
    }
}

void FrmComunicado::DecodificaProxima() {
    if (aDecodificar_.isEmpty()) return;
    auto [nome, dados] = aDecodificar_.takeFirst();
    decodificando_ = nome;
    if (!decodificacao_) {
        decodificacao_ = new QFutureWatcher<QImage>(this);
        connect(decodificacao_, &QFutureWatcherBase::finished, this, [this] {
            const QImage img = decodificacao_->result();
            // Stored under decodificando_ before DecodificaProxima below puts the next name there;
            // one field is enough as one picture is decoded at a time.
            if (!img.isNull()) WB->GuardaImagem(decodificando_, img);
            if (aDecodificar_.isEmpty()) {
                // deleteLater, because this runs inside the watcher's own signal; the null lets
                // the next picture to arrive start a new watcher.
                decodificacao_->deleteLater();
                decodificacao_ = nullptr;
            } else {
                DecodificaProxima();
            }
            UmaAMenos();
        });
    }
    // One at a time, at most a window's size, a picture claiming more pixels refused before
    // anything is decoded: a page of huge pictures cannot take the memory.
    decodificacao_->setFuture(EmSegundoPlano([dados = std::move(dados)] {
        // The work takes the bytes with it and no pointer to the window, which may be gone before
        // it ends.
        QBuffer b;
        b.setData(dados);
        b.open(QIODevice::ReadOnly);
        const QSize s = QImageReader(&b).size();
        // The product is taken in 64 bits, as 65536 by 65536 would overflow an int. 4000 by 4000
        // is exactly the limit and passes; 4001 by 4000 is refused. A null image leaves the
        // picture out.
        if (!s.isValid() || qint64(s.width()) * s.height() > kPixelsImagem) return QImage();
        return DecodificaFigura(dados, kMaiorImagem, kMemoriaMiniatura);
    }));
}

void FrmComunicado::UmaAMenos() {
    if (--pendentes_ > 0) return;
    if (!WB->Imagens().isEmpty()) {
        const int rolagem = WB->verticalScrollBar()->value();
        WB->setHtml(html_); // laid out again with its pictures
        WB->verticalScrollBar()->setValue(rolagem);
    }
    emit carregada();
}

void FrmComunicado::closeEvent(QCloseEvent* e) {
    Fecha();
    e->accept();
}

void VerificaComunicado(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos, QWidget* janela,
                        int timeout, std::function<void(FrmComunicado*)> mostrada) {
    const QString url = UrlComunicado(ajustes.ServicoComunicado(), QStringLiteral(QUELVANA_VERSAO),
                                      QStringLiteral("Quelvana"));
    auto* p = new PedidoPagina(cliente, url, QString(), timeout, Leitura::Controle, janela,
                               ClienteHttp::kLimiteResposta);
    QObject::connect(p, &Pedido::pronto, janela,
                     [&cliente, &ajustes, &dialogos, janela,
                      mostrada = std::move(mostrada)](const QString& resposta) {
                         const auto c = LeRespostaComunicado(resposta);
                         // A mark still set is turned into N here; the test below then reads that
                         // N, shows nothing and hands null to the callback.
                         if (c && ajustes.Anuncio(FrmComunicado::kMarcaAberta + c->chave) == u"S") {
                             // Its last showing never ended: it took the program down.
                             AnotaAnuncio(ajustes, c->chave, QStringLiteral("N"));
                             AnotaAnuncio(ajustes, FrmComunicado::kMarcaAberta + c->chave, {});
                         }
                         if (!c || ajustes.Anuncio(c->chave) == u"N") {
                             if (mostrada) mostrada(nullptr);
                             return;
                         }
                         auto* f = new FrmComunicado(cliente, ajustes, dialogos, *c, janela);
                         if (janela) AbreCentrada(*f, *janela);
                         f->show();
                         if (mostrada) mostrada(f);
                     });
}

} // namespace quelvana
