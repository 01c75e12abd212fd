/*
 * Edits one theme on a private copy, copia_, and shows the result in a sample picture. The
 * constructor builds the controls and then fills them from the model; after that the handlers
 * change the copy and call Escreve, which redraws the sample. The picture's path is kept apart in
 * caminhoFigura_, and its decoding runs in the background. The model is written to only by OK,
 * which imports a new picture first and then stores the theme; Cancel leaves the model untouched.
 */
#include "FrmConfigTema.h"

#include "util/segundo_plano.h"

#include "AmostraCor.h"
#include "controles/FaixaTitulo.h"
#include "fontes_tema.h"
#include "modelo_temas.h"
#include "previa_tema.h"
#include "projection/figura.h"
#include "util/dialogos.h"
#include "util/pastas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace quelvana {

namespace {
// Keeps red, green and blue only; an alpha value is lost.
CorRef ParaCorRef(const QColor& c) {
    return Rgb(c.red(), c.green(), c.blue());
}
// The dialog has no layouts, so a label is placed by hand and sized to its text.
QLabel* Rotulo(const QString& texto, QWidget* pai, QPoint onde) {
    auto* l = new QLabel(texto, pai);
    l->move(onde);
    l->adjustSize();
    return l;
}
QCheckBox* Caixa(const char* nome, const QString& texto, QWidget* pai, QPoint onde) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->move(onde);
    c->adjustSize();
    return c;
}
} // namespace

// A projection size with a zero or negative side is replaced by 1024 x 768, so the sample has
// proportions to follow. MontaControles must run before Form_Load, which fills the controls it
// creates.
FrmConfigTema::FrmConfigTema(ModeloTemas& modelo, int indice, QSize projecao, Dialogos& dialogos,
                             EscolheImagem escolheImagem, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), modelo_(modelo), indice_(indice),
      projecao_(projecao.isEmpty() ? QSize(1024, 768) : projecao), dialogos_(dialogos),
      escolheImagem_(std::move(escolheImagem)) {
    setObjectName(QStringLiteral("FrmConfigTema"));
    setWindowTitle(QStringLiteral("Quelvana - Temas visuais"));
    setModal(true);
    setFixedSize(620, 400);
    MontaControles();
    Form_Load();
}

// The member pointer says which colour of the copy the swatch edits. Press, drag and release all
// write it, so the sample follows the pointer and the release leaves the final colour. With a null
// pointer nothing is connected.
AmostraCor* FrmConfigTema::NovaAmostra(const char* nome, QPoint onde, CorRef TemaVisual::*campo) {
    auto* a = new AmostraCor(this);
    a->setObjectName(QString::fromLatin1(nome));
    a->move(onde);
    if (!campo) return a; // the caller connects it
    auto toma = [this, campo](const QColor& c) {
        copia_.*campo = ParaCorRef(c);
        Escreve();
    };
    connect(a, &AmostraCor::pressionada, this, toma);
    connect(a, &AmostraCor::arrastando, this, toma);
    connect(a, &AmostraCor::escolhida, this, toma);
    return a;
}

void FrmConfigTema::MontaControles() {
    auto* faixa = VesteSemBorda(*this, QStringLiteral(" Quelvana - Temas visuais"));
    connect(faixa, &FaixaTitulo::fechar, this, &FrmConfigTema::Command3_Click);

    // The background.
    auto* fundo = new QGroupBox(QStringLiteral("Tela de Fundo:"), this);
    fundo->setGeometry(10, 36, 270, 118);
    Check1 = Caixa("Check1", QStringLiteral("Usar imagem de fundo"), fundo, QPoint(10, 22));
    // The handler listens to clicked, which setChecked doesn't emit. Code that sets the box must
    // therefore call Check1_Click or set copia_.Tipo itself.
    connect(Check1, &QCheckBox::clicked, this, &FrmConfigTema::Check1_Click);
    // Holds the file name box and the button together, so that Check1_Click shows or hides both at
    // once.
    Pic1 = new QWidget(fundo);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Pic1->setGeometry(10, 48, 250, 28);
    Text1 = new QLineEdit(Pic1);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The box only displays. The path in use is caminhoFigura_, and DefineFigura keeps the two in
    // step.
    Text1->setReadOnly(true);
    Text1->setGeometry(0, 2, 128, 24);

    Command1 = new QPushButton(QStringLiteral("Trocar Imagem"), Pic1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(132, 0, 118, 28);
    connect(Command1, &QPushButton::clicked, this, &FrmConfigTema::Command1_Click);
    Rotulo(QStringLiteral("Cor de fundo:"), fundo, QPoint(10, 88));

    // The text.
    auto* texto = new QGroupBox(QStringLiteral("Formatação do Texto: "), this);
    texto->setGeometry(10, 160, 270, 190);
    Rotulo(QStringLiteral("Fonte:"), texto, QPoint(10, 28));
    Combo1 = new QComboBox(texto);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(60, 22, 196, 26);
    // textActivated comes from the user's choice only, so filling the list and selecting an entry
    // in Form_Load doesn't write to the copy.
    connect(Combo1, &QComboBox::textActivated, this, [this](const QString& f) {
        copia_.FontName = f;
        Escreve();
    });
    CheckMaiusculas =
        Caixa("CheckMaiusculas", QStringLiteral("Tudo em maiúsculas"), texto, QPoint(10, 56));
    Rotulo(QStringLiteral("Cor da Letra:"), texto, QPoint(10, 86));
    CheckContorno = Caixa("CheckContorno", QStringLiteral("Contorno:"), texto, QPoint(10, 114));
    Rotulo(QStringLiteral("Cor:"), texto, QPoint(130, 116));
    CheckSombra = Caixa("CheckSombra", QStringLiteral("Sombra:"), texto, QPoint(10, 140));
    Rotulo(QStringLiteral("Cor:"), texto, QPoint(130, 142));
    CheckEfeito =
        Caixa("CheckEfeito", QStringLiteral("Efeito de transição"), texto, QPoint(10, 164));
    // Ties a box to a switch of the copy and redraws at each click. CheckEfeito is not tied this
    // way: Command2_Click reads it from the box.
    auto liga = [this](QCheckBox* c, bool TemaVisual::*campo) {
        connect(c, &QCheckBox::clicked, this, [this, campo](bool sim) {
            copia_.*campo = sim;
            Escreve();
        });
    };
    liga(CheckMaiusculas, &TemaVisual::Maiusculas);
    liga(CheckContorno, &TemaVisual::FontBorda);
    liga(CheckSombra, &TemaVisual::FontSombra);

    // The swatches are the dialog's own children: pressed, they grow over the other controls.
    Picture6 = NovaAmostra("Picture6", QPoint(110, 36 + 84), nullptr);
    // The sums are the group box's top plus the offset inside it, so 160 + 82 puts this swatch at
    // y = 242 of the dialog. Moving a group means changing these too.
    Picture2 = NovaAmostra("Picture2", QPoint(110, 160 + 82), &TemaVisual::FontCor);
    PicContorno = NovaAmostra("PicContorno", QPoint(170, 160 + 112), &TemaVisual::FontCorBorda);
    PicSombra = NovaAmostra("PicSombra", QPoint(170, 160 + 138), &TemaVisual::FontCorSombra);
    // The background colour is taken on release; while held it only paints the sample, and
    // while the picture background is chosen only the press shows it.
    connect(Picture6, &AmostraCor::pressionada, this, [this](const QColor& c) {
        fundoTemp_ = c;
        Escreve();
    });
    connect(Picture6, &AmostraCor::arrastando, this, [this](const QColor& c) {
        if (Check1->isChecked()) return;
        fundoTemp_ = c;
        Escreve();
    });
    connect(Picture6, &AmostraCor::escolhida, this, [this](const QColor& c) {
        // The temporary colour is cleared before drawing, so the sample goes back to the copy's
        // own background. The colour is stored even while a picture is in use, ready for a switch
        // to the plain background.
        fundoTemp_.reset();
        copia_.CordeFundo = ParaCorRef(c);
        Escreve();
    });

    // The sample.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(292, 40, 318, 300);
    PicFundo = new QLabel(Picture1);
    PicFundo->setObjectName(QStringLiteral("PicFundo"));
    PicFundo->setGeometry(GeometriaDaPrevia(Picture1->size(), projecao_));
    // A QLabel has no click signal, so clicks on the sample come through eventFilter.
    PicFundo->installEventFilter(this);

    Command2 = new QPushButton(QStringLiteral("&OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(420, 358, 90, 30);
    Command2->setDefault(true);
    connect(Command2, &QPushButton::clicked, this, &FrmConfigTema::Command2_Click);
    Command3 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(520, 358, 90, 30);
    connect(Command3, &QPushButton::clicked, this, &FrmConfigTema::Command3_Click);
}

void FrmConfigTema::Form_Load() {
    Combo1->addItems(FamiliasParaTemas());
    copia_ = modelo_.Tema(indice_);
    // If GaranteFonte answers with another name, the copy already differs from the stored theme,
    // and OK counts that as a change even when nothing was touched.
    copia_.FontName = GaranteFonte(copia_.FontName);
    // "Arial" is drawn by its metric twin and listed by that name; keep the stored name listed.
    if (Combo1->findText(copia_.FontName) < 0) {
        // Looks for the first family that doesn't sort before the name, which keeps a sorted list
        // in order. With Alef and Arimo listed and Arial stored, the loop stops at 1 and Arial
        // goes between them.
        int k = 0;
        while (k < Combo1->count() &&
               Combo1->itemText(k).compare(copia_.FontName, Qt::CaseInsensitive) < 0)
            ++k;
        Combo1->insertItem(k, copia_.FontName);
    }
    // Each family drawn in its own face, as a typeface list shows it.
    for (int k = 0; k < Combo1->count(); ++k)
        Combo1->setItemData(k, QFont(Combo1->itemText(k), Combo1->font().pointSize()),
                            Qt::FontRole);
    Combo1->setCurrentIndex(Combo1->findText(copia_.FontName));

    Picture2->SetCor(ParaQColor(copia_.FontCor));
    PicSombra->SetCor(ParaQColor(copia_.FontCorSombra));
    PicContorno->SetCor(ParaQColor(copia_.FontCorBorda));
    Picture6->SetCor(ParaQColor(copia_.CordeFundo));
    CheckEfeito->setChecked(copia_.Efeito);
    CheckMaiusculas->setChecked(copia_.Maiusculas);
    CheckSombra->setChecked(copia_.FontSombra);
    CheckContorno->setChecked(copia_.FontBorda);

    // While this is set, Check1_Click doesn't open the picture chooser. A picture theme whose file
    // is gone then opens with a message instead of a file dialog.
    carregando_ = true;
    DefineFigura(copia_.ArquivoImagem);
    // The picture is read once, in the background, whatever the switch below says.
    if (ArquivoExiste(copia_.ArquivoImagem)) LeFigura(copia_.ArquivoImagem);
    Check1->setChecked(copia_.EhImagem());
    Check1_Click();
    carregando_ = false;
}

bool FrmConfigTema::TemFigura() const {
    // Looks at the disk on each call, so a file removed while the dialog is open is noticed. It
    // says nothing about whether the picture can be decoded.
    return ArquivoExiste(caminhoFigura_);
}

void FrmConfigTema::Check1_Click() {
    if (Check1->isChecked() && !carregando_ && !TemFigura()) {
        // No picture to show: choose one; nothing chosen leaves the colour background.
        DefineFigura(QString());
        // The box stays ticked only if a picture has been chosen by the time this call returns.
        Command1_Click();
        if (!TemFigura()) Check1->setChecked(false);
    }
    if (Check1->isChecked()) {
        // The type is set before Text1_Change, which does nothing unless the copy is a picture
        // theme.
        copia_.Tipo = QStringLiteral("Imagem");
        Pic1->show();
        if (TemFigura())
            Text1_Change();
        else
            dialogos_.Mensagem(kMensagemFundoNaoEncontrado);
    } else {
        // The path is kept, so ticking the box again brings the same picture back without asking.
        copia_.Tipo = QStringLiteral("CorDeFundo");
        Pic1->hide();
    }
    Escreve();
}

void FrmConfigTema::Command1_Click() {
    if (!escolheImagem_) return;
    // The answer may arrive after the dialog is gone; the guarded pointer is null then and the
    // answer is dropped. An empty answer or a file that doesn't exist changes nothing.
    QPointer<FrmConfigTema> eu(this);
    escolheImagem_([eu](const QString& escolhida) {
        if (eu && !escolhida.isEmpty() && ArquivoExiste(escolhida)) eu->DefineFigura(escolhida);
    });
}

void FrmConfigTema::PicFundo_Click() {
    if (Check1->isChecked()) Command1_Click();
}

void FrmConfigTema::DefineFigura(const QString& caminho) {
    // The box shows the file's name (a path cut at the left says nothing); the whole path is
    // its tip.
    const bool mudou = caminho != caminhoFigura_;
    // The comparison above must come before this assignment. Setting the same path again refreshes
    // the box but causes no new reading.
    caminhoFigura_ = caminho;
    Text1->setText(QFileInfo(caminho).fileName());
    // A tip that looks like markup is drawn as such: the path is written escaped, as rich text.
    Text1->setToolTip(QStringLiteral("<span>") + QDir::toNativeSeparators(caminho).toHtmlEscaped() +
                      QStringLiteral("</span>"));
    // Shows the start of a name too long for the box, not its end.
    Text1->setCursorPosition(0);
    if (mudou) Text1_Change();
}

void FrmConfigTema::Text1_Change() {
    if (copia_.EhImagem() && TemFigura()) {
        // A path already asked for is not read again, so switching the background type back and
        // forth costs no new decoding. The sample is drawn at once with the picture at hand and
        // again when the new one arrives.
        if (caminhoFigura_ != figuraPedida_) LeFigura(caminhoFigura_);
        Escreve();
    }
}

void FrmConfigTema::LeFigura(const QString& caminho) {
    // Decoded off the user-interface thread; the sample is drawn again when it arrives, unless
    // another picture was chosen meanwhile.
    figuraPedida_ = caminho;
    // The worker gets copies of the path and the size, so it needs nothing from the dialog. Twice
    // the sample's size is asked for.
    const QSize tamanho = PicFundo->size() * 2;
    auto leitura = EmSegundoPlano([caminho, tamanho] { return CarregaFigura(caminho, tamanho); });
    QuandoPronto(this, std::move(leitura), [this, caminho](const QImage& f) {
        // If A is chosen and then B, figuraPedida_ is B when A arrives, and A is ignored. A failed
        // reading of the current path keeps the earlier picture, yet still redraws and emits
        // figuraLida.
        if (caminho != figuraPedida_) return;
        if (!f.isNull()) figura_ = f;
        Escreve();
        emit figuraLida();
    });
}

// Redraws the whole sample from the present state, so handlers change their field first and call
// this last. PicFundo must exist by then.
void FrmConfigTema::Escreve() {
    previa_ = DesenhaPrevia(PicFundo->size(), copia_, figura_, fundoTemp_, kTextoDaPrevia,
                            projecao_.width());
    PicFundo->setPixmap(QPixmap::fromImage(previa_));
}

void FrmConfigTema::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Escreve();
}

bool FrmConfigTema::eventFilter(QObject* o, QEvent* e) {
    if (o == PicFundo && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        PicFundo_Click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void FrmConfigTema::Command2_Click() {
    if (!TemFigura()) {
        // Without a file the theme is stored as a colour one. setChecked doesn't run Check1_Click,
        // so the type is set by hand.
        Check1->setChecked(false);
        copia_.Tipo = QStringLiteral("CorDeFundo");
    }
    copia_.Efeito = CheckEfeito->isChecked();
    const TemaVisual& antes = modelo_.Tema(indice_);
    const QString caminho = caminhoFigura_;
    // Paths that differ only in case count as the same picture, so fundo.jpg and FUNDO.JPG cause
    // no import. A new picture is imported even when the background is set to a colour.
    const bool figuraNova =
        TemFigura() && caminho.compare(antes.ArquivoImagem, Qt::CaseInsensitive) != 0;
    // Worked out before ImportaFigura, which changes the stored picture path and so what there is
    // to compare with. Efeito is not compared: a change to it alone passes false, though the new
    // value is still handed to GravaTema.
    const bool mudou =
        copia_.FontName != antes.FontName || copia_.FontCor != antes.FontCor ||
        copia_.Tipo != antes.Tipo || copia_.CordeFundo != antes.CordeFundo ||
        copia_.FontSombra != antes.FontSombra || copia_.FontCorSombra != antes.FontCorSombra ||
        copia_.FontBorda != antes.FontBorda || copia_.FontCorBorda != antes.FontCorBorda ||
        copia_.Maiusculas != antes.Maiusculas || figuraNova;
    if (figuraNova) {
        // A picture from elsewhere is copied into the pictures folder; the theme keeps the copy.
        if (!modelo_.ImportaFigura(indice_, caminho)) {
            dialogos_.Mensagem(kMensagemImagemNaoCopiada, IconeMensagem::Aviso);
            // Leaves before anything is stored, and the dialog stays open with the edits in place,
            // so the user can pick another picture or cancel.
            return;
        }
    }
    TemaVisual guardado = copia_;
    // The path is read from the model again after the import, because copia_ still holds the one
    // from when the dialog opened. FontBold also comes from the model, as no control here edits
    // it.
    guardado.ArquivoImagem = modelo_.Tema(indice_).ArquivoImagem;
    guardado.FontBold = modelo_.Tema(indice_).FontBold;
    modelo_.GravaTema(indice_, guardado, mudou);
    accept();
}

void FrmConfigTema::Command3_Click() {
    // Dropping the dialog is enough to undo everything, since the edits so far live only in its
    // own members.
    reject();
}

} // namespace quelvana
