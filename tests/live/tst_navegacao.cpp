// The live column's geometry and navigation: the preview frame, the stanza layout of a song or
// hymn on the column, which stanza a point or the frame holds, the scroll's target and steps, what
// a stanza key aims at, and where a drag leaves the column.
#include "live/estrofes.h"
#include "live/navegacao.h"
#include "live/quadro.h"
#include "util/texto.h"

#include <QTest>

using namespace quelvana;

namespace {
QString L(const char* s) {
    return QString::fromUtf8(s).replace(QLatin1String("|"), QLatin1String("\r\n"));
}
} // namespace

class TstNavegacao : public QObject {
    Q_OBJECT
private slots:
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

QTEST_GUILESS_MAIN(TstNavegacao)
#include "tst_navegacao.moc"
