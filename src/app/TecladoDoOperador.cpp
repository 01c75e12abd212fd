/*
 * Turns key events of the operator window into actions on the live model, the Bible pane and the
 * screen mode. The application-wide filter lets a key through to Pressiona or Solta once, when it
 * reaches the focused control. Pressiona takes a snapshot of the panes, has AcaoDaTecla choose an
 * action from it and carries that out; its result decides whether the control still gets the key.
 * Holding CTRL spans two calls: the press starts the hold and shows the tip, the release ends both
 * and emits ctrlSolto.
 */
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
                                     const EstadoMusica& musica, ModoDeTela modoDeTela)
    : QObject(&janela), janela_(janela), aoVivo_(aoVivo), biblia_(biblia), biblioteca_(biblioteca),
      coberturaVisivel_(std::move(coberturaVisivel)), musica_(musica),
      modoDeTela_(std::move(modoDeTela)) {
    dica_ = new QLabel(&janela);
    dica_->setObjectName(QStringLiteral("PicDica3"));
    dica_->setWordWrap(true);
    dica_->setGeometry(392, 104, 344, 56);
    dica_->hide();
    // Installed on the application, the filter is offered the events of every object in this
    // thread, dialogs included, so eventFilter has to sort out what belongs to this window.
    qApp->installEventFilter(this);
}

bool TecladoDoOperador::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    // Every key of the window passes here first, once, on its way to the focused control.
    const QObject* alvo = QApplication::focusWidget()
                              ? static_cast<QObject*>(QApplication::focusWidget())
                              : static_cast<QObject*>(&janela_);
    // Qt offers an ignored key to the parent widgets in turn, and each offer comes through this
    // filter again. Comparing with the focused widget keeps one key from acting twice; with no
    // focus, the window itself stands in.
    if (o != alvo || !o->isWidgetType() || static_cast<QWidget*>(o)->window() != &janela_)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyPress) return Pressiona(k->key(), k->modifiers());
    // A held key sends repeated releases; counting those would end the CTRL hold while the key is
    // still down. Releases are passed on to the control in either case.
    if (!k->isAutoRepeat()) Solta(k->key());
    return false;
}

namespace {
// A combo box counts as a text box only when it can be typed into. With no focused widget the
// answer is false.
bool EhCaixaDeTexto(const QWidget* w) {
    if (!w) return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}
} // namespace

// The snapshot is complete before the action runs, because actions change what it reads:
// TelaPreta, for one, changes what modoDeTela_.atual() is read for.
bool TecladoDoOperador::Pressiona(int tecla, Qt::KeyboardModifiers modificadores) {
    const SituacaoAoVivo vivo = aoVivo_.Situacao();
    SituacaoTeclado s;
    s.EhHinario = musica_.EhHinario;
    s.botoesDoHinario = vivo.botoesHinario;
    s.coberturaVisivel = coberturaVisivel_();
    s.LeituraNaTela = vivo.leituraNaTela;
    s.itemAoVivo = vivo.tipo != TipoItem::Nenhum;
    s.louvorAoVivo = vivo.tipo == TipoItem::Louvor;
    s.telaPreta = modoDeTela_.atual() == ModoDaTela::Preto;
    s.modificadores = modificadores;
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
    case AcaoTecla::AoVivoProximo:
        aoVivo_.Navega(Verbo::Proxima);
        break;
    case AcaoTecla::AoVivoAnterior:
        aoVivo_.Navega(Verbo::Anterior);
        break;
    case AcaoTecla::TituloAoVivo:
        aoVivo_.Navega(Verbo::Titulo);
        break;
    case AcaoTecla::TelaPreta:
        // Stored before the change, or the mode to return to would already be Preto. From Fundo:
        // Fundo is kept here, and VoltaDoPreto sets it again and puts the memory back to Texto.
        modoAntesDoPreto_ = modoDeTela_.atual();
        modoDeTela_.muda(ModoDaTela::Preto);
        break;
    case AcaoTecla::VoltaDoPreto:
        modoDeTela_.muda(modoAntesDoPreto_);
        modoAntesDoPreto_ = ModoDaTela::Texto;
        break;
    case AcaoTecla::MostraTexto:
        modoDeTela_.muda(ModoDaTela::Texto);
        break;
    case AcaoTecla::EscondeTexto:
        modoDeTela_.muda(ModoDaTela::Fundo);
        break;
    case AcaoTecla::Nenhuma:
        break;
    }
    return TeclaDoApresentador(a.tipo);
}

// Runs at each real release of CTRL, whether or not the press started a hold. The hold ends before
// ctrlSolto is emitted, so its receivers find the model already released.
void TecladoDoOperador::Solta(int tecla) {
    if (tecla != Qt::Key_Control) return;
    aoVivo_.SeguraCtrl(false);
    dica_->hide();
    emit ctrlSolto();
}

} // namespace quelvana
