// The reference server's replies, asked directly, and read back by the program's own readers.
#include "bible/lista_versoes.h"
#include "servicos.h"
#include "update/comunicado.h"
#include "update/versao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

// Qt Test runs the private slots in order: initTestCase fills dir_ once, and the tests then only
// read that folder. A slot ending in _data supplies the rows for the slot with the same name
// without the suffix.
class TstServicos : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Makes the parent folders first, so fixtures can be written in any order. The bytes go out
    // untouched, which matters for the Latin-1 texts below. QVERIFY returns only from this helper:
    // a failed open is recorded, but initTestCase carries on.
    void Escreve(const QString& relativo, const QByteArray& conteudo) {
        const QString c = dir_.path() + u'/' + relativo;
        QDir().mkpath(QFileInfo(c).path());
        QFile f(c);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Builds a new service object for each request, so no test can depend on state left by an
    // earlier request. With an empty public address, the links in a reply are built from the host,
    // port included.
    RespostaServico Pede(const QString& caminho, const QByteArray& host = "127.0.0.1:8080") {
        return ServicosReferencia(dir_.path(), QString()).Responde(QUrl(caminho), host);
    }

private slots:
    void initTestCase() {
        Escreve("update/update.ini", "versao=3.6.0\narquivo=q_3.6.0.deb\nobrigatorio=SIM\n");
        Escreve("update/q_3.6.0.deb", "pacote");
        Escreve("comunicado/comunicado.ini", "# o de Natal\nchave=natal\npagina=n.html\n");
        Escreve("comunicado/n.html", "<p>oi</p>");
        // SEM is listed here but gets no Novo_SEM.txt below, which makes it the incomplete version
        // that the list must leave out.
        Escreve("biblias/versoes.ini", "JFA=Almeida JFA\nNVI=Nova Versão\nSEM=Só o Velho\n");
        for (const char* f :
             {"Velho_JFA.txt", "Novo_JFA.txt", "Velho_NVI.txt", "Novo_NVI.txt", "Velho_SEM.txt"})
            Escreve(QStringLiteral("biblias/") + QLatin1String(f), ">G\xeanesis [1]\r\n");
        // The file name carries the data: title first, then the singer in parentheses. The text is
        // Latin-1 (\xe3 is "ã") with CRLF line ends, while the pages are read back as UTF-8, so
        // the service has to convert it.
        Escreve("letras/Rocha Eterna (Coral Vida).txt",
                "Rocha eterna, meu Jesus\r\nquebrantado sobre a cruz\r\n\r\nNada trago em minhas "
                "m\xe3os\r\n");
        Escreve("letras/Luz do Mundo (Coral Vida).txt", "Luz do mundo, vem brilhar\r\n");
        Escreve("letras/Outra & Mais (Fulano).txt", "Uma can\xe7\xe3o qualquer\r\n");
        Escreve("imagens/cruz1.jpg", "jpg1");
        Escreve("imagens/mar azul.jpg", "jpg2");
        Escreve("imagens/mini/cruz1.jpg", "mini1");
        // Only cruz1.jpg has labels. "mar azul.jpg" has none and can be found only through its
        // file name.
        Escreve("imagens/etiquetas.ini", "cruz1.jpg=cruz, bíblia e santa ceia\n");
    }

    void update() {
        const RespostaServico r = Pede(QStringLiteral("/update.php?vl=1.0.0&prog=Quelvana"));
        const auto u = LeRespostaUpdate(QString::fromUtf8(r.corpo));
        // Must come before the dereferences below: a failing QVERIFY leaves the test here, so an
        // empty result is never read through.
        QVERIFY(u);
        QCOMPARE(u->versao, QStringLiteral("3.6.0"));
        QVERIFY(u->obrigatorio);
        QCOMPARE(u->instalador, QStringLiteral("http://127.0.0.1:8080/update/q_3.6.0.deb"));
        // The digest is that of the installer's bytes, "pacote", in the lower-case hex that toHex
        // gives. update.ini holds no digest, so the service has to compute it from the file.
        QCOMPARE(u->sha256.toLatin1(),
                 QCryptographicHash::hash("pacote", QCryptographicHash::Sha256).toHex());
        // A download is answered with the path of the file to send, not with its bytes in corpo.
        QCOMPARE(Pede(QStringLiteral("/update/q_3.6.0.deb")).arquivo,
                 dir_.path() + QStringLiteral("/update/q_3.6.0.deb"));
        // Behind a web server: the public address; a "Host" that is not a host name is ignored.
        QVERIFY(ServicosReferencia(dir_.path(), QStringLiteral("https://igreja.org/qv/"))
                    .Responde(QUrl(QStringLiteral("/update.php")), "x")
                    .corpo.contains("!*!https://igreja.org/qv/update/q_3.6.0.deb!*!"));
        // This host holds "/" and "?", which would turn the rest of each link into a query on
        // another site. The link falls back to localhost.
        QVERIFY(Pede(QStringLiteral("/update.php"), "mal.org/x?y=")
                    .corpo.contains("!*!http://localhost/update/"));
    }

    void comunicado() {
        const auto c = LeRespostaComunicado(
            QString::fromUtf8(Pede(QStringLiteral("/html/getUrlComunicado.php?vl=1")).corpo));
        QVERIFY(c);
        QCOMPARE(c->chave, QStringLiteral("natal"));
        QCOMPARE(c->url, QStringLiteral("http://127.0.0.1:8080/comunicado/n.html"));
    }

    // The "[Lista]" reply: versions with both files, matched by name or tag ignoring case and
    // accents.
    void listaDeBiblias_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("versoes");
        QTest::newRow("all") << "" << QStringList{"JFA|:|Almeida JFA", "NVI|:|Nova Versão"};
        QTest::newRow("name, no accent") << "versao" << QStringList{"NVI|:|Nova Versão"};
        QTest::newRow("tag, lower case") << "jfa" << QStringList{"JFA|:|Almeida JFA"};
        // "Velho" occurs in the name "Só o Velho" and in the Velho_ file names. The empty result
        // shows that SEM is dropped for its missing half and that file names are not searched.
        QTest::newRow("half a version") << "Velho" << QStringList{};
        QTest::newRow("none") << "king james" << QStringList{};
    }
    void listaDeBiblias() {
        QFETCH(QString, tag);
        QFETCH(QStringList, versoes);
        const QString r = QString::fromUtf8(
            Pede(QStringLiteral("/Arquivos/Biblia-Texto/listar.php?prog=qv&tag=") +
                 QString::fromLatin1(QUrl::toPercentEncoding(tag)))
                .corpo);
        QVERIFY(r.startsWith(QStringLiteral("[Lista]<br>")));
        QStringList achadas;
        // mid(1) drops the "[Lista]" header. A piece reads url|:|folder|:|tag|:|name, so section 1
        // is the folder and section 2 onward gives "JFA|:|Almeida JFA", the form used in the rows.
        for (const QString& peca : r.split(QStringLiteral("<br>")).mid(1)) {
            if (!peca.contains(QStringLiteral("url|:|"))) continue;
            QCOMPARE(peca.section(QStringLiteral("|:|"), 1, 1),
                     QStringLiteral("http://127.0.0.1:8080/Arquivos/Biblia-Texto/arquivos/"));
            achadas.append(peca.section(QStringLiteral("|:|"), 2));
        }
        QCOMPARE(achadas, versoes);
        const auto lidas = LeListaVersoes(r); // as the download window reads it
        QVERIFY(lidas);
        QCOMPARE(lidas->size(), versoes.size());
        // The folder in the list plus a file name must lead to a real file, as a download would
        // ask for it.
        QVERIFY(!Pede(QStringLiteral("/Arquivos/Biblia-Texto/arquivos/Novo_NVI.txt"))
                     .arquivo.isEmpty());
    }

    // Nothing outside the served sub-folders is ever given.
    void soNomesSimples_data() {
        QTest::addColumn<QString>("caminho");
        // The targets of this row, the next and the backslash one exist in the fixture, so their
        // 404 comes from refusing the path, not from a missing file. QUrl does not resolve ".."
        // unless asked to, so the service receives it as written.
        QTest::newRow("dot-dot") << "/update/../comunicado/n.html";
        QTest::newRow("encoded slash") << "/update/..%2Fcomunicado%2Fn.html";
        QTest::newRow("encoded dots") << "/update/%2e%2e";
        QTest::newRow("absolute") << "/update//etc/passwd";
        QTest::newRow("backslash") << "/comunicado/..%5Cupdate%5Cupdate.ini";
        QTest::newRow("a folder") << "/Arquivos/Biblia-Texto/arquivos/";
        QTest::newRow("unknown path") << "/etc/passwd";
    }
    void soNomesSimples() {
        QFETCH(QString, caminho);
        const RespostaServico r = Pede(caminho);
        QCOMPARE(r.status, 404);
        QVERIFY(r.arquivo.isEmpty());
    }

    // The lyrics site's pages, cut as the lyrics window cuts them: the search result entries
    // (title before " - LETRAS</div>", link after "/url?q=" up to "&"), the lyrics between
    // "<print-component :lyrics=" + 2 characters and 3 characters before ":song=", the singer
    // page's list items.
    void siteDeLetras() {
        const QString resultado = QString::fromUtf8(
            Pede(QStringLiteral("/search?num=20&as_q=coral%20vida&as_sitesearch=x")).corpo);
        QVERIFY(resultado.contains(QStringLiteral("Pesquisa Google</title>")));
        QStringList titulos, links;
        const QString fim = QStringLiteral(" - LETRAS</div>");
        // Each end marker is one result. The title is what lies between the last ">" before it and
        // the marker. The link is then searched backwards from the start of the title, and h + 6
        // steps over href=" to its first character.
        for (qsizetype p = resultado.indexOf(fim); p >= 0; p = resultado.indexOf(fim, p + 1)) {
            const QString titulo = resultado.left(p).mid(resultado.lastIndexOf(u'>', p) + 1);
            titulos.append(titulo);
            const qsizetype h = resultado.lastIndexOf(QStringLiteral("href="), p - titulo.size());
            links.append(resultado.mid(h + 6, resultado.indexOf(u'&', h + 6) - h - 6)
                             .remove(QStringLiteral("/url?q=")));
        }
        // The singer's own entry comes first with its song count, then the songs by title,
        // although Rocha Eterna was written to disk first. The lookups below rely on this order:
        // links.at(0) is the singer page and links.at(2) is Rocha Eterna.
        QCOMPARE(titulos, (QStringList{"Coral Vida (2 músicas)", "Luz do Mundo - Coral Vida",
                                       "Rocha Eterna - Coral Vida"}));
        QCOMPARE(
            links.at(2),
            QStringLiteral("http://127.0.0.1:8080/letra/Rocha%20Eterna%20%28Coral%20Vida%29/"));
        // A lyrics word finds the song; "&" in a name never ends a link early.
        QVERIFY(QString::fromUtf8(Pede(QStringLiteral("/search?as_q=quebrantado")).corpo)
                    .contains(QStringLiteral(">Rocha Eterna - Coral Vida - LETRAS</div>")));
        // "cancao" must match the Latin-1 "canção" inside the text. The "&" of the name travels as
        // %26, so the first plain "&" after the link is the one that ends it.
        QVERIFY(QString::fromUtf8(Pede(QStringLiteral("/search?as_q=cancao")).corpo)
                    .contains(QStringLiteral("/letra/Outra%20%26%20Mais%20%28Fulano%29/&amp;")));

        // path(FullyEncoded) drops scheme and host but keeps the escapes, so the service gets the
        // path as a browser would send it.
        const QString pagina =
            QString::fromUtf8(Pede(QUrl(links.at(2)).path(QUrl::FullyEncoded)).corpo);
        const qsizetype p = pagina.indexOf(QStringLiteral("<print-component :lyrics="));
        // (Counted from 0: the lyrics run from p + 27 to q - 4.)
        const qsizetype q = pagina.indexOf(QStringLiteral(":song="), p + 27);
        QVERIFY(p >= 0 && q > p + 27);
        // The marker has 25 characters and 2 more are skipped, hence p + 27. Leaving out the 3
        // before ":song=" gives the length q - p - 30. CRLF has become a plain line feed, the
        // blank line between stanzas stays and the final line end is gone.
        QCOMPARE(pagina.mid(p + 27, q - p - 30),
                 QStringLiteral("Rocha eterna, meu Jesus\nquebrantado sobre a cruz\n\nNada "
                                "trago em minhas mãos"));

        const QString cantor =
            QString::fromUtf8(Pede(QUrl(links.at(0)).path(QUrl::FullyEncoded)).corpo);
        const QString item = QStringLiteral("<li class=\"col-12 item-quick-menu\">");
        const QString span =
            QStringLiteral("<span class=\"lyric-name title-default weight-normal\">");
        QStringList musicas;
        // The offsets fix the page layout to the character. The li tag has 35 characters and the
        // link starts 10 further on, at m + 45; the length c - m - 46 leaves out the character
        // before " class=". The span tag has 53 characters and the name starts one after it, hence
        // 54.
        for (qsizetype m = cantor.indexOf(item); m >= 0; m = cantor.indexOf(item, m + 1)) {
            const qsizetype c = cantor.indexOf(QStringLiteral(" class="), m + 45);
            QVERIFY(cantor.mid(m + 45, c - m - 46).endsWith(QStringLiteral("%28Coral%20Vida%29/")));
            const qsizetype s = cantor.indexOf(span, c - 1) + 54;
            musicas.append(cantor.mid(s, cantor.indexOf(QStringLiteral("</span>"), s) - s));
        }
        QCOMPARE(musicas, (QStringList{"Luz do Mundo", "Rocha Eterna"}));
        QCOMPARE(Pede(QStringLiteral("/letra/..%2Fupdate%2Fupdate.ini/")).status, 404);
    }

    // The picture service ("imgurl=" entries, thumbnails beside in "mini\\") and the web
    // picture search (entries after "murl&quot;:&quot;" and "turl&quot;:&quot;", encoded once).
    void imagens() {
        // The underscore separates words, and both must be matched through the labels: "biblia"
        // finds "bíblia" without its accent.
        QCOMPARE(
            QString::fromUtf8(Pede(QStringLiteral("/imgs/getimg.php?start=0&q=cruz_biblia")).corpo),
            QStringLiteral("imgurl=http://127.0.0.1:8080/imgs/cruz1.jpg&"));
        // One picture matches, so a page starting at 16 is past the end and the body is empty, not
        // an error.
        QCOMPARE(QString::fromUtf8(Pede(QStringLiteral("/imgs/getimg.php?start=16&q=cruz")).corpo),
                 QString());
        // The encoded backslash counts as a folder separator here, but only for the "mini" folder:
        // the ".." request below is refused although etiquetas.ini exists.
        QCOMPARE(Pede(QStringLiteral("/imgs/mini%5Ccruz1.jpg")).arquivo,
                 dir_.path() + QStringLiteral("/imagens/mini/cruz1.jpg"));
        // No thumbnail made: the picture itself.
        QCOMPARE(Pede(QStringLiteral("/imgs/mini/mar%20azul.jpg")).arquivo,
                 dir_.path() + QStringLiteral("/imagens/mar azul.jpg"));
        QCOMPARE(Pede(QStringLiteral("/imgs/mini%5C..%5Cetiquetas.ini")).status, 404);

        const QString pagina =
            QString::fromUtf8(Pede(QStringLiteral("/images/search?q=mar&first=1&count=20")).corpo);
        const QString murl = QStringLiteral("murl&quot;:&quot;");
        const qsizetype p = pagina.indexOf(murl);
        QVERIFY(p >= 0);
        // The marker is 17 characters long, and the address ends at the "&" of the next &quot;.
        const QString url = pagina.mid(p + 17, pagina.indexOf(u'&', p + 17) - p - 17);
        // One decoding must still leave %20 in the address, so the page carries the space as
        // %2520. Without that second encoding the caller would get a bare space.
        QCOMPARE(QUrl::fromPercentEncoding(url.toLatin1()),
                 QStringLiteral("http://127.0.0.1:8080/imgs/mar%20azul.jpg"));
        QVERIFY(pagina.indexOf(QStringLiteral("turl&quot;:&quot;"), p) > p);
        QCOMPARE(pagina.count(murl), 1);
        // The folder has just two pictures, so a page starting at 20 has no entries, even with an
        // empty search text.
        QCOMPARE(
            QString::fromUtf8(Pede(QStringLiteral("/images/search?q=&first=20")).corpo).count(murl),
            0);
    }

    // With an empty folder the service still answers. The update and notice readers find nothing
    // in the replies, while the version list keeps its header, which makes it a valid list with no
    // entries.
    void semConfiguracao() {
        QTemporaryDir vazio;
        ServicosReferencia s(vazio.path(), QString());
        QVERIFY(!LeRespostaUpdate(QString::fromUtf8(s.Responde(QUrl("/update.php"), "h").corpo)));
        QVERIFY(!LeRespostaComunicado(
            QString::fromUtf8(s.Responde(QUrl("/html/getUrlComunicado.php"), "h").corpo)));
        QCOMPARE(QString::fromUtf8(
                     s.Responde(QUrl("/Arquivos/Biblia-Texto/listar.php?tag=x"), "h").corpo),
                 QStringLiteral("[Lista]<br>"));
    }
};

// The guiless main starts a QCoreApplication, so the tests need no display. The .moc include is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstServicos)
#include "tst_servicos.moc"
