// The reference server's replies, asked directly, and read back by the program's own readers.
#include "servicos.h"
#include "update/comunicado.h"
#include "update/versao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

class TstServicos : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    void Escreve(const QString& relativo, const QByteArray& conteudo) {
        const QString c = dir_.path() + u'/' + relativo;
        QDir().mkpath(QFileInfo(c).path());
        QFile f(c);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    RespostaServico Pede(const QString& caminho, const QByteArray& host = "127.0.0.1:8080") {
        return ServicosReferencia(dir_.path(), QString()).Responde(QUrl(caminho), host);
    }

private slots:
    void initTestCase() {
        Escreve("update/update.ini", "versao=3.6.0\narquivo=q_3.6.0.deb\nobrigatorio=SIM\n");
        Escreve("update/q_3.6.0.deb", "pacote");
        Escreve("comunicado/comunicado.ini", "# o de Natal\nchave=natal\npagina=n.html\n");
        Escreve("comunicado/n.html", "<p>oi</p>");
        Escreve("biblias/versoes.ini", "JFA=Almeida JFA\nNVI=Nova Versão\nSEM=Só o Velho\n");
        for (const char* f :
             {"Velho_JFA.txt", "Novo_JFA.txt", "Velho_NVI.txt", "Novo_NVI.txt", "Velho_SEM.txt"})
            Escreve(QStringLiteral("biblias/") + QLatin1String(f), ">G\xeanesis [1]\r\n");
    }

    void update() {
        const RespostaServico r = Pede(QStringLiteral("/update.php?vl=1.0.0&prog=Quelvana"));
        const auto u = LeRespostaUpdate(QString::fromUtf8(r.corpo));
        QVERIFY(u);
        QCOMPARE(u->versao, QStringLiteral("3.6.0"));
        QVERIFY(u->obrigatorio);
        QCOMPARE(u->instalador, QStringLiteral("http://127.0.0.1:8080/update/q_3.6.0.deb"));
        QCOMPARE(u->sha256.toLatin1(),
                 QCryptographicHash::hash("pacote", QCryptographicHash::Sha256).toHex());
        QCOMPARE(Pede(QStringLiteral("/update/q_3.6.0.deb")).arquivo,
                 dir_.path() + QStringLiteral("/update/q_3.6.0.deb"));
        // Behind a web server: the public address; a "Host" that is not a host name is ignored.
        QVERIFY(ServicosReferencia(dir_.path(), QStringLiteral("https://igreja.org/qv/"))
                    .Responde(QUrl(QStringLiteral("/update.php")), "x")
                    .corpo.contains("!*!https://igreja.org/qv/update/q_3.6.0.deb!*!"));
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
        for (const QString& peca : r.split(QStringLiteral("<br>")).mid(1)) {
            if (!peca.contains(QStringLiteral("url|:|"))) continue;
            QCOMPARE(peca.section(QStringLiteral("|:|"), 1, 1),
                     QStringLiteral("http://127.0.0.1:8080/Arquivos/Biblia-Texto/arquivos/"));
            achadas.append(peca.section(QStringLiteral("|:|"), 2));
        }
        QCOMPARE(achadas, versoes);
        QVERIFY(!Pede(QStringLiteral("/Arquivos/Biblia-Texto/arquivos/Novo_NVI.txt"))
                     .arquivo.isEmpty());
    }

    // Nothing outside the served sub-folders is ever given.
    void soNomesSimples_data() {
        QTest::addColumn<QString>("caminho");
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

QTEST_GUILESS_MAIN(TstServicos)
#include "tst_servicos.moc"
