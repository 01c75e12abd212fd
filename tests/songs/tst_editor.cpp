// The song editor: the lyrics as pasted, the stanza at the caret, the miniature's line breaks,
// the file name from the fields, saving with its collisions, and the window with a measurer of
// its own (each character 10 px wide per 10 points, a line 2 x the size high).
#include "dialogos_teste.h"
#include "filho.h"
#include "medidor_teste.h"
#include "songs/FrmEditar.h"
#include "songs/editor.h"
#include "songs/letra.h"
#include "textos_visiveis.h"
#include "util/arquivo_texto.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {
// Each character as wide as the size, each line twice as high.
const Medidor Mede = MedidorFixo(1.0, 2.0);

QString LeArquivo(const QString& caminho) {
    return LeTexto(caminho).texto;
}
} // namespace

class TstEditor : public QObject {
    Q_OBJECT
private slots:
    void letraColada() {
        QCOMPARE(LimpaLetraDoEditor(QStringLiteral("\tUm") + QChar(0xA0) +
                                    QStringLiteral("dois \r\nTrês\r\r\r\n\n\nQuatro  \n")),
                 QStringLiteral("Um dois\r\nTrês\r\n\r\nQuatro\r\n"));
        QCOMPARE(LimpaLetraDoEditor(QStringLiteral("a\n   \n\n \nb")),
                 QStringLiteral("a\r\n\r\nb"));
        // 50,000 lines come through whole, quickly.
        const QString muitas = QStringLiteral("linha\n").repeated(50000);
        QCOMPARE(LimpaLetraDoEditor(muitas).count(QStringLiteral("linha\r\n")), 50000);
    }

    void estrofeNoCursor_data() {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("estrofe");
        // "A1\r\nA2\r\n\r\nB1\r\n\r\nC1": B1 starts at 10, C1 at 16.
        QTest::newRow("inicio") << 0 << "A1\r\nA2";
        QTest::newRow("na primeira") << 3 << "A1\r\nA2";
        QTest::newRow("na segunda") << 11 << "B1";
        QTest::newRow("fim da segunda") << 12 << "B1";
        QTest::newRow("ultima") << 17 << "C1";
        QTest::newRow("depois do fim") << 99 << "C1";
    }
    void estrofeNoCursor() {
        QFETCH(int, cursor);
        QFETCH(QString, estrofe);
        QCOMPARE(EstrofeNoCursor(QStringLiteral("A1\r\nA2\r\n\r\nB1\r\n\r\nC1"), cursor), estrofe);
    }

    void ajeitaBloco() {
        // 90 % of 1000 px at size 10: 90 characters.
        const QString longa = QStringLiteral("palavra ").repeated(15).trimmed(); // 119 chars
        const QString r = AjeitaBloco(longa + QStringLiteral("\r\n-\r\nCurta"), Mede, 10, 1000);
        for (const QString& l : r.split(QStringLiteral("\r\n")))
            QVERIFY2(l.size() <= 90, qPrintable(l));
        QVERIFY(r.count(QStringLiteral("\r\n")) >= 3); // broken, divider kept as a blank line
        QVERIFY(r.endsWith(QStringLiteral("Curta")));
    }

    void nomes_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("cantor");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("trocou");
        QTest::newRow("simples") << "Hino"
                                 << ""
                                 << "Hino" << false;
        QTest::newRow("com cantor") << "Hino"
                                    << "Coral"
                                    << "Hino (Coral)" << false;
        QTest::newRow("barras") << "A/B\\C"
                                << ""
                                << "A-B-C" << true;
        QTest::newRow("pergunta e aspas") << "Quem é \"Ele\"?"
                                          << ""
                                          << "Quem é Ele" << true;
        QTest::newRow("dois pontos") << "Salmo: 23"
                                     << ""
                                     << "Salmo, 23" << true;
        QTest::newRow("asterisco e mais") << "a*b<c>d|e"
                                          << ""
                                          << "a-b-c-d-e" << true;
        QTest::newRow("pontos no inicio") << "..oculto"
                                          << ""
                                          << "oculto" << true;
        QTest::newRow("so espacos") << "   "
                                    << ""
                                    << "" << false;
        QTest::newRow("so proibidos") << "??"
                                      << ""
                                      << "" << true;
    }
    void nomes() {
        QFETCH(QString, titulo);
        QFETCH(QString, cantor);
        QFETCH(QString, nome);
        QFETCH(bool, trocou);
        int t = -1;
        QCOMPARE(NomeDaMusicaNova(titulo, cantor, &t), nome);
        QCOMPARE(t != TrocaNoNome::Nenhuma, trocou);
        QVERIFY(NomeDaMusicaNova(QString(300, u'x'), {}).size() <= 120);
    }

    // The operator is told what happened to the name, not always "characters".
    void nomeTrocadoExplicado() {
        int t = -1;
        NomeDaMusicaNova(QStringLiteral("Santo   Santo"), {}, &t);
        QCOMPARE(t, int(TrocaNoNome::Espacos));
        QCOMPARE(ExplicaNomeTrocado(t, QStringLiteral("Santo Santo")),
                 QStringLiteral("O nome da música tinha espaços repetidos; ela foi gravada como "
                                "'Santo Santo'."));
        const QString cortado = NomeDaMusicaNova(QString(130, u'x'), {}, &t);
        QCOMPARE(t, int(TrocaNoNome::Cortado));
        QVERIFY(ExplicaNomeTrocado(t, cortado).contains(QStringLiteral("comprido demais")));
        QVERIFY(!ExplicaNomeTrocado(t, cortado).contains(QStringLiteral("caracteres")));
        NomeDaMusicaNova(QStringLiteral("a/b  c"), {}, &t);
        QCOMPARE(t, TrocaNoNome::Caracteres | TrocaNoNome::Espacos);
        QVERIFY(ExplicaNomeTrocado(t, QStringLiteral("a-b c"))
                    .startsWith(QStringLiteral("O nome da música tinha caracteres que um nome de "
                                               "arquivo não aceita e tinha espaços repetidos")));
        NomeDaMusicaNova(QStringLiteral("Normal"), QStringLiteral("Coral"), &t);
        QCOMPARE(t, int(TrocaNoNome::Nenhuma));
        QVERIFY(ExplicaNomeTrocado(t, QStringLiteral("Normal (Coral)")).isEmpty());
    }

    void salvar() {
        QTemporaryDir dir;
        const QString pasta = dir.path();
        PedidoSalvar p;
        p.pasta = pasta;
        p.titulo = QStringLiteral("Nova");
        p.letra = QStringLiteral("primeira linha\r\nsegunda");
        // Adding keeps the letters as typed.
        ResultadoSalvar r = SalvaMusica(p);
        QCOMPARE(r.fim, ResultadoSalvar::Fim::Salvo);
        QCOMPARE(LeArquivo(pasta + QStringLiteral("/Nova.txt")),
                 QStringLiteral("primeira linha\r\nsegunda\r\n"));
        // Adding over an existing song asks; No leaves it whole.
        QVERIFY(GravaTexto(pasta + QStringLiteral("/Outra.txt"), QStringLiteral("minha\r\n"),
                           Codificacao::Windows1252));
        p.titulo = QStringLiteral("OUTRA"); // another case of the same name
        QStringList perguntas;
        p.substituir = [&](const QString& nome) {
            perguntas.append(nome);
            return false;
        };
        QCOMPARE(SalvaMusica(p).fim, ResultadoSalvar::Fim::Recusado);
        QCOMPARE(perguntas, QStringList{QStringLiteral("Outra")});
        QCOMPARE(LeArquivo(pasta + QStringLiteral("/Outra.txt")), QStringLiteral("minha\r\n"));

        // Editing capitalises every line; a new title moves the song, the old file goes.
        p.modo = ModoEditor::Editar;
        p.ArquivoEditado = pasta + QStringLiteral("/Nova.txt");
        p.titulo = QStringLiteral("Renomeada");
        p.cantor = QStringLiteral("Coral");
        r = SalvaMusica(p);
        QCOMPARE(r.fim, ResultadoSalvar::Fim::Salvo);
        QCOMPARE(r.caminho, pasta + QStringLiteral("/Renomeada (Coral).txt"));
        QCOMPARE(LeArquivo(r.caminho), QStringLiteral("Primeira linha\r\nSegunda\r\n"));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/Nova.txt")));
        // Only the case of the title changes: one file remains.
        p.ArquivoEditado = r.caminho;
        p.titulo = QStringLiteral("RENOMEADA");
        r = SalvaMusica(p);
        QCOMPARE(r.fim, ResultadoSalvar::Fim::Salvo);
        QCOMPARE(QDir(pasta).entryList(QDir::Files).size(), 2);
        QVERIFY(QFile::exists(pasta + QStringLiteral("/RENOMEADA (Coral).txt")));
        // A rename onto another song asks; Yes replaces it, and the edited one moves.
        p.ArquivoEditado = r.caminho;
        p.titulo = QStringLiteral("Outra");
        p.cantor.clear();
        p.substituir = [](const QString&) { return true; };
        r = SalvaMusica(p);
        QCOMPARE(r.fim, ResultadoSalvar::Fim::Salvo);
        QCOMPARE(QDir(pasta).entryList(QDir::Files), QStringList{QStringLiteral("Outra.txt")});
        QCOMPARE(LeArquivo(r.caminho), QStringLiteral("Primeira linha\r\nSegunda\r\n"));

        // Nothing to save, or nowhere to save it.
        p.titulo = QStringLiteral("  ");
        QCOMPARE(SalvaMusica(p).fim, ResultadoSalvar::Fim::SemTitulo);
        p.titulo = QStringLiteral("X");
        p.letra = QStringLiteral(" \r\n ");
        QCOMPARE(SalvaMusica(p).fim, ResultadoSalvar::Fim::SemLetra);
        p.letra = QStringLiteral("a");
        p.modo = ModoEditor::Adicionar;
        p.pasta = pasta + QStringLiteral("/nao/existe");
        QCOMPARE(SalvaMusica(p).fim, ResultadoSalvar::Fim::Falhou);
    }

    void restauraCaixa_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("cortado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("quebras inseridas") << "Linha um\r\nLinha dois"
                                           << "LINHA UM\r\n\r\nLINHA DOIS"
                                           << "Linha um\r\n\r\nLinha dois";
        // A divider line taken out by a cut: the stanzas after it keep their case.
        QTest::newRow("divisor retirado") << "Um\r\n-\r\nDois\r\n\r\nTrês"
                                          << "UM\r\n\r\nDOIS\r\n\r\nTRÊS"
                                          << "Um\r\n\r\nDois\r\n\r\nTrês";
        QTest::newRow("capital mais longa") << "Große Linha\r\nsegue"
                                            << "GROSSE LINHA\r\n\r\nSEGUE"
                                            << "Große Linha\r\n\r\nsegue";
        QTest::newRow("inserido fica") << "abc"
                                       << "ABCX"
                                       << "abcX";
        QTest::newRow("vazio") << ""
                               << ""
                               << "";
    }
    void restauraCaixa() {
        QFETCH(QString, original);
        QFETCH(QString, cortado);
        QFETCH(QString, esperado);
        QCOMPARE(RestauraCaixa(original, cortado), esperado);
    }

    // The window: the miniature follows the caret, the size follows the whole song, the box
    // and its link cut a stanza that is too tall, and saving from the fields.
    void janela() {
        QTemporaryDir dir;
        DialogosTeste d;
        ProjecaoDoEditor pe;
        pe.largura = 1000;
        pe.altura = 600;
        pe.tema.Maiusculas = false;
        FrmEditar e(pe, d);
        Filho<MiniaturaLetra>(e, QStringLiteral("Mini"))->UsaMedidor(Mede);
        e.Edita(ModoEditor::Adicionar, dir.path());
        QCOMPARE(ErrosDeEscrita(TextosVisiveis(e)), QStringList());
        const QString curta = QStringLiteral("Curta um\nCurta dois");
        e.Preenche(QStringLiteral("Hino"), {}, {});
        e.Form_Load();
        QVERIFY(Filho<QWidget>(e, QStringLiteral("PicAdicionar"))->isVisibleTo(&e));
        // A new song has no lyrics yet: nothing is "too large".
        QCOMPARE(Filho<QLabel>(*Filho<MiniaturaLetra>(e, QStringLiteral("Mini")),
                               QStringLiteral("LbTamanho"))
                     ->text(),
                 QString());
        Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))
            ->setPlainText(curta + QStringLiteral("\n\nSegunda estrofe"));
        const int tamanhoCurto = Filho<MiniaturaLetra>(e, QStringLiteral("Mini"))->TamanhoDaFonte();
        QVERIFY(tamanhoCurto > 0);
        QCOMPARE(Filho<QLabel>(*Filho<MiniaturaLetra>(e, QStringLiteral("Mini")),
                               QStringLiteral("LbTamanho"))
                     ->text(),
                 QStringLiteral("Tamanho da fonte: %1").arg(tamanhoCurto));
        // The caret in the second stanza: only that one in the miniature.
        QTextCursor c = Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))->textCursor();
        c.movePosition(QTextCursor::End);
        Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))->setTextCursor(c);
        QCOMPARE(Filho<MiniaturaLetra>(e, QStringLiteral("Mini"))->EstrofeMostrada(),
                 QStringLiteral("Segunda estrofe"));
        QVERIFY(!Filho<MiniaturaLetra>(e, QStringLiteral("Mini"))->Miniatura().isNull());
        QCOMPARE(Filho<MiniaturaLetra>(e, QStringLiteral("Mini"))->Miniatura().size(),
                 Filho<QLabel>(*Filho<MiniaturaLetra>(e, QStringLiteral("Mini")),
                               QStringLiteral("PMini"))
                     ->size());
        // Something is drawn: the miniature is not one flat colour.
        const QImage& m = Filho<MiniaturaLetra>(e, QStringLiteral("Mini"))->Miniatura();
        const QRgb fundo = m.pixel(0, 0);
        bool desenhado = false;
        for (int y = 0; y < m.height() && !desenhado; ++y)
            for (int x = 0; x < m.width() && !desenhado; ++x)
                desenhado = m.pixel(x, y) != fundo;
        QVERIFY(desenhado);

        // A stanza of forty lines: every stanza gets small letters, the box shows; its link
        // cuts the stanza and the size grows again.
        QStringList grandes;
        for (int i = 0; i < 40; ++i)
            grandes.append(QStringLiteral("linha %1").arg(i));
        Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))
            ->setPlainText(curta + QStringLiteral("\n\n") + grandes.join(u'\n'));
        QVERIFY(Filho<QWidget>(*Filho<MiniaturaLetra>(e, QStringLiteral("Mini")),
                               QStringLiteral("PicLinhasGrandes"))
                    ->isVisibleTo(&e));
        const int pequeno = Filho<MiniaturaLetra>(e, QStringLiteral("Mini"))->TamanhoDaFonte();
        QVERIFY(pequeno < tamanhoCurto);
        Clica(e, QStringLiteral("Label22"));
        QVERIFY(Filho<MiniaturaLetra>(e, QStringLiteral("Mini"))->TamanhoDaFonte() > pequeno);
        QVERIFY(Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))
                    ->toPlainText()
                    .count(QStringLiteral("\n\n")) > 1); // cut into stanzas
        QVERIFY(!Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))
                     ->toPlainText()
                     .contains(QStringLiteral("LINHA"))); // the case as typed

        // A line of 201 characters: the message once per opening.
        Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))->setPlainText(QString(201, u'x'));
        Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))->setPlainText(QString(202, u'y'));
        QCOMPARE(d.mensagens.count(kMensagemLinhaLongaEditor), 1);
        QCOMPARE(Filho<QLabel>(*Filho<MiniaturaLetra>(e, QStringLiteral("Mini")),
                               QStringLiteral("LbTamanho"))
                     ->text(),
                 QStringLiteral("Há linhas compridas demais"));
        QVERIFY(!Filho<QWidget>(*Filho<MiniaturaLetra>(e, QStringLiteral("Mini")),
                                QStringLiteral("PicLinhasGrandes"))
                     ->isVisibleTo(&e));

        // 50,000 pasted lines: no fitting (no freeze), and no save of what cannot be opened.
        Filho<QLineEdit>(e, QStringLiteral("Text1"))->setText(QStringLiteral("Enorme"));
        Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))
            ->setPlainText(QStringLiteral("linha de letra\n").repeated(50000));
        QCOMPARE(Filho<QLabel>(*Filho<MiniaturaLetra>(e, QStringLiteral("Mini")),
                               QStringLiteral("LbTamanho"))
                     ->text(),
                 QStringLiteral("Letra grande demais para uma música"));
        Clica(e, QStringLiteral("Command1"));
        QCOMPARE(d.mensagens.last(), kMensagemLetraGrande);
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/Enorme.txt")));

        // Saving: empty title, then a name with a slash, told and saved.
        Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))
            ->setPlainText(QStringLiteral("Santo\n\nSanto\n\n"));
        Filho<QLineEdit>(e, QStringLiteral("Text1"))->setText(QStringLiteral("  "));
        Clica(e, QStringLiteral("Command1"));
        QCOMPARE(d.mensagens.last(), QStringLiteral("Informe o nome do arquivo"));
        Filho<QLineEdit>(e, QStringLiteral("Text1"))->setText(QStringLiteral("Santo/Santo"));
        Clica(e, QStringLiteral("Command1"));
        QCOMPARE(e.ResultadoEditor(), dir.path() + QStringLiteral("/Santo-Santo.txt"));
        QVERIFY(d.mensagens.last().contains(QStringLiteral("'Santo-Santo'")));
        QCOMPARE(LeArquivo(e.ResultadoEditor()), QStringLiteral("Santo\r\n\r\nSanto\r\n"));
    }
};

QTEST_MAIN(TstEditor)
#include "tst_editor.moc"
