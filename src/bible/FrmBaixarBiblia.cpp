/*
 * Drives a small window that searches a service for Bible versions, lists them with tick boxes,
 * and brings the Bible folder into line with the ticks. A search fills `oferecidas_` and the list
 * together in the same order, and the later steps use the row number to go from one to the other.
 * A pass walks the rows, fetching ticked versions through a temporary folder and removing unticked
 * installed ones after a question. Searches and passes run nested in the window's own event
 * handling, so `pesquisando_`, `emCurso_` and `parar_` keep a second action, a close or an
 * interruption from colliding with them.
 */
#include "FrmBaixarBiblia.h"

#include "console/FaixaTitulo.h"
#include "console/ProgressBarXP.h"
#include "net/DL.h"
#include "net/InternetDown.h"
#include "net/ModSocket.h"
#include "net/cliente_http.h"
#include "util/dialogos.h"
#include "versao_biblia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace quelvana {

namespace {
// Compared with the row's text, which is the version's name and not its tag.
const QString kProtegida = QStringLiteral("Almeida JFA");
// Also the state test of Command3: a click while the button shows any other text means
// "interrupt".
const QString kIniciar = QStringLiteral("Iniciar Download");
constexpr int kMargem = 10;
constexpr int kEspaco = 6;
// A whole Bible is about 4 MB; anything far larger is not a version file.
constexpr qint64 kLimiteArquivo = 64LL * 1024 * 1024;

// The marker tells a real answer of the service from an empty reply or some other page, so
// Pesquisa knows when to try its next route.
bool TemLista(const QString& resposta) {
    return resposta.contains(QLatin1String("[Lista]"));
}

// The fold image: a small arrow up (fold away) or down (unfold).
QPixmap Seta(bool paraBaixo) {
    // Drawn at run time on a transparent 14 by 14 pixmap, the size Image4 is given in the title
    // strip.
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xe8, 0xea, 0xef));
    const QPolygonF cima{{2, 10}, {12, 10}, {7, 4}};
    const QPolygonF baixo{{2, 4}, {12, 4}, {7, 10}};
    g.drawPolygon(paraBaixo ? baixo : cima);
    return p;
}

// Waits in a local event loop instead of sleeping, so the window still repaints and a click on
// "Interromper" is handled during the pause. Zero or a negative time returns at once.
void Aguarda(int ms) {
    if (ms <= 0) return;
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}
} // namespace

FrmBaixarBiblia::FrmBaixarBiblia(ClienteHttp& cliente, Dialogos& dialogos, QString site,
                                 QString pastaBiblia, QWidget* dono)
    : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint), cliente_(cliente), dialogos_(dialogos),
      site_(std::move(site)), pasta_(std::move(pastaBiblia)) {
    setObjectName(QStringLiteral("FrmBaixarBiblia"));
    setWindowTitle(QStringLiteral("PESQUISAR: BIBLIA VERSÕES"));
    // An accepted close deletes this object, so a pointer kept elsewhere is dead afterwards.
    // closeEvent refuses the close while a method of this window is still waiting further down the
    // stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("#FrmBaixarBiblia { background: #f3f4f7; border: 1px solid "
                                 "#3a404c; } QPushButton { padding: 3px 10px; }"));
    auto* faixa = new FaixaTitulo(QStringLiteral("PESQUISAR: BIBLIA VERSÕES"), this);
    connect(faixa, &FaixaTitulo::fechar, this, &QWidget::close);
    faixa->setGeometry(0, 0, kLargura, FaixaTitulo::kAltura);

    Image4 = new QLabel(faixa);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(Seta(false));
    Image4->setToolTip(QStringLiteral("Recolher a pesquisa"));
    Image4->setCursor(Qt::PointingHandCursor);
    Image4->setGeometry(kLargura - 50, (FaixaTitulo::kAltura - 14) / 2, 14, 14);
    Image4->installEventFilter(this);

    // 430 less two margins of 10 leaves 410: the box takes 310 and the button the last 92, with 8
    // between them.
    const int larguraUtil = kLargura - 2 * kMargem;
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(100);
    Text1->setGeometry(kMargem, FaixaTitulo::kAltura + 10, larguraUtil - 100, 26);
    // Enter in an empty box does nothing, while the button answers with the "Digite um termo"
    // message.
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        if (!Text1->text().isEmpty()) Command1_Click();
    });
    Command1 = new QPushButton(QStringLiteral("Pesquisar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(kMargem + larguraUtil - 92, FaixaTitulo::kAltura + 10, 92, 26);
    connect(Command1, &QPushButton::clicked, this, &FrmBaixarBiblia::Command1_Click);

    Label1 = new QLabel(QStringLiteral("Aviso: Conteúdo baixado da internet pode conter direitos "
                                       "autorais. Verifique se tem permissão para utilizar"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: #8a1c1c;"));
    Label1->setGeometry(kMargem, Text1->geometry().bottom() + 6, larguraUtil, 34);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(kMargem, Label1->geometry().bottom() + 4, larguraUtil, 210);
    // itemChanged also fires for ticks set by code, which is why List1_Click looks at
    // `ajustandoMarca_` first.
    connect(List1, &QListWidget::itemChanged, this, &FrmBaixarBiblia::List1_Click);

    Painel = new QWidget(this);
    Painel->setObjectName(QStringLiteral("Painel"));
    Command3 = new QPushButton(kIniciar, Painel);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(0, 0, 130, 28);
    connect(Command3, &QPushButton::clicked, this, &FrmBaixarBiblia::Command3_Click);
    Progress1 = new ProgressBarXP(Painel);
    Progress1->setObjectName(QStringLiteral("Progress1"));
    Progress1->setGeometry(140, 5, larguraUtil - 140, 18);
    Progress1->hide();
    Label2 = new QLabel(Painel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(0, 34, larguraUtil, 20);
    Label2->hide();
    Command2 = new QPushButton(QStringLiteral("Fechar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command2, &QPushButton::clicked, this, &FrmBaixarBiblia::Command2_Click);
    // Comes last because it touches all the widgets made above, and gives Painel and Command2
    // their only geometry.
    Reposiciona();
}

// Defined here, where DL is a complete type: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
FrmBaixarBiblia::~FrmBaixarBiblia() = default;

// Lays out the part below the search for both states. Folded, the panel moves up to just under the
// title strip; unfolded, it sits below the list. bottom() is the last pixel inside a rectangle,
// hence the + 1: with the panel at y = 100 and 56 high, bottom() is 155 and the button starts at
// 162.
void FrmBaixarBiblia::Reposiciona() {
    const int larguraUtil = kLargura - 2 * kMargem;
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Command1),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(List1)})
        w->setVisible(!dobrada_);
    const int topo = dobrada_ ? FaixaTitulo::kAltura + 10 : List1->geometry().bottom() + 10;
    Painel->setGeometry(kMargem, topo, larguraUtil, 56);
    Command2->setGeometry(kMargem + larguraUtil - 92, Painel->geometry().bottom() + 1 + kEspaco, 92,
                          28);
    setFixedSize(kLargura, Command2->geometry().bottom() + 1 + kEspaco);
    Image4->setPixmap(Seta(dobrada_));
    Image4->setToolTip(dobrada_ ? QStringLiteral("Mostrar a pesquisa")
                                : QStringLiteral("Recolher a pesquisa"));
}

void FrmBaixarBiblia::Image4_Click() {
    dobrada_ = !dobrada_;
    Reposiciona();
}

// Both files must be there; a version with only one of its halves counts as not installed.
bool FrmBaixarBiblia::Instalada(const QString& tag) const {
    const QDir d(pasta_);
    return QFile::exists(d.filePath(QStringLiteral("Velho_") + tag + QStringLiteral(".txt"))) &&
           QFile::exists(d.filePath(QStringLiteral("Novo_") + tag + QStringLiteral(".txt")));
}

// Tries three ways of fetching the same address, going on only while the reply lacks the list
// marker. The last reply is returned unchecked; LeListaVersoes in the caller decides whether it
// can be used.
QString FrmBaixarBiblia::Pesquisa(const QString& url) {
    QString r = GetHttpSocket(url, 5, kUserAgentMsie, portaSocket);
    if (TemLista(r)) return r;
    {
        // A fresh search control: one that timed out on an earlier search stays deaf.
        DL dl(cliente_, this);
        dl.hide();
        r = dl.GetConteudo(url);
    }
    if (TemLista(r)) return r;
    return GetConteudoServerXml(cliente_, url, kUserAgentTrident);
}

void FrmBaixarBiblia::Command1_Click() {
    // The flags are needed besides the disabled button, because Enter in the box calls this method
    // directly.
    if (pesquisando_ || emCurso_) return;
    List1->clear();
    oferecidas_.clear();
    const QString termo = Text1->text();
    // One letter is refused and two are enough. The old results are already gone by then, so the
    // list stays empty after the message.
    if (termo.size() <= 1) {
        dialogos_.Mensagem(QStringLiteral("Digite um termo para pesquisa"), IconeMensagem::Aviso);
        return;
    }
    // Set before the fetch and cleared after it: until then closeEvent refuses to close and
    // Command3_Click will not start a pass on a list about to be replaced.
    pesquisando_ = true;
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString resposta = Pesquisa(UrlListaVersoes(site_, termo));
    QApplication::restoreOverrideCursor();
    Command1->setEnabled(true);
    Command3->setEnabled(true);
    pesquisando_ = false;
    const auto lidas = LeListaVersoes(resposta);
    // No value means the reply could not be read as a list. A readable list without entries goes
    // on and ends in "Não encontrado." below.
    if (!lidas) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível realizar a pesquisa\r\rVerifique se "
                                          "está conectado à internet"),
                           IconeMensagem::Aviso);
        return;
    }
    oferecidas_ = *lidas;
    // Setting the ticks emits itemChanged. Without the flag, a protected version that is not
    // installed would bring up the "não pode ser removida" message just by being listed.
    ajustandoMarca_ = true;
    for (const VersaoOferecida& v : oferecidas_) {
        // Passing the list to the constructor appends the item and hands its ownership to the
        // list.
        auto* item = new QListWidgetItem(v.nome, List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Instalada(v.tag) ? Qt::Checked : Qt::Unchecked);
    }
    ajustandoMarca_ = false;
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    else
        dialogos_.Mensagem(QStringLiteral("Não encontrado."), IconeMensagem::Informacao);
}

void FrmBaixarBiblia::List1_Click(QListWidgetItem* item) {
    if (ajustandoMarca_ || !item) return;
    if (item->text() == kProtegida && item->checkState() == Qt::Unchecked) {
        dialogos_.Mensagem(item->text() + QStringLiteral(" não pode ser removida"),
                           IconeMensagem::Aviso);
        // Putting the tick back emits itemChanged again; the flag makes that nested call return at
        // once.
        ajustandoMarca_ = true;
        item->setCheckState(Qt::Checked);
        ajustandoMarca_ = false;
    }
}

// Runs the whole pass inside the click. The same button starts and interrupts it, so a second
// click arrives here nested, while the first call is still in its loop.
void FrmBaixarBiblia::Command3_Click() {
    if (Command3->text() != kIniciar) {
        Interrompe();
        return;
    }
    // An interrupted pass still leaving its loop, or a search waiting.
    if (emCurso_ || pesquisando_) return;
    emCurso_ = true;
    List1->setEnabled(false);
    Command3->setText(QStringLiteral("Interromper"));
    Command2->setEnabled(false);
    Command1->setEnabled(false);
    // Reset only here, so Interrompido() still tells after a pass whether it was cut short.
    parar_ = false;
    falhas_.clear();
    bool baixou = false, removeu = false;
    const QDir d(pasta_);
    for (int i = 0; i < List1->count() && !parar_; ++i) {
        QListWidgetItem* item = List1->item(i);
        const VersaoOferecida& v = oferecidas_[i];
        if (item->checkState() == Qt::Checked) {
            List1->setCurrentRow(i);
            QCoreApplication::processEvents();
            // Rows count from 0 here and from 1 there: i = 0 asks for k = 1, which reads
            // `oferecidas_[0]` again.
            if (BaixarArquivos(i + 1) && !parar_) baixou = true;
        } else if (Instalada(v.tag) && item->text() != kProtegida) {
            if (!dialogos_.Pergunta(QStringLiteral("Deseja remover ") + v.tag + u'?')) continue;
            for (const QString& prefixo : {QStringLiteral("Velho_"), QStringLiteral("Novo_")}) {
                const QString arquivo = d.filePath(prefixo + v.tag + QStringLiteral(".txt"));
                QFile::remove(arquivo);
                // Looks at the disk rather than at the result of remove(), so a file that was
                // never there brings no message.
                if (QFile::exists(arquivo))
                    dialogos_.Mensagem(QStringLiteral("Não foi possível remover ") + prefixo +
                                           v.tag,
                                       IconeMensagem::Aviso);
            }
            removeu = true;
        }
    }
    FimDoPasso();
    // Cleared only once the loop has ended. After an interruption the button already reads
    // "Iniciar Download", and this flag makes a click on it do nothing until the old pass is out.
    emCurso_ = false;
    if (!falhas_.isEmpty() && !parar_)
        dialogos_.Mensagem(QStringLiteral("Não foi possível baixar:\r\r") +
                               falhas_.join(QStringLiteral("\r")) +
                               QStringLiteral("\r\rVerifique se está conectado à internet e "
                                              "tente novamente."),
                           IconeMensagem::Aviso);
    // Emitted after the state is reset, and also after an interrupted pass that had already
    // installed or removed something.
    if (baixou || removeu) emit versoesMudaram();
}

void FrmBaixarBiblia::FimDoPasso() {
    Progress1->hide();
    Label2->hide();
    List1->setEnabled(true);
    Command3->setText(kIniciar);
    Command2->setEnabled(true);
    Command1->setEnabled(true);
}

// Asks the pass to stop without waiting for it: the flag ends the row loop, the cancel makes a
// running download return, and the controls are reset at once. A second call does nothing.
void FrmBaixarBiblia::Interrompe() {
    if (!emCurso_ || parar_) return;
    parar_ = true;
    // Null between files. The identifier must be the one BaixarArquivos gives to Download.
    if (dlArquivo_) dlArquivo_->CancelDownload(QStringLiteral("ID"));
    FimDoPasso();
}

void FrmBaixarBiblia::MostraStatus(const QString& texto, int pausaMs) {
    Label2->setText(texto);
    Label2->show();
    // Paints the text before the blocking work that follows, and lets in an "Interromper" click,
    // after which the pause is skipped.
    QCoreApplication::processEvents();
    if (!parar_) Aguarda(pausaMs);
}

bool FrmBaixarBiblia::BaixarArquivos(int k) {
    // Rows outside 1 to the number of offered versions fetch nothing.
    if (k < 1 || k > oferecidas_.size()) return false;
    const VersaoOferecida& v = oferecidas_[k - 1];
    const QDir d(pasta_);
    d.mkpath(QStringLiteral("."));
    Progress1->SetValue(0);
    Progress1->show();
    // The files are received here and join the folder together, checked, or not at all.
    QTemporaryDir recebidos(d.filePath(QStringLiteral(".baixando-XXXXXX")));
    struct Parte {
        QString prefixo, jaExiste, baixando;
        VersaoBiblia::Testamento testamento;
    };
    const Parte partes[] = {
        {QStringLiteral("Velho_"), QStringLiteral(" Velho Testamento"), QStringLiteral(" Velho"),
         VersaoBiblia::Testamento::Velho},
        {QStringLiteral("Novo_"), QStringLiteral(" Novo testamento"), QStringLiteral(" Novo"),
         VersaoBiblia::Testamento::Novo},
    };
    QStringList chegaram;
    // Without a temporary folder there is nowhere to receive files, so the loop below downloads
    // nothing.
    bool falhou = !recebidos.isValid();
    for (const Parte& p : partes) {
        const QString nome = p.prefixo + v.tag + QStringLiteral(".txt");
        // A half already in the folder is kept as it is. With Velho_ARC.txt present and
        // Novo_ARC.txt missing, only the second is downloaded.
        if (QFile::exists(d.filePath(nome))) {
            MostraStatus(QStringLiteral("Já existe: ") + v.nome + p.jaExiste, pausaJaExiste);
            continue;
        }
        // Without the first file the pair cannot be installed: the second is not fetched.
        if (falhou) continue;
        MostraStatus(QStringLiteral("Baixando: ") + v.nome + p.baixando, 0);
        // Held in a member, not a local, so Interrompe can reach the transfer while Download is
        // running; it is null again right after.
        dlArquivo_ = std::make_unique<DL>(cliente_, this);
        dlArquivo_->hide();
        dlArquivo_->LimitaArquivo(kLimiteArquivo);
        const QString destino = recebidos.filePath(nome);
        const TransferStatus s =
            dlArquivo_->Download(v.base + nome, destino, Progress1, QStringLiteral("ID"), 6);
        dlArquivo_.reset();
        // A complete transfer is not enough, since an error page can arrive complete too: the
        // content must also pass as the expected testament.
        if (s != TransferStatus::Completo || !ArquivoDeTestamento(destino, p.testamento)) {
            falhou = true;
            // The second file is skipped after a failure and the move below needs both, so a
            // version is named once at most.
            if (!parar_) falhas_.append(v.nome);
            continue;
        }
        chegaram.append(nome);
    }
    if (!falhou) {
        QStringList movidos;
        for (const QString& nome : chegaram) {
            // The temporary folder lies inside the Bible folder, so this is a move within one
            // directory tree. rename() does not overwrite: an existing target makes it fail, and
            // the files moved so far in this call are taken out again. A half that was there
            // before is not among them.
            if (!QFile::rename(recebidos.filePath(nome), d.filePath(nome))) {
                // Half a version is worse than none: what was moved goes back out.
                for (const QString& m : movidos)
                    QFile::remove(d.filePath(m));
                falhas_.append(v.nome);
                break;
            }
            movidos.append(nome);
        }
    }
    Label2->hide();
    // Answers from the disk, so it is also true when both files were there already and nothing was
    // fetched.
    return Instalada(v.tag);
}

void FrmBaixarBiblia::Command2_Click() {
    close();
}

void FrmBaixarBiblia::closeEvent(QCloseEvent* e) {
    // Not while a pass or a search waits on the network: they run inside this window.
    if (emCurso_ || pesquisando_)
        e->ignore();
    else
        QWidget::closeEvent(e);
}

bool FrmBaixarBiblia::eventFilter(QObject* o, QEvent* e) {
    // A QLabel has no clicked signal, so the release of the left button is caught here and
    // consumed.
    if (o == Image4 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Image4_Click();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void FrmBaixarBiblia::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Goes through close(), so closeEvent can still refuse it during a pass or a search.
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrmBaixarBiblia::Mostra() {
    show();
    raise();
    activateWindow();
    Text1->setFocus();
}

} // namespace quelvana
