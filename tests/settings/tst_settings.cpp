/*
 * Tests the settings storage against real files in a temporary folder. clsRegistryAccess keeps
 * keys and values in a text file, ArquivoConfig keeps sections in an ini-style file, and Ajustes
 * reads and writes named settings on top of the two. The tests go from a first run with nothing
 * stored, through name casing, length limits and special characters, to damaged files and a write
 * that fails. Checks mostly write through one call and read back through another, so a passing
 * result has to come from storage.
 */
#include "settings/ajustes.h"
#include "settings/config_dat.h"
#include "settings/registro.h"
#include "util/arquivo_texto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

// One object serves the whole run, so dir_ is shared by all tests and deleted with the object.
// Isolation comes from init(), not from a fresh folder for each test.
class TstSettings : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Reg() const { return dir_.path() + QStringLiteral("/cfg/registro.reg"); }
    QString Pasta() const { return dir_.path() + QStringLiteral("/programa"); }

private slots:
    // Qt Test calls this before each test function and before each data row. The cfg folder is not
    // created here, so on a fresh run the first registry write has to cope with its absence.
    void init() {
        QFile::remove(Reg());
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta() + QStringLiteral("/Dados"));
    }

    void primeiraExecucaoDaOsPadroes() {
        clsRegistryAccess r(Reg());
        ArquivoConfig c(Pasta());
        Ajustes a(r, c);
        QCOMPARE(a.Alinhamento(), 2);
        // Indexes 0 to 15 are enabled while nothing is stored.
        for (int i = 0; i < 16; ++i)
            QVERIFY(a.TemaHabilitado(i));
        QCOMPARE(a.ItemListaBiblia(0), QString());
        QCOMPARE(a.AvisoVezes(), 2);
        QCOMPARE(a.PorcentoAviso(), 8);
        QCOMPARE(a.PosicaoAviso(), 0);
        QCOMPARE(a.Aviso(), QString());
        // No screen callback is given to the registry object here and no value is stored, so the
        // result is -1.
        QCOMPARE(a.AppliedDPI(), -1);
        QCOMPARE(a.PadraoDeFundo(), QString());
        QCOMPARE(a.BibliaPadrao(), 1);
        QCOMPARE(a.ArquivoBiblia(3), QStringLiteral("Velho_JFA"));
        QCOMPARE(a.TextoBibliaPadrao(), QStringLiteral("Velho_JFA"));
        QVERIFY(!a.RemotoAtivo());
        QCOMPARE(a.RemotoPorta(), 4316);
        QCOMPARE(a.RemotoPin(), QString());
        QVERIFY(!QFile::exists(Reg())); // reading never writes
        a.GravaAlinhamento(1);
        a.GravaTemaHabilitado(3, false);
        // A new Ajustes over the same two stores must see the value, so it cannot live only in the
        // object that wrote it.
        QCOMPARE(Ajustes(r, c).Alinhamento(), 1);
        QVERIFY(!a.TemaHabilitado(3));
        QVERIFY(a.TemaHabilitado(4));
        a.GravaRemotoAtivo(true);
        // The leading zero matters: a PIN stored as a number would come back as 12345.
        a.GravaRemotoPin(QStringLiteral("012345"));
        QVERIFY(Ajustes(r, c).RemotoAtivo());
        QCOMPARE(Ajustes(r, c).RemotoPin(), QStringLiteral("012345"));
        // Values just outside 1 to 65535, and a negative one, must read back as the default 4316.
        // No valid port has been stored yet, so the loop holds whether a bad value is refused on
        // writing or replaced on reading.
        for (int ruim : {0, 65536, -1}) {
            a.GravaRemotoPorta(ruim);
            QCOMPARE(a.RemotoPorta(), 4316);
        }
        a.GravaRemotoPorta(8080);
        QCOMPARE(a.RemotoPorta(), 8080);
        // The file holds the remote's PIN: nobody but the user reads it.
        QCOMPARE(QFile::permissions(Reg()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                              QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    void caminhosEChavesSemCaixa() {
        clsRegistryAccess r(Reg());
        QVERIFY(r.WriteString(QStringLiteral("HKCU\\Software\\Zentavo\\Quelvana"),
                              QStringLiteral("Alinhamento"), QStringLiteral("1")));
        // The long and short root names address the same key, and neither key nor value names
        // depend on case. The default passed is "2" while "1" is stored, so falling back to it
        // would fail the check.
        QCOMPARE(r.ReadString(QStringLiteral("hkey_current_user\\software\\zentavo\\quelvana"),
                              QStringLiteral("ALINHAMENTO"), QStringLiteral("2")),
                 QStringLiteral("1"));
        // Writing with another casing updates the same value.
        QVERIFY(r.WriteString(QStringLiteral("HKEY_CURRENT_USER\\Software\\Zentavo\\Quelvana"),
                              QStringLiteral("alinhamento"), QStringLiteral("2")));
        QCOMPARE(r.ReadString(QStringLiteral("HKCU\\Software\\Zentavo\\Quelvana"),
                              QStringLiteral("Alinhamento"), QString()),
                 QStringLiteral("2"));
    }

    void gravarCriaAsChavesQueFaltam() {
        clsRegistryAccess r(Reg());
        QVERIFY(!r.KeyExists(QStringLiteral("HKCU\\A\\B\\C")));
        QVERIFY(r.WriteString(QStringLiteral("HKCU\\A\\B\\C"), QStringLiteral("v"),
                              QStringLiteral("x")));
        QVERIFY(r.KeyExists(QStringLiteral("HKCU\\A\\B\\C")));
        // Writing to A\B\C also brings its parents into existence.
        QVERIFY(r.KeyExists(QStringLiteral("HKCU\\A\\B")));
        QVERIFY(r.KeyExists(QStringLiteral("hkcu\\a")));
        // Lookup does not descend: v exists under A\B\C, but asking A\B for it gives the default.
        QCOMPARE(r.ReadString(QStringLiteral("HKCU\\A\\B"), QStringLiteral("v"),
                              QStringLiteral("padrão")),
                 QStringLiteral("padrão"));
    }

    void raizDesconhecidaNaoEnderecaNada() {
        clsRegistryAccess r(Reg());
        // WriteString returns an int, with 0 meaning that nothing was written.
        QCOMPARE(r.WriteString(QStringLiteral("HKXX\\Software"), QStringLiteral("v"),
                               QStringLiteral("x")),
                 0);
        QCOMPARE(r.ReadString(QStringLiteral("HKXX\\Software"), QStringLiteral("v"),
                              QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(r.ReadDWORD(QStringLiteral("nada"), QStringLiteral("v"), 7), 7);
    }

    void limiteDe1023Caracteres_data() {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("legivel");
        QTest::newRow("1023") << 1023 << true;
        // The limit acts on reading: the write succeeds in every row, but from 1024 characters on
        // the reader gets the default, not a shortened text.
        QTest::newRow("1024") << 1024 << false;
        QTest::newRow("10000") << 10000 << false;
    }
    void limiteDe1023Caracteres() {
        QFETCH(int, tamanho);
        QFETCH(bool, legivel);
        clsRegistryAccess r(Reg());
        const QString v(tamanho, u'x');
        QVERIFY(r.WriteString(kChavePrograma, QStringLiteral("Aviso"), v));
        QCOMPARE(r.ReadString(kChavePrograma, QStringLiteral("Aviso"), QStringLiteral("d")),
                 legivel ? v : QStringLiteral("d"));
    }

    void textosComQuebrasEAspasVoltamIguais() {
        clsRegistryAccess r(Reg());
        // Holds the characters that have a meaning in the file itself: quotes, backslash,
        // brackets, equals sign and line breaks. A second value is written after it, so badly
        // escaped text would also damage its neighbour.
        const QString v = QStringLiteral("linha 1\r\nlinha \"2\"\\ [x]\n= y");
        QVERIFY(r.WriteString(kChavePrograma, QStringLiteral("Aviso"), v));
        QVERIFY(r.WriteString(kChavePrograma, QStringLiteral("V0"), QStringLiteral("João 3:16")));
        QCOMPARE(r.ReadString(kChavePrograma, QStringLiteral("Aviso"), {}), v);
        QCOMPARE(r.ReadString(kChavePrograma, QStringLiteral("V0"), {}),
                 QStringLiteral("João 3:16"));
    }

    void dwordEValoresDoSistema() {
        clsRegistryAccess r(Reg());
        const QString wm = QStringLiteral("HKCU\\Control Panel\\Desktop\\WindowMetrics");
        QCOMPARE(r.ReadDWORD(wm, QStringLiteral("AppliedDPI"), -1), -1);
        QVERIFY(r.WriteDWORD(wm, QStringLiteral("AppliedDPI"), 120));
        QCOMPARE(r.ReadDWORD(wm, QStringLiteral("AppliedDPI"), -1), 120);
        // A number can be read as text and gives its decimal form, but the reverse conversion is
        // not made.
        QCOMPARE(r.ReadString(wm, QStringLiteral("AppliedDPI"), {}), QStringLiteral("120"));
        // A text value is not a number of four bytes.
        QVERIFY(r.WriteString(wm, QStringLiteral("Texto"), QStringLiteral("96")));
        QCOMPARE(r.ReadDWORD(wm, QStringLiteral("Texto"), -1), -1);
        // The callback wins over the file: 120 is still stored under this name, yet 96 is
        // returned.
        clsRegistryAccess comTela(Reg(), [] { return 96; });
        QCOMPARE(comTela.ReadDWORD(wm, QStringLiteral("AppliedDPI"), -1), 96);
        // Nothing in this test writes this key, so the path has to be supplied by the class.
        QVERIFY(!comTela
                     .ReadString(QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion"
                                                "\\Explorer\\Shell Folders"),
                                 QStringLiteral("Personal"), {})
                     .isEmpty());
    }

    void arquivoEstragadoDaOsPadroes() {
        QDir().mkpath(QFileInfo(Reg()).absolutePath());
        // Two good values sit between junk lines, and the last one has no closing quote, as after
        // an interrupted write. The good ones must survive, while the broken one counts as absent
        // instead of giving its partial text.
        QVERIFY(GravaBytes(
            Reg(), QByteArray("lixo\n[HKCU\\Software\\Zentavo\\Quelvana]\n\"Alinhamento\"=\"1\"\n"
                              "\"chkim2\"=\"0\"\n=====\n\"V0\"=\"cortado no mei")));
        clsRegistryAccess r(Reg());
        ArquivoConfig c(Pasta());
        Ajustes a(r, c);
        QCOMPARE(a.Alinhamento(), 1);
        QVERIFY(!a.TemaHabilitado(2));
        QCOMPARE(a.ItemListaBiblia(0), QString());
        // Writing keeps what could be read.
        a.GravaItemListaBiblia(0, QStringLiteral("Salmos 23:1"));
        QCOMPARE(a.Alinhamento(), 1);
        QCOMPARE(a.ItemListaBiblia(0), QStringLiteral("Salmos 23:1"));
    }

    void gravacaoQueFalhaNaoMudaNada() {
        if (geteuid() == 0) QSKIP("root writes into read-only folders");
        clsRegistryAccess r(Reg());
        QVERIFY(r.WriteString(kChavePrograma, QStringLiteral("Alinhamento"), QStringLiteral("1")));
        const QString pasta = QFileInfo(Reg()).absolutePath();
        // Only the folder becomes read-only; the file keeps its own permissions, so overwriting it
        // in place would still work. The expected failure relies on the write needing to create
        // something in that folder.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const int ok =
            r.WriteString(kChavePrograma, QStringLiteral("Alinhamento"), QStringLiteral("2"));
        // Restored before any check, because a failing QCOMPARE leaves the function at once and
        // the locked folder would then break init() for the tests that follow.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
        QCOMPARE(ok, 0);
        // Read through the same object, so the refused "2" must not linger in memory either.
        QCOMPARE(r.ReadString(kChavePrograma, QStringLiteral("Alinhamento"), {}),
                 QStringLiteral("1"));
    }

    void configDat() {
        ArquivoConfig c(Pasta());
        QVERIFY(!QFile::exists(c.ArquivoPadrao()));
        QVERIFY(c.GravaConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"),
                              QStringLiteral("/img/fundo.jpg")));
        QCOMPARE(c.LeConfig(QStringLiteral("CONFIG"), QStringLiteral("PadraoDeFundo"), {}),
                 QStringLiteral("/img/fundo.jpg"));
        QVERIFY(c.GravaConfig(QStringLiteral("Biblias"), QStringLiteral("v1"),
                              QStringLiteral("Velho_BLIVRE")));
        // Config is no longer the last section, and the casing differs, yet the key must be found
        // under Config below.
        QVERIFY(
            c.GravaConfig(QStringLiteral("config"), QStringLiteral("outra"), QStringLiteral("x")));
        QVERIFY(c.GravaConfig(QStringLiteral("Config"), QStringLiteral("PADRAODEFUNDO"),
                              QStringLiteral("/img/2.jpg")));
        QCOMPARE(c.LeConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"), {}),
                 QStringLiteral("/img/2.jpg"));
        QCOMPARE(c.LeConfig(QStringLiteral("Biblias"), QStringLiteral("v1"), {}),
                 QStringLiteral("Velho_BLIVRE"));
        QCOMPARE(c.LeConfig(QStringLiteral("Config"), QStringLiteral("outra"), {}),
                 QStringLiteral("x"));
        // An empty value gives the default, not the empty text.
        QVERIFY(c.GravaConfig(QStringLiteral("Config"), QStringLiteral("outra"), QString()));
        QCOMPARE(
            c.LeConfig(QStringLiteral("Config"), QStringLiteral("outra"), QStringLiteral("padrão")),
            QStringLiteral("padrão"));
        // Checks the raw bytes: the header keeps the casing of the first write, appears once after
        // repeated writes, and lines end in CR LF.
        QFile f(c.ArquivoPadrao());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("[Config]\r\n"));
        QCOMPARE(bytes.count("[Config]"), 1);
        QVERIFY(bytes.endsWith("\r\n"));
    }

    void configDatLimitesEEntradaRuim() {
        ArquivoConfig c(Pasta());
        const QString longo(300, u'a');
        // A false result does not mean nothing was stored: the first 254 of the 300 characters can
        // be read afterwards. Exactly 254 is accepted.
        QVERIFY(!c.GravaConfig(QStringLiteral("S"), QStringLiteral("k"), longo)); // read back cut
        QCOMPARE(c.LeConfig(QStringLiteral("S"), QStringLiteral("k"), {}), QString(254, u'a'));
        QVERIFY(c.GravaConfig(QStringLiteral("S"), QStringLiteral("k2"), QString(254, u'b')));
        // A value with a line break would write other keys: it is refused and nothing changes.
        QVERIFY(!c.GravaConfig(QStringLiteral("S"), QStringLiteral("k3"),
                               QStringLiteral("x\r\n[Config]\r\npadraodefundo=/etc")));
        QCOMPARE(c.LeConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"),
                            QStringLiteral("d")),
                 QStringLiteral("d"));
        // Either character would shift the syntax: the line a=b=x reads as key a with value b=x,
        // and a bracket in a section name closes the header early.
        QVERIFY(!c.GravaConfig(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("x")));
        QVERIFY(!c.GravaConfig(QStringLiteral("S]"), QStringLiteral("k"), QStringLiteral("x")));
    }

    void configDatEstragado() {
        ArquivoConfig c(Pasta());
        // Mixes binary junk, an unclosed header, a line without a key, an overlong value and a
        // header cut off at the end of the file. Default appears in two sections, so a reader that
        // ignores section borders could return 9 instead of 2.
        QVERIFY(
            GravaBytes(c.ArquivoPadrao(),
                       QByteArray("\x01\x02 lixo sem sentido\r\n[Biblias\r\n=vazio\r\n[Biblias]\r\n"
                                  "Default = 2 \r\nv2=") +
                           QByteArray(10000, 'z') + "\r\n[Outra]\r\nDefault=9\r\n[Config"));
        // The spaces around the name and the value are dropped.
        QCOMPARE(c.LeConfig(QStringLiteral("Biblias"), QStringLiteral("Default"), {}),
                 QStringLiteral("2"));
        QCOMPARE(c.LeConfig(QStringLiteral("Biblias"), QStringLiteral("v2"), {}),
                 QString(254, u'z'));
        // Default exists in other sections, but a missing section still gives the caller's
        // default.
        QCOMPARE(c.LeConfig(QStringLiteral("Nada"), QStringLiteral("Default"), QStringLiteral("p")),
                 QStringLiteral("p"));
        QCOMPARE(LeIni(QStringLiteral("a"), QStringLiteral("b"),
                       dir_.path() + QStringLiteral("/nao-existe.dat"), QStringLiteral("p")),
                 QStringLiteral("p"));
        // Writing into it keeps every other line.
        QVERIFY(c.GravaConfig(QStringLiteral("Biblias"), QStringLiteral("Default"),
                              QStringLiteral("3")));
        QCOMPARE(c.LeConfig(QStringLiteral("Outra"), QStringLiteral("Default"), {}),
                 QStringLiteral("9"));
        QCOMPARE(c.LeConfig(QStringLiteral("Biblias"), QStringLiteral("v2"), {}).size(), 254);
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
