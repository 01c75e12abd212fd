/*
 * Turns typed references into a saved list and puts the chosen passage on the preview and the
 * projector. Text typed in the box passes through caixa_, becomes a list row in ButtonZv1_Click,
 * and is looked up in the current version only when ExibeNaTela shows it; CarregaLeitura then fits
 * and presents it, and ProjetaLeitura follows. The reading is held in referencia_, linhasCapitulo_
 * and leitura_, which verse steps, version changes and refits start from, so they must be set
 * together. Two flags are raised around calls and lowered right after: mantemTema_ keeps the
 * theme, mudandoCaixa_ marks changes to the box made by the program. Words that form no reference
 * go to the search window, whose choice comes back through List1DblClick.
 */
#include "PainelBiblia.h"

#include "FrmBuscaBiblia.h"
#include "importa_biblia.h"
#include "leitura.h"
#include "live/ControleAoVivo.h"
#include "livros.h"
#include "settings/ajustes.h"
#include "songs/estado_musica.h"
#include "util/dialogos.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace quelvana {

namespace {
constexpr int kFolga = 120; // twips between the frame, the verse buttons and the hint

QLabel* Rotulo(const QString& texto, QWidget* pai, QRect g) {
    auto* l = new QLabel(texto, pai);
    l->setGeometry(g);
    return l;
}
} // namespace

// The collaborators are kept by reference and must outlive the pane. The verse buttons and the
// hint are created on the preview's overlay, not inside the pane, so hiding the pane does not hide
// them; EscondeBotoes does.
PainelBiblia::PainelBiblia(AcervoBiblias& acervo, Ajustes& ajustes, EstadoMusica& musica,
                           ControleAoVivo& aoVivo, const TabelaTemas& temas,
                           const IndicesTema& indices, Dialogos& dialogos, QWidget* pai)
    : QWidget(pai), acervo_(acervo), ajustes_(ajustes), musica_(musica), aoVivo_(aoVivo.Modelo()),
      sobrePrevia_(aoVivo.Sobreposicao()), temas_(temas), indices_(indices), dialogos_(dialogos) {
    setObjectName(QStringLiteral("PicBiblia"));
    setFixedSize(kTamanho);
    auto* rotulo =
        Rotulo(QStringLiteral("Digite o livro, capítulo e versículo.   (Ex: 1 Corintios 1 3)"),
               this, QRect(0, 0, 356, 22));
    rotulo->setObjectName(QStringLiteral("Label9"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(0, 24, 250, 28);
    // The filter sees the box's keys before the line edit does, which lets eventFilter rewrite the
    // text or swallow the key.
    Text2->installEventFilter(this);
    connect(Text2, &QLineEdit::textChanged, this, &PainelBiblia::Text2_Change);
    ButtonZv1 = new QPushButton(QStringLiteral("&Adicionar"), this);
    ButtonZv1->setObjectName(QStringLiteral("ButtonZv1"));
    ButtonZv1->setGeometry(256, 24, 100, 28);
    connect(ButtonZv1, &QPushButton::clicked, this, &PainelBiblia::ButtonZv1_Click);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(0, 58, 356, 330);
    List1->installEventFilter(this);
    List1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { ExibeNaTela(); });
    connect(List1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu's actions work on the current row, so the row under the pointer is made current
        // first. A click on empty space opens nothing, rather than acting on a row chosen earlier.
        QListWidgetItem* item = List1->itemAt(p);
        if (List1->count() == 0 || !item) return;
        List1->setCurrentItem(item);
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("MnListBiblia"));
        menu.addAction(QStringLiteral("Exibir"), this, &PainelBiblia::ExibeNaTela);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Adicionar a lista para exibição"), this,
                       &PainelBiblia::Command3_Click);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Excluir"), this, &PainelBiblia::ButtonZv3_Click);
        menu.exec(List1->viewport()->mapToGlobal(p));
    });

    // A child of the list, so it lies over the empty rows; MostraVersao shows it while there is no
    // version at all.
    PicSemBiblia = new QLabel(List1);
    PicSemBiblia->setObjectName(QStringLiteral("PicSemBiblia"));
    PicSemBiblia->setWordWrap(true);
    PicSemBiblia->setTextFormat(Qt::RichText);
    PicSemBiblia->setGeometry(8, 8, 336, 200);
    PicSemBiblia->hide();

    auto botao = [this](const QString& texto, const char* nome, QRect g) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(g);
        return b;
    };
    Command11 = botao(QStringLiteral("Exibir na tela"), "Command11", QRect(0, 394, 174, 32));
    Command3 = botao(QStringLiteral("Por na Lista"), "Command3", QRect(182, 394, 174, 32));
    ButtonZv3 = botao(QStringLiteral("Excluir item"), "ButtonZv3", QRect(0, 432, 174, 30));
    ButtonZv2 = botao(QStringLiteral("Limpar Lista"), "ButtonZv2", QRect(182, 432, 174, 30));
    connect(Command11, &QPushButton::clicked, this, &PainelBiblia::ExibeNaTela);
    connect(Command3, &QPushButton::clicked, this, &PainelBiblia::Command3_Click);
    connect(ButtonZv3, &QPushButton::clicked, this, &PainelBiblia::ButtonZv3_Click);
    connect(ButtonZv2, &QPushButton::clicked, this, &PainelBiblia::ButtonZv2_Click);

    CmdBuscaPalavras =
        botao(QStringLiteral("Buscar palavras…"), "CmdBuscaPalavras", QRect(0, 506, 356, 30));
    CmdBuscaPalavras->setToolTip(QStringLiteral(
        "Encontra versículos pelas palavras (ex.: grão de mostarda). Palavras digitadas na "
        "caixa acima, que não sejam uma referência, também abrem a busca com Enter."));
    // The lambda drops the button's checked argument, so the search opens with the default empty
    // text and keeps what its box held.
    connect(CmdBuscaPalavras, &QPushButton::clicked, this, [this] { BuscaPalavras(); });
    Text2->setPlaceholderText(QStringLiteral("ou palavras (ex.: mostarda) e Enter"));

    LbVersao = Rotulo(QStringLiteral("Tradução: "), this, QRect(0, 474, 260, 24));
    LbVersao->setObjectName(QStringLiteral("LbVersao"));
    LbVersao->setTextFormat(Qt::PlainText); // a version's tag, from a file's name
    LbVersao->setCursor(Qt::PointingHandCursor);
    LbVersao->installEventFilter(this);
    Label10 = Rotulo(QStringLiteral("<u>Alterar</u>"), this, QRect(270, 474, 86, 24));
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label10->setCursor(Qt::PointingHandCursor);
    Label10->installEventFilter(this);
    mn_versoes = new QMenu(this);
    mn_versoes->setObjectName(QStringLiteral("mn_versoes"));

    // On the preview side: the verse buttons and the hint, hidden until a passage is shown.
    CMDProximo[1] = new QPushButton(QStringLiteral("<"), &sobrePrevia_);
    CMDProximo[0] = new QPushButton(QStringLiteral(">"), &sobrePrevia_);
    // Index 0 is the next verse and 1 the previous one, the same numbers PassoDoVersiculo takes.
    // The buttons refuse focus so that a click does not take the keys from the overlay.
    for (int i = 0; i < 2; ++i) {
        CMDProximo[i]->setObjectName(QStringLiteral("CMDProximo%1").arg(i));
        CMDProximo[i]->setFocusPolicy(Qt::NoFocus);
        CMDProximo[i]->setToolTip(i == 0 ? QStringLiteral("Próximo versículo")
                                         : QStringLiteral("Versículo anterior"));
        CMDProximo[i]->hide();
        connect(CMDProximo[i], &QPushButton::clicked, this, [this, i] { PassoDoVersiculo(i); });
    }
    LabelDicaBiblia = new QLabel(kDicaBiblia, &sobrePrevia_);
    LabelDicaBiblia->setObjectName(QStringLiteral("LabelDicaBiblia"));
    LabelDicaBiblia->setWordWrap(true);
    LabelDicaBiblia->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelDicaBiblia->hide();
}

// ---- Versions ------------------------------------------------------------------------------

void PainelBiblia::CarregaLivros() {
    // The scan also reports the files it moved away. The message comes before the menu and label
    // are rebuilt from the new version set.
    const AcervoBiblias::Varredura v = acervo_.CarregaLivros();
    if (!v.movidos.isEmpty())
        dialogos_.Mensagem(
            QStringLiteral("Os arquivos de Bíblia abaixo estão num formato antigo, que o programa "
                           "não lê, e foram movidos para a pasta \"%1\" dentro da pasta Biblia "
                           "(nada foi apagado):\r\n\r\n")
                    .arg(AcervoBiblias::kPastaFormatoAntigo) +
                v.movidos.join(QStringLiteral("\r\n")),
            IconeMensagem::Informacao);
    MontaMenuVersoes();
    MostraVersao();
}

// Each entry captures its version's number, so the menu has to be rebuilt whenever the set
// changes; a stale entry would choose another version. Numbers start at 1, and 0 is left for the
// search for versions.
void PainelBiblia::MontaMenuVersoes() {
    mn_versoes->clear();
    for (int i = 1; i <= acervo_.NumVersoes(); ++i) {
        // The SWORD modules of the machine come after the program's own versions.
        if (acervo_.EhModulo(i) && (i == 1 || !acervo_.EhModulo(i - 1))) {
            // A caption the operator can read in any style (a menu section's title is not
            // drawn by every style).
            if (i > 1) mn_versoes->addSeparator();
            // The caption goes in once, before the first module: the test asks that this entry be
            // a module and the one before it not. It is disabled so that it cannot be chosen.
            QAction* legenda =
                mn_versoes->addAction(QStringLiteral("Módulos SWORD (somente leitura):"));
            legenda->setObjectName(QStringLiteral("mn_legenda_sword"));
            legenda->setEnabled(false);
        }
        // A "&" in a file name is shown, not taken as a keyboard accelerator.
        // "BLIVRE — Bíblia Livre"; a module says what it lacks.
        QString rotulo = acervo_.Tag(i);
        // The parts add up from left to right, for example "BLIVRE (SWORD) — Bíblia Livre —
        // indisponível: " and the reason. What is incomplete is mentioned only for a version that
        // can be read.
        if (acervo_.EhModulo(i)) rotulo += QStringLiteral(" (SWORD)");
        if (!acervo_.Descricao(i).isEmpty()) rotulo += QStringLiteral(" — ") + acervo_.Descricao(i);
        if (!acervo_.Motivo(i).isEmpty())
            rotulo += QStringLiteral(" — indisponível: ") + acervo_.Motivo(i);
        else if (!acervo_.Incompleto(i).isEmpty())
            rotulo += QStringLiteral(" — ") + acervo_.Incompleto(i);
        // Done after all the parts are joined, so an ampersand in a description or a reason is
        // doubled as well: "A&B" becomes "A&&B".
        rotulo.replace(u'&', QStringLiteral("&&"));
        QAction* a = mn_versoes->addAction(rotulo, this, [this, i] { mn_ib_Click(i); });
        a->setObjectName(QStringLiteral("mn_ib%1").arg(i));
        // A checkable entry flips its own tick when clicked, even if the choice then fails or
        // changes nothing; rebuilding the menu at each opening sets the tick from VersaoPadrao
        // again.
        a->setCheckable(true);
        a->setChecked(i == acervo_.VersaoPadrao());
        a->setEnabled(acervo_.Motivo(i).isEmpty());
    }
    if (acervo_.NumVersoes() > 0) mn_versoes->addSeparator();
    mn_versoes->addAction(QStringLiteral("Importar Bíblia…"), this, &PainelBiblia::ImportaBiblia);
    mn_versoes->addAction(QStringLiteral("Pesquisar versões"), this, [this] { mn_ib_Click(0); });
}

void PainelBiblia::MostraVersao() {
    const bool alguma = acervo_.NumVersoes() > 0;
    // There are three states: no version, a chosen one shown by its tag, and versions present with
    // none chosen, when VersaoPadrao is not above zero.
    LbVersao->setText(QStringLiteral("Tradução: ") + (!alguma ? QStringLiteral("nenhuma")
                                                      : acervo_.VersaoPadrao() > 0
                                                          ? acervo_.Tag(acervo_.VersaoPadrao())
                                                          : QStringLiteral("escolha uma")));
    // The label renders rich text, so the folder's path is escaped; a "&" or "<" in it would
    // otherwise be read as markup.
    PicSemBiblia->setText(
        QStringLiteral("<b>Nenhuma Bíblia instalada.</b><br><br>Para adicionar uma tradução, "
                       "clique em <b>Alterar</b> (abaixo) e escolha <b>Pesquisar versões</b> "
                       "(download pela internet) ou <b>Importar Bíblia…</b> "
                       "(arquivos Zefania XML ou OSIS XML), ou copie os arquivos "
                       "Velho_SIGLA.txt e Novo_SIGLA.txt para a pasta<br>%1")
            .arg(QDir::toNativeSeparators(acervo_.Pasta()).toHtmlEscaped()));
    PicSemBiblia->setVisible(!alguma);
}

void PainelBiblia::AbreMenuVersoes(const QPoint& onde) {
    // Runs before the menu is built, so whatever it changes in the modules already appears in this
    // opening.
    acervo_.ConfereModulos();
    MontaMenuVersoes();
    mn_versoes->popup(onde);
}

// Index 0 asks for the version search. Choosing the current version again returns early, without
// redrawing the passage.
void PainelBiblia::mn_ib_Click(int index) {
    if (index == 0) {
        emit pesquisaVersoes();
        return;
    }
    if (index == acervo_.VersaoPadrao()) return;
    // A failed choice leaves the label, the search and the passage alone. With a reason known it
    // is told and the menu rebuilt; without one the method returns silently.
    if (!acervo_.EscolheVersao(index)) {
        if (!acervo_.Motivo(index).isEmpty()) {
            dialogos_.Mensagem(QStringLiteral("A tradução %1 não pode ser lida: %2.")
                                   .arg(acervo_.Tag(index), acervo_.Motivo(index)),
                               IconeMensagem::Aviso);
            MontaMenuVersoes();
        }
        return;
    }
    MontaMenuVersoes();
    MostraVersao();
    // The search window exists only after its first use. It is told after the choice succeeded,
    // since it reads the default version for itself.
    if (busca_) busca_->VersaoMudou();
    // The passage on screen, again in the new version, without another theme.
    mantemTema_ = true;
    // Does nothing unless a reading is on screen, so changing version during a song does not bring
    // the Bible up.
    UpdateTexto();
    mantemTema_ = false;
}

// For when the set of versions itself changed: it is dropped and scanned again, then the search
// and the passage on screen are run again on the result, keeping the theme.
void PainelBiblia::VersoesMudaram() {
    acervo_.ResetaLivros();
    CarregaLivros();
    if (busca_) busca_->VersaoMudou();
    mantemTema_ = true;
    UpdateTexto();
    mantemTema_ = false;
}

void PainelBiblia::ImportaBiblia() {
    const QString arquivo = dialogos_.EscolheArquivo(
        QStringLiteral("Importar Bíblia (Zefania XML ou OSIS XML)"),
        QStringLiteral("Bíblias em XML (*.xml *.XML *.osis *.zef);;Todos os arquivos (*)"));
    if (arquivo.isEmpty()) return;
    // The file is read on this thread, hence the wait cursor; it is restored before any dialog
    // opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const BibliaLida b = LeBibliaXml(arquivo);
    QApplication::restoreOverrideCursor();
    if (!b.Ok()) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível importar esta Bíblia.\r\n\r\n") +
                               b.erro,
                           IconeMensagem::Aviso);
        return;
    }
    QString tag;
    // Asks until the tag is free or its replacement is accepted. The first round proposes the name
    // the file suggests; after a "no" the tag just entered is proposed again. An empty entry
    // cancels the import, with nothing written so far.
    for (;;) {
        tag = dialogos_.Entrada(
            QStringLiteral("Sigla desta tradução (aparece em \"Tradução:\"), por exemplo ARC:"),
            QStringLiteral("Importar Bíblia"), tag.isEmpty() ? TagSegura(b.nomeSugerido) : tag);
        if (tag.trimmed().isEmpty()) return;
        tag = TagSegura(tag);
        if (!VersaoExiste(acervo_.Pasta(), tag) ||
            dialogos_.Pergunta(QStringLiteral("Já existe uma tradução com a sigla \"%1\". "
                                              "Deseja substituí-la?")
                                   .arg(tag)))
            break;
    }
    // The folder may not exist yet when this is the first version.
    QDir().mkpath(acervo_.Pasta());
    const ResultadoImportacao r = GravaVersao(acervo_.Pasta(), tag, b);
    // The full name is stored only after a successful write and only if it says more than the tag,
    // ignoring case. Failing to store it is just logged, because the version itself is already in
    // place.
    if (r.ok && b.nomeSugerido.trimmed().compare(tag, Qt::CaseInsensitive) != 0 &&
        !ajustes_.GravaNomeVersaoBiblia(tag, b.nomeSugerido))
        qWarning("The name of the imported version %s could not be stored", qPrintable(tag));
    if (!r.ok) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível importar esta Bíblia.\r\n\r\n") +
                               r.erro,
                           IconeMensagem::Aviso);
        return;
    }
    const QString resumo = ResumoDaImportacao(tag, r, b);
    // Taken before the rescan: it is compared later to tell whether the version just replaced was
    // the one in use.
    const QString atual = acervo_.Tag(acervo_.VersaoPadrao());
    acervo_.ResetaLivros();
    CarregaLivros();
    // The imported version becomes the current one.
    for (int i = 1; i <= acervo_.NumVersoes(); ++i) {
        // A module with the same short name is another version.
        if (acervo_.EhModulo(i) || acervo_.Tag(i).compare(tag, Qt::CaseInsensitive) != 0) continue;
        // mn_ib_Click redraws the passage itself when the version changes, but returns early for
        // the current one. So importing ARC while ARC is in use needs the explicit UpdateTexto
        // below to show the new text.
        if (i != acervo_.VersaoPadrao()) {
            mn_ib_Click(i);
        } else if (atual.compare(tag, Qt::CaseInsensitive) == 0) {
            // The version on screen was replaced (read again above): its new text is shown.
            mantemTema_ = true;
            UpdateTexto();
            mantemTema_ = false;
        }
    }
    // Told last, once the imported version is loaded and the screen is up to date.
    dialogos_.Mensagem(resumo, IconeMensagem::Informacao);
}

// ---- The Bible list ------------------------------------------------------------------------

void PainelBiblia::RestauraLista() {
    // Reads the slots up to the first empty one, which marks the end of the list; GravaLista keeps
    // that true by blanking the slots after the last row.
    List1->clear();
    for (int i = 0; i < kItensGuardados; ++i) {
        const QString v = ajustes_.ItemListaBiblia(i);
        if (v.isEmpty()) break;
        List1->addItem(v);
    }
}

// Goes through all the slots, not just the rows: when five items shrink to three, slots 3 and 4
// are blanked and do not return at the next start. Rows from kItensGuardados on are not stored.
// Slots that already hold the right value are not written again.
void PainelBiblia::GravaLista() {
    for (int i = 0; i < kItensGuardados; ++i) {
        const QString v = i < List1->count() ? List1->item(i)->text() : QString();
        if (ajustes_.ItemListaBiblia(i) != v) ajustes_.GravaItemListaBiblia(i, v);
    }
}

// The list can have a current row that is not selected, so both are checked; an empty string means
// that nothing is selected.
QString PainelBiblia::Selecionado() const {
    const QListWidgetItem* item = List1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Three outcomes: a reference found in the current version joins the list, words open the search,
// and the rest leaves the box as it is. The list is not touched until the passage has been found.
void PainelBiblia::ButtonZv1_Click() {
    const QString ref = trata(Text2->text());
    // Words that are no reference are searched for (a book's name alone is neither).
    const QString digitado = Text2->text().trimmed();
    // At least one letter is required, so digits or punctuation that form no reference fall
    // through to the next test and do nothing.
    if (ref.isEmpty() && NumeroDoLivro(digitado + u' ') == 0 &&
        std::any_of(digitado.cbegin(), digitado.cend(), [](QChar c) { return c.isLetter(); })) {
        // Copied before the box is cleared, since the search needs it afterwards. The flag keeps
        // Text2_Change from treating the clearing as typing.
        const QString palavras = Text2->text();
        mudandoCaixa_ = true;
        Text2->clear();
        mudandoCaixa_ = false;
        caixa_.EsqueceCompletado();
        BuscaPalavras(palavras);
        return;
    }
    if (ref.isEmpty()) return;
    // The text is looked up here only as a check. The row keeps the reference alone, so showing it
    // later reads whichever version is current then.
    if (!acervo_.TextoDaReferencia(ref).Achada()) {
        // Said, not silently dropped: no version chosen, a module without that testament.
        dialogos_.Mensagem(acervo_.PorQueNaoAcha(ref), IconeMensagem::Informacao);
        return;
    }
    List1->addItem(ref.trimmed());
    GravaLista(); // the list survives a crash too
    mudandoCaixa_ = true;
    Text2->clear();
    mudandoCaixa_ = false;
    caixa_.EsqueceCompletado();
    Text2->setFocus();
}

void PainelBiblia::ExibeNaTela() {
    const QString entrada = Selecionado();
    if (entrada.isEmpty()) return;
    // Looked up before anything on screen changes. A reference can sit in the list and still be
    // missing, for instance after a change of version.
    const Passagem p = acervo_.TextoDaReferencia(entrada);
    if (!p.Achada()) {
        PassagemAusente(entrada);
        return;
    }
    aoVivo_.EscondeProjecao();
    // Set before CarregaLeitura, which takes the verse number from it when laying out a single
    // verse; the chapter's lines are what the verse steps move through.
    referencia_ = entrada;
    linhasCapitulo_ = p.LinhasCapitulo;
    CarregaLeitura(p.texto);
    aoVivo_.ProjetaLeitura();
    for (QPushButton* b : CMDProximo)
        b->show();
    // Applies the alignment already in force to the new reading.
    aoVivo_.Alinha(aoVivo_.Situacao().alinhamento);
    // The overlay takes the focus so the keys go to the reading rather than to the list.
    sobrePrevia_.setFocus();
}

// Sends the selected reference on with a prefix, as in "Bíblia: João 3:16". An empty list and a
// missing selection get different messages.
void PainelBiblia::Command3_Click() {
    if (List1->count() == 0) {
        dialogos_.Mensagem(QStringLiteral("A lista está vazia"));
        return;
    }
    const QString entrada = Selecionado();
    if (entrada.isEmpty()) {
        dialogos_.Mensagem(
            QStringLiteral("Primeiro selecione o item que deseja adicionar na agenda "
                           "(lista de exibição)"));
        return;
    }
    emit porNaLista(QStringLiteral("Bíblia: ") + entrada);
}

// Empties the saved list too. A passage already on screen stays there, as it does not depend on
// its row.
void PainelBiblia::ButtonZv2_Click() {
    List1->clear();
    GravaLista();
}

void PainelBiblia::ButtonZv3_Click() {
    if (List1->count() == 0) {
        dialogos_.Mensagem(QStringLiteral("A lista está vazia"));
        return;
    }
    if (Selecionado().isEmpty()) {
        dialogos_.Mensagem(QStringLiteral("Primeiro selecione na lista o item que deseja remover"));
        return;
    }
    // takeItem hands the row over to the caller, so it has to be deleted here.
    delete List1->takeItem(List1->currentRow());
    GravaLista();
}

// Shows a reference through the list: an identical row is reused, so showing one twice adds no
// duplicate; otherwise it is appended and saved. ExibeNaTela reads the selection, which is why the
// row is made current first.
void PainelBiblia::List1DblClick(const QString& biblia) {
    const auto achados = List1->findItems(biblia, Qt::MatchExactly);
    if (achados.isEmpty()) {
        List1->addItem(biblia);
        List1->setCurrentRow(List1->count() - 1);
        GravaLista();
    } else {
        List1->setCurrentItem(achados.first());
    }
    ExibeNaTela();
}

// Moves the selection with wrap-around. With three rows, Up from row 0 goes to 2 and Down from row
// 2 goes to 0; with nothing selected, Down starts at row 0.
void PainelBiblia::SelecionaVizinho(int passo) {
    const int n = List1->count();
    if (n == 0) return;
    const int atual =
        List1->currentItem() && List1->currentItem()->isSelected() ? List1->currentRow() : -1;
    if (passo < 0) {
        if (atual < 0) return; // nothing selected: Up does nothing
        List1->setCurrentRow(atual == 0 ? n - 1 : atual - 1);
    } else {
        List1->setCurrentRow(atual < 0 || atual >= n - 1 ? 0 : atual + 1);
    }
}

void PainelBiblia::BuscaPalavras(const QString& texto) {
    // Made on first use and then reused, so the signal is connected only once and the box keeps
    // its text between openings.
    if (!busca_) {
        busca_ = new FrmBuscaBiblia(acervo_, indicesPalavras_, this);
        connect(busca_, &FrmBuscaBiblia::exibir, this, [this](const QString& referencia) {
            List1DblClick(referencia);
            // The operator window takes the keys again: the arrows step from this verse.
            window()->activateWindow();
            sobrePrevia_.setFocus();
        });
    }
    busca_->Abre(texto);
}

// ---- The reference box ---------------------------------------------------------------------

void PainelBiblia::Text2_Change() {
    // setText below emits textChanged again; without this guard the completed text would go back
    // into caixa_ as if typed.
    if (mudandoCaixa_) return;
    const QString mostrar = caixa_.Mudou(Text2->text());
    if (mostrar == Text2->text()) return;
    mudandoCaixa_ = true;
    Text2->setText(mostrar);
    // setText already leaves the cursor at the end for typing to continue; this states that
    // position explicitly for the completed text.
    Text2->setCursorPosition(static_cast<int>(mostrar.size()));
    mudandoCaixa_ = false;
}

bool PainelBiblia::eventFilter(QObject* o, QEvent* e) {
    if (o == Text2 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QString texto = Text2->text();
        // Tells caixa_ that the whole text is selected, in which case a typed character would
        // replace it all instead of being added.
        const bool tudo = !texto.isEmpty() && Text2->selectedText() == texto;
        const CaixaReferencia::Efeito ef = caixa_.TeclaAntes(k->key(), k->text(), texto, tudo);
        // TeclaAntes may alter its copy of the text. The box is written only when they differ, so
        // ordinary keys cause no extra change signal.
        if (texto != Text2->text()) {
            Text2->setText(texto); // the change rules run on it
            Text2->setCursorPosition(static_cast<int>(Text2->text().size()));
        }
        // The key is swallowed even with an empty list; the focus then simply stays in the box.
        if (ef == CaixaReferencia::Efeito::IrParaLista) {
            if (List1->count() > 0) {
                List1->setCurrentRow(0);
                List1->setFocus();
            }
            return true;
        }
        if (ef == CaixaReferencia::Efeito::Adicionar) {
            ButtonZv1_Click();
            return true;
        }
        // The line edit still has to handle the key itself, on the text as adjusted above.
        return false;
    }
    if (o == List1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // The operator window already moved the selection (wrapping around).
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) return true;
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ExibeNaTela();
            return true;
        }
        // Delete does the same as the button, messages included.
        if (tecla == Qt::Key_Delete) {
            ButtonZv3_Click();
            return true;
        }
    }
    // The version label and the "Alterar" link are plain labels with no click signal, so the mouse
    // release is caught here and the menu opens at the pointer.
    if ((o == Label10 || o == LbVersao) && e->type() == QEvent::MouseButtonRelease) {
        AbreMenuVersoes(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// ---- The reading ---------------------------------------------------------------------------

QString PainelBiblia::FonteDoTema() const {
    // A theme index outside the table gives an empty name, and GaranteFonte decides the font from
    // that.
    const int i = indices_.TemaAtual;
    return GaranteFonte(i >= 0 && i < kNumTemas ? temas_[i].FontName : QString());
}

// Fits a passage to the projection and presents it on the preview. Putting it on the projector is
// a separate step: callers follow with ProjetaLeitura. Blank text returns at once and leaves the
// earlier reading in place.
void PainelBiblia::CarregaLeitura(const QString& texto, bool mantemPosicao) {
    if (texto.trimmed().isEmpty()) return;
    // The theme is changed before FonteDoTema is read below, so the text is measured with the font
    // it will be shown in. A negative theme means no change, and troca_ may be unset.
    if (!mantemTema_ && troca_) {
        const int tema = troca_->TemaDaNovaMusica();
        if (tema >= 0) troca_->MostraTemaDaMusica(tema);
    }
    // The reading replaces the song as the current item, so the shared song state must not go on
    // naming one.
    musica_.MusicaAtual.clear();
    musica_.NomeArquivoAtual.clear();
    // Keeps the text as received, before fitting, so RecarregaVersiculo can fit it again for
    // another font or size.
    leitura_ = texto;

    const QSize tela = aoVivo_.Situacao().tamanhoDaProjecao;
    // With no projection size known the width or height could be zero; at least 1 is passed on to
    // the fitting.
    const int W = std::max(1, tela.width()), H = std::max(1, tela.height());
    // Exactly two line breaks mark a single verse, which TrataUmSo lays out with its number from
    // referencia_; other texts go through unchanged.
    const QString t = texto.count(QStringLiteral("\r\n")) == 2
                          ? TrataUmSo(texto, VersiculoDe(referencia_))
                          : texto;
    // Passages are never bold; fitted into 92 % of the width and 80 % of the height.
    const QString fonte = FonteDoTema();
    const LeituraAjustada a = AjustaLeitura(t, MedidorDaProjecao(fonte, false), W, H);
    ItemAoVivo item;
    item.tipo = TipoItem::Leitura;
    item.texto = a.texto;
    item.fonte = fonte;
    item.tamanho = a.tamanho;
    item.negrito = false;
    item.mantemPosicao = mantemPosicao;
    // Translates the direction into a button index: a positive one is 0, the next verse, and the
    // rest are 1, the previous one.
    item.passo = [this](int sentido) { PassoDoVersiculo(sentido > 0 ? 0 : 1); };
    aoVivo_.Apresenta(item);

    // The verse buttons and the hint under the frame.
    const Quadro f = aoVivo_.Situacao().quadro;
    // The frame is measured in twips, 1440 to the inch, while widgets use pixels. At 96 dpi the
    // gap of 120 twips is 8 pixels.
    const int baseQuadro = PixelsDeTwips(f.top + f.height + kFolga);
    const int meio = PixelsDeTwips(f.left + f.width / 2.0);
    // Two buttons 40 wide on either side of the middle with 8 pixels between them: for a middle of
    // 200 they span 156 to 196 and 204 to 244.
    CMDProximo[1]->setGeometry(meio - 44, baseQuadro, 40, 30);
    CMDProximo[0]->setGeometry(meio + 4, baseQuadro, 40, 30);
    LabelDicaBiblia->setGeometry(8, baseQuadro + 30 + PixelsDeTwips(kFolga),
                                 sobrePrevia_.width() - 16, 60);
    // Only the hint is shown here; the buttons are shown by ExibeNaTela and UpdateTexto.
    LabelDicaBiblia->show();
    LabelDicaBiblia->raise();
}

// Steps within the chapter on screen, 0 forward and 1 back. A reference without a colon names no
// verse, so it cannot be stepped. The list's selection does not follow.
void PainelBiblia::PassoDoVersiculo(int index) {
    if (!referencia_.contains(u':')) return;
    const int v = VersiculoDe(referencia_);
    // The last verse is two below the number of entries: with 25 entries, verse 23 is the last.
    if (index == 0 && v == linhasCapitulo_.size() - 2) {
        dialogos_.Mensagem(QStringLiteral("Já está no último"));
        return;
    }
    if (index == 1 && v == 1) {
        dialogos_.Mensagem(QStringLiteral("Já está no primeiro"));
        return;
    }
    const Passo p = index == 0 ? ProximoVersiculo(referencia_, linhasCapitulo_)
                               : VersiculoAnterior(referencia_, linhasCapitulo_);
    // An empty result leaves the reading and its reference as they were. Otherwise the reference
    // is updated first, because CarregaLeitura reads the verse number from it.
    if (p.texto.isEmpty()) return;
    referencia_ = p.referencia;
    mantemTema_ = true;
    CarregaLeitura(p.texto);
    aoVivo_.ProjetaLeitura();
    mantemTema_ = false;
    sobrePrevia_.setFocus();
}

// Fits and projects the stored text again without consulting the Bible, keeping the theme. After
// PassagemAusente the stored text is empty, so nothing comes back.
void PainelBiblia::RecarregaVersiculo() {
    if (leitura_.isEmpty()) return;
    mantemTema_ = true;
    CarregaLeitura(leitura_);
    aoVivo_.ProjetaLeitura();
    mantemTema_ = false;
    sobrePrevia_.setFocus();
}

// Reacts to readings only; other item types are ignored.
void PainelBiblia::Reajusta(TipoItem tipo, bool) {
    if (tipo == TipoItem::Leitura) RecarregaVersiculo();
}

// Reads the same reference again in the current version. Without a reading on screen it does
// nothing. The callers in this class raise mantemTema_ around it so the theme stays.
void PainelBiblia::UpdateTexto() {
    if (referencia_.isEmpty() || !aoVivo_.Situacao().leituraNaTela) return;
    const Passagem p = acervo_.TextoDaReferencia(referencia_);
    if (!p.Achada()) {
        PassagemAusente(referencia_);
        return;
    }
    // Replaced along with the text: the new version's chapter may have other lines, and the verse
    // steps and the last-verse test rely on them.
    linhasCapitulo_ = p.LinhasCapitulo;
    aoVivo_.EscondeProjecao();
    // The true asks for the item's position to be kept, since this is the same passage in other
    // words rather than a new one.
    CarregaLeitura(p.texto, true);
    for (QPushButton* b : CMDProximo)
        b->show();
    aoVivo_.ProjetaLeitura();
    aoVivo_.Alinha(aoVivo_.Situacao().alinhamento);
}

void PainelBiblia::PassagemAusente(const QString& referencia) {
    // Nothing of another passage or version stays up, nor comes back at the next theme change
    // or projector resize (they show the reading again).
    leitura_.clear();
    // The screen and the buttons are cleared before the message opens, so the old passage is not
    // up while the operator reads it.
    aoVivo_.Esvazia();
    EscondeBotoes();
    dialogos_.Mensagem(acervo_.PorQueNaoAcha(referencia), IconeMensagem::Informacao);
}

bool PainelBiblia::BotoesVisiveis() const {
    // Both buttons are shown and hidden together, so one answers for the pair. Qt also reports it
    // as not visible while its parent is hidden.
    return CMDProximo[0]->isVisible();
}

void PainelBiblia::EscondeBotoes() {
    for (QPushButton* b : CMDProximo)
        b->hide();
    LabelDicaBiblia->hide();
}

// Fills in only the fields that this pane knows about, for the code that decides what a key does.
// A current row that is not selected counts as an empty selection.
void PainelBiblia::PreencheSituacao(SituacaoTeclado& s) const {
    s.itensListaBiblia = List1->count();
    const QListWidgetItem* selecionado = List1->currentItem();
    s.selecaoListaBibliaVazia = !selecionado || !selecionado->isSelected();
    s.botoesVersiculo = BotoesVisiveis();
    // The reference box and the list have their own Enter (add, show).
    const QWidget* foco = QApplication::focusWidget();
    s.focoComEnterProprio = foco == Text2 || foco == List1;
}

void PainelBiblia::FocaReferencia() {
    Text2->setFocus();
}

bool PainelBiblia::MostraReferencia(const QString& digitado) {
    // The passage is named as the program names it, not as it was typed.
    const QString ref = ReferenciaPadrao(trata(digitado));
    // Checked before the list or the screen is touched, and no message is shown: false leaves the
    // caller free to treat the text in another way.
    if (ref.isEmpty() || !acervo_.TextoDaReferencia(ref).Achada()) return false;
    List1DblClick(ref);
    // List1DblClick saves only when it adds a row; this call covers the reused row too, and writes
    // nothing if the slots already match.
    GravaLista();
    return true;
}

void PainelBiblia::MostraDaLista(const QString& referencia) {
    // Cleared without mudandoCaixa_, so Text2_Change runs and caixa_ learns that the box is empty.
    Text2->clear();
    List1DblClick(referencia);
}

} // namespace quelvana
