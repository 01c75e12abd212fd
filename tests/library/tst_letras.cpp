// Reading the lyrics search's pages: result pages, artist pages and lyric pages of both sites,
// the repair of mis-decoded accents, and the removal of repeated stanzas.
#include "library/paginas_letras.h"
#include "songs/letra.h"
#include "util/arquivo_texto.h"

#include <QTest>

using namespace quelvana;

namespace {
// Both sites carry the same host string and differ only in the flag, so where one page gives
// different results for the two, the flag alone decides it.
const SiteDeLetras kPrimeiro{true, QStringLiteral("letras.mus.br")};
const SiteDeLetras kSegundo{false, QStringLiteral("letras.mus.br")};

// UTF-8 read as Windows-1252, as a page that announced the wrong charset arrives.
QString Estragado(const QString& t) {
    // UTF-8 writes an accented letter in two or more bytes and Windows-1252 reads each byte as one
    // character, so "ç" (C3 A7) comes back as "Ã§". Plain ASCII passes unchanged.
    return DecodificaWindows1252(t.toUtf8());
}
// One search result: the link sits between "/url?q=" and "&amp;sa=U", and the title runs straight
// into the marker. The marker has to bring its own "</div>", because that closing tag is part of
// what tells the two sites' entries apart.
QString Entrada(const QString& link, const QString& titulo, const QString& marca) {
    return QStringLiteral("<div class=\"g\"><a href=\"/url?q=") + link +
           QStringLiteral("&amp;sa=U\"><h3>") + titulo + marca + QStringLiteral("</a></div>\n");
}
// Joins the parallel title and link arrays into one list, so a single comparison checks count,
// order and pairing. Slots past Quantidade are not looked at.
QStringList Pares(const ResultadoBusca& r) {
    QStringList p;
    for (int i = 0; i < r.Quantidade; ++i)
        p.append(r.Titulos[i] + QStringLiteral(" @ ") + r.Links[i]);
    return p;
}
} // namespace

// Qt Test runs the private slots one by one; a slot ending in _data fills the table of rows for
// the slot of the same name.
class TstLetras : public QObject {
    Q_OBJECT
private slots:
    void corrigeAcentos() {
        // Every letter of the repair table, each standing alone.
        const QString letras = QStringLiteral(
            "á à â ä é è ê ë í ì î ï ó ò ô ö ú ù û ü ã ç ´ Ñ ø ñ Ç Ã ª ¬ ¨ § ÿ ¢ º ° Â Ê Î Ô Û Á Ý "
            "É Ó Í Ú Ü ¹ ³ £ å ® æ ÷ ă © ð Ø Ĉ Ð ¿ ¥ Ą ć ¶ ¼ ½ ¾ ¯ ¤ ĉ ± þ Þ ß Æ \u008F ¸ ¡ » õ À "
            "Ò Õ Ù È Ì ² Ö Ë Ä Ï ·");
        // Guards the next check: if the damage changed nothing, a repair that does nothing would
        // pass too.
        QVERIFY(Estragado(letras) != letras);
        QCOMPARE(CorrigeAcentos(Estragado(letras)), letras);
        // The curly quotes are not in the letter list. They take three bytes, so "‘" arrives as
        // "â€˜" and needs a replacement of its own.
        QCOMPARE(CorrigeAcentos(Estragado(QStringLiteral("‘Coração’ de Jesus"))),
                 QStringLiteral("‘Coração’ de Jesus"));
        // Text already right stays as it is, capitals and all.
        const QString certo = QStringLiteral("SÃO JOÃO, Ângela e Ânimo");
        // "Ã" and "Â" also open damaged sequences, but here a plain letter follows them ("ÃO",
        // "Ân"), which no damaged pair contains.
        QCOMPARE(CorrigeAcentos(certo), certo);
        QCOMPARE(CorrigeAcentos(QString()), QString());

        // The repair replaces only the sequences a text holds; the answer is the one of every
        // replacement run in the list's order, cascades included (a repaired letter forming a
        // new sequence with its neighbour), on random texts made of the sequences' characters.
        const QStringList lista = letras.split(u' ');
        // The slow but obvious answer: one pass over the whole text per letter, in list order.
        // Order matters: "Ãƒ¿" becomes "Ã¿" and then "ÿ", since ÿ comes after Ã in the list, while
        // "Ãƒ§" stops at "Ã§", since the turn of ç has passed. Reordering the list changes the
        // expected answers.
        auto referencia = [&lista](QString t) {
            t.replace(QStringLiteral("â€˜"), QStringLiteral("‘"));
            t.replace(QStringLiteral("â€™"), QStringLiteral("’"));
            for (const QString& l : lista)
                t.replace(Estragado(l), l);
            return t;
        };
        // Damaged and right forms both go in, so random texts often hold whole sequences, halves
        // of them and letters that join into new ones.
        QString alfabeto = QStringLiteral("a â€˜™");
        for (const QString& l : lista)
            alfabeto += Estragado(l) + l;
        // A fixed seed gives the same texts on every run, so a failure can be repeated.
        quint32 semente = 12345;
        auto sorteia = [&semente](int n) {
            // Unsigned arithmetic wraps at 32 bits by definition. The shift drops the lowest bits,
            // which repeat after very few draws. The result lies in 0 to n - 1, so n must be above
            // zero.
            semente = semente * 1103515245u + 12345u;
            return int((semente >> 8) % quint32(n));
        };
        for (int caso = 0; caso < 20000; ++caso) {
            QString t;
            // The length, 1 to 24, is drawn once at the start of the loop; the draws in the body
            // pick characters.
            for (int n = 1 + sorteia(24); n > 0; --n)
                t += alfabeto[sorteia(int(alfabeto.size()))];
            QCOMPARE(CorrigeAcentos(t), referencia(t));
        }
    }

    void resultados() {
        const QString m = QStringLiteral(" - LETRAS</div>");
        // Six entries, three of them songs or song lists. "(640 músicas)" stays while "(12
        // fotos)", the biography and the discography are dropped. The others check the accent
        // repair, the site name cut from the title's end, "(letra e vídeo)" removed, and the extra
        // slash before "https" taken off.
        const QString pagina =
            QStringLiteral("<title>grandioso - Pesquisa Google</title>") +
            Entrada(QStringLiteral("https://s/harpa/"),
                    QStringLiteral("Harpa Cristã (640 músicas)"), m) +
            Entrada(QStringLiteral("https://s/letra/1/"),
                    Estragado(QStringLiteral("Grandioso És Tu | Harpa Cristã | Letras.com.br")),
                    m) +
            Entrada(QStringLiteral("https://s/bio/"), QStringLiteral("Biografia de Fulano"), m) +
            Entrada(QStringLiteral("https://s/disco/"),
                    QStringLiteral("Fulano - Discografia de Fulano"), m) +
            Entrada(QStringLiteral("https://s/fotos/"), QStringLiteral("Fulano (12 fotos)"), m) +
            Entrada(QStringLiteral("/https://s/letra/2/"),
                    QStringLiteral("Porque Ele Vive (letra e vídeo) - Coral"), m);
        // The inner parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(Pares(ExtraiResultados(pagina, kPrimeiro)),
                 (QStringList{"Harpa Cristã (640 músicas) @ https://s/harpa/",
                              "Grandioso És Tu - Harpa Cristã @ https://s/letra/1/",
                              "Porque Ele Vive - Coral @ https://s/letra/2/"}));
        // The second site's entries end in its host in capitals; the first's marker is not it.
        const QString segunda = QStringLiteral("x/url?q=y") +
                                Entrada(QStringLiteral("https://t/a/"),
                                        QStringLiteral("Castelo Forte - Lutero | Letras.mus.br"),
                                        QStringLiteral(" - LETRAS.MUS.BR</div>"));
        // The stray "/url?q=y" ahead of the entry must not supply the link: the one belonging to
        // the marked entry counts.
        QCOMPARE(Pares(ExtraiResultados(segunda, kSegundo)),
                 QStringList{"Castelo Forte - Lutero @ https://t/a/"});
        QCOMPARE(ExtraiResultados(segunda, kPrimeiro).Quantidade, 0);
        // The marker without any "/url?q=": nothing.
        QCOMPARE(ExtraiResultados(QStringLiteral("<a href=\"x\">Hino - LETRAS</div>"), kPrimeiro)
                     .Quantidade,
                 0);
        QCOMPARE(ExtraiResultados(QString(), kPrimeiro).Quantidade, 0);
    }

    void artista() {
        // The first title mixes a damaged "ç" with a correct "ã", so the repair must mend one and
        // leave the other. The second has spaces around it that must go.
        const QString primeiro =
            QStringLiteral(
                "<ul><li class=\"col-12 item-quick-menu\">\n<a href=\"https://s/letra/a/\" "
                "class=\"song-name\"><span class=\"lyric-name title-default weight-normal\">\n"
                "Cora%1\u00e3o</span></a></li>\n<li class=\"col-12 item-quick-menu\">\n<a href=\""
                "https://s/letra/b/\" class=\"song-name\"><span class=\"lyric-name title-default "
                "weight-normal\">\n  Segunda  </span></a></li></ul>")
                .arg(Estragado(QStringLiteral("ç")));
        QCOMPARE(Pares(ExtraiMusicasArtista(primeiro, kPrimeiro)),
                 (QStringList{"Coração @ https://s/letra/a/", "Segunda @ https://s/letra/b/"}));
        QCOMPARE(ExtraiMusicasArtista(QStringLiteral("<ul>nada</ul>"), kPrimeiro).Quantidade, 0);

        // The opening block has the same two attributes as a song but describes the artist, so it
        // must not be counted.
        const QString segundo =
            QStringLiteral("<div data-name=\"artist\" data-shareurl=\"https://t/artista/\"></div>"
                           "<li data-name=\"Hino Um\" data-shareurl=\"https://t/um/\">"
                           "<li data-name=\"Hino Dois\" data-shareurl=\"https://t/dois/\">");
        // Here the links lose their final slash; the first site's links keep theirs.
        QCOMPARE(Pares(ExtraiMusicasArtista(segundo, kSegundo)),
                 (QStringList{"Hino Um @ https://t/um", "Hino Dois @ https://t/dois"}));
        // Cut short anywhere: what came before the cut, never a crash.
        for (int n = 0; n < segundo.size(); n += 7)
            QVERIFY(ExtraiMusicasArtista(segundo.left(n), kSegundo).Quantidade <= 2);
        // Steps of seven characters make the cuts fall inside tags, attributes and text alike. The
        // count is checked, not the content.
        for (int n = 0; n < primeiro.size(); n += 7)
            QVERIFY(ExtraiMusicasArtista(primeiro.left(n), kPrimeiro).Quantidade <= 2);
    }

    void paginasDeLetra() {
        const QString primeiro =
            QStringLiteral("<h1>Hino</h1>\n<print-component :lyrics='\"Primeira linha \n"
                           "segunda %1\n\nRefr\u00e3o aqui\"' :song=\"{}\"></print-component>")
                .arg(Estragado(QStringLiteral("canção")));
        // Two kinds of break come out: a single line break stays a bare "\n", losing the space
        // before it, while the blank line between stanzas becomes "\r\n\r\n".
        const QString esperado =
            QStringLiteral("Primeira linha\nsegunda canção\r\n\r\nRefrão aqui");
        QCOMPARE(LimpaLetrasComBr(primeiro), esperado);
        QCOMPARE(Limpa(primeiro, kPrimeiro), esperado);
        // An empty lyric and a page without the lyric element both give an empty string.
        QCOMPARE(LimpaLetrasComBr(QStringLiteral("<print-component :lyrics='\"\"' :song=")),
                 QString());
        QCOMPARE(LimpaLetrasComBr(QStringLiteral("<html>sem letra</html>")), QString());

        const QString segundo = QStringLiteral(
            "<div id=\"an-above-above\"></div><article><p>Linha um<br/>Linha\r\n dois</p><p>"
            "Outra<br />estrofe</p></article></DIV>");
        // A "<br>" in either spelling gives one line break, and a paragraph change gives three.
        // The break in the page's own source, inside "Linha\r\n dois", is mere spacing and shrinks
        // to one space.
        QCOMPARE(Limpa(segundo, kSegundo),
                 QStringLiteral("Linha um\r\nLinha dois\r\n\r\n\r\nOutra\r\nestrofe"));
        // The site's flag picks the reader, and the first site's reader finds no lyric element in
        // this page.
        QCOMPARE(Limpa(segundo, kPrimeiro), QString());
        QCOMPARE(Limpa(QStringLiteral("<div id=\"an-above-above\">sem parágrafo"), kSegundo),
                 QString());
    }

    // The column names and types must match those in the QFETCH lines of the slot below, or the
    // fetch fails.
    void tiraEstrofesRepetidas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("A B A B") << "A\r\n\r\nB\r\n\r\nA\r\n\r\nB"
                                 << "A\r\n\r\nB";
        QTest::newRow("A A B") << "A\r\n\r\nA\r\n\r\nB"
                               << "A\r\n\r\nB";
        // A and B come back, but C stands between the two runs, so nothing is removed: a repeat
        // has to follow directly on what it repeats.
        QTest::newRow("A B C A B") << "A\r\n\r\nB\r\n\r\nC\r\n\r\nA\r\n\r\nB"
                                   << "A\r\n\r\nB\r\n\r\nC\r\n\r\nA\r\n\r\nB";
        // The repeated run need not start at the first stanza.
        QTest::newRow("C A B A B") << "C\r\n\r\nA\r\n\r\nB\r\n\r\nA\r\n\r\nB"
                                   << "C\r\n\r\nA\r\n\r\nB";
        // Dropping one copy would still leave A B A B, so removal has to go on until a single run
        // remains.
        QTest::newRow("A B A B A B") << "A\r\n\r\nB\r\n\r\nA\r\n\r\nB\r\n\r\nA\r\n\r\nB"
                                     << "A\r\n\r\nB";
        // Line breaks at both ends go even though no stanza repeats.
        QTest::newRow("ends trimmed") << "\r\nA\r\n\r\nB\r\n"
                                      << "A\r\n\r\nB";
        // A single line break does not separate stanzas.
        QTest::newRow("one stanza") << "A\r\nlinha"
                                    << "A\r\nlinha";
    }
    void tiraEstrofesRepetidas() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(TiraEstrofesRepetidas(texto), esperado);
    }
};

QTEST_GUILESS_MAIN(TstLetras)
#include "tst_letras.moc"
