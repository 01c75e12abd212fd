/*
 * Searches the default Bible version for the typed words and lists the hits as rich text, with a
 * count per book. A change in the box or the scope list, a new version and the index's ready
 * signal lead to Procura, which reads the inputs afresh and either explains in the summary label
 * why there is nothing to list or hands the hits to Mostra. Mostra stores in each row the HTML
 * that the delegate draws and the bare reference that Exibe emits. When the index is not ready
 * Procura just returns, and the ready signal runs it again. Nothing here touches the projector;
 * that is left to the receiver of exibir.
 */
#include "FrmBuscaBiblia.h"

#include "acervo_biblias.h"
#include "controles/posicao_janela.h"
#include "indices_biblia.h"
#include "livros.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QVBoxLayout>

namespace quelvana {

namespace {

// Data roles of a result row: the markup to draw, and the reference alone, so Exibe need not parse
// it back out of the row's text.
constexpr int kPapelHtml = Qt::UserRole + 1;
constexpr int kPapelReferencia = Qt::UserRole + 2;

// A result drawn as rich text: the reference in bold, the words found marked. The text is built
// by the window from escaped verse text, so a verse's characters never act as markup.
class DelegadoResultado final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The style draws the row with its text emptied, which leaves background, selection and focus;
    // the document is then drawn on top. Without the clear, the plain text would show under the
    // rich text. A view always supplies the option's widget, which this method needs.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        QTextDocument doc;
        Prepara(doc, o, indice);
        p->save();
        p->translate(o.rect.topLeft());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette = o.palette;
        // The document layout takes its default colour from the Text role and knows nothing of
        // selection, so a selected row's colour has to be put there.
        ctx.palette.setColor(QPalette::Text, o.state & QStyle::State_Selected
                                                 ? o.palette.color(QPalette::HighlightedText)
                                                 : o.palette.color(QPalette::Text));
        doc.documentLayout()->draw(p, ctx);
        p->restore();
    }
    // Measures with the same Prepara that paint uses; if the two differed in font, margin or
    // width, rows would be cut off or leave gaps.
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        QTextDocument doc;
        Prepara(doc, o, indice);
        return {int(doc.idealWidth()), int(doc.size().height()) + 2};
    }

private:
    static void Prepara(QTextDocument& doc, const QStyleOptionViewItem& o, const QModelIndex& i) {
        doc.setDefaultFont(o.font);
        doc.setDocumentMargin(4);
        // The width comes from the list rather than the item's rectangle, which may not be laid
        // out yet when a size is asked for. A list 600 wide wraps at 576; one 110 wide would give
        // 86 and is raised to 100.
        const int largura = o.widget ? o.widget->width() - 24 : o.rect.width();
        doc.setTextWidth(std::max(100, largura));
        doc.setHtml(i.data(kPapelHtml).toString());
    }
};

// The verse text with the words asked for in bold, escaped.
QString HtmlMarcado(const QString& texto, const ConsultaBiblia& c) {
    // Copies the gaps and the hits in turn, so the hits must come in ascending order without
    // overlap. Each piece is escaped after being cut, since the positions count raw characters. In
    // "Deus é amor" with "amor" at 7, length 4: the gap is characters 0 to 6, the hit is marked,
    // `de` becomes 11 and the tail is empty.
    QString h;
    qsizetype de = 0;
    for (const PalavraNoTexto& p : PalavrasMarcadas(texto, c)) {
        h += texto.mid(de, p.inicio - de).toHtmlEscaped();
        h += QStringLiteral("<b><u>") + texto.mid(p.inicio, p.tamanho).toHtmlEscaped() +
             QStringLiteral("</u></b>");
        de = p.inicio + p.tamanho;
    }
    return h + texto.mid(de).toHtmlEscaped();
}

} // namespace

FrmBuscaBiblia::FrmBuscaBiblia(AcervoBiblias& acervo, IndicesBiblia& indices, QWidget* pai)
    : QWidget(pai, Qt::Tool), acervo_(acervo), indices_(indices) {
    setObjectName(QStringLiteral("FrmBuscaBiblia"));
    resize(620, 560);
    auto* coluna = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    TextPalavras = new QLineEdit(this);
    TextPalavras->setObjectName(QStringLiteral("TextPalavras"));
    TextPalavras->setPlaceholderText(
        QStringLiteral("Palavras do versículo, ou \"uma frase\" entre aspas"));
    TextPalavras->setClearButtonEnabled(true);
    TextPalavras->installEventFilter(this);
    ComboOnde = new QComboBox(this);
    ComboOnde->setObjectName(QStringLiteral("ComboOnde"));
    // The item data mixes scope constants and book numbers from 1 up in one integer; LeConsulta
    // receives it as it is.
    ComboOnde->addItem(QStringLiteral("Toda a Bíblia"), int(ConsultaBiblia::TodaBiblia));
    ComboOnde->addItem(QStringLiteral("Antigo Testamento"), int(ConsultaBiblia::VelhoTestamento));
    ComboOnde->addItem(QStringLiteral("Novo Testamento"), int(ConsultaBiblia::NovoTestamento));
    ComboOnde->insertSeparator(ComboOnde->count());
    for (int l = 1; l <= kNumLivros; ++l)
        ComboOnde->addItem(NomeDoLivro(l), l);
    linha->addWidget(TextPalavras, 1);
    linha->addWidget(ComboOnde);
    coluna->addLayout(linha);
    LabelResumo = new QLabel(this);
    LabelResumo->setObjectName(QStringLiteral("LabelResumo"));
    LabelResumo->setWordWrap(true);
    LabelResumo->setTextFormat(Qt::PlainText);
    coluna->addWidget(LabelResumo);
    ListResultados = new QListWidget(this);
    ListResultados->setObjectName(QStringLiteral("ListResultados"));
    // The list does not take ownership of a delegate, so it is made the delegate's parent to have
    // it freed.
    ListResultados->setItemDelegate(new DelegadoResultado(ListResultados));
    ListResultados->setWordWrap(true);
    ListResultados->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListResultados->installEventFilter(this);
    coluna->addWidget(ListResultados, 1);
    auto* botoes = new QHBoxLayout;
    auto* dica = new QLabel(
        QStringLiteral("Enter na lista ou duplo clique: põe o versículo na lista e na tela"), this);
    dica->setObjectName(QStringLiteral("LabelDicaBusca"));
    CmdExibir = new QPushButton(QStringLiteral("Exibir na tela"), this);
    CmdExibir->setObjectName(QStringLiteral("CmdExibir"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("CmdFechar"));
    botoes->addWidget(dica, 1);
    botoes->addWidget(CmdExibir);
    botoes->addWidget(fechar);
    coluna->addLayout(botoes);

    // Connected only after the combo is filled: adding its first item already changes the current
    // index, which would run Procura before the label and list exist.
    connect(TextPalavras, &QLineEdit::textChanged, this, &FrmBuscaBiblia::Procura);
    connect(ComboOnde, &QComboBox::currentIndexChanged, this, &FrmBuscaBiblia::Procura);
    connect(ListResultados, &QListWidget::itemDoubleClicked, this, &FrmBuscaBiblia::Exibe);
    connect(CmdExibir, &QPushButton::clicked, this, &FrmBuscaBiblia::Exibe);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // A hidden window ignores a finished index; Abre searches again anyway.
    connect(&indices_, &IndicesBiblia::pronto, this, [this] {
        if (isVisible()) Procura();
    });
}

FrmBuscaBiblia::~FrmBuscaBiblia() = default;

// Setting a different text runs Procura through textChanged. An equal text emits no signal, so the
// search is then run directly; it is needed because VersaoMudou skips a hidden window and the
// version may have changed meanwhile.
void FrmBuscaBiblia::Abre(const QString& texto) {
    const bool primeiraVez = !isVisible();
    if (!texto.trimmed().isEmpty() && texto != TextPalavras->text())
        TextPalavras->setText(texto);
    else
        Procura();
    // Only a window that was hidden is placed; one already open stays where the operator put it.
    if (primeiraVez) {
        show();
        Posiciona();
    }
    raise();
    activateWindow();
    TextPalavras->setFocus();
}

// Goes beside the operator window if the strip to its right is wide enough: with the screen ending
// at 1919 and the window at 1299, 620 pixels are left and a 620 wide search fits. An unknown
// screen takes the same branch.
void FrmBuscaBiblia::Posiciona() {
    const QWidget* painel = parentWidget();
    if (!painel) return;
    const QWidget& dono = *painel->window();
    const QScreen* tela = dono.screen();
    const QRect area = tela ? tela->availableGeometry() : QRect();
    const QRect janela = dono.frameGeometry();
    if (area.isEmpty() || area.right() - janela.right() >= width()) {
        AbreAoLado(*this, dono);
        return;
    }
    // No room beside the operator window: over the Bible pane, whose list the search stands in
    // for meanwhile, leaving the preview in sight.
    resize(kLarguraSobreOPainel, std::max(360, painel->height()));
    const QPoint canto = painel->mapToGlobal(QPoint(0, 0));
    // The upper bounds are raised to at least the lower ones because std::clamp requires it; a
    // window larger than the screen is then pinned to its left or top edge.
    move(std::clamp(canto.x(), area.left(), std::max(area.left(), area.right() - width())),
         std::clamp(canto.y(), area.top(), std::max(area.top(), area.bottom() - height())));
}

void FrmBuscaBiblia::VersaoMudou() {
    if (isVisible()) Procura();
}

void FrmBuscaBiblia::Procura() {
    const int n = acervo_.VersaoPadrao();
    const QString versao = acervo_.Tag(n);
    setWindowTitle(versao.isEmpty() ? QStringLiteral("Buscar na Bíblia")
                                    : QStringLiteral("Buscar na Bíblia — ") + versao);
    const ConsultaBiblia c = LeConsulta(TextPalavras->text(), ComboOnde->currentData().toInt());
    // Cleared before all the early returns, so hits of an earlier query or version never stay
    // under a message.
    ListResultados->clear();
    if (c.Vazia()) {
        LabelResumo->setText(QStringLiteral("Digite as palavras que o versículo tem."));
        return;
    }
    acervo_.CarregaVersao(n);
    const std::shared_ptr<const TextoBiblico> texto = acervo_.Texto(n);
    if (!texto) {
        LabelResumo->setText(QStringLiteral("Nenhuma tradução pode ser lida para a busca."));
        return;
    }
    // A null index means it is not ready yet. The search is not queued: `pronto` calls Procura
    // again, which reads whatever the box holds by then.
    const std::shared_ptr<const IndicePalavras> indice = indices_.Indice(texto);
    if (!indice) {
        LabelResumo->setText(QStringLiteral("Preparando a busca em %1…").arg(versao));
        return;
    }
    const AchadosBiblia r = indice->Busca(c);
    Mostra(r, c);
    // Counts all hits, not just the listed rows: 450 hits give "450 versículos (listados os 300
    // primeiros)" followed by the books.
    const int total = static_cast<int>(r.achados.size());
    if (total == 0) {
        LabelResumo->setText(
            QStringLiteral("Nenhum versículo com estas palavras em %1.").arg(versao));
        return;
    }
    QStringList livros;
    for (int l = 1; l <= kNumLivros; ++l)
        if (r.porLivro[l])
            livros.append(QStringLiteral("%1 %2").arg(NomeDoLivro(l)).arg(r.porLivro[l]));
    QString resumo =
        total == 1 ? QStringLiteral("1 versículo") : QStringLiteral("%1 versículos").arg(total);
    if (total > kMaximoListado)
        resumo += QStringLiteral(" (listados os %1 primeiros)").arg(kMaximoListado);
    LabelResumo->setText(resumo + QStringLiteral(": ") + livros.join(QStringLiteral(" · ")));
}

// Uses the default version's text without a null check: Procura has just loaded it and must stay
// the one to call this.
void FrmBuscaBiblia::Mostra(const AchadosBiblia& r, const ConsultaBiblia& c) {
    const std::shared_ptr<const TextoBiblico> texto = acervo_.Texto(acervo_.VersaoPadrao());
    int livroLido = 0, capituloLido = 0;
    QStringList linhas;
    for (std::size_t i = 0; i < r.achados.size() && int(i) < kMaximoListado; ++i) {
        const Achado& a = r.achados[i];
        // Hits come in canonical order: each chapter is read once.
        if (a.livro != livroLido || a.capitulo != capituloLido) {
            linhas = texto->Capitulo(a.livro, a.capitulo);
            livroLido = a.livro;
            capituloLido = a.capitulo;
        }
        // A chapter's lines are indexed by verse number; a number past the end gives an empty
        // verse instead of an invalid access.
        QString verso = a.versiculo < linhas.size() ? linhas[a.versiculo] : QString();
        // Drops the leading verse number: in "13 O reino" the space is at 2, so the text starts at
        // 3. Without a space indexOf gives -1 and the whole line is kept.
        verso = verso.mid(verso.indexOf(u' ') + 1);
        const QString ref =
            QStringLiteral("%1 %2:%3").arg(NomeDoLivro(a.livro)).arg(a.capitulo).arg(a.versiculo);
        // Constructing the item with the list as parent appends it and gives the list ownership.
        auto* item = new QListWidgetItem(ref + QStringLiteral(" — ") + verso, ListResultados);
        item->setData(kPapelReferencia, ref);
        item->setData(kPapelHtml, QStringLiteral("<b>") + ref.toHtmlEscaped() +
                                      QStringLiteral("</b>&nbsp;&nbsp;") + HtmlMarcado(verso, c));
    }
    // Selecting the first hit lets Enter or the button act at once.
    if (ListResultados->count() > 0) ListResultados->setCurrentRow(0);
}

void FrmBuscaBiblia::Exibe() {
    const QListWidgetItem* item = ListResultados->currentItem();
    if (!item) return;
    emit exibir(item->data(kPapelReferencia).toString());
}

// Filters the keys of both the box and the list before they handle them; a key not dealt with here
// goes on to the widget.
bool FrmBuscaBiblia::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The search runs as one types: Enter in the box only goes to the results, with
            // the first (or the one chosen with the arrows) selected; Enter there shows it.
            if (o == TextPalavras) {
                if (ListResultados->count() > 0) {
                    if (ListResultados->currentRow() < 0) ListResultados->setCurrentRow(0);
                    ListResultados->setFocus();
                }
            } else {
                Exibe();
            }
            return true;
        }
        // From the box, Down and Up move through the results.
        if (o == TextPalavras && (tecla == Qt::Key_Down || tecla == Qt::Key_Up) &&
            ListResultados->count() > 0) {
            // The move stops at the ends instead of wrapping. With no current row (-1), Down gives
            // 0 and Up gives -2, which is clamped to 0.
            const int passo = tecla == Qt::Key_Down ? 1 : -1;
            const int linha =
                std::clamp(ListResultados->currentRow() + passo, 0, ListResultados->count() - 1);
            ListResultados->setCurrentRow(linha);
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Closing only hides the window: the typed text remains, and the next Abre asks for the index
// again.
void FrmBuscaBiblia::closeEvent(QCloseEvent* e) {
    // An index still being built for this search is not needed any more.
    indices_.Cancela();
    QWidget::closeEvent(e);
}

} // namespace quelvana
