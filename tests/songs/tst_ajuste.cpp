#include "medidor_teste.h"
#include "live/estrofes.h"
#include "live/navegacao.h"
#include "live/quadro.h"
#include "songs/ajuste_fonte.h"
#include "songs/letra.h"

#include <QTest>

using namespace quelvana;

namespace {
QString L(const char* s) {
    return QString::fromUtf8(s).replace(QLatin1String("|"), QLatin1String("\r\n"));
}

// A predictable typeface: each character 0.7 of the size wide, each line 1.2 of the size high.
// "Deus" then covers 3.36 s^2, so on a 1000 x 1000 screen the ideal size is 59 and the pass
// starts at 69; usable width and height are 900.
struct Fixa {
    QStringList medidos;
    Medidor medidor() { return MedidorFixo(0.7, 1.2, &medidos); }
};
ParametrosAjuste Tela1000(bool edita = false) {
    ParametrosAjuste p;
    p.larguraTela = 1000;
    p.alturaTela = 1000;
    p.EditaArquivo = edita;
    return p;
}
const QString k30 =
    QStringLiteral("abcdefghijklmn opqrstuvwxyzabc");       // 30 characters, space in the middle
const QString k20 = QStringLiteral("abcdefghij klmnopqrs"); // 20 characters
const QString kSeisCurtas = L("|um|dois|tres|quatro|cinco|seis");
} // namespace

class TstAjuste : public QObject {
    Q_OBJECT
private slots:
    void tamanhoIdeal() {
        Fixa f;
        QCOMPARE(TamanhodaFonteIdeal(f.medidor(), 1000, 1000, false), 59);
        QVERIFY(TamanhodaFonte(f.medidor(), 1000, 1000, 59) >= 84);
        QVERIFY(TamanhodaFonte(f.medidor(), 1000, 1000, 60) < 84);
        // Forcing large letters stops earlier: larger letters.
        QCOMPARE(TamanhodaFonteIdeal(f.medidor(), 1000, 1000, true), 75);
        // The real typeface on real screens: the screen is at least 84 "Deus" areas.
        for (QSize tela : {QSize(1024, 768), QSize(1920, 1080)}) {
            const Medidor m = MedidorDaProjecao(QStringLiteral("Liberation Sans"), true);
            const int s = TamanhodaFonteIdeal(m, tela.width(), tela.height(), false);
            QVERIFY(s < 132);
            QVERIFY(TamanhodaFonte(m, tela.width(), tela.height(), s) >= 84);
            QVERIFY(TamanhodaFonte(m, tela.width(), tela.height(), s + 1) < 84);
        }
    }

    void quebraAntesDeDiminuir() {
        Fixa f;
        const ResultadoAjuste r = AjustaLouvor(k30 + kSeisCurtas, f.medidor(), Tela1000());
        QCOMPARE(r.fim, ResultadoAjuste::Fim::Ajustado);
        QCOMPARE(r.tamanho, 69);
        QCOMPARE(r.texto, DivideLinha(k30) + kSeisCurtas);
    }

    void linhaCurtaDiminuiALetra() {
        Fixa f;
        const ResultadoAjuste r = AjustaLouvor(k20 + kSeisCurtas, f.medidor(), Tela1000());
        QCOMPARE(r.tamanho, 64); // 20 x 64 x 0.7 = 896 fits in 900
        QCOMPARE(r.texto, k20 + kSeisCurtas);
    }

    void diminuirDesfazQuebras() {
        // The 30-character line is broken at 69, then the 20-character one makes the size
        // smaller: the break is undone and made again at the new size, once.
        Fixa f;
        const ResultadoAjuste r =
            AjustaLouvor(k30 + kCrLf + k20 + kSeisCurtas, f.medidor(), Tela1000());
        QCOMPARE(r.tamanho, 64);
        QCOMPARE(r.texto, DivideLinha(k30) + kCrLf + k20 + kSeisCurtas);
    }

    void cancaoCurtaTentaQuatroVezes() {
        Fixa f;
        const QString curta = L("Santo||Santo||Santo");
        QCOMPARE(AjustaLouvor(curta, f.medidor(), Tela1000()).comprimentos,
                 (QList<int>{24, 22, 20, 18}));
        ParametrosAjuste p = Tela1000();
        p.ForcarLetrasGrandes = true;
        QCOMPARE(AjustaLouvor(curta, f.medidor(), p).comprimentos, (QList<int>{18, 16, 14, 12}));
    }

    void divisorNuncaMedido() {
        Fixa f;
        const ResultadoAjuste r =
            AjustaLouvor(L("um| - |dois") + kSeisCurtas, f.medidor(), Tela1000());
        for (const QString& t : f.medidos)
            QVERIFY2(t.trimmed() != u"-", qPrintable(t));
        QVERIFY(r.texto.contains(L("um|-|dois")));
    }

    void estrofeAltaCortadaNoDivisor() {
        QString estrofe;
        for (int i = 0; i < 10; ++i)
            estrofe += QStringLiteral("linha %1\r\n").arg(i);
        estrofe += QStringLiteral("-");
        for (int i = 10; i < 20; ++i)
            estrofe += QStringLiteral("\r\nlinha %1").arg(i);
        Fixa f;
        // Without the automatic adjust the letters would get too small: load again adjusting.
        QCOMPARE(AjustaLouvor(estrofe, f.medidor(), Tela1000(false)).fim,
                 ResultadoAjuste::Fim::ReiniciarEditando);
        const ResultadoAjuste r = AjustaLouvor(estrofe, f.medidor(), Tela1000(true));
        QCOMPARE(r.fim, ResultadoAjuste::Fim::Ajustado);
        QCOMPARE(r.texto.split(kCrLf + kCrLf).size(), 2);
        QVERIFY(r.texto.startsWith(QStringLiteral("linha 0")));
        QVERIFY(r.texto.contains(QStringLiteral("linha 9\r\n\r\nlinha 10")));
        QVERIFY(!r.letrasPequenas);
    }

    void quebrasDemaisDesistem() {
        QStringList linhas;
        for (int i = 0; i < 600; ++i)
            linhas.append(QStringLiteral("linha comprida numero %1 xx").arg(i, 3, 10, QChar(u'0')));
        Fixa f;
        const ResultadoAjuste r = AjustaLouvor(linhas.join(kCrLf), f.medidor(), Tela1000());
        QCOMPARE(r.fim, ResultadoAjuste::Fim::LinhasLongas);
        QVERIFY(kMensagemLinhasLongas.startsWith(
            QStringLiteral("Existe uma ou mais linhas muito compridas\r\n\r\nEdite")));
    }

    // Lines broken again after each height decrease are the same breaks: a song whose long
    // lines fit once broken loads at any screen size instead of giving up.
    void mesmaQuebraContaUmaVez() {
        QStringList estrofes;
        const char* modelos[] = {
            "VEM ADORAR AO REI DA GLORIA AGORA",      "CANTAREMOS JUNTOS AO SENHOR JESUS",
            "TODA A TERRA PROCLAMA O TEU NOME SANTO", "NOS TEUS BRAÇOS ENCONTRO DESCANSO E PAZ",
            "TU ÉS FIEL EM TODO TEMPO MEU SENHOR",    "LEVANTO AS MINHAS MÃOS PARA TE LOUVAR"};
        for (int e = 0; e < 5; ++e) {
            QStringList linhas;
            for (int l = 0; l < 6; ++l)
                linhas.append(QString::fromUtf8(modelos[(e + l) % 6]) + QString::number(e));
            estrofes.append(linhas.join(kCrLf));
        }
        const Medidor m = MedidorDaProjecao(QStringLiteral("Liberation Sans"), true);
        for (QSize tela : {QSize(1024, 768), QSize(1920, 1080)}) {
            ParametrosAjuste p;
            p.larguraTela = tela.width();
            p.alturaTela = tela.height();
            p.EditaArquivo = true; // the second load, after "too small": must end fitted
            const ResultadoAjuste r = AjustaLouvor(estrofes.join(kCrLf + kCrLf), m, p);
            QCOMPARE(r.fim, ResultadoAjuste::Fim::Ajustado);
            for (const QString& linha : r.texto.split(kCrLf))
                QVERIFY(m(linha, r.tamanho).largura <= std::round(tela.width() * 0.9));
        }
    }

    // The start size comes from the sample word in the theme's own boldness.
    void amostraNoNegritoDoTema() {
        const Medidor negrito = MedidorDaProjecao(QStringLiteral("Liberation Sans"), true);
        const Medidor normal = MedidorDaProjecao(QStringLiteral("Liberation Sans"), false);
        QVERIFY(TamanhodaFonteIdeal(normal, 1920, 1080, false) >
                TamanhodaFonteIdeal(negrito, 1920, 1080, false));
        // A one-word song at the start size tells which sample was measured.
        ParametrosAjuste p;
        p.medidorAmostra = normal;
        const ResultadoAjuste r = AjustaLouvor(QStringLiteral("Paz"), negrito, p);
        QCOMPARE(r.tamanho, TamanhodaFonteIdeal(normal, 1920, 1080, false) + 10);
    }

    // Bad songs end, on a real typeface and screen, with a bounded amount of work.
    void entradasRuins_data() {
        QTest::addColumn<QString>("texto");
        QString semEspacos(600, u'x');
        QString duzentas, quarenta, tracos;
        for (int i = 0; i < 200; ++i)
            duzentas += QStringLiteral("Estrofe %1 linha um\r\nlinha dois\r\n\r\n").arg(i);
        for (int i = 0; i < 40; ++i)
            quarenta += QStringLiteral("Linha %1 de uma estrofe enorme\r\n").arg(i);
        for (int i = 0; i < 30; ++i)
            tracos += QStringLiteral("-\r\n");
        QTest::newRow("empty") << QString();
        QTest::newRow("600 characters without spaces") << semEspacos;
        QTest::newRow("200 stanzas") << duzentas.trimmed();
        QTest::newRow("a 40-line stanza") << quarenta.trimmed();
        QTest::newRow("only dividers") << tracos;
    }
    void entradasRuins() {
        QFETCH(QString, texto);
        ParametrosAjuste p;
        p.larguraTela = 1920;
        p.alturaTela = 1080;
        const Medidor m = MedidorDaProjecao(QStringLiteral("Liberation Sans"), true);
        const ResultadoAjuste r = AjustaLouvor(texto, m, p);
        QVERIFY(r.medidas < 2'000'000);
        if (r.fim == ResultadoAjuste::Fim::Ajustado) QVERIFY(r.tamanho >= 1);
        // A load already adjusting never asks to be started again (that would never end).
        p.EditaArquivo = true;
        const ResultadoAjuste e = AjustaLouvor(texto, m, p);
        QVERIFY(e.fim != ResultadoAjuste::Fim::ReiniciarEditando);
        QVERIFY(e.medidas < 2'000'000);
    }

    void ajustouTextoLinha() {
        Fixa f;
        QString r;
        // Characters 7 pixels wide, lines 12 high.
        QVERIFY(AjustouTextoLinha(f.medidor(), 10, QStringLiteral("aa bb cc"), 24, 50, &r));
        QCOMPARE(r, L("aa bb |cc "));
        QVERIFY(!AjustouTextoLinha(f.medidor(), 10, QStringLiteral("aa bb cc dd ee"), 24, 50, &r));
        QCOMPARE(r, L("aa bb |cc dd |ee "));
    }

    void quadro() {
        const Quadro q = AjustaQuadro(false, 0, 1920, 1080, false, 5400);
        QCOMPARE(q.width, 4200);
        QCOMPARE(q.top, 1800);
        QCOMPARE(q.height, 2363);
        QCOMPARE(q.left, 600);
        QCOMPARE(AjustaQuadro(true, 6000, 1024, 768, true, 5400).width, 3400);
        QCOMPARE(AjustaQuadro(true, 6000, 1024, 768, true, 5400).left, 300);
        QCOMPARE(AjustaQuadro(true, 100, 1024, 768, false, 5400).width, 4200);
    }

    // ---- stanza layout ----

    void layoutDeHinario() {
        // Each line 200 twips high; a frame of 2362 twips.
        const MedidorPrevia mede = [](const QString& t) { return t.split(kCrLf).size() * 200.0; };
        const QString hino = L("1. Vem|ao Senhor||CORO X|CORO Y||2. Canta|ao Senhor||CORO X|CORO "
                               "Y||3. Louva|ao Senhor");
        const LayoutEstrofes l = AjustarEstrofes(hino, mede, 2362, true, QStringLiteral("CORO X"));
        QCOMPARE(l.Estrofes.size(), 5);
        QCOMPARE(l.Estrofes[0].Topo, 1);
        const QStringList colunas = l.coluna.split(kCrLf);
        for (const Estrofe& e : l.Estrofes) {
            QCOMPARE(e.Base - e.Topo, e.Texto.count(kCrLf) * 200 + 200);
            // The stanza's first line stands where its record says.
            QCOMPARE(colunas[e.Topo / 200], e.Texto.split(kCrLf).first());
        }
        // Stanzas lie more than (frame + own height) / 2 apart.
        for (int k = 1; k < l.Estrofes.size(); ++k)
            QVERIFY(l.Estrofes[k].Topo - l.Estrofes[k - 1].Topo > (2362 + 400) / 2);
        QCOMPARE(l.botoes.size(), 4);
        const QStringList rotulos{l.botoes[0].rotulo, l.botoes[1].rotulo, l.botoes[2].rotulo,
                                  l.botoes[3].rotulo};
        QCOMPARE(rotulos, (QStringList{"1", "C", "2", "3"}));
        QCOMPARE(l.botoes[1].estrofe, 2);
        QCOMPARE(l.botoes[3].estrofe, 5);
    }

    void estrofesDeUmaLinha() {
        const MedidorPrevia mede = [](const QString& t) { return t.split(kCrLf).size() * 200.0; };
        const LayoutEstrofes dois = AjustarEstrofes(
            L("Aleluia||Amém||Fim de linha|e outra|e mais uma"), mede, 2362, false, {});
        const LayoutEstrofes tres = AjustarEstrofes(
            L("Aleluia||Amém dois|linhas||Fim de linha|e outra|e mais uma"), mede, 2362, false, {});
        const LayoutEstrofes muitas =
            AjustarEstrofes(L("Aleluia||Amém|tres|linhas||Fim"), mede, 2362, false, {});
        // Before a one-line stanza: three more line breaks; before a two-line one: two more.
        QCOMPARE(dois.Estrofes[1].Topo - muitas.Estrofes[1].Topo, 3 * 200);
        QCOMPARE(tres.Estrofes[1].Topo - muitas.Estrofes[1].Topo, 2 * 200);
        // A divider shows as a line holding one space.
        const LayoutEstrofes d = AjustarEstrofes(L("um|-|dois"), mede, 2362, false, {});
        QCOMPARE(d.Estrofes[0].Texto, L("um| |dois"));
    }

    void estrofeMaiorQueOQuadro() {
        const MedidorPrevia mede = [](const QString& t) { return t.split(kCrLf).size() * 400.0; };
        const QString oito = L("l0|l1|l2|l3|l4|l5|l6|l7");
        QCOMPARE(TrataLB(oito, 2362, mede), L("l0|l1|l2|l3|||l4|l5|l6|l7|"));
        const LayoutEstrofes l = AjustarEstrofes(oito, mede, 2362, false, {});
        QCOMPARE(l.Estrofes.size(), 2);
        QCOMPARE(l.Estrofes[0].Texto, L("l0|l1|l2|l3"));
        QCOMPARE(l.Estrofes[1].Texto, L("l4|l5|l6|l7"));
        // A stanza that cannot be made shorter is laid out without a record after 30 tries.
        const MedidorPrevia enorme = [](const QString&) { return 1e6; };
        const LayoutEstrofes x = AjustarEstrofes(QStringLiteral("única"), enorme, 2362, false, {});
        QCOMPARE(x.retrabalhos, 30);
        QVERIFY(x.Estrofes[0].Texto.isEmpty());
    }

    // ---- navigation ----

    void estrofeNoQuadro_data() {
        QTest::addColumn<double>("topo");
        QTest::addColumn<int>("esperada");
        // Stanzas at 0-400, 1000-1400, 2000-2600 of the column; frame from 1000, 1000 high.
        QTest::newRow("wholly inside") << 10.0 << 2;      // 1010-1410 inside 1000-2000
        QTest::newRow("larger part wins") << -700.0 << 3; // 2: 300-700 (400); 3: 1300-1900 inside
        QTest::newRow("tie goes to the upper")
            << 800.0 << 1; // 1: 800-1200 (200 visible), 2: 1800-2200 (200)
        QTest::newRow("nothing in the frame") << 5000.0 << 0;
    }
    void estrofeNoQuadro() {
        QFETCH(double, topo);
        QFETCH(int, esperada);
        const QList<Estrofe> e{{0, 400, "a"}, {1000, 1400, "b"}, {2000, 2600, "c"}};
        QCOMPARE(EstrofeNoQuadro(e, topo, 1000, 1000), esperada);
    }

    void alvoRolagem() {
        const QList<Estrofe> e{{1, 401, "a"}, {1800, 2200, "b"}};
        // Centred: 1000 - 1800 + (1000 - 400) / 2.
        QCOMPARE(AlvoRolagem(e, 2, 1000, 1000, false), -500);
        // Animated, when the previous stanza would show, it ends at the frame's top instead.
        const QList<Estrofe> perto{{1, 401, "a"}, {700, 1100, "b"}};
        QCOMPARE(AlvoRolagem(perto, 2, 1000, 1000, false), 600);
        QCOMPARE(AlvoRolagem(perto, 2, 1000, 1000, true), 599);
        QCOMPARE(AlvoRolagem(e, 9, 1000, 1000, false), -500); // clamped to the last
    }

    // One tick of the scroll: ten steps for a long way; a short way, or a step of 0, ends on the
    // target.
    void passoDaRolagem_data() {
        QTest::addColumn<double>("topo");
        QTest::addColumn<int>("alvo");
        QTest::addColumn<double>("depois");
        QTest::addColumn<bool>("fim");
        QTest::newRow("moving up") << 1000.0 << 0 << 900.0 << false;
        QTest::newRow("moving down") << -1000.0 << 0 << -900.0 << false;
        QTest::newRow("14 twips, one at a time") << 14.0 << 0 << 13.0 << false;
        QTest::newRow("4 twips, step 0") << 4.0 << 0 << 0.0 << true;
        QTest::newRow("1 twip, step 0") << -1.0 << 0 << 0.0 << true;
        QTest::newRow("already there") << 0.0 << 0 << 0.0 << true;
    }
    void passoDaRolagem() {
        QFETCH(double, topo);
        QFETCH(int, alvo);
        QFETCH(double, depois);
        QFETCH(bool, fim);
        const int passo = PassoRolagem(topo - alvo);
        QCOMPARE(passo, static_cast<int>(std::lround(std::abs(topo - alvo) / 10)));
        const TickRolagem t = PassoDaRolagem(topo, alvo, passo);
        QCOMPARE(t.topo, depois);
        QCOMPARE(t.fim, fim);
        // Whatever the distance, the scroll ends within a bounded number of ticks.
        TickRolagem r{topo, false};
        int ticks = 0;
        while (!r.fim && ticks < 100)
            r = PassoDaRolagem(r.topo, alvo, passo), ++ticks;
        QVERIFY(r.fim);
        QCOMPARE(r.topo, double(alvo));
        QVERIFY(ticks <= 15);
    }

    void decisoesDoPreview_data() {
        QTest::addColumn<int>("atual");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("alvo");
        QTest::newRow("nothing projected, Down: the first") << -1 << 1 << 1;
        QTest::newRow("nothing projected, Up: the first too") << -1 << -1 << 1;
        QTest::newRow("Up on the first: the column's top") << 1 << -1 << 0;
        QTest::newRow("next") << 2 << 1 << 3;
        QTest::newRow("past the last: nothing") << 3 << 1 << -1;
    }
    void decisoesDoPreview() {
        QFETCH(int, atual);
        QFETCH(int, n);
        QFETCH(int, alvo);
        QCOMPARE(AlvoDaTecla(atual, n, 3), alvo);
    }

    void posicaoEClique() {
        // Frame from 1000, 1000 high; a column from its top to its end.
        QCOMPARE(PosicaoAposArrasto(-3000, 999, 1000, 1000), Posicao::Acima);
        QCOMPARE(PosicaoAposArrasto(2001, 5000, 1000, 1000), Posicao::Abaixo);
        QCOMPARE(PosicaoAposArrasto(0, 1000, 1000, 1000), Posicao::Normal);
        QCOMPARE(PosicaoAposArrasto(2000, 3000, 1000, 1000), Posicao::Normal);
        const QList<Estrofe> e{{1, 400, QStringLiteral("a")}, {1000, 1400, QStringLiteral("b")}};
        QCOMPARE(EstrofeNoPonto(e, 1), 1);
        QCOMPARE(EstrofeNoPonto(e, 1400), 2);
        QCOMPARE(EstrofeNoPonto(e, 700), 0); // the blank lines between stanzas
        QCOMPARE(EstrofeNoPonto(e, 0), 0);
    }
};

QTEST_MAIN(TstAjuste)
#include "tst_ajuste.moc"
