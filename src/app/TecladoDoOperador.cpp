/*
 * Turns key presses and releases in the operator window into actions on the live controller and
 * the Bible pane. A press gathers the state of the panes and the projection into a fresh
 * SituacaoTeclado, lets AcaoDaTecla choose one action from it, and carries that action out in the
 * switch. Nothing is remembered between presses except the visibility and text of the CTRL tip,
 * which the release hides again.
 */
#include "TecladoDoOperador.h"

#include "PainelBiblioteca.h"
#include "bible/PainelBiblia.h"
#include "console/teclado.h"
#include "live/ControleAoVivo.h"
#include "projection/FrmQuelvana.h"
#include "songs/estado_musica.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace quelvana {

TecladoDoOperador::TecladoDoOperador(QWidget& janela, ControleAoVivo& aoVivo, PainelBiblia& biblia,
                                     PainelBiblioteca& biblioteca, const FrmQuelvana& projecao,
                                     const EstadoMusica& musica)
    : QObject(&janela), aoVivo_(aoVivo), biblia_(biblia), biblioteca_(biblioteca),
      projecao_(projecao), musica_(musica) {
    // The window is parent to both this object and the label, so Qt deletes them with it.
    dica_ = new QLabel(&janela);
    dica_->setObjectName(QStringLiteral("PicDica3"));
    dica_->setWordWrap(true);
    dica_->setGeometry(392, 104, 344, 56);
    dica_->hide();
}

void TecladoDoOperador::Pressiona(int tecla) {
    SituacaoTeclado s;
    s.EhHinario = musica_.EhHinario;
    s.botoesHarpa = aoVivo_.BotoesHinario();
    s.coberturaVisivel = projecao_.CoberturaVisivel();
    s.LeituraNaTela = aoVivo_.LeituraNaTela();
    s.focoNaListaMusicas = biblioteca_.ListaTemFoco();
    s.painelBiblia = !biblia_.isHidden();
    biblia_.PreencheSituacao(s);
    const Acao a = AcaoDaTecla(tecla, s);
    switch (a.tipo) {
    // The focused widget is read before the jump because the jump may move the focus; only a line
    // edit gets it back.
    case AcaoTecla::BotaoHarpa: {
        // A digit typed into a text box jumps too, but the typing goes on in the box: "h12"
        // typed while a hymn is up must reach the search box whole.
        QWidget* foco = QApplication::focusWidget();
        aoVivo_.CmdHarpa_Click(a.n);
        if (qobject_cast<QLineEdit*>(foco)) foco->setFocus();
        break;
    }
    case AcaoTecla::SegurarCtrl:
        aoVivo_.SeguraCtrl();
        // The first line of the tip depends on whether the Bible pane is open: go to a verse, or
        // place the text.
        dica_->setText((s.painelBiblia ? QStringLiteral("Navegue até o versículo desejado,")
                                       : QStringLiteral("Coloque o texto na posição desejada,")) +
                       QStringLiteral("<br><b>Então solte a tecla \"CTRL\" para confirmar</b>"));
        dica_->show();
        dica_->raise();
        break;
    case AcaoTecla::EstrofeAnterior:
        aoVivo_.TeclaEstrofe(-1);
        break;
    case AcaoTecla::EstrofeProxima:
        aoVivo_.TeclaEstrofe(+1);
        break;
    case AcaoTecla::MostrarListaBiblia:
        biblia_.Command11_Click();
        break;
    case AcaoTecla::ListaBibliaAnterior:
        biblia_.SelecionaVizinho(-1);
        break;
    case AcaoTecla::ListaBibliaProxima:
        biblia_.SelecionaVizinho(+1);
        break;
    case AcaoTecla::VersiculoAnterior:
        // The argument here is a direction flag, 1 for back and 0 for forward, unlike the -1 and
        // +1 used above.
        biblia_.CMDProximo_Click(1);
        break;
    case AcaoTecla::VersiculoProximo:
        biblia_.CMDProximo_Click(0);
        break;
    case AcaoTecla::Nenhuma:
        break;
    }
}

// Any CTRL release passes, whatever action the press had chosen. The controller ends its hold
// before ctrlSolto is emitted, so directly connected slots run after it.
void TecladoDoOperador::Solta(int tecla) {
    if (tecla != Qt::Key_Control) return;
    aoVivo_.SoltaCtrl();
    dica_->hide();
    emit ctrlSolto();
}

} // namespace quelvana
