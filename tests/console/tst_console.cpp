/*
 * Drives the operator window through simulated keys, clicks and searches, and checks what the
 * audience would then see. One half of the checks needs no window: tables of inputs and expected
 * answers go straight to the key mapping and the window placement functions. The other half builds
 * an Operador, which writes songs to a program folder, starts the program on it, opens a song and
 * sends keys to whatever holds the focus, so focus decides much of each outcome. Scrolling is
 * stepped by hand through AcessoAoVivo, so the text is read once it has settled, or deliberately
 * in mid-scroll. The last tests exercise single controls on their own.
 */
#include "acesso_ao_vivo.h"
#include "acesso_programa.h"
#include "app/FrmMonitor.h"
#include "app/JanelasDaInternet.h"
#include "app/PainelBiblioteca.h"
#include "app/pasta_programa.h"
#include "bible/PainelBiblia.h"
#include "controles/BotaoFlat.h"
#include "controles/ButtonZv.h"
#include "controles/ProgressBarXP.h"
#include "controles/posicao_janela.h"
#include "dialogos_teste.h"
#include "library/ListaDasMusicas.h"
#include "live/ControleAoVivo.h"
#include "programa_teste.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "songs/PainelLouvor.h"
#include "sorteio_teste.h"
#include "teclado/teclado.h"
#include "util/arquivo_texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace quelvana;

// Lets a whole SituacaoTeclado travel as a column of the key table, which stores its cells as
// QVariant. It stands at global scope with the full name because the macro specialises a Qt
// template and cannot sit inside a namespace.
Q_DECLARE_METATYPE(quelvana::SituacaoTeclado)

namespace {
// The real operator window on a program folder holding one five-stanza song and one hymn.
struct Operador : ProgramaTeste {
    // Optional because the program may start only after the constructor body has written its
    // songs. As a member of the derived struct it is also destroyed before the base members that
    // were handed to it.
    std::optional<AcessoAoPrograma> m;
    // The maker's site as shipped: the support page is built from it.
    Operador() : ProgramaTeste({}, {}, false) {
        // Blank lines part the stanzas, so this song has stanzas 1 to 5. Its title and its fifth
        // stanza both project as CINCO: a test that must tell them apart also has to look at the
        // stanza number or at tituloVisivel.
        QVERIFY(GravaTexto(dir.path() + QStringLiteral("/Musicas/Cinco.txt"),
                           QStringLiteral("Um\r\n\r\nDois\r\n\r\nTres\r\n\r\nQuatro\r\n\r\nCinco"),
                           Codificacao::Windows1252));
        // A second song gives the list a row to move to; the list tests count on exactly two rows
        // after an empty search.
        QVERIFY(GravaTexto(dir.path() + QStringLiteral("/Musicas/Outra.txt"),
                           QStringLiteral("Outra"), Codificacao::Windows1252));
        // Three numbered stanzas and a chorus in capitals after the first. That makes four buttons
        // in the order stanza 1, chorus, stanza 2, stanza 3, which is why the digit keys and the
        // button numbers part ways after 1.
        QVERIFY(
            GravaTexto(dir.path() + QStringLiteral("/Harpa/9 - Hino.txt"),
                       QStringLiteral("1. Primeira\r\nEstrofe\r\n\r\nCORO AQUI\r\nCANTAI\r\n\r\n2. "
                                      "Segunda\r\nEstrofe\r\n\r\n3. Terceira\r\nEstrofe"),
                       Codificacao::Windows1252));
        // From here on the songs are on disk. Files written before this point are there when the
        // program starts.
        m.emplace(estado, *ajustes, dialogos, sorteio);
        m->Inicia();
        m->Janela().show();
        m->Janela().activateWindow();
        // The keys go where the focus is once the window is up, as on the desktop.
        (void)QTest::qWaitForWindowActive(&m->Janela());
    }
    // Takes the operator's own route: type the search, run it, pick a result, press the button.
    // `linha` counts from 0 within the results of this search, not within the whole library.
    void Abre(const QString& campo, int linha) {
        CaixaDeBusca(*m)->setText(campo);
        BuscaNaBiblioteca(*m);
        ListaDeMusicas(*m)->setCurrentRow(linha);
        Clica(m->Biblioteca(), QStringLiteral("Command8"));
    }
    // Presses a key where the focus is, then runs the scrolling so the caller reads a settled
    // stanza. With `solta` false the key stays down, as CTRL needs, and the caller must send the
    // release itself.
    void Tecla(int k, bool solta = true) {
        // The widget is remembered before the press, so the release reaches the same one even if
        // the press moves the focus. With no focus at all the window itself gets the key.
        QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &m->Janela();
        QTest::keyPress(foco, Qt::Key(k));
        if (solta) QTest::keyRelease(foco, Qt::Key(k));
        AcessoAoVivo(m->AoVivo()).Rola();
    }
    // What the audience reads, not the preview. It comes in capitals, so expected texts are
    // written that way although the files hold mixed case.
    QString Projetado() { return m->Projecao().TextoProjetado(); }
};
} // namespace

class TstConsole : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a key, the state of the window, the expected action and its number. The
    // number is the button to press for BotaoHarpa and 0 for the other actions; the action is kept
    // as an int and cast back in the test.
    void mapaDeTeclas_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<SituacaoTeclado>("s");
        QTest::addColumn<int>("acao");
        QTest::addColumn<int>("n");
        SituacaoTeclado hino;
        hino.EhHinario = true;
        hino.botoesDoHinario = 4;
        // A plain song with every flag at its default. The states below are copies of it with one
        // or a few flags changed, so a row's result can be traced to those flags.
        SituacaoTeclado musica;
        SituacaoTeclado hinoDigitando = hino;
        hinoDigitando.focoEmTexto = true;
        SituacaoTeclado lista = musica;
        lista.focoNaListaMusicas = true;
        SituacaoTeclado coberta = musica;
        coberta.coberturaVisivel = true;
        SituacaoTeclado versos = musica;
        versos.botoesVersiculo = true;
        SituacaoTeclado passagem = musica; // the song pane, a passage on screen
        passagem.LeituraNaTela = true;
        SituacaoTeclado biblia = musica;
        biblia.painelBiblia = true;
        biblia.LeituraNaTela = true;
        biblia.itensListaBiblia = 3;
        biblia.selecaoListaBibliaVazia = false;
        using A = AcaoTecla;
        // The chorus holds button 2, so 1 presses button 1 while the later digits are shifted by
        // one: 2 gives button 3 and 3 gives button 4. Key 4 would need button 5, which a hymn with
        // four buttons lacks, so nothing happens.
        QTest::newRow("1 on a hymn") << int(Qt::Key_1) << hino << int(A::BotaoHarpa) << 1;
        QTest::newRow("C: the chorus button") << int(Qt::Key_C) << hino << int(A::BotaoHarpa) << 2;
        QTest::newRow("2 presses button 3") << int(Qt::Key_2) << hino << int(A::BotaoHarpa) << 3;
        QTest::newRow("3 presses button 4") << int(Qt::Key_3) << hino << int(A::BotaoHarpa) << 4;
        QTest::newRow("4 without a fifth button") << int(Qt::Key_4) << hino << int(A::Nenhuma) << 0;
        QTest::newRow("1 typed in a text box")
            << int(Qt::Key_1) << hinoDigitando << int(A::Nenhuma) << 0;
        QTest::newRow("C typed in a text box")
            << int(Qt::Key_C) << hinoDigitando << int(A::Nenhuma) << 0;
        // Digits and letters belong to the text box, but the down arrow still steps the stanza
        // from there.
        QTest::newRow("down from a text box")
            << int(Qt::Key_Down) << hinoDigitando << int(A::EstrofeProxima) << 0;
        QTest::newRow("9 does nothing") << int(Qt::Key_9) << hino << int(A::Nenhuma) << 0;
        QTest::newRow("digits on a song") << int(Qt::Key_1) << musica << int(A::Nenhuma) << 0;
        QTest::newRow("ctrl") << int(Qt::Key_Control) << musica << int(A::SegurarCtrl) << 0;
        QTest::newRow("ctrl over a cover")
            << int(Qt::Key_Control) << coberta << int(A::Nenhuma) << 0;
        QTest::newRow("down") << int(Qt::Key_Down) << musica << int(A::EstrofeProxima) << 0;
        QTest::newRow("up") << int(Qt::Key_Up) << musica << int(A::EstrofeAnterior) << 0;
        // Up and down belong to the focused list, so right takes over the stepping there.
        QTest::newRow("down in the song list")
            << int(Qt::Key_Down) << lista << int(A::Nenhuma) << 0;
        QTest::newRow("right in the song list")
            << int(Qt::Key_Right) << lista << int(A::EstrofeProxima) << 0;
        // With verse buttons showing, left and right step verses instead of stanzas.
        QTest::newRow("left with verse buttons")
            << int(Qt::Key_Left) << versos << int(A::VersiculoAnterior) << 0;
        QTest::newRow("right with verse buttons")
            << int(Qt::Key_Right) << versos << int(A::VersiculoProximo) << 0;
        // A passage on screen with the song pane showing: the arrows must not move a song the
        // audience is not looking at.
        QTest::newRow("down over a passage")
            << int(Qt::Key_Down) << passagem << int(A::Nenhuma) << 0;
        QTest::newRow("left over a passage")
            << int(Qt::Key_Left) << passagem << int(A::Nenhuma) << 0;
        // Here the list has three items and a selection, so down moves within the list and Enter
        // shows the chosen one.
        QTest::newRow("down on the Bible pane")
            << int(Qt::Key_Down) << biblia << int(A::ListaBibliaProxima) << 0;
        QTest::newRow("enter on the Bible pane")
            << int(Qt::Key_Return) << biblia << int(A::MostrarListaBiblia) << 0;
        QTest::newRow("enter on a song") << int(Qt::Key_Return) << musica << int(A::Nenhuma) << 0;

        // The presenter's keys drive what is live whatever pane shows or control is focused.
        SituacaoTeclado vivo = musica;
        // Two separate flags: itemAoVivo says something is live, louvorAoVivo that it is a song.
        // Paging needs only the first, while Home also needs the second, since a passage has no
        // title to go back to.
        vivo.itemAoVivo = vivo.louvorAoVivo = true;
        SituacaoTeclado vivoNaLista = vivo;
        vivoNaLista.focoNaListaMusicas = true;
        SituacaoTeclado vivoNaBiblia = biblia; // a song live, the Bible pane showing
        vivoNaBiblia.LeituraNaTela = false;
        vivoNaBiblia.itemAoVivo = vivoNaBiblia.louvorAoVivo = true;
        SituacaoTeclado leituraViva = biblia;
        leituraViva.itemAoVivo = true;
        SituacaoTeclado vivoDigitando = vivo;
        vivoDigitando.focoEmTexto = true;
        SituacaoTeclado vivoNoPreto = vivo;
        // A black screen sets both flags. The cover alone would not tell black apart from another
        // cover, and telaPreta is what turns B and the period into the way back.
        vivoNoPreto.telaPreta = vivoNoPreto.coberturaVisivel = true;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << vivo << int(A::AoVivoProximo) << 0;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << vivo << int(A::AoVivoAnterior) << 0;
        QTest::newRow("page down in the song list")
            << int(Qt::Key_PageDown) << vivoNaLista << int(A::AoVivoProximo) << 0;
        QTest::newRow("page down on the Bible pane")
            << int(Qt::Key_PageDown) << vivoNaBiblia << int(A::AoVivoProximo) << 0;
        QTest::newRow("page up over a passage")
            << int(Qt::Key_PageUp) << leituraViva << int(A::AoVivoAnterior) << 0;
        QTest::newRow("page down in a text box")
            << int(Qt::Key_PageDown) << vivoDigitando << int(A::Nenhuma) << 0;
        QTest::newRow("page down with nothing live")
            << int(Qt::Key_PageDown) << lista << int(A::Nenhuma) << 0;
        QTest::newRow("home: the song's title")
            << int(Qt::Key_Home) << vivoNaLista << int(A::TituloAoVivo) << 0;
        QTest::newRow("home over a passage")
            << int(Qt::Key_Home) << leituraViva << int(A::Nenhuma) << 0;
        QTest::newRow("home in a text box")
            << int(Qt::Key_Home) << vivoDigitando << int(A::Nenhuma) << 0;
        QTest::newRow("B: black") << int(Qt::Key_B) << vivoNaLista << int(A::TelaPreta) << 0;
        QTest::newRow("period: black") << int(Qt::Key_Period) << vivo << int(A::TelaPreta) << 0;
        QTest::newRow("B again: back")
            << int(Qt::Key_B) << vivoNoPreto << int(A::VoltaDoPreto) << 0;
        QTest::newRow("period again: back")
            << int(Qt::Key_Period) << vivoNoPreto << int(A::VoltaDoPreto) << 0;
        QTest::newRow("B typed in a text box")
            << int(Qt::Key_B) << vivoDigitando << int(A::Nenhuma) << 0;
        QTest::newRow("F5: the text") << int(Qt::Key_F5) << vivoNoPreto << int(A::MostraTexto) << 0;
        QTest::newRow("Esc: the background")
            << int(Qt::Key_Escape) << vivoNaBiblia << int(A::EscondeTexto) << 0;
        QTest::newRow("Esc in a text box")
            << int(Qt::Key_Escape) << vivoDigitando << int(A::Nenhuma) << 0;
        QTest::newRow("F5 in a text box")
            << int(Qt::Key_F5) << vivoDigitando << int(A::Nenhuma) << 0;
        // Modifiers are judged key by key. Alt and Ctrl both take B away from the black screen;
        // Alt also blocks Page Down, but CTRL must let it through because holding CTRL is how the
        // operator steps unseen.
        SituacaoTeclado vivoComAlt = vivo;
        vivoComAlt.modificadores = Qt::AltModifier;
        SituacaoTeclado vivoComCtrl = vivo;
        vivoComCtrl.modificadores = Qt::ControlModifier;
        QTest::newRow("Alt+B: the Bible tab's, not black")
            << int(Qt::Key_B) << vivoComAlt << int(A::Nenhuma) << 0;
        QTest::newRow("Ctrl+B: not black") << int(Qt::Key_B) << vivoComCtrl << int(A::Nenhuma) << 0;
        QTest::newRow("Alt+PageDown")
            << int(Qt::Key_PageDown) << vivoComAlt << int(A::Nenhuma) << 0;
        QTest::newRow("page down with CTRL held: steps unseen")
            << int(Qt::Key_PageDown) << vivoComCtrl << int(A::AoVivoProximo) << 0;
        QTest::newRow("arrows keep their rules: down in the song list")
            << int(Qt::Key_Down) << vivoNaLista << int(A::Nenhuma) << 0;
    }
    // A small window opens beside its owner when the screen has room (right, else left), else
    // at the screen's right edge; always wholly on the screen (a screen at 125 % is smaller in
    // these units, and a second screen starts at its own offset).
    void posicaoDasJanelas_data() {
        QTest::addColumn<QRect>("dono");
        QTest::addColumn<QRect>("tela");
        QTest::addColumn<QPoint>("aoLado");
        QTest::addColumn<QPoint>("centrada");
        // In the first row the owner ends at 100 + 980 = 1080 and 1080 + 300 still fits in 1920,
        // so the window goes there. Centred, it gets 100 + (980 - 300) / 2 = 440 and 50 + (660 -
        // 500) / 2 = 130.
        const QRect tela(0, 0, 1920, 1040);
        QTest::newRow("room at the right")
            << QRect(100, 50, 980, 660) << tela << QPoint(1080, 50) << QPoint(440, 130);
        // The owner ends at 1880, and 1880 + 300 is past 1920, so the window goes to 900 - 300 =
        // 600.
        QTest::newRow("room only at the left")
            << QRect(900, 50, 980, 660) << tela << QPoint(600, 50) << QPoint(1240, 130);
        // Neither side has 300 free, so x is 1536 - 300 = 1236. In this case the window's bottom
        // lines up with the owner's: 800 - 500 = 300.
        QTest::newRow("no room beside: at the screen's right edge")
            << QRect(0, 0, 1536, 800) << QRect(0, 0, 1536, 824) << QPoint(1236, 300)
            << QPoint(618, 150);
        // The right side fits at -200 + 980 = 780, but y would be 900, so it is pulled up to 1040
        // - 500 = 540. The centred y of 980 is pulled to the same place.
        QTest::newRow("owner partly off the screen")
            << QRect(-200, 900, 980, 660) << tela << QPoint(780, 540) << QPoint(140, 540);
        // The screen spans x 1920 to 3200. On the right 2910 + 300 passes its end, on the left
        // 1930 - 300 = 1630 falls on the neighbouring screen, so x is 3200 - 300 = 2900 and y is
        // 10 + 660 - 500 = 170.
        QTest::newRow("a screen at an offset, no room beside")
            << QRect(1930, 10, 980, 660) << QRect(1920, 0, 1280, 1024) << QPoint(2900, 170)
            << QPoint(2270, 90);
    }
    void posicaoDasJanelas() {
        QFETCH(QRect, dono);
        QFETCH(QRect, tela);
        QFETCH(QPoint, aoLado);
        QFETCH(QPoint, centrada);
        // The expected points in the table were worked out for this size; changing it means
        // recomputing them all.
        const QSize janela(300, 500);
        QCOMPARE(PosicaoAoLado(janela, dono, tela), aoLado);
        QCOMPARE(PosicaoCentrada(janela, dono, tela), centrada);
        // Checks the rule itself apart from the table, so a wrongly entered expected point cannot
        // hide a window hanging off the screen.
        for (const QPoint& p : {aoLado, centrada})
            QVERIFY(tela.contains(QRect(p, janela)));
    }

    void mapaDeTeclas() {
        QFETCH(int, tecla);
        QFETCH(SituacaoTeclado, s);
        QFETCH(int, acao);
        QFETCH(int, n);
        // Compares the action and its number together, so the right action on the wrong button
        // fails too.
        QCOMPARE(AcaoDaTecla(tecla, s), (Acao{AcaoTecla(acao), n}));
    }

    // Holding CTRL: the preview moves, the audience sees only where it ends.
    void ctrlSegurado() {
        Operador p;
        p.Abre(QStringLiteral("cinco"), 0);
        QCOMPARE(p.Projetado(), QStringLiteral("CINCO"));
        p.Tecla(Qt::Key_Down);
        QCOMPARE(p.Projetado(), QStringLiteral("UM"));
        p.Tecla(Qt::Key_Down);
        QCOMPARE(p.Projetado(), QStringLiteral("DOIS"));
        // CTRL goes down and stays down until the release below.
        p.Tecla(Qt::Key_Control, false);
        QVERIFY(!p.estado.AtualizaAoVivo);
        QVERIFY(p.m->Janela().findChild<QLabel*>(QStringLiteral("PicDica3"))->isVisible());
        // Three steps from stanza 2 bring the preview to 5, while the projected text must stay at
        // DOIS after each one.
        for (int i = 0; i < 3; ++i) {
            p.Tecla(Qt::Key_Down);
            QCOMPARE(p.Projetado(), QStringLiteral("DOIS"));
        }
        QCOMPARE(p.m->AoVivo().Situacao().estrofeAtual, 5);
        // Sent directly rather than through Tecla, so no scrolling is run afterwards: the release
        // by itself has to bring the audience to the preview's stanza.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
        QVERIFY(p.estado.AtualizaAoVivo);
        QVERIFY(!p.m->Janela().findChild<QLabel*>(QStringLiteral("PicDica3"))->isVisible());
        QCOMPARE(p.Projetado(), QStringLiteral("CINCO"));
    }

    // Under pressure: a held key auto-repeating, CTRL let go while the preview still scrolls.
    void teclaSeguradaECtrlNoMeioDaRolagem() {
        Operador p;
        p.Abre(QStringLiteral("cinco"), 0);
        QWidget* foco = QApplication::focusWidget();
        // Far more presses than the five stanzas, the first real and the rest flagged as
        // auto-repeat. The stepping must stop at the last stanza without wrapping round.
        for (int i = 0; i < 150; ++i) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(foco, &e);
            // A tick on every tenth press, 15 in all, so most keys arrive while a scroll is still
            // under way.
            if (i % 10 == 0) AcessoAoVivo(p.m->AoVivo()).Tique(); // some ticks run between keys
        }
        AcessoAoVivo(p.m->AoVivo()).Rola();
        // The number is what proves the end was reached, since the title projects the same word as
        // stanza 5.
        QCOMPARE(p.m->AoVivo().Situacao().estrofeAtual, 5);
        QCOMPARE(p.Projetado(), QStringLiteral("CINCO"));
        // From 5 up to 4, settled and shown live, before CTRL freezes the audience's view.
        p.Tecla(Qt::Key_Up);
        p.Tecla(Qt::Key_Control, false);
        // Tecla would run the scroll to its end; the bare press leaves it in motion for the
        // release to interrupt.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Up); // starts scrolling to stanza 3
        QVERIFY(p.m->AoVivo().Situacao().rolando);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
        // The release in mid-scroll shows the stanza being scrolled to, not the one being left.
        // The rest of the scroll must then change nothing.
        QCOMPARE(p.Projetado(), QStringLiteral("TRES"));
        AcessoAoVivo(p.m->AoVivo()).Rola();
        QCOMPARE(p.Projetado(), QStringLiteral("TRES"));
        QCOMPARE(p.m->AoVivo().Situacao().estrofeAtual, 3);
    }

    void ctrlComTelaPreta() {
        Operador p;
        p.Abre(QStringLiteral("cinco"), 0);
        p.Tecla(Qt::Key_Down);
        // Mode 2 is the black screen, as the check on ModoTela at the end confirms.
        p.m->ClicaModoDeTela(2);
        p.Tecla(Qt::Key_Control, false);
        QVERIFY(p.estado.AtualizaAoVivo); // nothing happened
        // The release must be as harmless as the press: it may not lift the cover.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Preto);
        QVERIFY(p.m->Projecao().CoberturaVisivel());
    }

    void teclasDoHino() {
        Operador p;
        p.Abre(QStringLiteral("h9"), 0);
        QCOMPARE(p.m->AoVivo().Situacao().botoesHinario, 4);
        p.Tecla(Qt::Key_C);
        QVERIFY(p.Projetado().startsWith(QStringLiteral("CORO AQUI")));
        // Key 3 presses button 4, which holds the third stanza because the chorus takes button 2.
        p.Tecla(Qt::Key_3);
        QVERIFY(p.Projetado().startsWith(QStringLiteral("3. TERCEIRA")));
        p.Tecla(Qt::Key_1);
        QVERIFY(p.Projetado().startsWith(QStringLiteral("1. PRIMEIRA")));
    }

    void setasNaListaSoMexemNaLista() {
        Operador p;
        p.Abre(QStringLiteral("cinco"), 0);
        // Moves off the title to stanza 1, the value that must still stand after the arrow is
        // pressed in the list.
        p.Tecla(Qt::Key_Down);
        // An empty search brings both songs back; with only the one result there would be no row 1
        // to move to.
        CaixaDeBusca(*p.m)->clear();
        BuscaNaBiblioteca(*p.m);
        ListaDeMusicas(*p.m)->setFocus();
        ListaDeMusicas(*p.m)->setCurrentRow(0);
        p.Tecla(Qt::Key_Down);
        QCOMPARE(ListaDeMusicas(*p.m)->currentRow(), 1);
        QCOMPARE(p.m->AoVivo().Situacao().estrofeAtual, 1);
    }

    // A click on the next song in the list, the Bible tab: the presenter's keys still drive
    // the live song, and the list and the panes never see them.
    void teclasDoApresentador() {
        Operador p;
        p.Abre(QStringLiteral("cinco"), 0);
        QVERIFY(p.m->AoVivo().Situacao().tituloVisivel);
        p.Tecla(Qt::Key_PageDown);
        QCOMPARE(p.Projetado(), QStringLiteral("UM"));
        CaixaDeBusca(*p.m)->clear();
        BuscaNaBiblioteca(*p.m);
        ListaDasMusicas* lista = ListaDeMusicas(*p.m);
        QCOMPARE(lista->count(), 2);
        // A real click, not setCurrentRow, because it must also take the focus into the list,
        // where Page Down would otherwise move the selection.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualRect(lista->model()->index(1, 0)).center());
        QCOMPARE(QApplication::focusWidget(), lista);
        QCOMPARE(lista->currentRow(), 1);
        p.Tecla(Qt::Key_PageDown);
        QCOMPARE(p.Projetado(), QStringLiteral("DOIS"));
        QCOMPARE(lista->currentRow(), 1);
        p.Tecla(Qt::Key_PageUp);
        QCOMPARE(p.Projetado(), QStringLiteral("UM"));
        QCOMPARE(lista->currentRow(), 1);
        // Back to stanza 2, so that the next Page Down, on the Bible tab, has to give TRES.
        p.Tecla(Qt::Key_PageDown);

        p.m->ClicaAba(2);
        QVERIFY(!p.m->Biblia().isHidden());
        // The Bible list has a use of its own for Page Down, so focusing it shows that the key is
        // caught before it gets there.
        Filho<QListWidget>(p.m->Biblia(), QStringLiteral("List1"))->setFocus();
        p.Tecla(Qt::Key_PageDown);
        QCOMPARE(p.Projetado(), QStringLiteral("TRES"));
        QCOMPARE(p.m->AoVivo().Situacao().estrofeAtual, 3);
        // Home: back to the title; the next stanza after it is the first.
        p.Tecla(Qt::Key_Home);
        QVERIFY(p.m->AoVivo().Situacao().tituloVisivel);
        p.Tecla(Qt::Key_PageDown);
        QVERIFY(!p.m->AoVivo().Situacao().tituloVisivel);
        QCOMPARE(p.Projetado(), QStringLiteral("UM"));

        // Black and back, the clicker's show keys.
        p.Tecla(Qt::Key_B);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Preto);
        p.Tecla(Qt::Key_Period);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Texto);
        // Leaves the background showing, so that the black that follows has something other than
        // the text to return to.
        p.Tecla(Qt::Key_Escape);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Fundo);
        p.Tecla(Qt::Key_B);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Preto);
        p.Tecla(Qt::Key_B); // back to what was shown before the black: the background
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Fundo);
        p.Tecla(Qt::Key_F5);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Texto);
        QVERIFY(!p.m->Projecao().CoberturaVisivel());

        // In a text box they are typed.
        p.m->ClicaAba(1);
        // The box is empty since the earlier search was cleared, so its text shows exactly what
        // was typed into it.
        QLineEdit* busca = CaixaDeBusca(*p.m);
        busca->setFocus();
        p.Tecla(Qt::Key_B);
        p.Tecla(Qt::Key_Escape);
        p.Tecla(Qt::Key_PageDown);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Texto);
        // Only the letter arrives, in lower case as no Shift is held. Escape and Page Down neither
        // add text nor reach the projection.
        QCOMPARE(busca->text(), QStringLiteral("b"));
        QCOMPARE(p.Projetado(), QStringLiteral("UM"));
    }

    void exibirEAjuda() {
        Operador p;
        QVERIFY(p.m->Projecao().isVisible());
        // The projection is visible from the start, so the first click hides it and the second
        // brings it back.
        p.m->Janela().findChild<QCheckBox*>(QStringLiteral("ChkShow"))->click();
        QVERIFY(!p.m->Projecao().isVisible());
        p.m->Janela().findChild<QCheckBox*>(QStringLiteral("ChkShow"))->click();
        QVERIFY(p.m->Projecao().isVisible());
        QVERIFY(GravaTexto(p.dir.path() + QStringLiteral("/Ajuda.html"),
                           QStringLiteral("<html></html>"), Codificacao::Windows1252));
        p.m->EscolheNoMenu(QStringLiteral("Arquivo de Ajuda"));
        // Opened files and addresses are read back from the dialogs object's list, which grows
        // across this test: one entry now, two after the support page.
        QCOMPARE(p.dialogos.abertos, QStringList{p.dir.path() + QStringLiteral("/Ajuda.html")});
        // "Suporte técnico" opens the maker's support page; only a web address is opened.
        auto* menu = p.m->Janela().findChild<QMenu*>(QStringLiteral("mnAjuda"));
        QStringList entradas;
        for (QAction* a : menu->actions())
            entradas.append(a->text());
        QVERIFY(entradas.contains(QStringLiteral("Suporte técnico")));
        p.m->Servicos().AbreSuporte();
        QCOMPARE(p.dialogos.abertos.last(),
                 QStringLiteral("https://www.zentavo.com.br/html/suporte.php?programa=Quelvana"));
        // Replaces the configured site with a file address, which must be refused. The count below
        // therefore stays at 2, the help file and the earlier support page.
        QVERIFY(p.ajustes->Registro().WriteString(kChavePrograma, QStringLiteral("SiteFabricante"),
                                                  QStringLiteral("file:///etc")));
        p.m->Servicos().AbreSuporte();
        QCOMPARE(p.dialogos.abertos.size(), 2);
    }

    // ---- controls ----

    void botaoFlat() {
        BotaoFlat b;
        b.resize(120, 30);
        b.show();
        QCOMPARE(b.Caption(), QStringLiteral("Botao"));
        QCOMPARE(b.Borda_Color(), QColor(0xC1, 0xC1, 0xC1));
        QSignalSpy cliques(&b, &BotaoFlat::Click);
        const QLabel* rotulo = b.findChild<QLabel*>(QStringLiteral("Label1"));
        // Taken before the press: the label moves one pixel right and down while the button is
        // held and must come back to exactly this point.
        const QPoint descanso = rotulo->pos();
        QTest::mousePress(&b, Qt::LeftButton);
        QCOMPARE(rotulo->pos(), descanso + QPoint(1, 1));
        QTest::mouseRelease(&b, Qt::LeftButton);
        QCOMPARE(rotulo->pos(), descanso);
        QCOMPARE(cliques.count(), 1);
        // A disabled button neither moves its label nor reports a click. The spy keeps counting
        // from before, so the total must still be 1.
        b.setEnabled(false);
        QTest::mousePress(&b, Qt::LeftButton);
        QCOMPARE(rotulo->pos(), descanso);
        QTest::mouseRelease(&b, Qt::LeftButton);
        QCOMPARE(cliques.count(), 1);
    }

    void buttonZv() {
        ButtonZv b;
        b.show();
        QSignalSpy cliques(&b, &ButtonZv::Click);
        QCOMPARE(b.Caption(), QStringLiteral("Botao1"));
        const QLabel* rotulo = b.findChild<QLabel*>(QStringLiteral("Label1"));
        // The three pictures differ, and each state shows its own.
        QVERIFY(b.Imagem(ButtonZv::Figura::Up).toImage() !=
                b.Imagem(ButtonZv::Figura::Down).toImage());
        // Aims at the middle of the label, the spot a person would press, and checks the picture
        // between press and release, when Down is the one to show.
        QTest::mousePress(&b, Qt::LeftButton, {}, rotulo->geometry().center());
        QCOMPARE(b.FiguraAtual(), ButtonZv::Figura::Down);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, rotulo->geometry().center());
        QCOMPARE(b.FiguraAtual(), ButtonZv::Figura::Up);
        QCOMPARE(cliques.count(), 1);
        // The control's own SetEnabled, with a capital S: it must switch to the Disabled picture
        // and grey the label too.
        b.SetEnabled(false);
        QCOMPARE(b.FiguraAtual(), ButtonZv::Figura::Disabled);
        QVERIFY(!rotulo->isEnabled());
    }

    void barraDeProgresso() {
        ProgressBarXP b;
        // The default range ends at 100, so 150 is held at 100. With 40 the fraction is 40 / 100 =
        // 0.4.
        b.SetValue(150);
        QCOMPARE(b.Value(), 100);
        b.SetValue(40);
        QCOMPARE(b.Fracao(), 0.4);
        // An empty range has no width to divide by; the fraction must come out as 0 instead.
        b.SetFaixa(0, 0);
        QCOMPARE(b.Fracao(), 0.0);
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the slots above. The moc
// include has to come after the class because the class is declared in this source file and not in
// a header.
QTEST_MAIN(TstConsole)
#include "tst_console.moc"
