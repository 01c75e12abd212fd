#include "bancada_comum.h"
#include "dialogos_teste.h"
#include "filho.h"
#include "notices/FrmAvisoConfig.h"
#include "notices/FrmExibeAviso.h"
#include "notices/TickerAviso.h"
#include "notices/aviso.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "util/arquivo_texto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {
// A 1920 x 1080 projection with the ticker, settings and notices file in a temporary folder.
struct Bancada : AjustesTemporarios {
    DialogosTeste dialogos;
    EstadoProjecao estado;
    FrmQuelvana projecao{&estado};
    TickerAviso ticker{projecao, ajustes};
    qint64 agora = 1000;
    Bancada() {
        QDir(dir.path()).mkpath(QStringLiteral("Dados"));
        MostraComoProjetor(projecao);
        ticker.UsaRelogio([this] { return agora; });
    }
    // Lets `ms` go by, one frame (16 ms) at a time.
    void Passa(qint64 ms) {
        for (qint64 fim = agora + ms; agora < fim;) {
            agora = std::min(fim, agora + 16);
            Dispara(ticker, QStringLiteral("TimerAviso"));
        }
    }
    QImage Tela() { return projecao.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The rows of the screen painted in the band's colour at column x.
    int LinhasDaFaixa(const QImage& t, int x = 5) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            n += t.pixel(x, y) == qRgb(0xC0, 0, 0);
        return n;
    }
};
} // namespace

class TstNotices : public QObject {
    Q_OBJECT
private slots:
    void limites_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("vezes");
        QTest::addColumn<int>("porcento");
        QTest::newRow("zero") << "0" << 1 << 6;
        QTest::newRow("negative") << "-3" << 1 << 6;
        QTest::newRow("not a number") << "abc" << 1 << 6;
        QTest::newRow("too many") << "999" << 20 << 15;
        QTest::newRow("25 and 16") << "25" << 20 << 15;
        QTest::newRow("in range") << "7" << 7 << 7;
        QTest::newRow("5") << "5" << 5 << 6;
    }
    void limites() {
        QFETCH(QString, texto);
        QFETCH(int, vezes);
        QFETCH(int, porcento);
        QCOMPARE(LimitaVezes(texto), vezes);
        QCOMPARE(LimitaPorcento(texto), porcento);
    }

    void geometriaDaFaixa_data() {
        QTest::addColumn<int>("porcento");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QRectF>("faixa");
        QTest::newRow("top, 8 %") << 8 << 0 << QRectF(0, 0, 1920, 86.4);
        QTest::newRow("bottom, 8 %") << 8 << 1 << QRectF(0, 1080 - 86.4, 1920, 86.4);
        QTest::newRow("0 % is 6 %") << 0 << 0 << QRectF(0, 0, 1920, 64.8);
        QTest::newRow("100 % is 15 %") << 100 << 1 << QRectF(0, 1080 - 162, 1920, 162);
    }
    void geometriaDaFaixa() {
        QFETCH(int, porcento);
        QFETCH(int, posicao);
        QFETCH(QRectF, faixa);
        // A text 1.5 of its size high.
        const AlturaDoTexto altura = [](double s) { return 1.5 * s; };
        const GeometriaAviso g = CalculaAviso(1920, 1080, porcento, PosicaoFaixa(posicao), altura);
        QCOMPARE(g.faixa, faixa);
        QVERIFY(altura(g.tamanho) < 0.8 * faixa.height());
        QVERIFY(g.tamanho == 42 || altura(g.tamanho + 1) >= 0.8 * faixa.height());
        // Near the band's inner edge: the upper one at the bottom, the lower one at the top.
        const double a = altura(g.tamanho);
        QCOMPARE(g.topoTexto, posicao == 1 ? 0.05 * a : faixa.height() - 1.05 * a);
    }

    // 3 pixels per 20 ms; a pass ends 1.3 text widths past the left edge; the next starts at
    // the right edge; the count is read at every pass end.
    void passagens() {
        Ticker t{true, 0, 0};
        int vezes = 2;
        const auto leVezes = [&] { return vezes; };
        QCOMPARE(EsquerdaDoAviso(t, 20, 1000), 997.0);
        QCOMPARE(EsquerdaDoAviso(t, 2000, 1000), 700.0);
        // Text 500 wide: a pass is 1000 + 650 pixels, 11,000 ms.
        AvancaTicker(t, 11000, 1000, 500, leVezes);
        QVERIFY(t.ativo);
        QCOMPARE(t.PassagensAviso, 0);
        AvancaTicker(t, 11001, 1000, 500, leVezes);
        QCOMPARE(t.PassagensAviso, 1);
        QCOMPARE(EsquerdaDoAviso(t, 11001, 1000), 1000.0 - 0.15);
        vezes = 1; // read again at the pass end
        AvancaTicker(t, 22003, 1000, 500, leVezes);
        QVERIFY(!t.ativo);
        QCOMPARE(t.PassagensAviso, 2);
        // A notice longer than the screen passes whole before it restarts.
        Ticker longo{true, 0, 0};
        AvancaTicker(longo, 20000, 1000, 2500,
                     [] { return 5; }); // right end at 1000+2500-3000 = 500
        QCOMPARE(longo.PassagensAviso, 0);
        // A clock that jumps far ends at most the passes asked for.
        Ticker salto{true, 0, 0};
        AvancaTicker(salto, 100000000, 1000, 10, [] { return 20; });
        QVERIFY(!salto.ativo);
        QCOMPARE(salto.PassagensAviso, 20);
    }

    void arquivoDeAvisos() {
        QTemporaryDir d;
        QDir(d.path()).mkpath(QStringLiteral("Dados"));
        const QString arquivo = d.path() + QStringLiteral("/Dados/avisos.txt");
        QVERIFY(ListarAvisos(d.path()).isEmpty());
        QVERIFY(QFile::exists(arquivo)); // created empty
        // Windows-1252 and blank lines; the list is what is not blank.
        QVERIFY(GravaBytes(arquivo, "Culto \xe0s 19h\r\n\r\n   \r\nSanta Ceia\n"));
        QCOMPARE(ListarAvisos(d.path()),
                 (QStringList{QStringLiteral("Culto às 19h"), QStringLiteral("Santa Ceia")}));
        // Round trip; a notice with line breaks stays one notice; a character outside
        // Windows-1252 is kept.
        const QStringList avisos = {QStringLiteral("Ação de graças"),
                                    QStringLiteral("duas\r\nlinhas"), QStringLiteral("Ω")};
        QVERIFY(GravaListaAvisos(d.path(), avisos));
        QCOMPARE(ListarAvisos(d.path()),
                 (QStringList{QStringLiteral("Ação de graças"), QStringLiteral("duas  linhas"),
                              QStringLiteral("Ω")}));
        // Many and long notices.
        QStringList muitos;
        for (int i = 0; i < 10000; ++i)
            muitos.append(QStringLiteral("Aviso %1").arg(i));
        muitos.append(QString(100000, u'x'));
        QVERIFY(GravaListaAvisos(d.path(), muitos));
        QCOMPARE(ListarAvisos(d.path()), muitos);
    }

    // The band on the projection: shown over the text, moving, gone after its passes; moving it
    // repaints the band alone.
    void faixaNaProjecao() {
        Bancada b;
        b.ajustes.GravaAvisoVezes(1);
        const QImage antes = b.Tela();
        b.ticker.Exibe(QStringLiteral("Culto de oração às 19h"));
        QVERIFY(b.projecao.AvisoVisivel());
        QImage t = b.Tela();
        QVERIFY(qAbs(b.LinhasDaFaixa(t) - 86.4) < 1); // 8 % of 1080, at the top
        QCOMPARE(t.pixel(5, 2), qRgb(0xC0, 0, 0));
        QVERIFY(t.pixel(5, 1000) != qRgb(0xC0, 0, 0));
        // The text glides in from the right edge.
        auto tinta = [](const QImage& img) {
            int esquerda = img.width();
            for (int y = 0; y < 86; ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixel(x, y) == qRgb(255, 255, 255)) esquerda = std::min(esquerda, x);
            return esquerda;
        };
        b.Passa(2000);
        const int x1 = tinta(b.Tela());
        b.Passa(1000);
        const int x2 = tinta(b.Tela());
        QVERIFY(x1 < 1920);
        QVERIFY(qAbs((x1 - x2) - 150) <= 2); // 150 pixels per second
        // A stanza drawn, the black screen and back underneath: the band goes on, unmoved.
        BlocoTexto estrofe(QStringLiteral("Label1"));
        estrofe.SetCaption(QStringLiteral("Santo"));
        estrofe.Move(0, 500);
        b.projecao.Mostra(TelaDoTexto(estrofe, Esmaecimento::Nenhum));
        b.projecao.AplicaModoTela(ModoDaTela::Preto);
        QCOMPARE(b.Tela().pixel(5, 2), qRgb(0xC0, 0, 0));
        b.projecao.AplicaModoTela(ModoDaTela::Texto);
        b.Passa(1000);
        QVERIFY(qAbs((x2 - tinta(b.Tela())) - 150) <= 2);
        QCOMPARE(b.ticker.PassagensAviso(), 0);
        // Moving the text repaints the band and nothing under it.
        int pinturasDaFaixa = 0, outras = 0;
        struct Conta : QObject {
            int& n;
            Conta(int& c) : n(c) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++n;
                return false;
            }
        } contaFaixa(pinturasDaFaixa), contaOutras(outras);
        b.projecao.findChild<QWidget*>(QStringLiteral("PicAviso"))->installEventFilter(&contaFaixa);
        for (const char* nome : {"FadeAnswerPictureBox", "Picture2", "PicLabel", "Image2"})
            b.projecao.findChild<QWidget*>(QString::fromLatin1(nome))
                ->installEventFilter(&contaOutras);
        QApplication::processEvents();
        pinturasDaFaixa = outras = 0;
        b.Passa(16);
        QApplication::processEvents();
        QVERIFY(pinturasDaFaixa >= 1);
        QCOMPARE(outras, 0);
        // Once through: gone, and the band's place shows the projection again.
        b.Passa(20000);
        QVERIFY(!b.ticker.Ativo());
        QCOMPARE(b.ticker.PassagensAviso(), 1);
        QVERIFY(!b.projecao.AvisoVisivel());
        QCOMPARE(b.Tela().copy(0, 0, 1920, 90), antes.copy(0, 0, 1920, 90));
    }

    void janelaDeAvisos() {
        Bancada b;
        QVERIFY(GravaBytes(b.dir.path() + QStringLiteral("/Dados/avisos.txt"),
                           "Primeiro\r\nSegundo\r\n"));
        b.ajustes.GravaAviso(QStringLiteral("Último aviso"));
        QVERIFY(b.registro.WriteString(kChavePrograma, QStringLiteral("AvisoVezes"),
                                       QStringLiteral("999")));
        auto* j =
            new FrmExibeAviso(b.dir.path(), b.ajustes, b.dialogos, b.ticker, b.projecao, nullptr);
        QPointer<FrmExibeAviso> viva(j);
        j->show();
        QCOMPARE(Filho<QLineEdit>(*j, QStringLiteral("Text1"))->text(),
                 QStringLiteral("Último aviso"));
        QCOMPARE(Filho<QLineEdit>(*j, QStringLiteral("Text1"))->selectedText(),
                 QStringLiteral("Último aviso"));
        QCOMPARE(Filho<QLineEdit>(*j, QStringLiteral("Text2"))->text(), QStringLiteral("20"));
        QCOMPARE(Filho<QListWidget>(*j, QStringLiteral("List1"))->count(), 2);
        // The count box keeps to 1..20 as it is typed.
        Filho<QLineEdit>(*j, QStringLiteral("Text2"))->setText(QStringLiteral("0"));
        QCOMPARE(Filho<QLineEdit>(*j, QStringLiteral("Text2"))->text(), QStringLiteral("1"));
        Filho<QLineEdit>(*j, QStringLiteral("Text2"))->setText(QStringLiteral("25"));
        QCOMPARE(Filho<QLineEdit>(*j, QStringLiteral("Text2"))->text(), QStringLiteral("20"));
        // The list: add (a blank answer adds nothing), delete, clear.
        b.dialogos.entradas = {QStringLiteral("   "), QStringLiteral("Terceiro")};
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command5")), Qt::LeftButton);
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command5")), Qt::LeftButton);
        QCOMPARE(ListarAvisos(b.dir.path()), (QStringList{"Primeiro", "Segundo", "Terceiro"}));
        Filho<QListWidget>(*j, QStringLiteral("List1"))->clearSelection();
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command3")), Qt::LeftButton);
        QCOMPARE(b.dialogos.mensagens.last(),
                 QStringLiteral("Selecione primeiro o aviso que deseja excluir"));
        Filho<QListWidget>(*j, QStringLiteral("List1"))->setCurrentRow(1);
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command3")), Qt::LeftButton);
        QCOMPARE(ListarAvisos(b.dir.path()), (QStringList{"Primeiro", "Terceiro"}));
        // A double click takes a notice into the box.
        Filho<QListWidget>(*j, QStringLiteral("List1"))->setCurrentRow(1);
        {
            auto* lista = Filho<QListWidget>(*j, QStringLiteral("List1"));
            emit lista->itemDoubleClicked(lista->currentItem());
        }
        QCOMPARE(Filho<QLineEdit>(*j, QStringLiteral("Text1"))->text(), QStringLiteral("Terceiro"));
        b.dialogos.respostas = {false, true};
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command4")), Qt::LeftButton);
        QCOMPARE(Filho<QListWidget>(*j, QStringLiteral("List1"))->count(), 2);
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command4")), Qt::LeftButton);
        QCOMPARE(Filho<QListWidget>(*j, QStringLiteral("List1"))->count(), 0);
        QVERIFY(ListarAvisos(b.dir.path()).isEmpty());
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command4")), Qt::LeftButton);
        QCOMPARE(b.dialogos.mensagens.last(), QStringLiteral("A lista de avisos já está vazia"));
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command3")), Qt::LeftButton);
        QCOMPARE(b.dialogos.mensagens.last(), QStringLiteral("A lista de avisos está vazia"));
        // "&Exibir" starts the notice, stores it and its count, and closes.
        Filho<QLineEdit>(*j, QStringLiteral("Text2"))->setText(QStringLiteral("3"));
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(b.ticker.Ativo());
        QCOMPARE(b.ajustes.Aviso(), QStringLiteral("Terceiro"));
        QCOMPARE(b.ajustes.AvisoVezes(), 3);
        QTRY_VERIFY(viva.isNull());
        // A blank notice (spaces, control characters) stores the blank and leaves it running.
        j = new FrmExibeAviso(b.dir.path(), b.ajustes, b.dialogos, b.ticker, b.projecao, nullptr);
        Filho<QLineEdit>(*j, QStringLiteral("Text1"))->setText(QStringLiteral("  \t "));
        Clica(*j, QStringLiteral("Command1"));
        QVERIFY(b.ticker.Ativo());
        QCOMPARE(b.ajustes.Aviso(), QStringLiteral("  \t "));
        // "Parar aviso" takes the band off at once and leaves the window open; it can be
        // pressed only while a notice glides.
        j = new FrmExibeAviso(b.dir.path(), b.ajustes, b.dialogos, b.ticker, b.projecao, nullptr);
        j->show();
        auto* parar = Filho<QPushButton>(*j, QStringLiteral("CmdParar"));
        QVERIFY(parar->isEnabled());
        QTest::mouseClick(parar, Qt::LeftButton);
        QVERIFY(!b.ticker.Ativo());
        QVERIFY(!b.projecao.AvisoVisivel());
        QVERIFY(j->isVisible());
        QVERIFY(!parar->isEnabled());
        b.ticker.Exibe(QStringLiteral("De novo"));
        QVERIFY(parar->isEnabled());
        // "&Cancelar" (and Esc) stops it too, and closes.
        QTest::keyClick(j, Qt::Key_Escape);
        QVERIFY(!b.ticker.Ativo());
        QVERIFY(!b.projecao.AvisoVisivel());
    }

    // Enter on a focused button is that button's; a list read in part is never written back.
    void janelaDeAvisosEnterECorte() {
        Bancada b;
        QByteArray grande;
        for (int i = 0; grande.size() <= 5 * 1024 * 1024; ++i)
            grande += "Aviso numero " + QByteArray::number(i) + "\r\n";
        const QString arquivo = b.dir.path() + QStringLiteral("/Dados/avisos.txt");
        QVERIFY(GravaBytes(arquivo, grande));
        auto* j =
            new FrmExibeAviso(b.dir.path(), b.ajustes, b.dialogos, b.ticker, b.projecao, nullptr);
        j->show();
        QVERIFY(Filho<QListWidget>(*j, QStringLiteral("List1"))->count() > 0);
        Filho<QListWidget>(*j, QStringLiteral("List1"))->setCurrentRow(0);
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command3")), Qt::LeftButton);
        b.dialogos.entradas = {QStringLiteral("Novo")};
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command5")), Qt::LeftButton);
        b.dialogos.respostas = {true};
        QTest::mouseClick(Filho<QPushButton>(*j, QStringLiteral("Command4")), Qt::LeftButton);
        QVERIFY(b.dialogos.mensagens.last().contains(QStringLiteral("Nada foi gravado")));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), grande);

        Filho<QLineEdit>(*j, QStringLiteral("Text1"))->setText(QStringLiteral("Culto às 19h"));
        Filho<QPushButton>(*j, QStringLiteral("Command2"))->setFocus();
        QTest::keyClick(Filho<QPushButton>(*j, QStringLiteral("Command2")), Qt::Key_Return);
        QVERIFY(!b.ticker.Ativo());
        j = new FrmExibeAviso(b.dir.path(), b.ajustes, b.dialogos, b.ticker, b.projecao, nullptr);
        j->show();
        Filho<QLineEdit>(*j, QStringLiteral("Text1"))->setText(QStringLiteral("Culto às 19h"));
        QTest::keyClick(Filho<QLineEdit>(*j, QStringLiteral("Text1")), Qt::Key_Return);
        QVERIFY(b.ticker.Ativo());
    }

    void configuracaoDaFaixa() {
        Bancada b;
        auto* c = new FrmAvisoConfig(b.ajustes, b.projecao, nullptr);
        c->show();
        QCOMPARE(Filho<QLineEdit>(*c, QStringLiteral("TxtPCAviso"))->text(), QStringLiteral("8"));
        QCOMPARE(Filho<QComboBox>(*c, QStringLiteral("Combo1"))->currentText(),
                 QStringLiteral("em cima"));
        // The miniature has the projection's proportions and the band its share of it.
        QCOMPARE(Filho<QWidget>(*c, QStringLiteral("Pic1"))->height(),
                 static_cast<int>(300.0 / 1920 * 1080));
        QCOMPARE(Filho<QWidget>(*c, QStringLiteral("PicAvisoMini"))->y(), 0);
        Filho<QLineEdit>(*c, QStringLiteral("TxtPCAviso"))->setText(QStringLiteral("5"));
        QCOMPARE(Filho<QWidget>(*c, QStringLiteral("PicAvisoMini"))->height(),
                 static_cast<int>(0.06 * Filho<QLabel>(*c, QStringLiteral("Img1"))->height()));
        Filho<QComboBox>(*c, QStringLiteral("Combo1"))->setCurrentIndex(1);
        QCOMPARE(Filho<QWidget>(*c, QStringLiteral("PicAvisoMini"))->geometry().bottom(),
                 Filho<QLabel>(*c, QStringLiteral("Img1"))->geometry().bottom());
        {
            QFocusEvent saiu(QEvent::FocusOut);
            QApplication::sendEvent(Filho<QLineEdit>(*c, QStringLiteral("TxtPCAviso")), &saiu);
        }
        QCOMPARE(Filho<QLineEdit>(*c, QStringLiteral("TxtPCAviso"))->text(), QStringLiteral("6"));
        Filho<QLineEdit>(*c, QStringLiteral("TxtPCAviso"))->setText(QStringLiteral("16"));
        Clica(*c, QStringLiteral("Command1"));
        QCOMPARE(b.ajustes.PorcentoAviso(), 15);
        QCOMPARE(b.ajustes.PosicaoAviso(), 1);
        // The next notice uses them: a band of 15 % at the bottom.
        b.ticker.Exibe(QStringLiteral("Aviso"));
        const QImage t = b.Tela();
        QCOMPARE(b.LinhasDaFaixa(t), 162);
        QCOMPARE(t.pixel(5, 1079), qRgb(0xC0, 0, 0));
    }
};

QTEST_MAIN(TstNotices)
#include "tst_notices.moc"
