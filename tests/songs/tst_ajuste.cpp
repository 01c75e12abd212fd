#include "medidor_teste.h"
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
};

QTEST_MAIN(TstAjuste)
#include "tst_ajuste.moc"
