/*
 * Runs a modal picture-search window in three stages: search, preview and save. A theme button or
 * typed term starts a chain of requests whose replies fill resultados_ and then the grid; a click
 * on the grid picks one address, which is downloaded to a single temporary file, decoded in the
 * background and shown or saved. Both kinds of download share DL1 and that file, so the flags and
 * pointers ocupado_, reserva_, pesquisa_ and an active Timer2 act as locks that the handlers test
 * before acting. TomaDaPagina must run before Visualizar or AgeNoMenu, because they read the
 * address and name it stores.
 */
#include "FrmImageNet.h"

#include "FrmPergunta1.h"
#include "controles/BotaoFlat.h"
#include "controles/FaixaTitulo.h"
#include "controles/ProgressBarXP.h"
#include "gallery/cExibeMiniaturas.h"
#include "gallery/miniaturas.h"
#include "miniaturas_web.h"
#include "net/cliente_http.h"
#include "net/pedido.h"
#include "net/url.h"
#include "projection/figura.h"
#include "transferencias/DL.h"
#include "util/pastas.h"
#include "util/relogio.h"
#include "util/segundo_plano.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace quelvana {

namespace {
// Shown once, shortly after the first opening, if nothing else has filled the page by then.
const QString kInstrucoes = QStringLiteral(
    "<div style='font-family:Arial; font-size=12pt; padding:40px;'><b>Instruções:</b><br><br>"
    "Clique no botão correspondente ao tema que deseja pesquisar.<br><br>Se preferir digite um "
    "texto para pesquisa<br><br>As imagens encontradas serão exibidas aqui e você poderá "
    "adicionar a sua lista de imagens.<br><br><br>Aviso: Algumas imagens baixadas na internet "
    "podem conter direitos autorais.</div>");
// Shown when the search button is pressed with an empty box.
const QString kDica = QStringLiteral(
    "<div style='font-family:Arial; font-size=11pt; padding:40px;'><b>Dica:</b><br>Pesquise por "
    "termos como:<br>- Paisagem<br>- Natureza<br>- Céu Azul<br>- Nuvens<br>- Texturas<br>- Fundo "
    "de tela<br>- Cruz<br>- Adoração<br><br>As imagens encontradas serão exibidas aqui e você "
    "poderá adicionar a sua lista de imagens.<br><br></div>");
const QString kSemResultado = QStringLiteral("<h2>Resultado inexistente ou inadequado<br><br>"
                                             "Verifique se está conectado a internet<h2>");
const QString kSobregravar = QStringLiteral("Sobregravar");
// The time limit handed to the direct page requests; the preview's first download gets
// kSegundosDownload, and its second try kEsperaMaximaSegundos.
constexpr int kSegundosPagina = 5;
constexpr int kSegundosDownload = 8;
const QColor kFundoGrade(0xFF, 0xFF, 0xFF);

const QString kProporcaoRecusada =
    QStringLiteral("Esta imagem é estreita ou comprida demais para ser usada como fundo");
const QString kNaoGravou = QStringLiteral("Não foi possível gravar a imagem na pasta de imagens");

// The button starts hidden and belongs to pai; the preview code places it, then shows it when its
// stage is reached.
BotaoFlat* Botao(const QString& caption, const QString& nome, QWidget* pai) {
    auto* b = new BotaoFlat(pai);
    b->setObjectName(nome);
    b->SetCaption(caption);
    b->hide();
    return b;
}
} // namespace

// Position in this table is the button's number: the constructor takes caption k for Command3[k],
// and Command3_Click(k) searches entry k. Reordering the entries moves the buttons, while adding
// one also means changing the array size and the loops that count to 10 or lay out two rows of
// five.
const std::array<TemaDeImagem, 10>& TemasDeImagem() {
    static const std::array<TemaDeImagem, 10> temas{{
        {QStringLiteral("Paisagem"), QStringLiteral("paisagem"), FonteDeImagens::Bing},
        {QStringLiteral("Céu e Nuvens"), QStringLiteral("ceu_e_nuvens"), FonteDeImagens::Bing},
        {QStringLiteral("Céu Estrelado"), QStringLiteral("ceu_estrelado"), FonteDeImagens::Bing},
        {QStringLiteral("Cachoeira"), QStringLiteral("cachoeira"), FonteDeImagens::Bing},
        {QStringLiteral("Por do Sol"), QStringLiteral("por_do_sol"), FonteDeImagens::Bing},
        {QStringLiteral("Abstrato"), QStringLiteral("abstrato"), FonteDeImagens::Bing},
        {QStringLiteral("Mar"), QStringLiteral("mar"), FonteDeImagens::Bing},
        {QStringLiteral("Aurora Boreal"), QStringLiteral("aurora_boreal"), FonteDeImagens::Bing},
        {QStringLiteral("Cruz, Bíblia e Santa Ceia"), QStringLiteral("cruz_biblia_e_santa_ceia"),
         FonteDeImagens::Fabricante},
        {QStringLiteral("Textura"), QStringLiteral("textura"), FonteDeImagens::Bing},
    }};
    return temas;
}

// Builds every control once, most of them hidden, and leaves showing them to the handlers. The
// client and the random source are held by reference, so both must outlive the window.
FrmImageNet::FrmImageNet(ClienteHttp& cliente, EnderecosDeImagens enderecos, QString pastaImagens,
                         FonteAleatoria& sorte, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::FramelessWindowHint), cliente_(cliente),
      enderecos_(std::move(enderecos)), pastaImagens_(std::move(pastaImagens)), sorte_(sorte) {
    setObjectName(QStringLiteral("FrmImageNet"));
    setWindowTitle(QStringLiteral("Quelvana - Imagens"));
    setModal(true);
    setFixedSize(kTamanho);
    auto* faixa = VesteSemBorda(*this, QStringLiteral(" Quelvana - Galeria de Imagens"));
    connect(faixa, &FaixaTitulo::fechar, this, &FrmImageNet::Fechar_Click);

    Text1 = new QLineEdit(QStringLiteral("paisagem"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(12, 36, 300, 28);
    // textEdited comes from typing only, not from setText, so the captions and suggestions the
    // code writes into the box do not pass through here.
    connect(Text1, &QLineEdit::textEdited, this, [this] { pagina_ = 0; });
    // Return on an empty box does nothing, whereas the button itself answers an empty box with the
    // tip.
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        if (!Text1->text().isEmpty()) Command1_Click();
    });
    Command1 = new QPushButton(QStringLiteral("Pesquisa Bing Imagens"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(318, 36, 180, 28);
    // Push buttons in a QDialog are auto-default, so without this Return in the text box could
    // also press one of them. The theme and page buttons are set the same way.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &FrmImageNet::Command1_Click);
    // Two rows of five: button 7 is column 2 of row 1, so it starts at x = 12 + 2 * 176 = 364 and
    // y = 70 + 32 = 102. ArrumaBotoesDeTema later replaces x and width but keeps y and height.
    for (int k = 0; k < 10; ++k) {
        auto* b = new QPushButton(TemasDeImagem()[size_t(k)].caption, this);
        b->setObjectName(QStringLiteral("Command3_%1").arg(k));
        b->setGeometry(12 + (k % 5) * 176, 70 + (k / 5) * 32, 170, 28);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, k] { Command3_Click(k); });
        Command3[size_t(k)] = b;
    }

    // The grid and the text label share this rectangle, so whichever is on top fills the page. It
    // ends above y = 564, where the page buttons stand.
    const QRect areaDaPagina(4, 138, width() - 8, 420);
    WB = new cExibeMiniaturas(this);
    WB->setGeometry(areaDaPagina);
    WB->SetCordeFundo(kFundoGrade);
    miniaturas_ = new MiniaturasWeb(cliente_, this);
    WB->UsaLeitor(miniaturas_->Leitor());
    connect(WB, &cExibeMiniaturas::Clique, this,
            [this](const QString& url, int) { CliqueNaPagina(url); });
    // A double click takes the same path as a single one; if the preview is already open by then,
    // TomaDaPagina turns the second call away.
    connect(WB, &cExibeMiniaturas::CliqueDuplo, this,
            [this](const QString& url, int) { CliqueNaPagina(url); });
    connect(WB, &cExibeMiniaturas::CliqueDireito, this,
            [this](const QString& url, Qt::MouseButton, int) { MenuNaPagina(url); });
    PaginaTexto = new QLabel(this);
    PaginaTexto->setObjectName(QStringLiteral("Pagina"));
    PaginaTexto->setGeometry(areaDaPagina);
    PaginaTexto->setTextFormat(Qt::RichText);
    PaginaTexto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PaginaTexto->setWordWrap(true);
    PaginaTexto->setMargin(20);

    Command2[0] = new QPushButton(QStringLiteral("<"), this);
    Command2[1] = new QPushButton(QStringLiteral(">"), this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(width() / 2 - 50, 564, 100, 28);
    Label1->hide();
    // With the width of 900, "<" covers x 354 to 393, the page label 400 to 499 and ">" starts at
    // 506, so the three stay centred without touching.
    for (int i = 0; i < 2; ++i) {
        Command2[size_t(i)]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        Command2[size_t(i)]->setGeometry(i == 0 ? width() / 2 - 96 : width() / 2 + 56, 564, 40, 28);
        Command2[size_t(i)]->setAutoDefault(false);
        Command2[size_t(i)]->hide();
        connect(Command2[size_t(i)], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }

    // The small bar of a right-click download, with its cancel image, at the top right.
    PicProgresso = new ProgressBarXP(this);
    PicProgresso->setObjectName(QStringLiteral("PicProgresso"));
    PicProgresso->setGeometry(width() - 226, 44, 180, 14);
    PicProgresso->hide();
    ImgDownCancel = new QLabel(QStringLiteral("×"), this);
    ImgDownCancel->setObjectName(QStringLiteral("ImgDownCancel"));
    ImgDownCancel->setGeometry(width() - 40, 38, 24, 24);
    ImgDownCancel->setAlignment(Qt::AlignCenter);
    ImgDownCancel->setCursor(Qt::PointingHandCursor);
    ImgDownCancel->setToolTip(QStringLiteral("Cancelar"));
    // A QLabel has no click signal, so this one and PicTumb deliver their mouse releases through
    // eventFilter.
    ImgDownCancel->installEventFilter(this);
    ImgDownCancel->hide();

    // The full-size viewer over the page, its bar and buttons.
    PicTumb = new QLabel(this);
    PicTumb->setObjectName(QStringLiteral("PicTumb"));
    PicTumb->setAlignment(Qt::AlignCenter);
    PicTumb->setCursor(Qt::PointingHandCursor);
    PicTumb->installEventFilter(this);
    PicTumb->hide();
    PicProgressoA = new ProgressBarXP(this);
    PicProgressoA->setObjectName(QStringLiteral("PicProgressoA"));
    PicProgressoA->hide();
    BtAdicionar = Botao(kAdicionarImagem, QStringLiteral("BtAdicionar"), this);
    connect(BtAdicionar, &BotaoFlat::Click, this, &FrmImageNet::BtAdicionar_Click);
    BtFechar = Botao(QStringLiteral("Fechar"), QStringLiteral("BtFechar"), this);
    connect(BtFechar, &BotaoFlat::Click, this, &FrmImageNet::Fechar_Click);
    CmdCancelDown = Botao(QStringLiteral("Cancelar"), QStringLiteral("CmdCancelDown"), this);
    // Shares its handler with "Fechar" and the title strip: while a preview is open, Fechar_Click
    // closes only the preview.
    connect(CmdCancelDown, &BotaoFlat::Click, this, &FrmImageNet::Fechar_Click);

    PicMSG = new QLabel(this);
    PicMSG->setObjectName(QStringLiteral("PicMSG"));
    PicMSG->setAlignment(Qt::AlignCenter);
    PicMSG->setMargin(16);
    PicMSG->hide();
    TimerMSG = new QTimer(this);
    // Single shot, and started anew by each exibemsg, so a second message gets its full two
    // seconds instead of the rest of the first one's.
    TimerMSG->setSingleShot(true);
    TimerMSG->setInterval(2000);
    connect(TimerMSG, &QTimer::timeout, PicMSG, &QWidget::hide);
    // Besides moving the bar, this timer marks the moment a picture is being added: while it is
    // active, closing, cancelling and a second add are refused.
    Timer2 = new QTimer(this);
    Timer2->setInterval(50);
    connect(Timer2, &QTimer::timeout, this, &FrmImageNet::Timer2_Timer);

    Text1->setText(Sugestao(sorte_));
    // Leaves the page text empty and hidden, which is the state showEvent looks for before it puts
    // up the instructions.
    MostraTexto(QString());
}

FrmImageNet::~FrmImageNet() = default;

void FrmImageNet::ArrumaBotoesDeTema() {
    // Each row of five shares the width by what its captions need, so none is cut.
    constexpr int kMargem = 12, kEspaco = 6, kFolga = 24;
    for (int linha = 0; linha < 2; ++linha) {
        int precisa = 0;
        std::array<int, 5> larguras{};
        for (int c = 0; c < 5; ++c) {
            QPushButton* b = Command3[size_t(linha * 5 + c)];
            larguras[size_t(c)] = b->fontMetrics().horizontalAdvance(b->text()) + kFolga;
            precisa += larguras[size_t(c)];
        }
        // Width left after margins, gaps and captions: 900 - 24 - 24 = 852 less precisa. If the
        // captions need 700, 152 remain: each button gains 30 and the last one the odd 2 as well,
        // so the row ends exactly at 888, the right margin.
        const int livre = width() - 2 * kMargem - 4 * kEspaco - precisa;
        int x = kMargem;
        for (int c = 0; c < 5; ++c) {
            QPushButton* b = Command3[size_t(linha * 5 + c)];
            const int w = larguras[size_t(c)] + livre / 5 + (c == 4 ? livre % 5 : 0);
            b->setGeometry(x, b->y(), w, b->height());
            x += w + kEspaco;
        }
    }
}

// Only the first showing does any work; ativado_ keeps a later one from laying out the buttons
// again or bringing the instructions back.
void FrmImageNet::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (ativado_) return;
    ativado_ = true;
    ArrumaBotoesDeTema();
    // Tied to this window, so the call is dropped if the window is destroyed first. Results or a
    // text that arrived in the meantime are left alone.
    QTimer::singleShot(100, this, [this] {
        if (PaginaTexto->text().isEmpty() && resultados_.Resultados.isEmpty())
            MostraTexto(kInstrucoes);
        Text1->setFocus();
    });
}

QString FrmImageNet::TextoDaBusca() const {
    return Text1->text();
}

// isHidden tells whether the label itself was hidden, not whether it is on screen, so the answer
// holds even when the window has not been shown. Mensagem, Visualizando and PreviaPronta rely on
// the same distinction.
QString FrmImageNet::TextoDaPagina() const {
    return PaginaTexto->isHidden() ? QString() : PaginaTexto->text();
}

QString FrmImageNet::Mensagem() const {
    return PicMSG->isHidden() ? QString() : PicMSG->text();
}

bool FrmImageNet::Visualizando() const {
    return !PicTumb->isHidden();
}

bool FrmImageNet::PreviaPronta() const {
    return Visualizando() && !BtAdicionar->isHidden();
}

QString FrmImageNet::CaptionAdicionar() const {
    return BtAdicionar->Caption();
}

// Thumbnail loading stops before the grid is emptied. An empty text hides the label, which
// uncovers the grid.
void FrmImageNet::MostraTexto(const QString& texto) {
    miniaturas_->Interrompe();
    WB->MostraLista({});
    PaginaTexto->setText(texto);
    PaginaTexto->setVisible(!texto.isEmpty());
    PaginaTexto->raise();
}

// Pairs each full-size address with its thumbnail address; the grid hands an address back on a
// click, and that is the one later downloaded.
void FrmImageNet::MostraResultados() {
    miniaturas_->Interrompe();
    QList<ItemDaGrade> itens;
    for (const ResultadoImagem& r : std::as_const(resultados_.Resultados))
        itens.append({r.UrlImagem, r.UrlMiniatura});
    PaginaTexto->clear();
    PaginaTexto->hide();
    WB->MostraLista(itens);
}

void FrmImageNet::exibemsg(const QString& texto) {
    PicMSG->setText(texto);
    // The size must follow the new text before the move, since centring uses the label's width and
    // height.
    PicMSG->adjustSize();
    PicMSG->move((width() - PicMSG->width()) / 2, (height() - PicMSG->height()) / 2);
    PicMSG->raise();
    PicMSG->show();
    TimerMSG->start();
}

// Each transfer gets a fresh control, so connections made for an earlier one cannot fire for this
// one, and assigning it destroys whatever DL1 held. The window is also its Qt parent, but DL1 is
// destroyed before the base class deletes its children, so it is deleted once.
DL& FrmImageNet::LoadDL1() {
    DL1 = std::make_unique<DL>(cliente_, this);
    DL1->LimitaArquivo(kLimiteImagem);
    DL1->hide();
    return *DL1;
}

void FrmImageNet::DescarregaDL1() {
    // Deleting the control stops its transfer: nothing of it is reported afterwards.
    DL1.reset();
}

// Shows the caption in the box but searches the table's term: button 1 displays "Céu e Nuvens" and
// asks for "ceu_e_nuvens". The source must be set before the search, which reads fonte_, and
// passing true allows the change of source when nothing is found.
void FrmImageNet::Command3_Click(int k) {
    if (k < 0 || k >= 10 || Pesquisando() || ocupado_) return;
    const TemaDeImagem& t = TemasDeImagem()[size_t(k)];
    fonte_ = t.fonte;
    if (Visualizando()) Fechar_Click();
    Text1->setText(t.caption);
    pagina_ = 0;
    termo_ = t.termo;
    pesquisarImagens(termo_, true);
}

// A typed search goes to the web search even if the last one ended at the other service. The term
// is kept in termo_, so turning pages does not depend on later edits of the box.
void FrmImageNet::Command1_Click() {
    if (Pesquisando() || ocupado_) return;
    fonte_ = FonteDeImagens::Bing;
    if (Visualizando()) Fechar_Click();
    if (Text1->text().isEmpty()) {
        MostraTexto(kDica);
        return;
    }
    pagina_ = 0;
    termo_ = TermoDeImagem(Text1->text());
    pesquisarImagens(termo_, false);
}

void FrmImageNet::Command2_Click(int i) {
    if (Pesquisando() || ocupado_) return;
    // The page stays within 0 and 32767. On page 0, "<" yields 0 again, and the next line returns
    // without repeating the search.
    const int nova = i == 0 ? std::max(0, pagina_ - 1) : std::min(pagina_ + 1, 32767);
    if (nova == pagina_) return;
    if (Visualizando()) Fechar_Click();
    pagina_ = nova;
    pesquisarImagens(termo_, false);
}

// The chain calls this for its replies to learn whether one is good enough. The parser's output is
// stored whether or not it succeeded, but a reply counts only if the parser accepts it and the
// list is not empty.
bool FrmImageNet::LeResultados(const QString& resposta) {
    ResultadosImagens r = resultados_;
    const bool achou = fonte_ == FonteDeImagens::Fabricante ? CriaPagina(resposta, r)
                                                            : getUrlImgsBing(resposta, r);
    resultados_ = r;
    return achou && !resultados_.Resultados.isEmpty();
}

// Starts one search for the current fonte_ and pagina_, which the caller must have set. A chain
// still running is deleted first, so at most one can report.
void FrmImageNet::pesquisarImagens(const QString& texto, bool PeloBotao) {
    if (pesquisa_) delete pesquisa_.data();
    // The steps run after this function has returned, so they capture the client object and their
    // own copy of url, nothing local to the call.
    ClienteHttp& cliente = cliente_;
    std::vector<CadeiaDePedidos::Passo> passos;
    if (fonte_ == FonteDeImagens::Fabricante) {
        const QString url = EnderecoServicoImagens(enderecos_.servicoImagens, texto, pagina_);
        passos.push_back([&cliente, url](QObject* d) -> Pedido* {
            return new PedidoPagina(cliente, url, QString(), kSegundosPagina, Leitura::Controle, d);
        });
    } else {
        // The web image search: each way of fetching in turn until a reply holds pictures.
        const QString url = EnderecoBuscaImagens(enderecos_.buscaImagens, texto, pagina_);
        passos = {
            [&cliente, url](QObject* d) -> Pedido* { return PedidoPorMetodo(1, cliente, url, d); },
            [&cliente, url](QObject* d) -> Pedido* {
                return new PedidoPagina(cliente, url, QString(), kSegundosPagina, Leitura::Controle,
                                        d);
            },
            [&cliente, url](QObject* d) -> Pedido* { return PedidoPorMetodo(4, cliente, url, d); },
            [&cliente, url](QObject* d) -> Pedido* { return PedidoPorMetodo(2, cliente, url, d); },
        };
    }
    auto* cadeia = new CadeiaDePedidos(
        std::move(passos), [this](const QString& r) { return LeResultados(r); }, this);
    pesquisa_ = cadeia;
    setCursor(Qt::BusyCursor);
    connect(cadeia, &CadeiaDePedidos::terminou, this,
            [this, texto, PeloBotao](const QString& resposta) {
                // Cleared before anything else: listeners of pesquisaTerminada then find the
                // window free, and the nested search below does not delete the chain whose signal
                // is still being handled.
                pesquisa_ = nullptr;
                unsetCursor();
                if (!resposta.isEmpty()) {
                    MostraResultados();
                    for (QPushButton* b : Command2)
                        b->show();
                    // Only ">" follows the results; "<" stays enabled and simply does nothing on
                    // the first page.
                    Command2[1]->setEnabled(resultados_.ProximaHabilitada);
                    // pagina_ counts from zero, so page 0 reads "Página 1".
                    Label1->setText(QStringLiteral("Página ") + QString::number(pagina_ + 1));
                    Label1->show();
                    emit pesquisaTerminada(true);
                    return;
                }
                // This also bounds the nesting: the fallback below sets fonte_ to Fabricante, so a
                // second failure ends here instead of searching again.
                if (fonte_ == FonteDeImagens::Fabricante || !PeloBotao) {
                    MostraTexto(kSemResultado);
                    for (QPushButton* b : Command2)
                        b->hide();
                    Label1->hide();
                    emit pesquisaTerminada(false);
                    return;
                }
                // A theme button whose web search found nothing: the maker's service.
                QString termo = texto;
                const QString minusculo = termo.toLower();
                // These two themes share one term at the service: "textura" becomes
                // "textura_e_abstrato", while "mar" is sent unchanged.
                if (minusculo == u"textura" || minusculo == u"abstrato")
                    termo = QStringLiteral("textura_e_abstrato");
                fonte_ = FonteDeImagens::Fabricante;
                pesquisarImagens(termo, PeloBotao);
            });
    // Started last, so that pesquisa_, the cursor and the handler are in place however soon a
    // reply comes.
    cadeia->Inicia();
}

// The gate for every click on the grid. A running right-click add is refused with a message, the
// other cases silently; on success the address and file name are stored for Visualizar and
// AgeNoMenu, and a refusal leaves the stored ones untouched.
bool FrmImageNet::TomaDaPagina(const QString& url) {
    // A right-click add under way, downloading or (its download ended) still decoding the
    // picture from the temporary file another picture would replace.
    if (!PicProgresso->isHidden() || ocupado_) {
        exibemsg(kAguardeDownload);
        return false;
    }
    // Not while a search or a preview's download waits, nor over a preview.
    if (url.isEmpty() || Visualizando() || Pesquisando() || (DL1 && DL1->Transferindo()) ||
        reserva_)
        return false;
    urlVisualizada_ = url;
    nomeVisualizado_ = NomeDoArquivoUrl(url);
    return true;
}

void FrmImageNet::CliqueNaPagina(const QString& url) {
    if (TomaDaPagina(url)) Visualizar();
}

// The data strings, not the visible captions, are what AgeNoMenu compares, so a caption can change
// freely but the data cannot.
QMenu* FrmImageNet::MontaMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuImg"));
    menu->addAction(QStringLiteral("Adicionar Imagem"))->setData(QStringLiteral("Adicionar"));
    menu->addAction(QStringLiteral("Visualizar"))->setData(QStringLiteral("Visualizar"));
    return menu;
}

void FrmImageNet::MenuNaPagina(const QString& url) {
    if (!TomaDaPagina(url)) return;
    // A supplied chooser answers at once, and its empty answer matches no command. With the popup
    // below, dismissing the menu triggers no action, so AgeNoMenu is not called at all.
    if (escolhaNoMenu_) {
        QMenu* menu = MontaMenu();
        const QString comando = escolhaNoMenu_(*menu);
        menu->deleteLater();
        AgeNoMenu(comando);
        return;
    }
    // Not run inside a loop of its own: the choice comes back through the signal.
    QMenu* menu = MontaMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::triggered, this, [this](QAction* a) { AgeNoMenu(a->data().toString()); });
    menu->popup(QCursor::pos());
}

// One fixed name serves previews and right-click adds alike, which is why a new download must wait
// until the last one has been decoded. The directory goes away with the window.
QString FrmImageNet::ArquivoTemporario() const {
    return temporaria_.filePath(QStringLiteral("imgtemp.jpg"));
}

void FrmImageNet::LeTemporario(std::function<void(const QImage&)> depois) {
    // Decoded off the user-interface thread, at most kDecodificacaoMaxima.
    const QString caminho = ArquivoTemporario();
    const qint64 limite = kLimiteImagem;
    const QSize maximo = kDecodificacaoMaxima;
    // The worker gets copies of the path and limits and touches no member of the window. The size
    // is checked before readAll, so an oversized file is not loaded into memory; it yields a null
    // image, as does a file that cannot be opened.
    auto leitura = EmSegundoPlano([caminho, limite, maximo] {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly) || f.size() > limite) return QImage();
        return DecodificaFigura(f.readAll(), maximo);
    });
    QuandoPronto(this, std::move(leitura), std::move(depois));
}

// Checks the state again although TomaDaPagina already did, because a popup's choice arrives
// later, when a search or transfer may have begun.
void FrmImageNet::AgeNoMenu(const QString& comando) {
    if (comando == u"Visualizar") {
        if (!Visualizando() && !Pesquisando() && !ocupado_) Visualizar();
        return;
    }
    if (comando != u"Adicionar" || ocupado_ || Pesquisando() || (DL1 && DL1->Transferindo()))
        return;
    const QString temporario = ArquivoTemporario();
    DL& dl = LoadDL1();
    PicProgresso->SetValue(0);
    connect(&dl, &DL::porcento, PicProgresso, &ProgressBarXP::SetValue);
    PicProgresso->show();
    ImgDownCancel->show();
    // Removing the previous picture first means that a file found after the transfer came from
    // this one.
    QFile::remove(temporario);
    // Set before Download, so the handler's reset cannot be overwritten if it runs early.
    ocupado_ = true;
    connect(&dl, &DL::terminado, this, [this](TransferStatus status) {
        ocupado_ = false;
        PicProgresso->hide();
        ImgDownCancel->hide();
        DescarregaDL1();
        if (status == TransferStatus::TempoEsgotado) {
            exibemsg(QStringLiteral("Arquivo não encontrado"));
            return;
        }
        if (status == TransferStatus::Cancelado) {
            exibemsg(QStringLiteral("Download cancelado"));
            return;
        }
        if (!QFile::exists(ArquivoTemporario())) return;
        ocupado_ = true; // until the picture is saved
        // The name is copied for the decoding callback, so the picture is saved under the name it
        // was downloaded with.
        const QString nome = nomeVisualizado_;
        LeTemporario([this, nome](const QImage& figura) {
            ocupado_ = false;
            // Something that is not a picture is not saved as one.
            if (figura.isNull()) {
                exibemsg(QStringLiteral("Erro ao fazer o download"));
                return;
            }
            if (!ProporcaoAceita(figura.size())) {
                exibemsg(kProporcaoRecusada);
                return;
            }
            QDir().mkpath(pastaImagens_);
            if (!SalvaImagemViewPic(figura, ArquivoNaPasta(pastaImagens_, nomeGravar(nome)), 1024,
                                    0, 70))
                exibemsg(kNaoGravou);
        });
    });
    // An empty return is taken as a download that did not start, so the bar, the flag and the
    // control are undone here.
    if (!dl.Download(urlVisualizada_, temporario).isEmpty()) {
        ocupado_ = false;
        PicProgresso->hide();
        ImgDownCancel->hide();
        DescarregaDL1();
        exibemsg(QStringLiteral("Arquivo não encontrado"));
    }
}

// Everything is derived from the grid's top. With it at 138 the viewer is 892 by 458 and the bar
// sits at (299, 358), 300 wide. "Adicionar" takes the bar's own top, with "Fechar" 16 pixels below
// it, so the bar and these two buttons must not be shown together.
void FrmImageNet::PosicionaVisualizador() {
    PicTumb->setGeometry(4, WB->y(), width() - 8, height() - 4 - WB->y());
    const QRect v = PicTumb->geometry();
    PicProgressoA->setGeometry(v.center().x() - 150, v.center().y() - 8, 300, 16);
    const QRect barra = PicProgressoA->geometry();
    BtAdicionar->setGeometry(barra.center().x() - 90, barra.top(), 180, 32);
    BtFechar->setGeometry(barra.center().x() - 90, BtAdicionar->geometry().bottom() + 1 + 16, 180,
                          32);
    CmdCancelDown->setGeometry(barra.center().x() - 60, barra.bottom() + 12, 120, 28);
}

// Opens the viewer on urlVisualizada_ and starts its download. The old image is dropped first, so
// BtAdicionar_Click has nothing to save until the new one is decoded.
void FrmImageNet::Visualizar() {
    PicTumb->clear();
    figura_ = QImage();
    PosicionaVisualizador();
    PicTumb->show();
    PicTumb->raise();
    // Remembered so that eventFilter can ignore the rest of the double click that opened the
    // viewer.
    mostradoEm_ = MilissegundosMonotonicos();
    DL& dl = LoadDL1();
    const QString nome = nomeGravar(nomeVisualizado_);
    // The caption tells beforehand that the pictures folder already has a file of this name.
    BtAdicionar->SetCaption(ArquivoExiste(ArquivoNaPasta(pastaImagens_, nome)) ? kSobregravar
                                                                               : kAdicionarImagem);
    const QString temporario = ArquivoTemporario();
    PicProgressoA->SetValue(0);
    connect(&dl, &DL::porcento, PicProgressoA, &ProgressBarXP::SetValue);
    // PicTumb was just raised over everything, so the bar and the cancel button must be raised
    // after it.
    for (QWidget* w :
         {static_cast<QWidget*>(PicProgressoA), static_cast<QWidget*>(CmdCancelDown)}) {
        w->show();
        w->raise();
    }
    QFile::remove(temporario);
    connect(&dl, &DL::terminado, this, [this](TransferStatus status) {
        PicProgressoA->hide();
        CmdCancelDown->hide();
        DescarregaDL1();
        // A download that stalled or ended short is tried once more as a plain download to
        // the file; one the operator cancelled is not.
        if (status != TransferStatus::Completo && status != TransferStatus::Cancelado &&
            Visualizando()) {
            auto* p = new PedidoArquivo(cliente_, urlVisualizada_, ArquivoTemporario(),
                                        kLimiteImagem, kEsperaMaximaSegundos, this);
            // While this is set, Baixando() stays true and TomaDaPagina refuses other pictures,
            // although DL1 is already gone.
            reserva_ = p;
            setCursor(Qt::BusyCursor);
            connect(p, &Pedido::pronto, this, [this, status](const QString& arquivo) {
                reserva_ = nullptr;
                unsetCursor();
                // If the second try also fails, the first one's status is reported: after a
                // timeout the operator reads "Arquivo não encontrado."; a file that did arrive
                // counts as complete.
                PreviaBaixada(arquivo.isEmpty() ? status : TransferStatus::Completo);
            });
            return;
        }
        PreviaBaixada(status);
    });
    if (!dl.Download(urlVisualizada_, temporario, QTime::currentTime().toString(),
                     kSegundosDownload)
             .isEmpty()) {
        PicProgressoA->hide();
        CmdCancelDown->hide();
        DescarregaDL1();
        PreviaBaixada(TransferStatus::TempoEsgotado);
    }
}

// The common end of the first try, the second try and a download that did not start. A failure
// leaves the viewer open and empty, to be closed by a click on it or by Fechar_Click.
void FrmImageNet::PreviaBaixada(TransferStatus status) {
    switch (status) {
    case TransferStatus::TempoEsgotado:
        exibemsg(QStringLiteral("Arquivo não encontrado."));
        return;
    case TransferStatus::Incompleto:
        exibemsg(QStringLiteral("Erro ao fazer o download"));
        return;
    case TransferStatus::Cancelado:
        exibemsg(QStringLiteral("Download cancelado"));
        return;
    default:
        break;
    }
    if (!Visualizando() || !QFile::exists(ArquivoTemporario())) return; // closed meanwhile
    const QString url = urlVisualizada_;
    decodificando_ = true;
    LeTemporario([this, url](const QImage& figura) {
        decodificando_ = false;
        // Closed, or another picture opened, meanwhile.
        if (!Visualizando() || url != urlVisualizada_) return;
        figura_ = figura;
        if (figura_.isNull()) {
            exibemsg(QStringLiteral("Erro ao fazer o download"));
            return;
        }
        // Only the displayed copy is scaled: 1920 by 1080 fits the 892 by 458 viewer as 814 by
        // 458. figura_ keeps its decoded size, and that is what gets saved.
        PicTumb->setPixmap(QPixmap::fromImage(
            figura_.scaled(PicTumb->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        // The two buttons appear only once figura_ holds a picture; PreviaPronta reads that state
        // from BtAdicionar.
        for (QWidget* w : {static_cast<QWidget*>(BtAdicionar), static_cast<QWidget*>(BtFechar)}) {
            w->show();
            w->raise();
        }
        emit previaPronta();
    });
}

// Saves the previewed picture before any progress is shown, then lets Timer2 play the bar and ask
// the question. A refused proportion or a failed save ends here, with no question.
void FrmImageNet::BtAdicionar_Click() {
    if (figura_.isNull() || Timer2->isActive()) return;
    if (!ProporcaoAceita(figura_.size())) {
        exibemsg(kProporcaoRecusada);
        return;
    }
    setEnabled(false);
    const QString nome = nomeGravar(nomeVisualizado_);
    imagemEscolhida_ = ArquivoNaPasta(pastaImagens_, nome);
    QDir().mkpath(pastaImagens_);
    const bool gravou = SalvaImagemViewPic(figura_, imagemEscolhida_, 1024, 0, 70);
    // Without its thumbnail the picture still stands in the gallery (the grid shows the picture).
    if (gravou && !CriaMiniatura(pastaImagens_, nome, true))
        qWarning("The thumbnail of a picture added from the internet could not be made");
    BtAdicionar->hide();
    BtFechar->hide();
    // Enabled again before the result is examined, so both outcomes leave a usable window.
    setEnabled(true);
    if (!gravou) {
        // Never "now in your gallery" for a picture that could not be written.
        imagemEscolhida_.clear();
        exibemsg(kNaoGravou);
        return;
    }
    // The bar starts at 10 of its 300 pixels, which is 3 percent in whole numbers.
    larguraBarra_ = 10;
    PicProgressoA->SetValue(10 * 100 / std::max(1, PicProgressoA->width()));
    PicProgressoA->show();
    PicProgressoA->raise();
    Timer2->start();
}

// Moves the bar by a third per tick; the saving is already done. With a width of 300 it goes 10,
// 110, 210, 310, shown as 3, 36, 70 and 100 percent (103 is capped), and passes the end on the
// third tick.
void FrmImageNet::Timer2_Timer() {
    const int cheia = std::max(1, PicProgressoA->width());
    larguraBarra_ += cheia / 3;
    PicProgressoA->SetValue(std::min(100, larguraBarra_ * 100 / cheia));
    if (larguraBarra_ <= cheia) return;
    // Stopped before the question is put, because Fechar_Click, reject and closeEvent refuse to
    // act while it runs.
    Timer2->stop();
    PicProgressoA->hide();
    CmdCancelDown->hide();
    exibirAgora_ = false;
    if (pergunta_) {
        Respondida(pergunta_());
        return;
    }
    // Opened, not run in a loop of its own: the answer comes back when it closes.
    auto* pergunta = new FrmPergunta1(this);
    connect(pergunta, &QDialog::finished, this, [this, pergunta] {
        // deleteLater acts only when control returns to the event loop, so the dialog can still be
        // read on the next line.
        pergunta->deleteLater();
        Respondida(pergunta->ExibirAgora());
    });
    pergunta->open();
}

// Yes closes the window as accepted, with the picture's path kept for the caller. No clears the
// path and returns to the results, so that another picture can be added.
void FrmImageNet::Respondida(bool exibirAgora) {
    exibirAgora_ = exibirAgora;
    if (!exibirAgora_) imagemEscolhida_.clear();
    EscondeVisualizador();
    if (exibirAgora_) accept();
}

// Hides only the picture and its two buttons; the bar, the cancel button and any transfer are the
// caller's concern.
void FrmImageNet::EscondeVisualizador() {
    PicTumb->hide();
    BtAdicionar->hide();
    BtFechar->hide();
}

// Goes back one level at a time: with a preview open the first call closes it and the window
// stays, and the next call closes the window.
void FrmImageNet::Fechar_Click() {
    if (Timer2->isActive()) return; // the picture is being added
    if (Visualizando()) {
        // The preview's download, its second try and its decoding stop with it.
        const bool baixava = (!ocupado_ && DL1 && DL1->Transferindo()) || reserva_;
        PicProgressoA->hide();
        CmdCancelDown->hide();
        if (!ocupado_) DescarregaDL1();
        if (reserva_) {
            delete reserva_.data();
            // A deleted request no longer reaches its handler, so the cursor that handler would
            // have restored is restored here.
            unsetCursor();
        }
        EscondeVisualizador();
        if (baixava) exibemsg(QStringLiteral("Download cancelado"));
        return;
    }
    reject();
}

// With its control deleted the transfer sends no ending, so this repeats the clean-up the handler
// would have done.
void FrmImageNet::ImgDownCancel_Click() {
    if (!ocupado_) return;
    DescarregaDL1();
    PicProgresso->hide();
    ImgDownCancel->hide();
    ocupado_ = false;
    exibemsg(QStringLiteral("Download cancelado"));
}

void FrmImageNet::keyPressEvent(QKeyEvent* e) {
    // QDialog would answer Escape by rejecting the whole window; this way it closes an open
    // preview first.
    if (e->key() == Qt::Key_Escape) {
        Fechar_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmImageNet::closeEvent(QCloseEvent* e) {
    // Whatever is fetched stops with the window (its requests and transfers are its own).
    if (Timer2->isActive()) {
        e->ignore(); // the picture is being added: a moment
        return;
    }
    // QDialog::closeEvent goes on to call reject(), so Interrompe can run twice; the second time
    // its pointers are already null.
    Interrompe();
    QDialog::closeEvent(e);
}

void FrmImageNet::reject() {
    if (Timer2->isActive()) return;
    Interrompe();
    QDialog::reject();
}

// Deleting the search and the second try clears their QPointers by itself. The flag and the cursor
// need resetting by hand, since the handlers that normally do it will not run.
void FrmImageNet::Interrompe() {
    if (pesquisa_) delete pesquisa_.data();
    if (reserva_) delete reserva_.data();
    DescarregaDL1();
    miniaturas_->Interrompe();
    ocupado_ = false;
    unsetCursor();
}

bool FrmImageNet::eventFilter(QObject* o, QEvent* e) {
    // Only releases are acted on, and those on the two labels are consumed; everything else goes
    // to QDialog.
    if (e->type() != QEvent::MouseButtonRelease) return QDialog::eventFilter(o, e);
    if (o == ImgDownCancel) {
        ImgDownCancel_Click();
        return true;
    }
    if (o == PicTumb) {
        // Not while the picture downloads, nor the second click of the double click that
        // opened it.
        if (PicProgressoA->isHidden() && !Timer2->isActive() &&
            MilissegundosMonotonicos() - mostradoEm_ > QApplication::doubleClickInterval())
            EscondeVisualizador();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace quelvana
