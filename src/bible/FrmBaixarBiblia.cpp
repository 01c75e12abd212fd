/*
 * Searches a service for Bible versions, lists them with check marks, and brings the Bible folder
 * in line with the marks in one pass. A search ends in ListaChegou, which fills List1 and
 * oferecidas_ side by side. The pass moves by callbacks, not by waiting: ProximaVersao finds the
 * next row, IniciaVersao opens a receiving folder, ProximaParte runs once per testament file and
 * InstalaVersao moves the files in before the next row. indice_ and parte_ hold the place between
 * callbacks, emCurso_ says a pass is running, and parar_ makes late callbacks give up.
 */
#include "FrmBaixarBiblia.h"

#include "controles/FaixaTitulo.h"
#include "controles/ProgressBarXP.h"
#include "net/cliente_http.h"
#include "net/pedido.h"
#include "transferencias/DL.h"
#include "util/dialogos.h"
#include "versao_biblia.h"

#include <QCloseEvent>
#include <QDir>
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
// Compared with the version's displayed name, not its tag: this version's mark cannot be taken off
// and the pass does not offer to remove it.
const QString kProtegida = QStringLiteral("Almeida JFA");
const QString kIniciar = QStringLiteral("Iniciar Download");
constexpr int kMargem = 10;
constexpr int kEspaco = 6;
// A whole Bible is about 4 MB; anything far larger is not a version file.
constexpr qint64 kLimiteArquivo = 64LL * 1024 * 1024;

// Judges a reply during the search: a page without this marker, such as an error page, does not
// count as a list.
bool TemLista(const QString& resposta) {
    return resposta.contains(QLatin1String("[Lista]"));
}

// The fold image: a small arrow up (fold away) or down (unfold).
QPixmap Seta(bool paraBaixo) {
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
} // namespace

FrmBaixarBiblia::FrmBaixarBiblia(ClienteHttp& cliente, Dialogos& dialogos, QString site,
                                 QString pastaBiblia, QWidget* dono)
    : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint), cliente_(cliente), dialogos_(dialogos),
      site_(std::move(site)), pasta_(std::move(pastaBiblia)) {
    setObjectName(QStringLiteral("FrmBaixarBiblia"));
    setWindowTitle(QStringLiteral("PESQUISAR VERSÕES DA BÍBLIA"));
    // Closing destroys the window, so its owner must not use a plain pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* faixa = VesteSemBorda(*this, QStringLiteral("PESQUISAR VERSÕES DA BÍBLIA"));
    connect(faixa, &FaixaTitulo::fechar, this, &QWidget::close);

    Image4 = new QLabel(faixa);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(Seta(false));
    Image4->setToolTip(QStringLiteral("Recolher a pesquisa"));
    Image4->setCursor(Qt::PointingHandCursor);
    Image4->setGeometry(kLargura - 50, (FaixaTitulo::kAltura - 14) / 2, 14, 14);
    // A QLabel has no click signal; eventFilter catches the mouse release for it.
    Image4->installEventFilter(this);

    const int larguraUtil = kLargura - 2 * kMargem;
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(100);
    Text1->setGeometry(kMargem, FaixaTitulo::kAltura + 10, larguraUtil - 100, 26);
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        // Enter in an empty box does nothing. With text in it, Enter acts as the button does, so
        // during a search it cancels.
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
    Label1->setGeometry(kMargem, Text1->geometry().bottom() + 6, larguraUtil, 34);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(kMargem, Label1->geometry().bottom() + 4, larguraUtil, 210);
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
    Label2->setTextFormat(Qt::PlainText); // it names versions the service sent
    Label2->setGeometry(0, 34, larguraUtil, 20);
    Label2->hide();
    // Keeps the "Já existe" message readable for a moment before the pass goes on. Interrompe
    // stops this timer, so an interrupted pass is not resumed by it.
    pausa_ = new QTimer(this);
    pausa_->setSingleShot(true);
    connect(pausa_, &QTimer::timeout, this, [this] {
        ++parte_;
        ProximaParte();
    });
    Command2 = new QPushButton(QStringLiteral("Fechar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command2, &QPushButton::clicked, this, &FrmBaixarBiblia::Command2_Click);
    Reposiciona();
}

FrmBaixarBiblia::~FrmBaixarBiblia() = default;

// Lays out the part below the title bar for both states. Hidden widgets keep their geometry, so
// List1 still gives the right position on unfolding. Painel stays visible when folded, which
// leaves the progress in view. QRect::bottom() is the last row inside, hence the + 1. With a title
// bar of height A, the window is A + 106 high folded (10 + 56 + 6 + 28 + 6) and A + 393 unfolded.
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

// A version is two files, one per testament; with only one of them it counts as not installed. For
// a tag ABC they are Velho_ABC.txt and Novo_ABC.txt.
bool FrmBaixarBiblia::Instalada(const QString& tag) const {
    const QDir d(pasta_);
    return QFile::exists(d.filePath(QStringLiteral("Velho_") + tag + QStringLiteral(".txt"))) &&
           QFile::exists(d.filePath(QStringLiteral("Novo_") + tag + QStringLiteral(".txt")));
}

// Prepares three ways of fetching the same address, with TemLista to judge the replies. The steps
// can run after this method has returned, so they hold copies of the address and the port rather
// than references to its locals.
void FrmBaixarBiblia::Pesquisa(const QString& url) {
    ClienteHttp& cliente = cliente_;
    const quint16 porta = portaSocket;
    std::vector<CadeiaDePedidos::Passo> passos{
        [url, porta](QObject* d) -> Pedido* {
            return new PedidoSocket(url, 5, kUserAgentMsie, d, porta);
        },
        // A fresh search control: one that timed out on an earlier search stays deaf.
        [&cliente, url](QObject* d) -> Pedido* {
            return new PedidoPagina(cliente, url, QString(), 3, Leitura::Controle, d);
        },
        [&cliente, url](QObject* d) -> Pedido* {
            return new PedidoPagina(cliente, url, kUserAgentTrident, kEsperaMaximaSegundos,
                                    Leitura::Texto, d);
        },
    };
    auto* cadeia = new CadeiaDePedidos(std::move(passos), TemLista, this);
    pesquisa_ = cadeia;
    connect(cadeia, &CadeiaDePedidos::tentativa, this, [this](int passo, int de) {
        Label2->setText(QStringLiteral("Pesquisando... (%1 de %2)").arg(passo).arg(de));
    });
    connect(cadeia, &CadeiaDePedidos::terminou, this, &FrmBaixarBiblia::ListaChegou);
    cadeia->Inicia();
}

// One button starts and cancels a search, depending on pesquisa_. A new search is refused during a
// pass, because clearing the list would take away the rows that indice_ counts through.
void FrmBaixarBiblia::Command1_Click() {
    if (pesquisa_) {
        // "Cancelar" while the search waits.
        delete pesquisa_.data();
        FimDaPesquisa();
        return;
    }
    if (emCurso_) return;
    List1->clear();
    oferecidas_.clear();
    const QString termo = Text1->text();
    // One character is too short: "a" brings the warning, "ab" is searched. The former list is
    // already cleared by then.
    if (termo.size() <= 1) {
        dialogos_.Mensagem(QStringLiteral("Digite um termo para pesquisa"), IconeMensagem::Aviso);
        return;
    }
    Command1->setText(QStringLiteral("Cancelar"));
    Command3->setEnabled(false);
    Label2->setText(QStringLiteral("Pesquisando..."));
    Label2->show();
    setCursor(Qt::BusyCursor);
    Pesquisa(UrlListaVersoes(site_, termo));
}

// Shared by a search that answered and one that was cancelled; it puts the controls back and
// announces the end in both cases.
void FrmBaixarBiblia::FimDaPesquisa() {
    Command1->setText(QStringLiteral("Pesquisar"));
    Command3->setEnabled(true);
    Label2->hide();
    unsetCursor();
    emit pesquisaTerminada();
}

void FrmBaixarBiblia::ListaChegou(const QString& resposta) {
    // Cleared first, so that the buttons no longer take a search to be waiting while the dialogs
    // below are up.
    pesquisa_ = nullptr;
    FimDaPesquisa();
    const auto lidas = LeListaVersoes(resposta);
    // No value means the reply could not be read as a list; an empty list is a valid answer and
    // ends in "Não encontrado." instead.
    if (!lidas) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível realizar a pesquisa\r\rVerifique se "
                                          "está conectado à internet"),
                           IconeMensagem::Aviso);
        return;
    }
    oferecidas_ = *lidas;
    // Setting flags and marks emits itemChanged too. Without this guard, an uninstalled kProtegida
    // would bring up the "não pode ser removida" warning while the list is being filled.
    ajustandoMarca_ = true;
    for (const VersaoOferecida& v : oferecidas_) {
        // Rows are added in the order of oferecidas_, so row i of List1 is oferecidas_[i]. The
        // pass relies on this; sorting or removing rows alone would break it.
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

// Undoes the unchecking of kProtegida after telling the user. This holds even when it is not
// installed: once ticked, its mark stays.
void FrmBaixarBiblia::List1_Click(QListWidgetItem* item) {
    if (ajustandoMarca_ || !item) return;
    if (item->text() == kProtegida && item->checkState() == Qt::Unchecked) {
        dialogos_.Mensagem(item->text() + QStringLiteral(" não pode ser removida"),
                           IconeMensagem::Aviso);
        ajustandoMarca_ = true;
        item->setCheckState(Qt::Checked);
        ajustandoMarca_ = false;
    }
}

// Starts a pass, or stops the one under way. The list is locked because the pass reads marks and
// rows as it goes, and the results of the former pass are cleared so that the closing messages
// speak of this one.
void FrmBaixarBiblia::Command3_Click() {
    if (emCurso_) {
        Interrompe();
        return;
    }
    if (pesquisa_) return; // a search waits
    emCurso_ = true;
    List1->setEnabled(false);
    Command3->setText(QStringLiteral("Interromper"));
    Command2->setEnabled(false);
    Command1->setEnabled(false);
    parar_ = false;
    falhas_.clear();
    instaladas_.clear();
    semPasta_ = false;
    baixou_ = removeu_ = false;
    indice_ = 0;
    ProximaVersao();
}

// Goes on from indice_ to the next row with work to do. A checked row hands over to IniciaVersao
// and the loop is left; ProximaParte calls back here with indice_ moved on. Example: row 0
// checked, row 1 unchecked and not installed, row 2 unchecked and installed. Row 0 is handled and
// the loop returns; the next call starts at 1, skips it and asks about removing 2, then the pass
// ends.
void FrmBaixarBiblia::ProximaVersao() {
    const QDir d(pasta_);
    for (; indice_ < List1->count() && !parar_; ++indice_) {
        QListWidgetItem* item = List1->item(indice_);
        const VersaoOferecida& v = oferecidas_[indice_];
        if (item->checkState() == Qt::Checked) {
            List1->setCurrentRow(indice_);
            IniciaVersao();
            return;
        }
        if (!Instalada(v.tag) || item->text() == kProtegida) continue;
        const QString tag = v.tag;
        const bool remove = dialogos_.Pergunta(QStringLiteral("Deseja remover ") + tag + u'?');
        if (parar_) break; // stopped while the question was up
        if (!remove) continue;
        for (const QString& prefixo : {QStringLiteral("Velho_"), QStringLiteral("Novo_")}) {
            const QString arquivo = d.filePath(prefixo + tag + QStringLiteral(".txt"));
            QFile::remove(arquivo);
            // The file's presence is tested, not the result of remove(), so a file that was
            // already gone is not reported as a failure.
            if (QFile::exists(arquivo))
                dialogos_.Mensagem(QStringLiteral("Não foi possível remover ") + prefixo + tag,
                                   IconeMensagem::Aviso);
        }
        removeu_ = true;
    }
    // After an interruption the closing work has been done by Interrompe; doing it here as well
    // would announce the end twice.
    if (!parar_) TerminaPasso();
}

// Normal end of a pass. An unwritable folder is reported in place of the list of failures, since
// advice about the internet would mislead there. The signals come after the messages,
// versoesMudaram before passoTerminado.
void FrmBaixarBiblia::TerminaPasso() {
    FimDoPasso();
    emCurso_ = false;
    if (semPasta_)
        dialogos_.Mensagem(QStringLiteral("Não foi possível gravar na pasta das Bíblias:\r\r") +
                               QDir::toNativeSeparators(pasta_) +
                               QStringLiteral("\r\rVerifique se a pasta permite gravação e se há "
                                              "espaço no disco."),
                           IconeMensagem::Aviso);
    else if (!falhas_.isEmpty())
        dialogos_.Mensagem(QStringLiteral("Não foi possível baixar:\r\r") +
                               falhas_.join(QStringLiteral("\r")) +
                               QStringLiteral("\r\rVerifique se está conectado à internet e "
                                              "tente novamente."),
                           IconeMensagem::Aviso);
    // The end of a download is said, whatever else went wrong.
    if (!instaladas_.isEmpty())
        dialogos_.Mensagem(QStringLiteral("Download concluído. Traduções instaladas:\r\r") +
                               instaladas_.join(QStringLiteral("\r")),
                           IconeMensagem::Informacao);
    if (baixou_ || removeu_) emit versoesMudaram();
    emit passoTerminado();
}

// Restores the controls for both ways a pass can end. It leaves emCurso_ and the signals to its
// callers.
void FrmBaixarBiblia::FimDoPasso() {
    Progress1->hide();
    Label2->hide();
    List1->setEnabled(true);
    Command3->setText(kIniciar);
    Command2->setEnabled(true);
    Command1->setEnabled(true);
}

// Ends a pass from outside, without the closing messages. Does nothing when no pass runs, so
// closeEvent can call it unconditionally. Versions finished before the stop remain installed and
// are still announced.
void FrmBaixarBiblia::Interrompe() {
    if (!emCurso_) return;
    // Everything stops now: the pause, the transfer, the files half received.
    parar_ = true;
    pausa_->stop();
    // The transfer goes before the folder it writes into. Resetting recebidos_ then deletes that
    // folder with whatever had arrived.
    delete dlArquivo_.data();
    recebidos_.reset();
    FimDoPasso();
    emCurso_ = false;
    if (baixou_ || removeu_) emit versoesMudaram();
    emit passoTerminado();
}

void FrmBaixarBiblia::MostraStatus(const QString& texto) {
    Label2->setText(texto);
    Label2->show();
}

namespace {
// What differs between the two files of a version: the file name's prefix, the endings of the two
// status texts, and the testament the content is checked against. With a version named X, the
// status reads "Já existe: X Velho Testamento" or "Baixando: X Velho".
struct Parte {
    QString prefixo, jaExiste, baixando;
    VersaoBiblia::Testamento testamento;
};
// Takes 0 or 1; ProximaParte turns to installing at 2, before it would ask for a third.
const Parte& ParteDoPar(int i) {
    static const Parte partes[] = {
        {QStringLiteral("Velho_"), QStringLiteral(" Velho Testamento"), QStringLiteral(" Velho"),
         VersaoBiblia::Testamento::Velho},
        {QStringLiteral("Novo_"), QStringLiteral(" Novo testamento"), QStringLiteral(" Novo"),
         VersaoBiblia::Testamento::Novo},
    };
    return partes[i];
}
} // namespace

// Opens a fresh receiving folder for the version at indice_. It lies inside the Bible folder, so
// that InstalaVersao's renames stay on the same disk and need no second copy.
void FrmBaixarBiblia::IniciaVersao() {
    const QDir d(pasta_);
    d.mkpath(QStringLiteral("."));
    Progress1->SetValue(0);
    Progress1->show();
    // The files are received here and join the folder together, checked, or not at all.
    recebidos_ = std::make_unique<QTemporaryDir>(d.filePath(QStringLiteral(".baixando-XXXXXX")));
    chegaram_.clear();
    // When the folder cannot be created, the version is marked as failed but still goes through
    // ProximaParte, which fetches nothing for it and leads on to the next row.
    falhouVersao_ = !recebidos_->isValid();
    if (falhouVersao_) {
        semPasta_ = true;
        falhas_.append(oferecidas_[indice_].nome);
    }
    parte_ = 0;
    ProximaParte();
}

// One step of a version: part 0, part 1, then installing. A file already in the Bible folder is
// kept and not fetched again, so a version with one file missing gets just that one.
void FrmBaixarBiblia::ProximaParte() {
    if (parar_) return;
    const VersaoOferecida& v = oferecidas_[indice_];
    if (parte_ >= 2) {
        InstalaVersao();
        ++indice_;
        ProximaVersao();
        return;
    }
    const Parte& p = ParteDoPar(parte_);
    const QString nome = p.prefixo + v.tag + QStringLiteral(".txt");
    if (QFile::exists(QDir(pasta_).filePath(nome))) {
        MostraStatus(QStringLiteral("Já existe: ") + v.nome + p.jaExiste);
        pausa_->start(pausaJaExiste);
        return;
    }
    // Without the first file the pair cannot be installed: the second is not fetched.
    if (falhouVersao_) {
        ++parte_;
        ProximaParte();
        return;
    }
    MostraStatus(QStringLiteral("Baixando: ") + v.nome + p.baixando);
    auto* dl = new DL(cliente_, this);
    dlArquivo_ = dl;
    dl->hide();
    dl->LimitaArquivo(kLimiteArquivo);
    connect(dl, &DL::porcento, Progress1, &ProgressBarXP::SetValue);
    const QString destino = recebidos_->filePath(nome);
    // Ends one transfer. The control is deleted later because it is still emitting this signal. A
    // complete transfer is not enough: the file must also pass as the expected testament, or the
    // version fails. parte_ still names this file, as it moves on only below.
    connect(dl, &DL::terminado, this, [this, dl, destino, nome](TransferStatus s) {
        dl->deleteLater();
        if (parar_) return;
        if (s != TransferStatus::Completo ||
            !ArquivoDeTestamento(destino, ParteDoPar(parte_).testamento)) {
            falhouVersao_ = true;
            falhas_.append(oferecidas_[indice_].nome);
        } else {
            chegaram_.append(nome);
        }
        ++parte_;
        ProximaParte();
    });
    // A non-empty answer is taken as a transfer that did not start, and counts as a failed
    // version. The version's name enters falhas_ once, since after a failure no further file of it
    // is fetched.
    if (!dl->Download(v.base + nome, destino, QStringLiteral("ID"), 6).isEmpty()) {
        delete dl;
        falhouVersao_ = true;
        falhas_.append(v.nome);
        ++parte_;
        ProximaParte();
    }
}

// Moves the received files into the Bible folder, unless one of them failed. Files that were there
// before are not in chegaram_ or movidos, so undoing a failed move leaves them alone: if Velho was
// present and Novo cannot be moved, Velho stays.
void FrmBaixarBiblia::InstalaVersao() {
    const VersaoOferecida& v = oferecidas_[indice_];
    const QDir d(pasta_);
    if (!falhouVersao_) {
        QStringList movidos;
        for (const QString& nome : std::as_const(chegaram_)) {
            // QFile::rename does not overwrite; a file of that name that appeared meanwhile makes
            // the move fail too.
            if (!QFile::rename(recebidos_->filePath(nome), d.filePath(nome))) {
                // Half a version is worse than none: what was moved goes back out.
                for (const QString& m : movidos)
                    QFile::remove(d.filePath(m));
                falhas_.append(v.nome);
                semPasta_ = true;
                break;
            }
            movidos.append(nome);
        }
    }
    recebidos_.reset();
    Label2->hide();
    // baixou_ is set when the pair is in place, even if both files were there before. The closing
    // list and versaoInstalada are kept for versions that received a file in this pass.
    if (Instalada(v.tag)) {
        baixou_ = true;
        if (!chegaram_.isEmpty() && !falhouVersao_) {
            instaladas_.append(v.nome + QStringLiteral(" (") + v.tag + u')');
            emit versaoInstalada(v.tag, v.nome);
        }
    }
}

void FrmBaixarBiblia::Command2_Click() {
    close();
}

// Escape and the title bar can close the window during a pass, though "Fechar" is disabled then. A
// search dropped here does not emit pesquisaTerminada.
void FrmBaixarBiblia::closeEvent(QCloseEvent* e) {
    // A pass or a search under way stops with the window.
    Interrompe();
    if (pesquisa_) delete pesquisa_.data();
    QWidget::closeEvent(e);
}

// Folds or unfolds on releasing the left button over the arrow; other events take their normal
// course.
bool FrmBaixarBiblia::eventFilter(QObject* o, QEvent* e) {
    if (o == Image4 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Image4_Click();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void FrmBaixarBiblia::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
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
