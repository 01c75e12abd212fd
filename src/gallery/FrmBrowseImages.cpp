/*
 * Puts a thumbnail grid, a viewer laid over it and a row of buttons in a fixed-size modal dialog.
 * Clicks record a path in escolhida_, which outlives the closing so that the caller can read it.
 * Double clicks, the menu and OK pass through CliqueDuplo, whose effect depends on the mode set
 * beforehand by modo(). The grid is loaded on showing and again after pictures are added or
 * deleted. Previews are decoded in the background and dropped if no longer wanted.
 */
#include "FrmBrowseImages.h"

#include "util/segundo_plano.h"

#include "cExibeMiniaturas.h"
#include "controles/FaixaTitulo.h"
#include "miniaturas.h"
#include "projection/figura.h"
#include "util/arquivo_texto.h"
#include "util/dialogos.h"
#include "util/pastas.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace quelvana {

QString PerguntaSobregravar(const QString& nome) {
    return QStringLiteral(
               "Já existe um arquivo com este nome na pasta de imagens do Quelvana\r\r") +
           nome + QStringLiteral("\r\rDeseja sobregravar?");
}

// pastaImagens_ is computed from the member pastaPrograma_, not from the parameter just moved
// from, so the two members must stay declared in this order.
FrmBrowseImages::FrmBrowseImages(QString pastaPrograma, Dialogos& dialogos, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), pastaPrograma_(std::move(pastaPrograma)),
      pastaImagens_(PastaImagens(pastaPrograma_)), dialogos_(dialogos) {
    setObjectName(QStringLiteral("FrmBrowseImages"));
    setWindowTitle(QStringLiteral("Quelvana - Galeria de Imagens"));
    setModal(true);
    setFixedSize(800, 560);
    auto* faixa = VesteSemBorda(*this, QStringLiteral(" Quelvana - Galeria de Imagens"));
    connect(faixa, &FaixaTitulo::fechar, this, &FrmBrowseImages::Fechar_Click);

    grade_ = new cExibeMiniaturas(this);
    grade_->setGeometry(4, FaixaTitulo::kAltura + 4, width() - 8, 470);
    grade_->SetCordeFundo(QColor(0x20, 0x20, 0x20));
    grade_->SetBorda(false);
    connect(grade_, &cExibeMiniaturas::Clique, this, &FrmBrowseImages::Clique);
    connect(grade_, &cExibeMiniaturas::CliqueDuplo, this, &FrmBrowseImages::CliqueDuplo);
    connect(
        grade_, &cExibeMiniaturas::CliqueDireito, this,
        [this](const QString& caminho, Qt::MouseButton, int index) { MenuPopup(caminho, index); });

    visualizador_ = new QLabel(this);
    visualizador_->setObjectName(QStringLiteral("Visualizador"));
    visualizador_->setGeometry(4, FaixaTitulo::kAltura, width() - 8, 474);
    visualizador_->setAlignment(Qt::AlignCenter);
    visualizador_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the release that closes the viewer is caught by
    // eventFilter.
    visualizador_->installEventFilter(this);
    visualizador_->hide();

    // Actions look like actions: buttons, as everywhere in the program.
    auto* adicionar = new QPushButton(QStringLiteral("Adicionar Imagens..."), this);
    adicionar->setObjectName(QStringLiteral("Label2"));
    adicionar->setGeometry(12, 512, 180, 30);
    connect(adicionar, &QPushButton::clicked, this, &FrmBrowseImages::AdicionaImagens);
    auto* buscar = new QPushButton(QStringLiteral("Buscar Imagens na Internet"), this);
    buscar->setObjectName(QStringLiteral("Label3"));
    buscar->setGeometry(200, 512, 220, 30);
    // Stays hidden until UsaBuscaNaInternet receives a search function.
    buscar->hide();
    linkBusca_ = buscar;
    connect(buscar, &QPushButton::clicked, this, &FrmBrowseImages::BuscaNaInternet);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(600, 512, 90, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmBrowseImages::Command1_Click);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Command2"));
    cancelar->setGeometry(700, 512, 90, 30);
    connect(cancelar, &QPushButton::clicked, this, &FrmBrowseImages::Command2_Click);
}

void FrmBrowseImages::modo(bool escolher) {
    escolher_ = escolher;
}

void FrmBrowseImages::carregaImagens() {
    grade_->SetPath(pastaImagens_);
    grade_->SetPattern(QStringLiteral("*.jpg;*.png;*.bmp"));
    grade_->carregaImagens();
    carregada_ = true;
}

void FrmBrowseImages::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!carregada_) carregaImagens();
    grade_->setFocus();
}

void FrmBrowseImages::hideEvent(QHideEvent* e) {
    carregada_ = false; // the next opening reads the folder again
    QDialog::hideEvent(e);
}

void FrmBrowseImages::Clique(const QString& caminho, int) {
    escolhida_ = caminho;
}

void FrmBrowseImages::CliqueDuplo(const QString& caminho, int index) {
    escolhida_ = caminho;
    // Choosing mode closes at once. Otherwise a nonzero index closes after 200 ms, while index 0
    // only records the path and leaves the closing to the calling method.
    if (escolher_)
        accept();
    else if (index != 0)
        QTimer::singleShot(200, this, &QDialog::accept);
}

QMenu* FrmBrowseImages::MontaMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuImg2"));
    // The command travels in the action's data, so the visible text can change without touching
    // AgeNoComando. Entries of the other mode are added but hidden.
    auto item = [menu](const QString& texto, const QString& comando, bool visivel) {
        QAction* a = menu->addAction(texto);
        a->setData(comando);
        a->setVisible(visivel);
    };
    item(QStringLiteral("Escolher esta imagem"), QStringLiteral("Escolher"), escolher_);
    item(QStringLiteral("Exibir esta imagem no projetor"), QStringLiteral("Exibir no projetor"),
         !escolher_);
    menu->addSeparator();
    item(QStringLiteral("Visualizar"), QStringLiteral("Visualizar"), true);
    item(QStringLiteral("Excluir"), QStringLiteral("Excluir"), true);
    return menu;
}

void FrmBrowseImages::MenuPopup(const QString& caminho, int index) {
    QMenu* menu = MontaMenu();
    QString comando;
    // Capturing the local by reference works because exec returns only after the menu has closed.
    // A menu dismissed without a choice leaves comando empty, which matches no command.
    connect(menu, &QMenu::triggered, menu,
            [&comando](QAction* a) { comando = a->data().toString(); });
    menu->exec(QCursor::pos());
    // The menu is a child of the dialog, so without this each right click would leave one more
    // alive until the dialog is destroyed.
    menu->deleteLater();
    AgeNoComando(comando, caminho, index);
}

void FrmBrowseImages::AgeNoComando(const QString& comando, const QString& caminho, int index) {
    Q_UNUSED(index);
    if (comando == u"Escolher") {
        CliqueDuplo(caminho, 0);
    } else if (comando == u"Exibir no projetor") {
        CliqueDuplo(caminho, 0);
        // Needed because index 0 outside choosing mode makes CliqueDuplo record the path without
        // closing.
        accept();
    } else if (comando == u"Excluir") {
        // To the system's trash, so a picture deleted by a slip of the mouse can be brought
        // back; where there is no trash, deleted. Its thumbnail stays.
        if (!QFile::moveToTrash(caminho)) QFile::remove(caminho);
        // Testing the file itself covers both ways of removal; if it is still there, the choice
        // and the grid stay as they were.
        if (!QFile::exists(caminho)) {
            // Otherwise the caller could receive the path of a picture that no longer exists.
            if (escolhida_ == caminho) escolhida_.clear();
            grade_->carregaImagens();
        }
    } else if (comando == u"Visualizar") {
        Visualiza(caminho);
    }
}

void FrmBrowseImages::Visualiza(const QString& caminho) {
    if (!ArquivoExiste(caminho)) {
        dialogos_.Mensagem(kMensagemArquivoNaoEncontrado);
        return;
    }
    // Removes the previous picture, which would otherwise show while the new one is being decoded.
    visualizador_->clear();
    visualizador_->show();
    visualizador_->raise();
    // Decoded off the user-interface thread, at the viewer's size; shown unless another
    // picture was asked for (or the viewer closed) meanwhile.
    const QSize tamanho = visualizador_->size();
    // The latest request wins: if A is asked for and then B, A's result finds B here and is
    // dropped.
    visualizando_ = caminho;
    // The task works on copies of the path and size and touches no widget. It yields a QImage,
    // which may be used off the user-interface thread; the QPixmap is made later, in the callback.
    auto leitura = EmSegundoPlano([caminho, tamanho] {
        const QImage img = CarregaFigura(caminho, tamanho);
        return img.isNull() ? img
                            : img.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    });
    QuandoPronto(this, std::move(leitura), [this, caminho](const QImage& img) {
        if (caminho != visualizando_ || !visualizador_->isVisible()) return;
        visualizador_->setPixmap(QPixmap::fromImage(img));
        emit visualizada(caminho);
    });
}

bool FrmBrowseImages::VisualizandoAgora() const {
    return visualizador_->isVisible();
}

bool FrmBrowseImages::eventFilter(QObject* o, QEvent* e) {
    if (o == visualizador_ && e->type() == QEvent::MouseButtonRelease) {
        visualizador_->hide();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

QString FrmBrowseImages::PastaInicialDasImagens() const {
    // The user's pictures; the program folder on a system without one.
    const QString imagens = PastaEspecial(PastaSistema::ImagensUsuario);
    return imagens.isEmpty() ? pastaPrograma_ : imagens;
}

void FrmBrowseImages::AdicionaImagens() {
    const QStringList escolhidos = dialogos_.EscolheArquivos(
        QStringLiteral("Selecione o arquivo de imagem"),
        QStringLiteral("Imagem JPG (*.jpg);;Imagem Gif (*.gif);;Bitmap (*.bmp)"),
        PastaInicialDasImagens());
    const QString pasta = QDir::cleanPath(pastaImagens_);
    // A cancelled selection creates no folder.
    if (!escolhidos.isEmpty()) QDir().mkpath(pastaImagens_);
    bool copiou = false;
    for (const QString& arquivo : escolhidos) {
        // The added slash keeps a sibling apart: with a folder "Imagens", a file in "Imagens2"
        // does not match, while one in a subfolder of "Imagens" does.
        if (QDir::cleanPath(arquivo).startsWith(pasta + u'/', Qt::CaseInsensitive)) {
            dialogos_.Mensagem(kMensagemArquivoJaIncluido);
            // Ends the whole batch: files handled earlier stay copied and later ones are not
            // looked at. A refused overwrite or a failed copy skips just that file.
            break;
        }
        const QString nome = NomeDeArquivoSeguro(NomeDoArquivo(arquivo));
        const QString destino = ArquivoNaPasta(pastaImagens_, nome);
        if (ArquivoExiste(destino) && !dialogos_.Pergunta(PerguntaSobregravar(nome))) continue;
        // Whole or not at all: a picture replaced keeps its old content when the copy fails.
        if (!CopiaInteira(arquivo, destino)) continue;
        copiou = true;
        // Without its thumbnail the picture still stands in the gallery (the grid shows it).
        if (!CriaMiniatura(pastaImagens_, NomeDoArquivo(destino), true))
            qWarning("The thumbnail of an added picture could not be made");
    }
    // One reload serves the whole batch, and none happens if nothing was copied.
    if (copiou) grade_->carregaImagens();
}

void FrmBrowseImages::UsaBuscaNaInternet(BuscaDeImagens busca) {
    busca_ = std::move(busca);
    // An empty function hides the button again.
    linkBusca_->setVisible(bool(busca_));
}

void FrmBrowseImages::BuscaNaInternet() {
    if (!busca_) return;
    const auto quantas = [this] {
        return QDir(pastaImagens_)
            .entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.bmp")},
                       QDir::Files)
            .size();
    };
    const qsizetype antes = quantas();
    // The search may report back after the gallery is gone; the QPointer is null by then. quantas
    // reads a member through this, so it must be called only after that check.
    QPointer<FrmBrowseImages> eu(this);
    busca_([eu, antes, quantas](const ImagemDaInternet& r) {
        if (!eu) return;
        if (!r.imagem.isEmpty() && r.exibirAgora) {
            eu->escolhida_ = r.imagem;
            eu->accept();
            return;
        }
        // A changed count, such as 12 before and 14 after, is what triggers the reload.
        if (quantas() != antes) eu->grade_->carregaImagens();
    });
}

void FrmBrowseImages::Command1_Click() {
    if (VisualizandoAgora()) visualizador_->hide();
    // An index above 0 takes the choice from the grid's selection, which may differ from the last
    // click; otherwise escolhida_ stays as it was.
    const int k = grade_->IndiceSelecionado();
    if (k > 0) CliqueDuplo(grade_->ItemSelecionado(), 0);
    accept();
}

void FrmBrowseImages::Command2_Click() {
    // Cleared before closing so that the caller reads an empty path.
    escolhida_.clear();
    reject();
}

void FrmBrowseImages::Fechar_Click() {
    // With a preview open, the first close only returns to the grid; a second one leaves the
    // gallery.
    if (VisualizandoAgora()) {
        visualizador_->hide();
        return;
    }
    reject(); // ImagemEscolhida stays as the last click set it
}

} // namespace quelvana
