// The typefaces the built-in themes are stored with reach their look-alikes, both in the
// program's font configuration and in the rule that decides which stored name a theme keeps.
#include "themes/fontes_tema.h"
#include "themes/tema.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using namespace quelvana;

class TstFontes : public QObject {
    Q_OBJECT
private slots:
    // Every name the built-in themes use is declared, each to a different face.
    void todasAsFontesDosTemasTemParecida() {
        QSet<QString> parecidas;
        for (const TemaVisual& t : TemasPadrao()) {
            if (t.FontName == u"Arial") continue;
            QVERIFY2(SubstitutasDoPrograma().contains(t.FontName), qPrintable(t.FontName));
            parecidas.insert(SubstitutasDoPrograma().value(t.FontName));
        }
        QCOMPARE(parecidas.size(), SubstitutasDoPrograma().size());
    }

    // On this system (the install script puts the look-alikes in) each stored name draws in its
    // look-alike, not in the face an unknown name falls back to, and a theme keeps the name.
    void cadaNomeDesenhaNaSuaParecida_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("parecida");
        for (auto it = SubstitutasDoPrograma().cbegin(); it != SubstitutasDoPrograma().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }
    void cadaNomeDesenhaNaSuaParecida() {
        QFETCH(QString, nome);
        QFETCH(QString, parecida);
        QVERIFY2(QFontDatabase::families().contains(parecida), qPrintable(parecida));
        const QString desconhecida =
            QFontInfo(QFont(QStringLiteral("Nenhuma Fonte Assim"))).family();
        QFont f(nome);
        f.setBold(true);
        QCOMPARE(QFontInfo(f).family(), parecida);
        QVERIFY(QFontInfo(f).family() != desconhecida);
        QCOMPARE(GaranteFonte(nome), nome);
        QVERIFY(FamiliasParaTemas().contains(nome));
    }

    void nomeGuardado_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("instaladas");
        QTest::addColumn<QString>("fica");
        const QStringList so = {QStringLiteral("Arial")};
        const QStringList comParecida = {QStringLiteral("Arial"), QStringLiteral("PT Sans")};
        QTest::newRow("look-alike installed") << "Myriad Pro" << comParecida << "Myriad Pro";
        QTest::newRow("look-alike missing") << "Myriad Pro" << so << "Arial";
        QTest::newRow("the look-alike's own name") << "PT Sans" << comParecida << "PT Sans";
        QTest::newRow("name in other case") << "myriad pro" << comParecida << "Arial";
        QTest::newRow("unknown name") << "Papyrus" << comParecida << "Arial";
    }
    void nomeGuardado() {
        QFETCH(QString, nome);
        QFETCH(QStringList, instaladas);
        QFETCH(QString, fica);
        QCOMPARE(GaranteFonte(nome, instaladas), fica);
    }

    // The theme dialog's list: what is installed plus the stored names that resolve, sorted.
    void listaDoDialogo() {
        const QStringList l =
            FamiliasParaTemas({QStringLiteral("Liberation Sans"), QStringLiteral("PT Sans"),
                               QStringLiteral("arial")});
        QCOMPARE(l, (QStringList{"arial", "Liberation Sans", "Myriad Pro", "PT Sans"}));
        // A family of several foundries, once.
        QCOMPARE(FamiliasParaTemas(
                     {QStringLiteral("Nimbus Sans [UKWN]"), QStringLiteral("Nimbus Sans [URW ]"),
                      QStringLiteral("Nimbus Sans [urw]"), QStringLiteral("PT Sans")}),
                 (QStringList{"Myriad Pro", "Nimbus Sans", "PT Sans"}));
    }
};

int main(int argc, char** argv) {
    CarregaFontesDoPrograma();
    QGuiApplication app(argc, argv);
    TstFontes t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_fontes.moc"
