// The fitting pass the program uses against the pass as first written (kept in
// ajuste_referencia.h): the same size, line breaks, stanza cuts, capitals and messages for
// thousands of generated songs — line lengths from a word to the longest line, stanza sizes,
// capitals, hymns with numbered stanzas and repeated choruses, divider lines, lines that stand
// inside other lines, the automatic-adjust mode, the editor's pass, forced large letters, and
// three screen sizes. Most songs are measured with a proportional stand-in typeface (fast, with
// pair kerning so widths are not sums of letters); some with Liberation Sans itself.
#include "ajuste_referencia.h"
#include "songs/ajuste_fonte.h"
#include "songs/letra.h"

#include <QRandomGenerator>
#include <QTest>

using namespace quelvana;

namespace {

// Widths per character class, a kerning pair, and a line height: a pure function of the text.
MedidaTexto MedeProporcional(const QString& t, double s) {
    double maior = 0;
    int linhas = 1;
    double largura = 0;
    QChar antes;
    for (QChar c : t) {
        if (c == u'\n') {
            maior = std::max(maior, largura);
            largura = 0;
            ++linhas;
            antes = QChar();
            continue;
        }
        if (c == u'\r') continue;
        double w = 0.55;
        if (c.isUpper()) w = 0.72;
        if (c == u'i' || c == u'l' || c == u'I' || c == u'!' || c == u'.' || c == u',') w = 0.28;
        if (c == u'm' || c == u'w' || c == u'M' || c == u'W') w = 0.85;
        if (c == u' ') w = 0.3;
        if (antes == u'A' && (c == u'V' || c == u'T' || c == u' ')) w -= 0.07;
        largura += w * s;
        antes = c;
    }
    maior = std::max(maior, largura);
    return {maior, linhas * s * 1.15};
}

const QStringList& Palavras() {
    static const QStringList p =
        QStringLiteral("Deus Senhor graça amor luz caminho eterno glória paz fé "
                       "santo cantai louvor Jesus vida mão coração céu terra mar "
                       "aleluia vitória esperança salvação Cristo Rei cruz sangue "
                       "oh a e o de que em para com não se na os as um uma teu meu "
                       "misericordiosamente incomparável maravilhosamente")
            .split(u' ');
    return p;
}

struct Gerador {
    QRandomGenerator g;
    explicit Gerador(quint32 semente) : g(semente) {}
    int Ate(int n) { return static_cast<int>(g.bounded(n)); }
    QString Linha(int caracteres) {
        QString l;
        while (l.size() < caracteres)
            l += (l.isEmpty() ? QString() : QStringLiteral(" ")) +
                 Palavras()[Ate(static_cast<int>(Palavras().size()))];
        if (Ate(8) == 0) l += QStringLiteral(",");
        return l.left(std::max(1, caracteres));
    }
    QString Cancao() {
        const int forma = Ate(10);
        // Line length range: short lyric lines, the long hymn lines, and now and then long ones.
        const int minimo = forma < 3 ? 8 : forma < 8 ? 30 : 40;
        const int maximo = forma < 3 ? 30 : forma < 8 ? 46 : 90;
        const int estrofes = 1 + Ate(forma == 9 ? 8 : 6);
        QStringList lista;
        QStringList usadas;
        const bool hino = Ate(3) == 0;
        const QString coro = Linha(minimo + Ate(maximo - minimo + 1)).toUpper() + kCrLf +
                             Linha(minimo + Ate(maximo - minimo + 1)).toUpper();
        for (int e = 0; e < estrofes; ++e) {
            if (hino && e % 2 == 1) {
                lista.append(coro); // the chorus again: the same lines many times
                continue;
            }
            QStringList linhas;
            const int n = 1 + Ate(forma == 9 ? 10 : 8);
            for (int l = 0; l < n; ++l) {
                QString linha;
                const int tipo = Ate(20);
                if (tipo == 0 && !usadas.isEmpty()) {
                    linha = usadas[Ate(static_cast<int>(usadas.size()))]; // repeated line
                } else if (tipo == 1 && !usadas.isEmpty()) {
                    // A line that stands inside another one.
                    const QString outra = usadas[Ate(static_cast<int>(usadas.size()))];
                    linha =
                        outra.left(std::max(1, static_cast<int>(outra.size()) / 2 +
                                                   Ate(static_cast<int>(outra.size()) / 2 + 1)));
                } else if (tipo == 2) {
                    linha = Ate(2) ? QStringLiteral("-") : QStringLiteral(" - ");
                } else if (tipo == 3 && Ate(40) == 0) {
                    linha = Linha(201 + Ate(60)); // over the editor's longest line
                } else {
                    linha = Linha(minimo + Ate(maximo - minimo + 1));
                }
                if (l == 0 && hino)
                    linha = QString::number(e / 2 + 1) + QStringLiteral(". ") + linha;
                usadas.append(linha);
                linhas.append(linha);
            }
            lista.append(linhas.join(kCrLf));
        }
        return lista.join(QStringLiteral("\r\n\r\n"));
    }
};

QString Descreve(const ResultadoAjuste& r) {
    return QStringLiteral("fim %1 tamanho %2 Z %3 pequenas %4 maiusculas %5 edita %6 "
                          "comprimentos %7\n--- texto\n%8\n--- base\n%9")
        .arg(int(r.fim))
        .arg(r.tamanho)
        .arg(r.Z)
        .arg(r.letrasPequenas)
        .arg(r.TextoEmMaiusculas)
        .arg(r.editaArquivoAoFim)
        .arg([&] {
            QStringList c;
            for (int x : r.comprimentos)
                c.append(QString::number(x));
            return c.join(u',');
        }())
        .arg(r.texto, r.textoBase);
}

} // namespace

class TstAjusteIgual : public QObject {
    Q_OBJECT
private slots:
    void mesmaResposta_data() {
        QTest::addColumn<int>("cancoes");
        QTest::addColumn<bool>("fonteReal");
        // Fewer under the sanitizers, which make the reference pass ten times slower.
        const int n = qEnvironmentVariableIntValue("QUELVANA_AJUSTE_CANCOES");
        QTest::newRow("tipo proporcional") << (n > 0 ? n : 5000) << false;
        QTest::newRow("Liberation Sans") << (n > 0 ? n / 20 : 150) << true;
    }
    void mesmaResposta() {
        QFETCH(int, cancoes);
        QFETCH(bool, fonteReal);
        const Medidor real = MedidorDaProjecao(QStringLiteral("Liberation Sans"), true);
        const Medidor proporcional = MedeProporcional;
        const Medidor& m = fonteReal ? real : proporcional;
        const QSize telas[] = {{1920, 1080}, {1024, 768}, {800, 600}};
        Gerador g(fonteReal ? 7 : 1);
        int ajustadas = 0, cortadas = 0, longas = 0, reinicios = 0;
        for (int i = 0; i < cancoes; ++i) {
            QString texto = g.Cancao();
            ParametrosAjuste p;
            const QSize tela = telas[i % 3];
            p.larguraTela = tela.width();
            p.alturaTela = tela.height();
            p.Maiusculas = g.Ate(3) == 0;
            if (p.Maiusculas) texto = texto.toUpper();
            p.EditaArquivo = g.Ate(3) == 0;
            p.Editor = g.Ate(6) == 0;
            p.ForcarLetrasGrandes = g.Ate(5) == 0;
            p.medidorAmostra = m;
            const ResultadoAjuste antes = referencia::AjustaLouvorReferencia(texto, m, p);
            const ResultadoAjuste agora = AjustaLouvor(texto, m, p);
            const QString a = Descreve(antes), b = Descreve(agora);
            if (a != b)
                QFAIL(qPrintable(QStringLiteral("song %1 differs\n=== song\n%2\n=== before\n%3\n"
                                                "=== now\n%4")
                                     .arg(i)
                                     .arg(texto, a, b)));
            QVERIFY(agora.medidas <= antes.medidas);
            switch (antes.fim) {
            case ResultadoAjuste::Fim::Ajustado:
                ++ajustadas;
                if (antes.textoBase != texto) ++cortadas;
                break;
            case ResultadoAjuste::Fim::LinhasLongas:
                ++longas;
                break;
            case ResultadoAjuste::Fim::ReiniciarEditando:
                ++reinicios;
                break;
            }
        }
        // The generated songs (a fixed seed) reach every ending of the pass, stanza cuts
        // included; the few measured with the real face need not.
        if (!fonteReal) {
            QVERIFY(ajustadas > 0);
            QVERIFY(cortadas > 0);
            QVERIFY(reinicios > 0);
            QVERIFY(longas > 0);
        }
        qInfo("%d songs: %d fitted (%d with stanza cuts), %d too-long lines, %d restarted", cancoes,
              ajustadas, cortadas, longas, reinicios);
    }
};

QTEST_MAIN(TstAjusteIgual)
#include "tst_ajuste_igual.moc"
