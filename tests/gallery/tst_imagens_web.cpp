// The picture search's readers and names: both result formats of the web image search, the
// maker's picture service, the pages' addresses and the names pictures are saved under.
#include "gallery/imagens_web.h"
#include "sorteio_teste.h"

#include <QTest>

using namespace quelvana;

namespace {
// One entry of the older format: addresses encoded twice, as the search writes them.
QString Antiga(const QString& imagem, const QString& mini) {
    // Encoding twice turns "/" into "%2F" and then "%252F", so a reader that decodes only once
    // still returns escapes and fails the comparisons. The encoded bytes are plain ASCII, which
    // makes fromLatin1 lossless.
    auto duas = [](const QString& s) {
        return QString::fromLatin1(
            QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(s))));
    };
    // The picture's address ends at the next "&quot;". The thumbnail's ends at the raw "&" of
    // "&w=1", which must not show up in the result; an "&" inside the address itself is encoded
    // and does not end it.
    return QStringLiteral("<a m=\"{imgurl:&quot;") + duas(imagem) +
           QStringLiteral("&quot;,x}\" ><img src2=\"") + duas(mini) + QStringLiteral("&w=1\"></a>");
}
// One entry of the newer format: both addresses sit in the same attribute, under the keys murl and
// turl, and are encoded once, not twice.
QString Nova(const QString& imagem, const QString& mini) {
    auto uma = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    return QStringLiteral("<a m=\"{murl&quot;:&quot;") + uma(imagem) +
           QStringLiteral("&quot;,&quot;turl&quot;:&quot;") + uma(mini) +
           QStringLiteral("&quot;}\"></a>");
}
QString Url(int i) {
    // The space in the path is deliberate: it comes back as "%20" if a decoding step is missed.
    return QStringLiteral("http://fotos.example/a b/%1.jpg").arg(i);
}
// The address has an "&" of its own, to show that the reader tells it from the one that ends the
// value.
QString Mini(int i) {
    return QStringLiteral("http://tse.example/th?id=%1&w=160").arg(i);
}
} // namespace

// Qt Test runs each slot on its own, once per row where a slot of the same name ending in _data
// supplies rows. No state is shared between slots; what one call leaves for the next lives in the
// local ResultadosImagens.
class TstImagensWeb : public QObject {
    Q_OBJECT
private slots:
    void enderecos() {
        // Page 0 starts at first=1, not 0, and the term is written twice, in q and in pq.
        QCOMPARE(EnderecoBuscaImagens(QStringLiteral("https://busca.example/"),
                                      QStringLiteral("ceu_azul"), 0),
                 QStringLiteral("https://busca.example/images/search?q=ceu_azul&qs=n&form=QBIR"
                                "&pq=ceu_azul&first=1&count=20"));
        // Later pages start at the page number times twenty: page 2 gives first=40.
        QVERIFY(EnderecoBuscaImagens(QStringLiteral("http://b"), QStringLiteral("mar"), 2)
                    .endsWith(QStringLiteral("&first=40&count=20")));
        // A typed "&" or "#" stays in the term.
        QCOMPARE(EnderecoBuscaImagens(QStringLiteral("http://b"), QStringLiteral("sol & mar#1"), 0),
                 QStringLiteral("http://b/images/search?q=sol+%26+mar%231&qs=n&form=QBIR"
                                "&pq=sol+%26+mar%231&first=1&count=20"));
        // This service advances by sixteen, not twenty: 3 gives start=48.
        QCOMPARE(EnderecoServicoImagens(QStringLiteral("http://z"),
                                        QStringLiteral("textura_e_abstrato"), 3),
                 QStringLiteral("http://z/imgs/getimg.php?start=48&q=textura_e_abstrato"));
        // The comma disappears, spaces become underscores, and capitals and accents are folded
        // away.
        QCOMPARE(TermoDeImagem(QStringLiteral("Cruz, Bíblia e Santa Ceia")),
                 QStringLiteral("cruz_biblia_e_santa_ceia"));
        QCOMPARE(TermoDeImagem(QStringLiteral("Céu e Nuvens")), QStringLiteral("ceu_e_nuvens"));
    }

    // The older format: addresses decoded twice; twenty at most, the twentieth remembered; a
    // next page that repeats it keeps only what follows the repetition.
    void formatoAntigo() {
        QString pagina;
        // Two entries more than a page holds, so that the limit of twenty is really reached.
        for (int i = 1; i <= 22; ++i)
            pagina += Antiga(Url(i), Mini(i));
        ResultadosImagens r;
        QVERIFY(getUrlImgsBing(pagina, r));
        QCOMPARE(r.Resultados.size(), 20);
        QCOMPARE(r.Resultados[0].UrlImagem, Url(1));
        QCOMPARE(r.Resultados[0].UrlMiniatura, Mini(1)); // its own "&" was encoded
        QCOMPARE(r.UltimaDaPaginaCheia, Url(20));
        const QString seguinte = Antiga(Url(19), Mini(19)) + Antiga(Url(20), Mini(20)) +
                                 Antiga(Url(21), Mini(21)) + Antiga(Url(22), Mini(22));
        // The same r must be passed again: it carries Url(20) from the full page, and that is how
        // entries 19 and 20 are recognised as already shown. The list is replaced, not extended,
        // so two results remain.
        QVERIFY(getUrlImgsBing(seguinte, r));
        QCOMPARE(r.Resultados.size(), 2);
        QCOMPARE(r.Resultados[0].UrlImagem, Url(21));
        QCOMPARE(r.UltimaDaPaginaCheia, Url(20)); // not a full page: kept
    }

    void formatoNovo() {
        ResultadosImagens r;
        QVERIFY(getUrlImgsBing(Nova(Url(1), QStringLiteral("http://t/1.jpg")) +
                                   Nova(Url(2), QStringLiteral("http://t/2.jpg")),
                               r));
        QCOMPARE(r.Resultados.size(), 2);
        QCOMPARE(r.Resultados[1].UrlImagem, Url(2));
        QCOMPARE(r.Resultados[1].UrlMiniatura, QStringLiteral("http://t/2.jpg"));
    }

    void respostasRuins_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("empty") << QString();
        QTest::newRow("no marker") << QStringLiteral("<html>nada aqui</html>");
        // The marker alone is not enough: an address without its closing "&quot;" gives no result
        // and the reader returns false. CriaPagina, tested below, answers true to a similar cut.
        QTest::newRow("marker without end") << QStringLiteral("xx imgurl:&quot;http://a/b.jpg");
        QTest::newRow("broken escape, old")
            << QStringLiteral("x imgurl:&quot;http%zz/a.jpg&quot;&");
        // Neither "%g1" here nor "%zz" above is a valid escape, and an address that can't be
        // decoded makes the reading fail.
        QTest::newRow("broken escape, new") << QStringLiteral("murl&quot;:&quot;http%g1&quot;");
    }
    void respostasRuins() {
        QFETCH(QString, texto);
        ResultadosImagens r;
        QVERIFY(!getUrlImgsBing(texto, r));
    }

    // The maker's service: plain addresses, thumbnails in "mini/", ">" only after a full page.
    void servicoDoFabricante() {
        ResultadosImagens r;
        // Entries here end at a plain "&" and are not encoded. The thumbnail's address is not in
        // the text: it is derived by putting "mini/" before the file name.
        QVERIFY(CriaPagina(QStringLiteral("imgurl=http://z/imgs/a.jpg&imgurl=http://z/imgs/b.jpg&"),
                           r));
        QCOMPARE(r.Resultados.size(), 2);
        QCOMPARE(r.Resultados[1].UrlImagem, QStringLiteral("http://z/imgs/b.jpg"));
        QCOMPARE(r.Resultados[1].UrlMiniatura, QStringLiteral("http://z/imgs/mini/b.jpg"));
        QVERIFY(!r.ProximaHabilitada);
        QString cheia;
        // Twenty-five entries: twenty are kept, and reaching that number turns ProximaHabilitada
        // on.
        for (int i = 0; i < 25; ++i)
            cheia += QStringLiteral("imgurl=http://z/%1.jpg&").arg(i);
        QVERIFY(CriaPagina(cheia, r));
        QCOMPARE(r.Resultados.size(), 20);
        QVERIFY(r.ProximaHabilitada);
        QVERIFY(!CriaPagina(QStringLiteral("nada"), r));
        // The marker is found, so the answer is true, but the address has no "&" to end it and is
        // not listed. Callers can't take true to mean that there are pictures.
        QVERIFY(CriaPagina(QStringLiteral("imgurl=http://z/sem-fim.jpg"), r)); // as it always did
        QVERIFY(r.Resultados.isEmpty());
    }

    void nomes_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("nome");
        QTest::newRow("png becomes jpg") << "foto.png"
                                         << "foto.jpg";
        QTest::newRow("jpeg becomes jpg") << "foto.jpeg"
                                          << "foto.jpg";
        QTest::newRow("JPG kept") << "Foto.JPG"
                                  << "Foto.JPG";
        QTest::newRow("no extension") << "foto"
                                      << "foto.jpg";
        // Only what follows the last dot is replaced, so the "2" of "v1.2" survives.
        QTest::newRow("extension of four letters") << "v1.2.foto" << "v1.2.jpg";
        // Ten letters after the dot are too many for an extension: they stay in the name and
        // ".jpg" is added.
        QTest::newRow("dot far back") << "v1.fotografia" << "v1.fotografia.jpg";
        // "%E9" is a single byte read as "é"; as UTF-8 it would be an incomplete sequence.
        QTest::newRow("decoded") << "c%E9u%20azul.png" << "céu azul.jpg";
        // The name is cleaned after decoding, since "%2F" only then becomes a slash.
        // "../../etc/passwd" loses its dots and slashes and ends as one file name.
        QTest::newRow("no folder") << "..%2F..%2Fetc%2Fpasswd"
                                   << "etcpasswd.jpg";
        // Decoded, this is "..", of which nothing remains; "_" stands in so that the name is never
        // just an extension.
        QTest::newRow("nothing left") << "%2E%2E"
                                      << "_.jpg";
    }
    void nomes() {
        QFETCH(QString, url);
        QFETCH(QString, nome);
        const QString n = nomeGravar(url);
        // These rules hold for every row whatever its expected name: no separator, not the parent
        // folder, and a jpg ending in either case.
        QVERIFY2(!n.contains(u'/') && !n.contains(u'\\') && n != u".." &&
                     n.endsWith(u".jpg", Qt::CaseInsensitive),
                 qPrintable(n));
        QCOMPARE(n, nome);
    }
    void nomeLongo() {
        // The limit of 120 counts the extension: 116 letters and ".jpg". Cutting after adding it
        // would lose the ending.
        const QString n = nomeGravar(QString(500, u'a') + QStringLiteral(".png"));
        QCOMPARE(n.size(), 120);
        QVERIFY(n.endsWith(QStringLiteral(".jpg")));
    }

    void sugestao() {
        // Five scripted draws for the five calls below: 1, 7 and 11 give three different terms,
        // while 12 and 14 both give "Paisagem".
        FonteAleatoriaRoteiro s({1, 7, 11, 12, 14});
        QCOMPARE(Sugestao(s), QStringLiteral("raio de sol"));
        QCOMPARE(Sugestao(s), QStringLiteral("céu azul"));
        QCOMPARE(Sugestao(s), QStringLiteral("por do sol"));
        QCOMPARE(Sugestao(s), QStringLiteral("Paisagem"));
        QCOMPARE(Sugestao(s), QStringLiteral("Paisagem"));
    }
};

QTEST_GUILESS_MAIN(TstImagensWeb)
#include "tst_imagens_web.moc"
