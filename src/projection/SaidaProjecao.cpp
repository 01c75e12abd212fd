/*
 * Keeps the projection window on the right screen and switches its layers between the screen
 * modes. Placement at the operator's request and a newly added screen both end in ColocaNaTela,
 * which maximises the window there; removal of its screen brings it back to a normal window. Both
 * ways emit projecaoRedimensionada once the geometry is set. The mode lives in the shared
 * EstadoProjecao, which the delayed showing of the default picture reads again before it touches
 * the window.
 */
#include "SaidaProjecao.h"

#include "util/segundo_plano.h"

#include "FrmQuelvana.h"
#include "figura.h"
#include "posicionamento.h"
#include "settings/ajustes.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/plataforma.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QWindow>

namespace quelvana {

// The upper limit counts pixels, not sides: 2560 x 1440 is 3,686,400, over the 2,304,000 allowed,
// while 1920 x 1200 just passes. The product is taken in 64 bits so that it can't overflow an int.
QString SaidaProjecao::MensagemResolucao(QSize tela) {
    const QString medida = QStringLiteral("%1 x %2").arg(tela.width()).arg(tela.height());
    // Up to full HD (1920 x 1200 too) every frame of a fade or a scroll is drawn in time; far
    // more pixels make them stutter, and below 800 x 600 the fitted text gets too small.
    if (qint64(tela.width()) * tela.height() > qint64(1920) * 1200)
        return QStringLiteral("A tela de projeção está em %1. Nesta resolução as transições e a "
                              "rolagem do texto podem ficar lentas: o programa desenha melhor até "
                              "1920 x 1080. Se notar lentidão, configure uma resolução menor na "
                              "tela de projeção.")
            .arg(medida);
    // Either side being short is enough: 768 x 1366 gets this advice although it has more pixels
    // than 800 x 600.
    if (tela.width() < 800 || tela.height() < 600)
        return QStringLiteral("A tela de projeção está em %1. Nesta resolução as letras ficam "
                              "pequenas demais para o texto caber: o programa desenha bem a "
                              "partir de 800 x 600. Configure uma resolução maior na tela de "
                              "projeção.")
            .arg(medida);
    return {};
}

// The window, state, settings and dialogs are held by reference and not owned, so they must
// outlive this object.
SaidaProjecao::SaidaProjecao(FrmQuelvana& frm, EstadoProjecao& estado, Ajustes& ajustes,
                             Dialogos& dialogos, QObject* pai)
    : QObject(pai), frm_(frm), estado_(estado), ajustes_(ajustes), dialogos_(dialogos) {
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &SaidaProjecao::TelaAdicionada);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &SaidaProjecao::TelaRemovida);
}

QString SaidaProjecao::MensagemUmaTela() {
    return QStringLiteral(
        "O segundo monitor ou projetor não está ativado, ou a tela está 'duplicada', quando "
        "deveria estar 'Estendida'\r\n\r\n"
        "Antes de clicar em 'OK', abra as configurações de tela do sistema (\"Monitores\" ou "
        "\"Telas\"), ative o projetor e escolha 'Estender' (não 'Espelhar').\r\n\r\n"
        "No terminal, o mesmo se faz com: xrandr --output PROJETOR --auto --right-of MONITOR "
        "(\"xrandr\" sozinho mostra os nomes das saídas)");
}

void SaidaProjecao::PosicionarFrmQuelvana() {
    if (QGuiApplication::screens().size() <= 1) {
        dialogos_.Mensagem(MensagemUmaTela(), IconeMensagem::Erro);
        // The box ran the events: a projector switched on meanwhile is seen now.
        if (QGuiApplication::screens().size() <= 1) {
            frm_.Normaliza();
            return;
        }
    }
    const QList<QScreen*> telas = QGuiApplication::screens();
    QList<QRect> geometrias;
    for (QScreen* s : telas)
        geometrias.append(s->geometry());
    // An index into `telas`, whose order `geometrias` repeats; `telaAlvo` below is used as an
    // index into the same list.
    const int principal = static_cast<int>(telas.indexOf(QGuiApplication::primaryScreen()));
    const Posicionamento p = CalculaPosicionamento(geometrias, principal, frm_.size());
    frm_.move(p.canto);
    // A negative target means no screen to cover: the window is only moved to the corner and keeps
    // its size.
    if (p.telaAlvo >= 0) ColocaNaTela(telas[p.telaAlvo]);
}

// Centres the window at its normal size on `tela`, then maximises it. Maximiza covers the screen
// that holds the window, so the move has to come first.
void SaidaProjecao::ColocaNaTela(QScreen* tela) {
    const QRect g = tela->geometry();
    if (frm_.windowHandle()) frm_.windowHandle()->setScreen(tela);
    // Read before Normaliza: while maximised, size() is the whole screen, and the normal size is
    // the one to centre.
    const QSize t = frm_.Maximizado() ? frm_.GeometriaNormal().size() : frm_.size();
    frm_.Normaliza();
    // For a 1280 x 720 screen at (1920, 0) the centre is (2559, 359), so a 682 x 446 window goes
    // to (2218, 136).
    frm_.setGeometry(QRect(g.center() - QPoint(t.width() / 2, t.height() / 2), t));
    frm_.Maximiza();
    emit projecaoRedimensionada();
}

QScreen* SaidaProjecao::TelaDaJanela() const {
    const QList<QScreen*> telas = QGuiApplication::screens();
    QList<QRect> geometrias;
    for (QScreen* s : telas)
        geometrias.append(s->geometry());
    const int i = TelaQueContem(geometrias, frm_.geometry());
    return i < 0 ? nullptr : telas[i];
}

void SaidaProjecao::TelaAdicionada(QScreen* tela) {
    // A projector plugged in while the program runs becomes the projection screen.
    if (QGuiApplication::screens().size() < 2 || tela == QGuiApplication::primaryScreen()) return;
    ColocaNaTela(tela);
}

void SaidaProjecao::TelaRemovida(QScreen* tela) {
    QScreen* atual = TelaDaJanela();
    // The window handle may still name the removed screen whatever the geometry says, so both are
    // looked at.
    const bool eraDaProjecao = frm_.windowHandle() && frm_.windowHandle()->screen() == tela;
    if (!eraDaProjecao && atual && atual != tela && atual != QGuiApplication::primaryScreen())
        return; // another screen went away; the projection stays where it is
    // The projector is gone: back to a normal window with its bar on the operator's screen.
    QScreen* principal = QGuiApplication::primaryScreen();
    // When the primary is missing or is the screen being removed, another listed screen stands in
    // for it.
    if (!principal || principal == tela) {
        for (QScreen* s : QGuiApplication::screens())
            if (s != tela) principal = s;
    }
    frm_.Normaliza();
    if (principal) {
        QRect r(QPoint(), FrmQuelvana::kTamanhoInicial);
        r.moveCenter(principal->availableGeometry().center());
        frm_.setGeometry(r);
    }
    emit projecaoRedimensionada();
}

void SaidaProjecao::AvisoResolu() {
    if (avisoResoluMostrado_ || !frm_.Maximizado() || !ajustes_.AvisoResolucao()) return;
    const QString mensagem =
        MensagemResolucao(QSize(int(frm_.ScaleWidth()), int(frm_.ScaleHeight())));
    if (mensagem.isEmpty()) return;
    // Set before the box opens, since the box runs events and a call arriving meanwhile would open
    // a second one. A resolution without advice leaves it unset, so a later screen can still bring
    // the message.
    avisoResoluMostrado_ = true;
    // Choice 1 is the second button, kNaoMostrar.
    if (dialogos_.Escolha(mensagem, {QStringLiteral("OK"), kNaoMostrar}) == 1)
        ajustes_.GravaAvisoResolucao(false);
}

SaidaProjecao::ResultadoModo SaidaProjecao::AplicaModo(ModoDaTela modo, bool ativar) {
    if (modo < ModoDaTela::Fundo || modo > ModoDaTela::Padrao) return ResultadoModo::Feito;
    // With `ativar` false the layers change but the recorded mode stays. Padrao is recorded
    // regardless, and before the picture is requested, because the delayed showing gives up unless
    // the state says Padrao.
    if (ativar || modo == ModoDaTela::Padrao) estado_.ModoTela = modo;
    if (modo == ModoDaTela::Padrao) {
        const QString caminho = ajustes_.PadraoDeFundo();
        if (!ArquivoExiste(caminho) || !MostraPadraoDeFundo(caminho))
            return ResultadoModo::EscolherPadrao;
        return ResultadoModo::Feito;
    }
    frm_.AplicaModoTela(modo);
    return ResultadoModo::Feito;
}

bool SaidaProjecao::MostraPadraoDeFundo(const QString& caminho) {
    // Only the header is read here; the picture is decoded off the user-interface thread and
    // shown when it is in, unless another default picture was asked for meanwhile.
    QImageReader leitor(caminho);
    if (!leitor.canRead()) return false;
    // Marks the latest request; a slower decode of an earlier path finds a different one here and
    // is dropped.
    padraoPedido_ = caminho;
    QuandoPronto(this, EmSegundoPlano([caminho] { return CarregaFigura(caminho); }),
                 [this, caminho](const QImage& img) {
                     // Another picture asked for, or another screen mode chosen, meanwhile.
                     if (caminho != padraoPedido_ || img.isNull() ||
                         estado_.ModoTela != ModoDaTela::Padrao)
                         return;
                     frm_.MostraPadraoDeFundo(img);
                 });
    // True means that decoding was started, not that the picture is on screen; if decoding yields
    // a null image, the layer is left as it was.
    return true;
}

} // namespace quelvana
