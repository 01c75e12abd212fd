#include "FrmEditar.h"

#include "console/FaixaTitulo.h"
#include "letra.h"
#include "projection/desenho.h"
#include "projection/medida_texto.h"
#include "util/arquivo_texto.h"
#include "util/dialogos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <cmath>

namespace quelvana {

namespace {
constexpr QRect kArea{556, 40, 368, 230}; // PicArea, where the miniature is centred

QWidget* Painel(QWidget* pai, const QString& nome, const QString& html) {
    auto* w = new QLabel(html, pai);
    w->setObjectName(nome);
    w->setWordWrap(true);
    w->setTextFormat(Qt::RichText);
    w->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    w->setGeometry(556, 306, 368, 226);
    w->setStyleSheet(QStringLiteral("background: #fbfbfd; color: #222; border: 1px solid #c8ccd4; "
                                    "padding: 8px;"));
    return w;
}

} // namespace

FrmEditar::FrmEditar(ProjecaoDoEditor projecao, Dialogos& dialogos, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::FramelessWindowHint), projecao_(std::move(projecao)),
      dialogos_(dialogos) {
    setObjectName(QStringLiteral("FrmEditar"));
    setWindowTitle(QStringLiteral(" Quelvana - Editar"));
    setModal(true);
    setFixedSize(kTamanho);
    setStyleSheet(QStringLiteral("#FrmEditar { background: #f3f4f7; border: 1px solid #3a404c; }"));
    medidor = MedidorDaProjecao(GaranteFonte(projecao_.tema.FontName), true);
    auto* faixa = new FaixaTitulo(QStringLiteral(" Quelvana - Editar"), this);
    connect(faixa, &FaixaTitulo::fechar, this, &QDialog::reject);

    auto rotulo = [this](const QString& t, int y) {
        auto* l = new QLabel(t, this);
        l->setGeometry(16, y, 200, 20);
        return l;
    };
    rotulo(QStringLiteral("Titulo:"), 38);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(16, 58, 524, 28);
    rotulo(QStringLiteral("Cantor:"), 92);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(16, 112, 524, 28);
    rotulo(QStringLiteral("Letra:"), 146);
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(16, 166, 524, 418);
    Text2->setTabChangesFocus(true);
    Text2->installEventFilter(this);
    connect(Text2, &QPlainTextEdit::textChanged, this, &FrmEditar::Text2_Change);
    connect(Text2, &QPlainTextEdit::cursorPositionChanged, this, &FrmEditar::MostraEstrofe);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("PicArea"));
    area->setGeometry(kArea);
    area->setStyleSheet(QStringLiteral("#PicArea { background: #2a2f39; }"));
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
    LbTamanho = new QLabel(QStringLiteral("Tamanho da fonte: "), this);
    LbTamanho->setObjectName(QStringLiteral("LbTamanho"));
    LbTamanho->setGeometry(556, 276, 368, 22);

    const QString estrofes = QStringLiteral(
        "<b>Estrofes</b><br>Separe trechos com uma linha em branco. Cada bloco de texto ficará "
        "em uma tela separada na projeção.<br><br>");
    const QString grande = QStringLiteral(
        "Uma estrofe muito grande faz com que toda a música fique com as letras pequenas demais.  "
        "Para resolver divida em duas partes as estrofes muito grandes.");
    PicAdicionar = Painel(
        this, QStringLiteral("PicAdicionar"),
        QStringLiteral("Informe o título da musica no primeiro campo. Se quiser informe também "
                       "o(a) cantor(a)<br>Em 'Letra', cole ou digite a letra da musica.<br><br>"
                       "<b>Dica:</b> Evite repetições de texto desnecessárias<br><br>") +
            estrofes + QStringLiteral("<b>Quer aumentar o tamanho da letra?</b><br>") + grande);
    PicEditar =
        Painel(this, QStringLiteral("PicEditar"),
               QStringLiteral("Aqui você pode corrigir o título e/ou a letra da música.<br><br>") +
                   estrofes +
                   QStringLiteral("<b>Dicas:</b> Apague as repetições desnecessárias<br><br>"
                                  "<b>Importante:</b> ") +
                   grande);

    PicLinhasGrandes = new QWidget(this);
    PicLinhasGrandes->setObjectName(QStringLiteral("PicLinhasGrandes"));
    PicLinhasGrandes->setGeometry(556, 306, 368, 226);
    PicLinhasGrandes->setStyleSheet(
        QStringLiteral("#PicLinhasGrandes { background: #ffe7cc; border: 1px solid #d08a2c; } "
                       "QLabel { color: #222; }"));
    auto* aviso = new QLabel(
        QStringLiteral("<b>As letras estão muito pequenas?</b><br>Uma ou mais estrofes está muito "
                       "grande. E para caber as letras ficaram pequenas.<br>O ajuste tem por base "
                       "a maior estrofe. Divida as estrofes maiores em duas partes "),
        PicLinhasGrandes);
    aviso->setWordWrap(true);
    aviso->setGeometry(10, 8, 348, 120);
    Label22 = new QLabel(QStringLiteral("<u>Ou clique aqui para ajustar automaticamente</u>"),
                         PicLinhasGrandes);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setStyleSheet(QStringLiteral("color: #1a5fb4;"));
    Label22->setCursor(Qt::PointingHandCursor);
    Label22->setGeometry(10, 134, 348, 24);
    Label22->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("OK"), PicLinhasGrandes);
    ok->setGeometry(10, 176, 80, 30);
    connect(ok, &QPushButton::clicked, PicLinhasGrandes, &QWidget::hide);
    PicLinhasGrandes->hide();

    Command1 = new QPushButton(QStringLiteral("&Salvar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(704, 550, 104, 34);
    Command1->setDefault(false);
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &FrmEditar::Command1_Click);
    Command2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(820, 550, 104, 34);
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &FrmEditar::Command2_Click);
}

void FrmEditar::Preenche(const QString& titulo, const QString& cantor, const QString& letra) {
    Text1->setText(titulo);
    Text3->setText(cantor);
    escrevendo_ = true;
    Text2->setPlainText(QString(letra).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    escrevendo_ = false;
}

void FrmEditar::Form_Load() {
    AvisoLinhaLonga = false;
    PicAdicionar->setVisible(Modo == ModoEditor::Adicionar);
    PicEditar->setVisible(Modo == ModoEditor::Editar);
    Text2_Change();
}

QString FrmEditar::LetraComCrLf() const {
    return Text2->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void FrmEditar::Text2_Change() {
    if (escrevendo_) return;
    AjustaLabel(LetraComCrLf(), false, false);
    MostraEstrofe();
}

void FrmEditar::Label22_Click() {
    AjustaLabel(AparaTexto(LetraComCrLf(), true), true, true);
    MostraEstrofe();
}

QString FrmEditar::AjustaLabel(const QString& texto, bool EditaLetra, bool EditaText) {
    const QString base = LimpaLetraDoEditor(texto);
    TamanhoDaFonte = 0;
    SemTamanho.clear();
    if (base.isEmpty()) {
        PicLinhasGrandes->hide();
        return {};
    }
    // Beyond the largest song the program opens there is nothing to fit (and fitting it at
    // every keystroke would freeze the window).
    if (base.size() > kMaiorLetra) {
        SemTamanho = QStringLiteral("Letra grande demais para uma música");
        PicLinhasGrandes->hide();
        return base;
    }
    const bool maiusculas = projecao_.tema.Maiusculas;
    ParametrosAjuste p;
    p.larguraTela = projecao_.largura;
    p.alturaTela = projecao_.altura;
    p.EditaArquivo = EditaLetra;
    p.Editor = true;
    p.medidorAmostra =
        MedidorDaProjecao(GaranteFonte(projecao_.tema.FontName), projecao_.tema.FontBold);
    const ResultadoAjuste r = AjustaLouvor(maiusculas ? base.toUpper() : base, medidor, p);
    if (r.fim == ResultadoAjuste::Fim::LinhasLongas) {
        SemTamanho = QStringLiteral("Há linhas compridas demais");
        PicLinhasGrandes->hide();
        if (!AvisoLinhaLonga) {
            AvisoLinhaLonga = true;
            dialogos_.Mensagem(kMensagemLinhaLongaEditor);
        }
        return base;
    }
    if (EditaText) {
        // The stanza cuts go back into the lyrics, as the operator typed them.
        const QString cortado = maiusculas ? RestauraCaixa(base, r.textoBase) : r.textoBase;
        Text2->setPlainText(QString(cortado).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    TamanhoDaFonte = r.tamanho;
    PicLinhasGrandes->setVisible(r.Z > 100);
    if (PicLinhasGrandes->isVisible()) PicLinhasGrandes->raise();
    return AparaTexto(r.texto, true);
}

void FrmEditar::MostraEstrofe() {
    const QString texto = LetraComCrLf();
    // The caret counted in the text whose lines end in CR LF.
    const QTextCursor c = Text2->textCursor();
    const int posicao = c.position() + c.blockNumber();
    QString estrofe = EstrofeNoCursor(texto, posicao);
    if (projecao_.tema.Maiusculas) estrofe = estrofe.toUpper();
    EstrofeMostrada = TamanhoDaFonte > 0
                          ? AjeitaBloco(estrofe, medidor, TamanhoDaFonte, projecao_.largura)
                          : QString();
    LbTamanho->setText(TamanhoDaFonte > 0
                           ? QStringLiteral("Tamanho da fonte: ") + QString::number(TamanhoDaFonte)
                           : SemTamanho);
    DesenhaMiniatura();
}

void FrmEditar::DesenhaMiniatura() {
    const QSize t = PMini->size().expandedTo(QSize(1, 1));
    const TemaVisual& tema = projecao_.tema;
    miniatura_ = NovoQuadro(t, ParaQColor(tema.CordeFundo));
    if (tema.EhImagem() && !projecao_.figura.isNull()) {
        QPainter p(&miniatura_);
        p.drawImage(miniatura_.rect(), projecao_.figura);
    }
    if (!EstrofeMostrada.isEmpty()) {
        // The projected drawing at the miniature's scale.
        const double escala = double(t.width()) / std::max(1, projecao_.largura);
        TextoDesenho d;
        d.texto = EstrofeMostrada;
        d.fonte = GaranteFonte(tema.FontName);
        d.tamanho = std::max(1.0, TamanhoDaFonte * escala);
        d.negrito = true;
        d.centralizado = projecao_.Alinhamento == 2;
        const double altura =
            MedeTexto(Superficie::Projecao, d.texto, d.fonte, d.tamanho, true).altura;
        const int topo = static_cast<int>((t.height() - altura) / 2);
        const int esquerda = d.centralizado ? 0 : static_cast<int>(0.05 * t.width());
        d.retangulo = QRect(QPoint(esquerda, topo), QPoint(t.width(), t.height()));
        DesenhaComposto(miniatura_, d, CoresDoTema(tema));
    }
    PMini->setPixmap(QPixmap::fromImage(miniatura_));
}

void FrmEditar::Command1_Click() {
    Text1->setText(Text1->text().trimmed());
    Text3->setText(Text3->text().trimmed());
    PedidoSalvar p;
    p.modo = Modo;
    p.pasta = Pasta;
    p.ArquivoEditado = ArquivoEditado;
    p.titulo = Text1->text();
    p.cantor = Text3->text();
    p.letra = AparaTexto(LimpaLetraDoEditor(LetraComCrLf()), true);
    if (Codifica(p.letra, CodificacaoParaNovo(p.letra)).size() > kMaiorLetra) {
        dialogos_.Mensagem(kMensagemLetraGrande, IconeMensagem::Informacao);
        return;
    }
    p.substituir = [this](const QString& nome) {
        return dialogos_.Pergunta(QStringLiteral("Já existe uma música chamada '%1'.\r\n\r\n"
                                                 "Deseja substituí-la por esta?")
                                      .arg(nome));
    };
    const ResultadoSalvar r = SalvaMusica(p);
    switch (r.fim) {
    case ResultadoSalvar::Fim::SemTitulo:
        dialogos_.Mensagem(QStringLiteral("Informe o nome do arquivo"));
        Text1->setFocus();
        return;
    case ResultadoSalvar::Fim::SemLetra:
        dialogos_.Mensagem(QStringLiteral("Insira a letra da música antes de prosseguir"));
        return;
    case ResultadoSalvar::Fim::Recusado:
        Text1->setFocus();
        return;
    case ResultadoSalvar::Fim::Falhou:
        dialogos_.Mensagem(QStringLiteral("Não foi possível gravar a música. Verifique se a pasta "
                                          "permite gravação e se há espaço no disco."),
                           IconeMensagem::Erro);
        return;
    case ResultadoSalvar::Fim::Salvo:
        break;
    }
    if (r.trocasNoNome != TrocaNoNome::Nenhuma)
        dialogos_.Mensagem(ExplicaNomeTrocado(r.trocasNoNome, NomeDaMusica(r.caminho)),
                           IconeMensagem::Informacao);
    ResultadoEditor = r.caminho;
    accept();
}

void FrmEditar::Command2_Click() {
    ResultadoEditor = QStringLiteral("Cancelar");
    reject();
}

void FrmEditar::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmEditar::eventFilter(QObject* o, QEvent* e) {
    if (o == Label22 && e->type() == QEvent::MouseButtonRelease) {
        Label22_Click();
        return true;
    }
    if (o == PMini && e->type() == QEvent::MouseButtonRelease) {
        dialogos_.Mensagem(QStringLiteral("%1 x %2").arg(projecao_.largura).arg(projecao_.altura));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace quelvana
