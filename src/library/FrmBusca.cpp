/*
 * Runs the lyric search window: a term is searched on the web, the chosen result is downloaded,
 * cleaned and shown for editing, and the edited lyric is saved in the library. Each fetch goes
 * through Busca, which keeps the current chain of requests in busca_ and passes its outcome to a
 * callback. List1 and resultado_ are filled together, so a row number serves for both. List1_Click
 * sends a song to CarregaLetra and an artist to CarregaListArtista, which refills the same list.
 * DefineSiteMusicas chooses the site, and a search asked for meanwhile waits for it.
 */
#include "FrmBusca.h"

#include "busca_letras.h"
#include "controles/ButtonZv.h"
#include "controles/FaixaTitulo.h"
#include "net/cliente_http.h"
#include "net/pedido.h"
#include "net/url.h"
#include "songs/editor.h"
#include "songs/letra.h"
#include "songs/maiusculas.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUrl>

namespace quelvana {

namespace {
// These captions are also state: CmdSalvar_Click compares the button's text with kSobregravar to
// know whether to replace a song without asking, so the button's text after a check or a save must
// come from these constants.
const QString kAdicionar = QStringLiteral("Adicionar esta música");
const QString kSobregravar = QStringLiteral("Sobregravar");
// A known lyric page on the first site, and a word its lyrics hold: the second site's reader
// finding that word tells that the second site is the one to use.
const QString kPaginaSonda = QStringLiteral("/letra/caminho/");
const QString kPalavraSonda = QStringLiteral("caminho");

QString HostDe(const QString& site) {
    return QUrl(site).host();
}

} // namespace

FrmBusca::FrmBusca(ClienteHttp& cliente, Dialogos& dialogos, EnderecosDeLetras enderecos,
                   ProjecaoDoEditor projecao, QString pasta, QString pastaPrograma, QWidget* dono)
    : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint), cliente_(cliente), dialogos_(dialogos),
      enderecos_(std::move(enderecos)), pasta_(std::move(pasta)),
      pastaPrograma_(std::move(pastaPrograma)) {
    setObjectName(QStringLiteral("FrmBusca"));
    setWindowTitle(QStringLiteral(" Busca por letras"));
    // Closing destroys the window, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kTamanho);
    auto* faixa = VesteSemBorda(*this, QStringLiteral(" Busca por letras"));
    connect(faixa, &FaixaTitulo::fechar, this, &QWidget::close);
    site_.hostSegundo = HostDe(enderecos_.site2);

    auto rotulo = [this](const QString& t, const QRect& r) {
        auto* l = new QLabel(t, this);
        l->setWordWrap(true);
        l->setGeometry(r);
        return l;
    };
    rotulo(QStringLiteral("1) Se não souber o nome da música digite apenas um trecho e então "
                          "clique em \"Buscar\""),
           {16, 36, 300, 36});
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(16, 76, 208, 28);
    // Enter and Escape typed in this field are handled in eventFilter.
    Text1->installEventFilter(this);
    Command1 = new ButtonZv(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->SetCaption(QStringLiteral("Buscar"));
    Command1->setGeometry(230, 76, 86, 28);
    connect(Command1, &ButtonZv::Click, this, &FrmBusca::Command1_Click);
    rotulo(QStringLiteral("2) Selecione o item para ver a letra da música."), {16, 110, 300, 20});
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(16, 132, 300, 444);
    // Choosing an entry (a click, the arrow keys) loads it once; a click or Enter on the entry
    // already loaded loads it again.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (!preenchendo_ && linha >= 0) List1_Click();
    });
    // A click on another row changes the current row first, which already starts the load and sets
    // linhaPedida_. The click signal that follows is then ignored while that load runs, so one
    // click does not fetch twice.
    auto deNovo = [this](QListWidgetItem* item) {
        if (List1->row(item) != linhaPedida_ || !Ocupado()) List1_Click();
    };
    connect(List1, &QListWidget::itemClicked, this, deNovo);
    connect(List1, &QListWidget::itemActivated, this, deNovo);
    Command3 = new ButtonZv(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->SetCaption(QStringLiteral("Ouvir"));
    Command3->setGeometry(16, 588, 86, 28);
    Command3->hide();
    connect(Command3, &ButtonZv::Click, this, &FrmBusca::Command3_Click);
    LbEspera = new QLabel(this);
    LbEspera->setObjectName(QStringLiteral("LbEspera"));
    LbEspera->setGeometry(108, 588, 120, 28);
    LbEspera->hide();
    CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setGeometry(230, 588, 86, 28);
    CmdCancelar->setAutoDefault(false);
    CmdCancelar->hide();
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmBusca::CmdCancelar_Click);

    rotulo(QStringLiteral("Título:"), {332, 36, 280, 20});
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(332, 56, 280, 28);
    rotulo(QStringLiteral("Cantor:"), {332, 88, 280, 20});
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setGeometry(332, 108, 280, 28);
    rotulo(QStringLiteral("3) Faça as edições necessárias e clique em 'Adicionar'"),
           {332, 140, 280, 34});
    rotulo(QStringLiteral("4) Separe estrofes com uma linha em branco"), {332, 174, 280, 20});
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(332, 196, 280, 352);
    Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text2->setTabChangesFocus(true);
    LbJaExiste = new QLabel(QStringLiteral("Música já consta na sua lista"), this);
    LbJaExiste->setObjectName(QStringLiteral("LbJaExiste"));
    LbJaExiste->setGeometry(332, 554, 400, 22);
    LbJaExiste->hide();
    CmdSalvar = new QPushButton(QStringLiteral("&") + kAdicionar, this);
    CmdSalvar->setObjectName(QStringLiteral("CmdSalvar"));
    CmdSalvar->setGeometry(332, 588, 170, 30);
    CmdSalvar->setAutoDefault(false);
    connect(CmdSalvar, &QPushButton::clicked, this, &FrmBusca::CmdSalvar_Click);
    Command2 = new QPushButton(QStringLiteral("Já tem"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(508, 588, 104, 30);
    Command2->setAutoDefault(false);
    Command2->hide();
    connect(Command2, &QPushButton::clicked, this, &FrmBusca::Command2_Click);
    Check1 = new QCheckBox(QStringLiteral("Tira Repetidas"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Hidden but ticked, it makes CarregaLetra drop repeated stanzas from what it downloads.
    Check1->setChecked(true);
    Check1->hide();

    Mini =
        new MiniaturaLetra(std::move(projecao), dialogos_, Text2, MiniaturaLetra::Uso::Busca, this);
    Mini->setObjectName(QStringLiteral("Mini"));
    Mini->move(kTamanho.width() - 16 - MiniaturaLetra::kTamanho.width(), 36);
    connect(Text2, &QPlainTextEdit::textChanged, this, [this] {
        CmdSalvar->setEnabled(true);
        Mini->Atualiza();
    });
    connect(Text2, &QPlainTextEdit::cursorPositionChanged, Mini, &MiniaturaLetra::MostraEstrofe);
    Command4 = new QPushButton(QStringLiteral("&Fechar"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(kTamanho.width() - 16 - 104, 588, 104, 30);
    Command4->setAutoDefault(false);
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
}

FrmBusca::~FrmBusca() = default;

// Makes a new chain the current one and shows the wait: label, Cancel button and busy cursor, with
// the search button disabled. FimDaEspera undoes all of that, so each way a chain can end with the
// window still open has to reach it.
void FrmBusca::Busca(const QString& url, int ultimo, std::function<bool(const QString&)> aceita,
                     std::function<void(const QString&)> fim) {
    if (busca_) busca_->deleteLater(); // replaced: its requests stop with it
    auto* cadeia =
        new CadeiaDePedidos(PassosPorMetodo(cliente_, url, 1, ultimo), std::move(aceita), this);
    busca_ = cadeia;
    connect(cadeia, &CadeiaDePedidos::tentativa, this, [this](int passo, int de) {
        LbEspera->setText(QStringLiteral("Buscando... (%1 de %2)").arg(passo).arg(de));
    });
    connect(cadeia, &CadeiaDePedidos::terminou, this,
            [this, cadeia, fim = std::move(fim)](const QString& resposta) {
                // A replaced chain lives until the event loop deletes it and could still report.
                // Its answer is dropped, or it would end the wait of the newer chain and show an
                // older result.
                if (busca_ != cadeia) return;
                // The order matters: `fim` reads semConexao_ to choose its message and may open a
                // dialog, so busca_ is cleared and the wait taken down before it runs.
                busca_ = nullptr;
                semConexao_ = !cadeia->AlgumaResposta();
                FimDaEspera();
                fim(resposta);
                emit buscaTerminada();
            });
    LbEspera->setText(QStringLiteral("Buscando..."));
    LbEspera->show();
    CmdCancelar->show();
    Command1->SetEnabled(false);
    setCursor(Qt::BusyCursor);
    // Started last, with the signals connected and the wait on screen, so that nothing the chain
    // reports is missed.
    cadeia->Inicia();
}

void FrmBusca::FimDaEspera() {
    LbEspera->hide();
    CmdCancelar->hide();
    Command1->SetEnabled(true);
    unsetCursor();
}

void FrmBusca::CmdCancelar_Click() {
    // The callback of a cancelled chain never runs, so what it would have reset is reset here. A
    // cancelled probe leaves the second site chosen, and the search that was waiting for it is
    // forgotten.
    sondando_ = buscaPendente_ = false;
    if (!busca_) return;
    // Deleted at once, not later: the chain can no longer emit, and FimDaEspera and
    // buscaTerminada, which its end would have brought, follow here.
    delete busca_.data();
    FimDaEspera();
    emit buscaTerminada();
}

void FrmBusca::DefineSiteMusicas() {
    // The second site first, unless its reader finds nothing on the first site's known page.
    siteMusicas_ = enderecos_.site2;
    // Set before the probe because GetHTML reads the answer through Limpa with site_: the page of
    // the first site has to be tried with the second site's reader.
    site_.primeiro = false;
    sondando_ = true;
    GetHTML(UrlDoServico(enderecos_.site1, kPaginaSonda), [this](const QString& texto) {
        sondando_ = false;
        // An empty text ends here too, so when the probe brings nothing readable the first site is
        // used.
        if (!texto.contains(kPalavraSonda)) {
            siteMusicas_ = enderecos_.site1;
            site_.primeiro = true;
        }
        // The flag is cleared as it is read, so the waiting search runs once. The timer lets the
        // probe's own end finish first; called directly, the search would start before
        // buscaTerminada was emitted for the probe.
        if (std::exchange(buscaPendente_, false))
            QTimer::singleShot(0, this, &FrmBusca::Command1_Click);
    });
}

// `fim` receives the cleaned lyric, not the page, or an empty string when the chain gave nothing.
// Limpa runs twice on an accepted page: once to judge it, once to give its text.
void FrmBusca::GetHTML(const QString& link, std::function<void(const QString&)> fim) {
    Busca(
        link, 6, [this](const QString& t) { return !Limpa(t, site_).trimmed().isEmpty(); },
        [this, fim = std::move(fim)](const QString& t) {
            fim(t.isEmpty() ? QString() : Limpa(t, site_));
        });
}

void FrmBusca::Command1_Click() {
    // A search asked for while the site is being chosen runs once it is.
    if (sondando_) buscaPendente_ = true;
    if (Ocupado()) return;
    const QString termo = Text1->text();
    // Counted as typed, spaces included: "amor" is searched, "sol" is ignored without a message.
    if (termo.size() < 4) return;
    // Clearing the list changes its current row; the flag keeps that from being taken as a choice
    // and loading a song.
    preenchendo_ = true;
    List1->clear();
    preenchendo_ = false;
    // No row of the coming list has been asked for yet. List1_Click relies on the -1 to tell a
    // running search from a running load of a song.
    linhaPedida_ = -1;
    Command3->hide();
    const QString url = UrlBuscaLetras(enderecos_.buscaWeb, termo, siteMusicas_);
    Busca(
        url, 5, [this](const QString& t) { return ExtraiResultados(t, site_).Quantidade > 0; },
        [this](const QString& t) {
            // The chain hands back the raw page, so it is read again; an answer that was not
            // accepted gives no entries here.
            const ResultadoBusca r = ExtraiResultados(t, site_);
            if (r.Quantidade == 0) {
                // Offline is said so; an answer with no song is "not found". Either way no
                // update is offered: a search is no update check.
                if (semConexao_)
                    dialogos_.Mensagem(kSemConexao, IconeMensagem::Aviso);
                else
                    dialogos_.Mensagem(QStringLiteral("Ocorrência não encontrada"),
                                       IconeMensagem::Informacao);
                return;
            }
            // Replaced together with the list's entries, since List1_Click and Command3_Click use
            // the row number as an index into Links.
            resultado_ = r;
            preenchendo_ = true;
            List1->addItems(r.Titulos);
            // With no row current, the first click on any entry counts as a change of row and
            // loads it.
            List1->setCurrentRow(-1);
            preenchendo_ = false;
            Command3->setVisible(List1->count() > 0); // any number of songs is a success
        });
}

void FrmBusca::List1_Click() {
    const int linha = List1->currentRow();
    if (linha < 0 || linha >= resultado_.Links.size()) return;
    // A search for other songs is under way: its list replaces this one.
    if (Ocupado() && linhaPedida_ < 0) return;
    // Recorded before the load starts, so that the click signal following a change of row finds
    // this row already asked for.
    linhaPedida_ = linha;
    const QString entrada = List1->item(linha)->text();
    const QString link = resultado_.Links[linha];
    // Two kinds of entry lead to an artist's song list: one with a count, as "Fulano (35
    // músicas)", which gives "Fulano", and one without " - ". The rest, as "Caminho - Fulano", are
    // songs. Comparing only the tail "sicas)" leaves the accented letter before it out of the
    // test.
    if (entrada.contains(QLatin1String("sicas)")) || !entrada.contains(QLatin1String(" - "))) {
        QString artista = entrada.contains(QLatin1String("sicas)"))
                              ? entrada.left(entrada.indexOf(u'(')).trimmed()
                              : Campo(entrada, QStringLiteral("-"), 2).trimmed();
        // An entry that starts with "(" leaves no name before it; the whole entry then serves as
        // the name.
        if (artista.isEmpty()) artista = entrada;
        Text3->clear();
        CarregaListArtista(link, artista);
        return;
    }
    // Title and singer are filled before the load because MostraLetra reads both fields when the
    // lyric arrives, to look the song up in the library.
    TituloeAutor(entrada);
    CarregaLetra(link);
}

// Downloads a lyric and tidies it before showing it. Line ends become CR LF in two steps, first
// all to LF and then all to CR LF, so that an existing CR LF does not get a second CR.
void FrmBusca::CarregaLetra(const QString& link) {
    GetHTML(link, [this](QString letra) {
        // The fields are emptied as well, so that the title of the failed song does not stay
        // beside an earlier lyric.
        if (letra.trimmed().isEmpty()) {
            Text2->clear();
            Text3->clear();
            Text4->clear();
            dialogos_.Mensagem(semConexao_ ? kSemConexao
                                           : QStringLiteral("Não foi possível baixar o conteúdo"),
                               IconeMensagem::Aviso);
            return;
        }
        // A page's lone line feeds are line ends like any other.
        letra.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', kCrLf);
        letra.remove(QStringLiteral("(Refrão)"));
        letra.remove(QStringLiteral("(Coro)"));
        // This pattern matches only because the line ends were made uniform above.
        letra.remove(QStringLiteral("\r\nCoro"));
        // Blank lines are reduced after the markers go, since a marker alone on its line leaves an
        // empty one behind.
        letra = AparaTexto(ReduzLinhasEmBranco(letra), true);
        if (Check1->isChecked()) letra = TiraEstrofesRepetidas(letra);
        // A page holding nothing but a marker such as "(Refrão)" passes the first test and is
        // empty only now.
        if (letra.isEmpty()) {
            dialogos_.Mensagem(QStringLiteral("Não foi possível baixar o conteúdo"),
                               IconeMensagem::Aviso);
            return;
        }
        MostraLetra(letra);
    });
}

// Shows a lyric and sets the window by whether the library has the song. The fields for title and
// singer must already hold this song's, as they take part in the lookup together with the first 20
// characters of the lyric.
void FrmBusca::MostraLetra(const QString& letra) {
    Text2->setPlainText(QString(letra).replace(kCrLf, QStringLiteral("\n")));
    Text2->moveCursor(QTextCursor::Start);
    // Asked for directly: a cursor already at the start does not move, so its signal may not come.
    Mini->MostraEstrofe();
    const Existencia e = JaExiste(AparaTexto(letra, true).left(20), pasta_, Text3->text(),
                                  Text4->text(), pastaPrograma_);
    // The title comes back from the lookup and replaces the one in the field, so a later save or
    // Command2_Click works with this one.
    Text3->setText(e.titulo);
    CmdSalvar->setText(e.existe ? kSobregravar : kAdicionar);
    CmdSalvar->setEnabled(true);
    LbJaExiste->setText(QStringLiteral("Música já consta na sua lista"));
    LbJaExiste->setProperty("aviso", true); // a warning in the warning colour
    // A style sheet rule that depends on a property is applied again only when the widget is
    // polished again.
    LbJaExiste->style()->polish(LbJaExiste);
    LbJaExiste->setVisible(e.existe);
    Command2->setVisible(e.existe);
}

void FrmBusca::CarregaListArtista(const QString& link, const QString& artista) {
    // The suffix makes each title a song entry: "Caminho" by "Fulano" is listed as "Caminho -
    // Fulano". Without " - " List1_Click would take it for another artist, and TituloeAutor could
    // not fill in the singer.
    const QString sufixo = artista.isEmpty() ? QString() : QStringLiteral(" - ") + artista;
    Busca(
        link, 5, [this](const QString& t) { return ExtraiMusicasArtista(t, site_).Quantidade > 0; },
        [this, sufixo](const QString& t) {
            const ResultadoBusca r = ExtraiMusicasArtista(t, site_);
            // On failure the list and resultado_ are both left as they were, so the entries on
            // screen still match their links.
            if (r.Quantidade == 0) {
                dialogos_.Mensagem(QStringLiteral("Não foi possível fazer o download da lista"),
                                   IconeMensagem::Aviso);
                return;
            }
            resultado_ = r;
            // The rows now stand for other songs, so the row asked for before means nothing here.
            linhaPedida_ = -1;
            preenchendo_ = true;
            List1->clear();
            for (const QString& titulo : r.Titulos)
                List1->addItem(titulo + sufixo);
            List1->setCurrentRow(-1);
            preenchendo_ = false;
        });
}

void FrmBusca::TituloeAutor(const QString& titulo) {
    Text4->clear();
    // The last hyphen divides the entry, so one inside the title is kept: "Guarda-chuva - Fulano"
    // gives "Guarda-chuva" and "Fulano". Without a hyphen the whole text is the title and the
    // singer stays empty.
    const qsizetype traco = titulo.lastIndexOf(u'-');
    if (traco >= 0) {
        Text3->setText(CapitalizaTitulo(titulo.left(traco).trimmed()));
        Text4->setText(CapitalizaTitulo(titulo.mid(traco + 1).trimmed()));
    } else {
        Text3->setText(CapitalizaTitulo(titulo));
    }
}

void FrmBusca::CmdSalvar_Click() {
    Text3->setText(Text3->text().trimmed());
    Text4->setText(Text4->text().trimmed());
    if (Text2->toPlainText().trimmed().isEmpty()) {
        dialogos_.Mensagem(QStringLiteral("Não há letra para salvar"));
        Text1->setFocus();
        return;
    }
    if (Text3->text().isEmpty()) {
        dialogos_.Mensagem(QStringLiteral("Informe o nome do arquivo"));
        Text3->setFocus();
        return;
    }
    // Cleaned again because the text may have been edited since the download. The result goes back
    // into the editor, so the window shows exactly the lyric handed to SalvaMusica.
    const QString letra = TiraEstrofesRepetidas(ReduzLinhasEmBranco(Mini->LetraComCrLf()));
    Text2->setPlainText(QString(letra).replace(kCrLf, QStringLiteral("\n")));
    // Command2_Click builds the file name in the same way; the two must agree for it to find the
    // song saved here.
    const QString nome = NomeDaLetraBaixada(Text3->text(), Text4->text());
    PedidoSalvar p;
    p.modo = ModoEditor::Adicionar;
    p.pasta = pasta_;
    p.titulo = nome; // the whole name: the singer is already in it
    p.letra = letra;
    // "Sobregravar" is the operator's answer already: this very song is in the library.
    const bool sobregravar = CmdSalvar->text() == kSobregravar;
    p.substituir = [this, sobregravar](const QString& existente) {
        return sobregravar ||
               dialogos_.Pergunta(QStringLiteral("Já existe uma música chamada '%1'.\r\n\r\n"
                                                 "Deseja substituí-la por esta?")
                                      .arg(existente));
    };
    const ResultadoSalvar r = SalvaMusica(p);
    // A refusal is the operator's choice, not an error: no message, only the title ready for
    // another name.
    if (r.fim == ResultadoSalvar::Fim::Recusado) {
        Text3->setFocus();
        return;
    }
    if (r.fim != ResultadoSalvar::Fim::Salvo) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível gravar a música. Verifique se a pasta "
                                          "permite gravação e se há espaço no disco."),
                           IconeMensagem::Erro);
        return;
    }
    // Kept for closeEvent, which reports the last song saved when the window closes.
    ultima_ = NomeDaMusica(r.caminho);
    // From now on the song is in the library, so saving it again after a correction does not ask.
    CmdSalvar->setText(kSobregravar);
    LbJaExiste->setText(QStringLiteral("Música adicionada na lista com sucesso."));
    LbJaExiste->setProperty("aviso", false); // success, in the normal colour
    LbJaExiste->style()->polish(LbJaExiste);
    LbJaExiste->show();
    emit musicaAdicionada(ultima_);
    List1->setFocus();
}

// Puts the stored lyric in the editor in place of the downloaded one; a save after this writes the
// stored text with any edits made to it.
void FrmBusca::Command2_Click() {
    // The song the existence check found: title and singer, as it was looked up.
    const QString arquivo = ArquivoNaPasta(
        pasta_, NomeDaLetraBaixada(Text3->text(), Text4->text()) + QStringLiteral(".txt"));
    Text2->setPlainText(
        LeArquivoLetra(arquivo, pastaPrograma_).replace(kCrLf, QStringLiteral("\n")));
}

void FrmBusca::Command3_Click() {
    const int linha = List1->currentRow();
    // The button appears with a new list, in which no row is selected yet, so this case is an
    // ordinary one.
    if (linha < 0 || linha >= resultado_.Links.size()) {
        dialogos_.Mensagem(QStringLiteral("Primeiro selecione uma música"));
        return;
    }
    // Only a web address is handed to the system: a page cannot open a local file.
    const QUrl url(resultado_.Links[linha]);
    if (EnderecoDaWeb(url)) dialogos_.AbreOuAvisa(url.toString());
}

void FrmBusca::closeEvent(QCloseEvent* e) {
    // Whatever is being fetched stops with the window.
    if (busca_) delete busca_.data();
    // Emitted only if something was saved; after several saves it carries the last name.
    if (!ultima_.isEmpty()) emit fechada(ultima_);
    QWidget::closeEvent(e);
}

void FrmBusca::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Handles Enter and Escape for Text1 only. Returning true ends the key there, so keyPressEvent
// does not see it as well and the window is not asked to close twice.
bool FrmBusca::eventFilter(QObject* o, QEvent* e) {
    if (o == Text1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Command1_Click();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Brings the window to the front with the cursor in the search field. An empty `termo` keeps what
// was typed before, and no search is started here.
void FrmBusca::FocaBusca(const QString& termo) {
    if (!termo.isEmpty()) Text1->setText(termo);
    show();
    raise();
    activateWindow();
    Text1->setFocus();
}

} // namespace quelvana
