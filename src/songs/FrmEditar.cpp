#include "FrmEditar.h"

#include "controles/FaixaTitulo.h"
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
QWidget* Painel(QWidget* pai, const QString& nome, const QString& html) {
    auto* w = new QLabel(html, pai);
    w->setObjectName(nome);
    w->setWordWrap(true);
    w->setTextFormat(Qt::RichText);
    w->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    w->setGeometry(556, 306, 368, 226);
    return w;
}

} // namespace

FrmEditar::FrmEditar(ProjecaoDoEditor projecao, Dialogos& dialogos, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::FramelessWindowHint), dialogos_(dialogos) {
    setObjectName(QStringLiteral("FrmEditar"));
    setWindowTitle(QStringLiteral(" Quelvana - Editar"));
    setModal(true);
    setFixedSize(kTamanho);
    auto* faixa = VesteSemBorda(*this, QStringLiteral(" Quelvana - Editar"));
    connect(faixa, &FaixaTitulo::fechar, this, &QDialog::reject);

    auto rotulo = [this](const QString& t, int y) {
        auto* l = new QLabel(t, this);
        l->setGeometry(16, y, 200, 20);
        return l;
    };
    rotulo(QStringLiteral("Título:"), 38);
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
    connect(Text2, &QPlainTextEdit::textChanged, this, &FrmEditar::Text2_Change);

    const QString estrofes = QStringLiteral(
        "<b>Estrofes</b><br>Separe trechos com uma linha em branco. Cada bloco de texto ficará "
        "em uma tela separada na projeção.<br><br>");
    const QString grande = QStringLiteral(
        "Uma estrofe muito grande faz com que toda a música fique com as letras pequenas demais.  "
        "Para resolver divida em duas partes as estrofes muito grandes.");
    PicAdicionar = Painel(
        this, QStringLiteral("PicAdicionar"),
        QStringLiteral("Informe o título da música no primeiro campo. Se quiser informe também "
                       "o(a) cantor(a)<br>Em 'Letra', cole ou digite a letra da música.<br><br>"
                       "<b>Dica:</b> Evite repetições de texto desnecessárias<br><br>") +
            estrofes + QStringLiteral("<b>Quer aumentar o tamanho da letra?</b><br>") + grande);
    PicEditar =
        Painel(this, QStringLiteral("PicEditar"),
               QStringLiteral("Aqui você pode corrigir o título e/ou a letra da música.<br><br>") +
                   estrofes +
                   QStringLiteral("<b>Dicas:</b> Apague as repetições desnecessárias<br><br>"
                                  "<b>Importante:</b> ") +
                   grande);

    // Above the help panels: its too-small box covers them.
    Mini = new MiniaturaLetra(std::move(projecao), dialogos_, Text2, MiniaturaLetra::Uso::Editor,
                              this);
    Mini->setObjectName(QStringLiteral("Mini"));
    Mini->move(556, 40);
    connect(Text2, &QPlainTextEdit::cursorPositionChanged, Mini, &MiniaturaLetra::MostraEstrofe);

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
    // Holds back the fit while the box is filled from code; Form_Load makes it afterwards.
    escrevendo_ = true;
    // The edit box works with bare LF; LetraComCrLf puts the CR LF back when the text is fitted or
    // saved.
    Text2->setPlainText(QString(letra).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    escrevendo_ = false;
}

void FrmEditar::Form_Load() {
    PicAdicionar->setVisible(Modo == ModoEditor::Adicionar);
    PicEditar->setVisible(Modo == ModoEditor::Editar);
    // Called directly because the filling raised no fit, and a new song may have had no filling at
    // all; an empty box then gets its blank size line and bare background.
    Text2_Change();
}

void FrmEditar::Text2_Change() {
    if (escrevendo_) return;
    Mini->Atualiza();
}

void FrmEditar::Command1_Click() {
    // The trimmed title and singer go back into their fields, so the operator sees what is being
    // saved. The lyrics are cleaned in the request alone and the box keeps them as typed.
    Text1->setText(Text1->text().trimmed());
    Text3->setText(Text3->text().trimmed());
    PedidoSalvar p;
    p.modo = Modo;
    p.pasta = Pasta;
    p.ArquivoEditado = ArquivoEditado;
    p.titulo = Text1->text();
    p.cantor = Text3->text();
    p.letra = AparaTexto(LimpaLetraDoEditor(Mini->LetraComCrLf()), true);
    // The limit is checked in encoded bytes, in the encoding a new file would get, because opening
    // a song compares the file's size with the same kMaiorLetra. A count of characters could pass
    // here and still give a file too large to open.
    if (Codifica(p.letra, CodificacaoParaNovo(p.letra)).size() > kMaiorLetra) {
        dialogos_.Mensagem(kMensagemLetraGrande, IconeMensagem::Informacao);
        return;
    }
    // The overwrite question travels with the request; true means the operator agreed to replace
    // the song of that name.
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
    // The operator has just answered the question, so no message follows; the focus goes to the
    // title for another name.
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
    // The song is already on disk at this point. The message tells that its file name differs from
    // the title typed, and does not undo the save.
    if (r.trocasNoNome != TrocaNoNome::Nenhuma)
        dialogos_.Mensagem(ExplicaNomeTrocado(r.trocasNoNome, NomeDaMusica(r.caminho)),
                           IconeMensagem::Informacao);
    // Set before accept(), so that code reacting to the dialog's end already finds the path.
    resultado_ = r.caminho;
    accept();
}

void FrmEditar::Command2_Click() {
    resultado_ = QStringLiteral("Cancelar");
    reject();
}

void FrmEditar::keyPressEvent(QKeyEvent* e) {
    // QDialog would reject on Escape by itself; going through Command2_Click also sets the result
    // to "Cancelar".
    if (e->key() == Qt::Key_Escape) {
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Stores the values without refreshing the window; the mode shows in the help panels when
// Form_Load runs.
void FrmEditar::Edita(ModoEditor modo, const QString& pasta, const QString& arquivo) {
    Modo = modo;
    Pasta = pasta;
    ArquivoEditado = arquivo;
}

} // namespace quelvana
