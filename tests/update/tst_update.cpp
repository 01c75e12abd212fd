/*
 * Checks the update logic on plain strings: comparing dotted versions, splitting a server reply
 * into fields, building the query address and judging a reply against the installed version.
 * Replies are written out in the test, so no server is needed. Qt Test runs comparaVersoes once
 * for each row of comparaVersoes_data, which it pairs by the _data suffix. The checks in resposta
 * run in one go, so the first that fails hides those after it.
 */
#include "update/versao.h"

#include <QTest>

using namespace quelvana;

class TstUpdate : public QObject {
    Q_OBJECT
private slots:
    void comparaVersoes_data() {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("remota");
        QTest::addColumn<bool>("nova");
        QTest::newRow("minor") << "3.5.9"
                               << "3.6.0" << true;
        // Parts compare as numbers: as text, "10" sorts before "9" and this update would be
        // missed.
        QTest::newRow("two-digit revision") << "3.5.9"
                                            << "3.5.10" << true;
        QTest::newRow("two-digit revision is newer") << "3.5.10"
                                                     << "3.6.0" << true;
        QTest::newRow("two-digit major") << "9.9.9"
                                         << "10.0.0" << true;
        QTest::newRow("older") << "10.0.0"
                               << "9.9.9" << false;
        QTest::newRow("same") << "3.5.9"
                              << "3.5.9" << false;
        QTest::newRow("missing part counts 0") << "3.5"
                                               << "3.5.0" << false;
        QTest::newRow("missing part, newer") << "3.5"
                                             << "3.5.1" << true;
        // The part "x" counts as 0, so 3.x.9 is taken as 3.0.9, which is below 3.5.9.
        QTest::newRow("garbage counts 0") << "3.5.9"
                                          << "3.x.9" << false;
        QTest::newRow("spaces") << "3.5.9"
                                << " 3.5.11 " << true;
    }
    void comparaVersoes() {
        QFETCH(QString, atual);
        QFETCH(QString, remota);
        QFETCH(bool, nova);
        // Installed version first, remote second; equal versions give false.
        QCOMPARE(ComparaVersoes(atual, remota), nova);
    }

    void resposta() {
        const QString sha(64, u'A');
        const auto r =
            LeRespostaUpdate(QStringLiteral("x!*!3.6.0!*!https://h/q.deb!*!OBRIGATORIO!*!") + sha);
        QVERIFY(r);
        QCOMPARE(r->versao, QStringLiteral("3.6.0"));
        QCOMPARE(r->instalador, QStringLiteral("https://h/q.deb"));
        QVERIFY(r->obrigatorio);
        QCOMPARE(r->sha256, sha.toLower());
        // Four fields: optional, no checksum; a checksum that is not 64 hexadecimal digits is none.
        const auto s = LeRespostaUpdate(QStringLiteral("x!*!3.6.0!*!u!*!opcional"));
        QVERIFY(s && !s->obrigatorio && s->sha256.isEmpty());
        // The empty fourth field keeps its place, so "abc" is still the fifth. A bad checksum does
        // not void the reply, which is dereferenced here.
        QVERIFY(LeRespostaUpdate(QStringLiteral("x!*!1!*!u!*!!*!abc"))->sha256.isEmpty());
        QVERIFY(LeRespostaUpdate(QStringLiteral("x!*!1!*!u!*!!*!") + QString(64, u'g'))
                    ->sha256.isEmpty());
        // Text without separators gives no reply at all, not one with empty fields.
        QVERIFY(!LeRespostaUpdate(QStringLiteral("<html>404</html>")));

        // The base's final slash is not doubled, and the space in the program name becomes %20.
        QCOMPARE(UrlUpdate(QStringLiteral("https://www.zentavo.com.br/"), QStringLiteral("3.5.9"),
                           QStringLiteral("Quelvana Igreja")),
                 QStringLiteral(
                     "https://www.zentavo.com.br/update.php?vl=3.5.9&prog=Quelvana%20Igreja"));

        using T = ResultadoVersao::Tipo;
        const QString titulo = QStringLiteral("Quelvana");
        QCOMPARE(AvaliaResposta({}, QStringLiteral("1.0.0"), titulo).mensagem,
                 QStringLiteral("Não foi possível conectar ao servidor"));
        const auto atual =
            AvaliaResposta(QStringLiteral("x!*!1.0.0!*!u"), QStringLiteral("1.0.0"), titulo);
        QCOMPARE(atual.tipo, T::Atual);
        QCOMPARE(atual.mensagem,
                 QStringLiteral("Você já está utilizando a versão mais recente do Quelvana"));
        // Three fields are enough, and the installer field is carried into the result.
        const auto nova =
            AvaliaResposta(QStringLiteral("x!*!1.0.10!*!u"), QStringLiteral("1.0.9"), titulo);
        QCOMPARE(nova.tipo, T::Nova);
        QCOMPARE(nova.resposta.instalador, QStringLiteral("u"));
    }
};

QTEST_GUILESS_MAIN(TstUpdate)
#include "tst_update.moc"
