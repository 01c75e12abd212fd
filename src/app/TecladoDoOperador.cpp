#include "TecladoDoOperador.h"

#include "PainelBiblioteca.h"
#include "bible/PainelBiblia.h"
#include "live/modelo_ao_vivo.h"
#include "songs/estado_musica.h"
#include "teclado/teclado.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quelvana {

TecladoDoOperador::TecladoDoOperador(QWidget& janela, ModeloAoVivo& aoVivo, PainelBiblia& biblia,
                                     PainelBiblioteca& biblioteca,
                                     std::function<bool()> coberturaVisivel,
                                     const EstadoMusica& musica)
    : QObject(&janela), janela_(janela), aoVivo_(aoVivo), biblia_(biblia), biblioteca_(biblioteca),
      coberturaVisivel_(std::move(coberturaVisivel)), musica_(musica) {
    dica_ = new QLabel(&janela);
    dica_->setObjectName(QStringLiteral("PicDica3"));
    dica_->setWordWrap(true);
    dica_->setGeometry(392, 104, 344, 56);
    dica_->hide();
    qApp->installEventFilter(this);
}

bool TecladoDoOperador::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    // Every key of the window passes here first, once, on its way to the focused control.
    const QObject* alvo = QApplication::focusWidget()
                              ? static_cast<QObject*>(QApplication::focusWidget())
                              : static_cast<QObject*>(&janela_);
    if (o != alvo || !o->isWidgetType() || static_cast<QWidget*>(o)->window() != &janela_)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyPress)
        Pressiona(k->key());
    else if (!k->isAutoRepeat())
        Solta(k->key());
    return false;
}

namespace {
bool EhCaixaDeTexto(const QWidget* w) {
    if (!w) return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}
} // namespace

void TecladoDoOperador::Pressiona(int tecla) {
    SituacaoTeclado s;
    s.EhHinario = musica_.EhHinario;
    s.botoesDoHinario = aoVivo_.Situacao().botoesHinario;
    s.coberturaVisivel = coberturaVisivel_();
    s.LeituraNaTela = aoVivo_.Situacao().leituraNaTela;
    s.focoNaListaMusicas = biblioteca_.ListaTemFoco();
    s.painelBiblia = !biblia_.isHidden();
    s.focoEmTexto = EhCaixaDeTexto(QApplication::focusWidget());
    biblia_.PreencheSituacao(s);
    const Acao a = AcaoDaTecla(tecla, s);
    switch (a.tipo) {
    case AcaoTecla::BotaoHarpa:
        aoVivo_.Navega(Verbo::BotaoDoHinario, a.n);
        break;
    case AcaoTecla::SegurarCtrl:
        aoVivo_.SeguraCtrl(true);
        dica_->setText((s.painelBiblia ? QStringLiteral("Navegue até o versículo desejado,")
                                       : QStringLiteral("Coloque o texto na posição desejada,")) +
                       QStringLiteral("<br><b>Então solte a tecla \"CTRL\" para confirmar</b>"));
        dica_->show();
        dica_->raise();
        break;
    case AcaoTecla::EstrofeAnterior:
        aoVivo_.Navega(Verbo::Anterior);
        break;
    case AcaoTecla::EstrofeProxima:
        aoVivo_.Navega(Verbo::Proxima);
        break;
    case AcaoTecla::MostrarListaBiblia:
        biblia_.ExibeNaTela();
        break;
    case AcaoTecla::ListaBibliaAnterior:
        biblia_.SelecionaVizinho(-1);
        break;
    case AcaoTecla::ListaBibliaProxima:
        biblia_.SelecionaVizinho(+1);
        break;
    case AcaoTecla::VersiculoAnterior:
        aoVivo_.Navega(Verbo::Anterior);
        break;
    case AcaoTecla::VersiculoProximo:
        aoVivo_.Navega(Verbo::Proxima);
        break;
    case AcaoTecla::Nenhuma:
        break;
    }
}

void TecladoDoOperador::Solta(int tecla) {
    if (tecla != Qt::Key_Control) return;
    aoVivo_.SeguraCtrl(false);
    dica_->hide();
    emit ctrlSolto();
}

} // namespace quelvana
