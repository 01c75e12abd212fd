#include "acesso_ao_vivo.h"
#include "acesso_programa.h"
#include "app/FrmMonitor.h"
#include "app/JanelasDaInternet.h"
#include "app/ListaDoCulto.h"
#include "app/PainelBiblioteca.h"
#include "app/instancia_unica.h"
#include "app/pasta_programa.h"
#include "bible/FrmBaixarBiblia.h"
#include "bible/PainelBiblia.h"
#include "dialogos_teste.h"
#include "gallery/FrmBrowseImages.h"
#include "gallery/FrmImageNet.h"
#include "gallery/cExibeMiniaturas.h"
#include "gallery/miniaturas.h"
#include "library/FrmBusca.h"
#include "library/FrmLista.h"
#include "library/agenda.h"
#include "library/busca.h"
#include "live/ControleAoVivo.h"
#include "live/PreviaLouvor.h"
#include "programa_teste.h"
#include "projection/FrmQuelvana.h"
#include "servidor_http_teste.h"
#include "settings/ajustes.h"
#include "songs/FrmEditar.h"
#include "songs/PainelLouvor.h"
#include "sorteio_teste.h"
#include "temas_teste.h"
#include "themes/ColunaTemas.h"
#include "themes/FrmConfigTema.h"
#include "themes/modelo_temas.h"
#include "update/Atualizacoes.h"
#include "update/FrmComunicado.h"
#include "update/FrmSobre.h"

#include "app/traducoes.h"
#include "app/visual.h"
#include "controles/ButtonZv.h"
#include "notices/TickerAviso.h"
#include "textos_visiveis.h"
#include "util/arquivo_texto.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpSocket>

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <tuple>

using namespace quelvana;

class TstApp : public QObject {
    Q_OBJECT

    // The sample data in a program folder of its own.
    struct Programa : ProgramaTeste {
        Programa()
            : ProgramaTeste(QStringLiteral("programa"), QStringLiteral(QUELVANA_DADOS_EXEMPLO)) {}
    };

    // The remote control left on (as at a start after the operator turned it on), at a port free on
    // this machine, with the PIN 112233; the port, or 0 when none could be found.
    static int RemotoLigadoNumaPortaLivre(Programa& p) {
        QTcpServer livre;
        if (!livre.listen(QHostAddress::LocalHost, 0)) return 0;
        const int porta = livre.serverPort();
        livre.close();
        p.ajustes->GravaRemotoAtivo(true);
        p.ajustes->GravaRemotoPorta(porta);
        p.ajustes->GravaRemotoPin(QStringLiteral("112233"));
        return porta;
    }

    // The projected text on one line.
    static QString Projetado(AcessoAoPrograma& m) {
        return QString(m.Projecao().TextoProjetado())
            .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
            .trimmed();
    }
    // The window up, the Bible pane showing `referencia` on the projector.
    static PainelBiblia& MostraPassagem(AcessoAoPrograma& m, const QString& referencia) {
        m.Inicia();
        m.Janela().show();
        m.ClicaAba(2);
        PainelBiblia& b = m.Biblia();
        ListaDaBiblia(b)->addItem(referencia);
        ListaDaBiblia(b)->setCurrentRow(ListaDaBiblia(b)->count() - 1);
        b.ExibeNaTela();
        return b;
    }

    QTemporaryDir cache_;

    // A small green picture in the program's pictures folder ("" when it could not be saved).
    static QString FiguraVerde(Programa& p) {
        QImage img(16, 9, QImage::Format_RGB32);
        img.fill(Qt::green);
        const QString imagens = PastaImagens(p.estado.PastaPrograma);
        QDir().mkpath(imagens);
        const QString png = imagens + QStringLiteral("/verde.png");
        return img.save(png) ? png : QString();
    }

private slots:
    // The lyrics copies the library keeps between runs go to a folder of this run, not to the
    // user's cache.
    void initTestCase() { qputenv("XDG_CACHE_HOME", cache_.path().toUtf8()); }

    void pastaDoPrograma() {
        QTemporaryDir d;
        const QString exe = d.path() + QStringLiteral("/bin");
        QDir().mkpath(exe);
        QCOMPARE(ResolvePastaPrograma(QStringLiteral("/x/y/"), exe, QStringLiteral("/dados")),
                 QStringLiteral("/x/y"));
        QCOMPARE(ResolvePastaPrograma(QString(), exe, QStringLiteral("/dados")),
                 QStringLiteral("/dados"));
        QDir().mkpath(exe + QStringLiteral("/musicas")); // a portable install, any case
        QCOMPARE(ResolvePastaPrograma(QString(), exe, QStringLiteral("/dados")), exe);
    }

    void pastaNovaRecebeExemplos() {
        QTemporaryDir d;
        const QString p = d.path() + QStringLiteral("/nova");
        QVERIFY(PreparaPastaPrograma(p, QStringLiteral(QUELVANA_DADOS_EXEMPLO)));
        for (const char* sub : {"Musicas", "Harpa", "Cantor", "Biblia", "Imagens/Mini", "Dados"})
            QVERIFY2(QDir(p + u'/' + QLatin1String(sub)).exists(), sub);
        QVERIFY(QDir(p + QStringLiteral("/Musicas")).entryList(QDir::Files).size() >= 12);
        QVERIFY(!QFile::exists(p + QStringLiteral("/Dados/.keep")));
        // Samples deleted by the user do not come back; nothing of theirs is overwritten.
        const QString amostra = p + QStringLiteral("/Musicas/Luz do Mundo.txt");
        QVERIFY(QFile::remove(amostra));
        QVERIFY(GravaBytes(p + QStringLiteral("/Harpa/1 - Manhã de Glória.txt"), "meu texto"));
        QVERIFY(PreparaPastaPrograma(p, QStringLiteral(QUELVANA_DADOS_EXEMPLO)));
        QVERIFY(!QFile::exists(amostra));
        QCOMPARE(LeTexto(p + QStringLiteral("/Harpa/1 - Manhã de Glória.txt")).texto,
                 QStringLiteral("meu texto"));
        // A folder that cannot be made is reported, not a crash.
        QVERIFY(!PreparaPastaPrograma(QStringLiteral("/dev/null/quelvana"),
                                      QStringLiteral(QUELVANA_DADOS_EXEMPLO)));
    }

    // A library brought from another computer, without the sample pictures, receives the
    // missing theme pictures (any case of name counts as present) and nothing else.
    void bibliotecaSemFigurasRecebeAsQueFaltam() {
        QTemporaryDir d;
        const QString p = d.path() + QStringLiteral("/igreja");
        QDir().mkpath(p + QStringLiteral("/Musicas"));
        QDir().mkpath(p + QStringLiteral("/imagens"));
        QVERIFY(GravaBytes(p + QStringLiteral("/Musicas/Minha.txt"), "Letra"));
        QVERIFY(GravaBytes(p + QStringLiteral("/imagens/1.JPG"), "minha figura"));
        QVERIFY(PreparaPastaPrograma(p, QStringLiteral(QUELVANA_DADOS_EXEMPLO)));
        QVERIFY(QFile::exists(p + QStringLiteral("/imagens/0.jpg")));
        QVERIFY(QFile::exists(p + QStringLiteral("/imagens/15.jpg")));
        QVERIFY(!QFile::exists(p + QStringLiteral("/imagens/1.jpg")));
        QCOMPARE(LeTexto(p + QStringLiteral("/imagens/1.JPG")).texto,
                 QStringLiteral("minha figura"));
        QVERIFY(!QFile::exists(p + QStringLiteral("/Musicas/Luz do Mundo.txt")));
        QVERIFY(!QFile::exists(p + QStringLiteral("/Imagens")));
    }

    void segundaCopiaNaoRoda() {
        QTemporaryDir d;
        {
            InstanciaUnica primeira(d.path());
            QVERIFY(primeira.Obtida());
            InstanciaUnica segunda(d.path());
            QVERIFY(!segunda.Obtida());
        }
        InstanciaUnica depois(d.path());
        QVERIFY(depois.Obtida());
    }

    void inicioEEncerramento() {
        Programa p;
        // The Bible list is read up to the first empty slot.
        for (int i = 0; i < 4; ++i)
            p.ajustes->GravaItemListaBiblia(i, QStringLiteral("Salmos %1:1").arg(i + 1));
        p.ajustes->GravaItemListaBiblia(5, QStringLiteral("não lido"));
        p.ajustes->GravaTemaHabilitado(7, false);
        {
            AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
            m.Inicia();
            m.Janela().show();
            QVERIFY(p.estado.CargaConcluida);
            QCOMPARE(p.estado.alinhamento, Alinhamento::Centro);
            QCOMPARE(p.estado.VersaoPrograma, QStringLiteral(QUELVANA_VERSAO));
            QCOMPARE(ListaDaBiblia(m.Biblia())->count(), 4);
            QVERIFY(!m.Janela().findChild<QCheckBox*>(QStringLiteral("ChkIM7"))->isChecked());
            QVERIFY(m.Janela().findChild<QCheckBox*>(QStringLiteral("ChkIM6"))->isChecked());
            QCOMPARE(ListaDeMusicas(m)->count(), 13);
            QVERIFY(m.Projecao().isVisible());
            // Only one screen offscreen: the operator was told, the window stays normal.
            QCOMPARE(p.dialogos.mensagens.size(), 1);
            QVERIFY(!m.Projecao().Maximizado());

            // A song from the list: read and normalised, its title projected, then its stanzas.
            const QString arquivo =
                p.estado.PastaPrograma + QStringLiteral("/Musicas/Santo, Santo.txt");
            ListaDeMusicas(m)->setCurrentRow(
                ListaDeMusicas(m)->Procura(QStringLiteral("Santo, Santo")));
            QTest::keyClick(ListaDeMusicas(m), Qt::Key_Return);
            QCOMPARE(m.Musica().MusicaAtual, arquivo);
            QCOMPARE(m.AoVivo().Situacao().modo, ModoExibicao::Titulo);
            QCOMPARE(m.Projecao().UltimoTexto(), QStringLiteral("SANTO, SANTO"));
            QVERIFY(LeTexto(arquivo).texto.startsWith(
                QStringLiteral("Santo, santo, nós cantamos é o coro da manhã\r\n")));
            m.AoVivo().Navega(Verbo::Proxima);
            AcessoAoVivo(m.AoVivo()).Rola();
            QCOMPARE(m.AoVivo().Situacao().estrofeAtual, 1);
            // Theme 1 writes in capitals, draws outline and shadow and fades the stanza in; the
            // long lines were broken to fit the small window.
            QCOMPARE(QString(m.Projecao().TextoProjetado())
                         .replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                     QStringLiteral("SANTO, SANTO, NÓS CANTAMOS É O CORO DA MANHÃ ERGUEMOS NOSSAS "
                                    "VOZES E O DIA AMANHECE EM CANÇÃO"));
            QVERIFY(m.Projecao().FadeEmCurso());

            // A song deleted after it was listed: the operator is asked, the projection keeps its
            // text.
            QFile::remove(p.estado.PastaPrograma + QStringLiteral("/Musicas/Luz do Mundo.txt"));
            m.Louvor().ListMusicasDuploClique(
                p.estado.PastaPrograma + QStringLiteral("/Musicas/Luz do Mundo.txt"), true, -1);
            QCOMPARE(p.dialogos.perguntas.last(),
                     QStringLiteral("Arquivo não encontrado.\r\n\r\nDeseja baixar a letra desta "
                                    "música na internet?"));
            QVERIFY(m.Projecao().TextoProjetado().startsWith(QStringLiteral("SANTO")));
            QCOMPARE(m.Musica().MusicaAtual, arquivo);

            p.estado.alinhamento = Alinhamento::Esquerda;
            m.Temas().Habilita(3, false);
            ListaDaBiblia(m.Biblia())->clear();
            ListaDaBiblia(m.Biblia())->addItem(QStringLiteral("João 3:16"));
            // A song is live: closing asks first; "no" keeps everything up.
            const qsizetype perguntas = p.dialogos.perguntas.size();
            m.Janela().close();
            QCOMPARE(p.dialogos.perguntas.size(), perguntas + 1);
            QCOMPARE(p.dialogos.perguntas.last(), kPerguntaFechar);
            QVERIFY(m.Janela().isVisible() && m.Projecao().isVisible());
            p.dialogos.respostas << true;
            m.Janela().close();
            QVERIFY(!m.Projecao().isVisible());
        }
        QCOMPARE(p.ajustes->Alinhamento(), 1);
        QVERIFY(!p.ajustes->TemaHabilitado(3));
        QVERIFY(!p.ajustes->TemaHabilitado(7));
        QVERIFY(p.ajustes->TemaHabilitado(0));
        QCOMPARE(p.ajustes->ItemListaBiblia(0), QStringLiteral("João 3:16"));
    }

    // The window answers before the library is in memory: the list the search for one space
    // leaves is shown at once (a song named in one word with no space in its lyrics is not in
    // it), the lyrics are read afterwards in slices between the events, a search typed
    // meanwhile finds what it needs on disk, and the search delay is measured at the end on a
    // search of its own, without touching the list.
    void bibliotecaLidaDepoisDaJanela() {
        Programa p;
        const QString m0 = p.estado.PastaPrograma + QStringLiteral("/Musicas/");
        QVERIFY(GravaBytes(m0 + QStringLiteral("Sozinha.txt"), "semespacos"));
        QVERIFY(GravaBytes(m0 + QStringLiteral("Ventania.txt"), "um vento forte"));
        for (int i = 0; i < 300; ++i)
            QVERIFY(GravaBytes(m0 + QStringLiteral("Canto %1.txt").arg(i), "letra comum"));
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        qint64 relogio = 0;
        m.Biblioteca().Busca().UsaRelogio([&] { return relogio += 25000; });
        auto itens = [&] {
            QStringList r;
            for (int i = 0; i < ListaDeMusicas(m)->count(); ++i)
                r.append(ListaDeMusicas(m)->Texto(i));
            return r;
        };
        const QStringList partida = itens();
        QCOMPARE(partida.size(), 13 + 300 + 1);
        QVERIFY(!partida.contains(QStringLiteral("Sozinha")));
        QCOMPARE(partida.last(), QStringLiteral("Ventania"));
        const auto* aquecimento = m.Janela().findChild<QTimer*>(QStringLiteral("aquecimento"));
        QVERIFY(aquecimento && aquecimento->isActive());
        QCOMPARE(m.Biblioteca().Busca().AtrasoBusca(), 10);
        CaixaDeBusca(m)->setText(QStringLiteral("semespa"));
        BuscaNaBiblioteca(m);
        QCOMPARE(itens(), QStringList{QStringLiteral("Sozinha")});
        for (int i = 0; i < 1000 && aquecimento->isActive(); ++i)
            QCoreApplication::processEvents();
        QVERIFY(!aquecimento->isActive());
        QCOMPARE(m.Biblioteca().Busca().AtrasoBusca(), 10 + 25);
        QCOMPARE(itens(), QStringList{QStringLiteral("Sozinha")});
    }

    // Once the window is up: an optional update is left for the operator to ask for, the
    // announcement is shown; the help menu checks for updates and opens the about box without
    // blocking the window.
    void servicosDaPartidaEMenuAjuda() {
        Programa p;
        ServidorHttpTeste servidor;
        QVERIFY(p.registro->WriteString(kChavePrograma, QStringLiteral("SiteFabricante"),
                                        servidor.Url(QString())));
        servidor.paginas.insert("/update.php",
                                {"text/plain", "x!*!99.0.0!*!http://127.0.0.1:9/q.deb"});
        servidor.paginas.insert("/html/getUrlComunicado.php",
                                {"text/plain", "k1!*!" + servidor.Url("/c.html").toLatin1()});
        servidor.paginas.insert("/c.html", {"text/html", "<p>Aviso da Zentavo</p>"});
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        p.dialogos.mensagens.clear(); // the single screen's warning
        m.Servicos().VerificacoesDaPartida();
        QTRY_VERIFY_WITH_TIMEOUT(m.Servicos().Comunicado(), 20000);
        QCOMPARE(p.dialogos.perguntas + p.dialogos.mensagens, QStringList());
        QTRY_VERIFY(m.Servicos().Comunicado()->Carregada());
        QVERIFY(Filho<PaginaComunicado>(*m.Servicos().Comunicado(), QStringLiteral("WB"))
                    ->toPlainText()
                    .contains(QStringLiteral("Aviso da Zentavo")));

        auto* menu = m.Janela().findChild<QMenu*>(QStringLiteral("mnAjuda"));
        QVERIFY(menu);
        QStringList itens;
        for (QAction* a : menu->actions())
            itens.append(a->text());
        QCOMPARE(itens, (QStringList{"Arquivo de Ajuda", "Verificar Atualizações",
                                     "Suporte técnico", "Sobre o Programa..."}));
        menu->actions().at(1)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(
            p.dialogos.perguntas,
            QStringList{"Você está utilizando a versão " QUELVANA_VERSAO
                        "\r\n\r\nDeseja atualizar para a versão 99.0.0 agora?"},
            20000);
        menu->actions().at(3)->trigger();
        QVERIFY(m.Servicos().Sobre() && m.Servicos().Sobre()->isVisible() &&
                !m.Servicos().Sobre()->isModal());
    }

    // The Bible pane from the keyboard: a reference typed with completion, added, shown from
    // the list and stepped verse by verse; a theme change keeps the verse; a song takes over.
    void leituraBiblica() {
        Programa p;
        const QString pasta = p.estado.PastaPrograma + QStringLiteral("/Biblia/");
        QByteArray velho, novo;
        CodificaWindows1252(QStringLiteral(">Gênesis [1]\r\n1 No princípio.\r\n"), velho);
        QString joao = QStringLiteral(">João [3]\r\n");
        for (int v = 1; v <= 18; ++v)
            joao += QStringLiteral("%1 Verso %1 de João.\r\n").arg(v);
        CodificaWindows1252(joao, novo);
        QVERIFY(GravaBytes(pasta + QStringLiteral("Velho_TST.txt"), velho));
        QVERIFY(GravaBytes(pasta + QStringLiteral("Novo_TST.txt"), novo));
        {
            AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
            m.Inicia();
            m.Janela().show();
            QVERIFY(QTest::qWaitForWindowExposed(&m.Janela()));
            PainelBiblia& b = m.Biblia();
            QVERIFY(Filho<QLabel>(b, QStringLiteral("PicSemBiblia"))->isHidden());
            QCOMPARE(Filho<QLabel>(b, QStringLiteral("LbVersao"))->text(),
                     QStringLiteral("Tradução: TST"));
            QApplication::setActiveWindow(&m.Janela());
            QTRY_VERIFY(m.Janela().isActiveWindow());
            QTest::keyClick(&m.Janela(), Qt::Key_B, Qt::AltModifier);
            QVERIFY(m.Janela().PainelBibliaVisivel());
            CaixaDaReferencia(b)->setFocus();
            QTest::keyClicks(CaixaDaReferencia(b), QStringLiteral("joa3 16"));
            QCOMPARE(CaixaDaReferencia(b)->text(), QStringLiteral("João 3 16"));
            QTest::keyClick(CaixaDaReferencia(b), Qt::Key_Return);
            QCOMPARE(ListaDaBiblia(b)->count(), 1);
            QCOMPARE(ListaDaBiblia(b)->item(0)->text(), QStringLiteral("João 3:16"));
            QVERIFY(CaixaDaReferencia(b)->text().isEmpty());
            QCOMPARE(p.ajustes->ItemListaBiblia(0), QStringLiteral("João 3:16")); // saved at once
            QVERIFY(!m.AoVivo().Situacao().leituraNaTela); // adding shows nothing
            // A reference the version lacks is not added.
            QTest::keyClicks(CaixaDaReferencia(b), QStringLiteral("joa3 19"));
            QTest::keyClick(CaixaDaReferencia(b), Qt::Key_Return);
            QCOMPARE(ListaDaBiblia(b)->count(), 1);
            CaixaDaReferencia(b)->clear();

            const int temaInicial = p.estado.TemaAtual;
            p.sorteio = FonteAleatoriaRoteiro({4, 9, 11});
            QTest::keyClick(CaixaDaReferencia(b), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), ListaDaBiblia(b));
            QTest::keyClick(ListaDaBiblia(b), Qt::Key_Return);
            auto projetado = [&m] {
                return QString(m.Projecao().TextoProjetado())
                    .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                    .trimmed();
            };
            QVERIFY(m.AoVivo().Situacao().leituraNaTela);
            QCOMPARE(m.AoVivo().Situacao().modo, ModoExibicao::Biblia);
            QCOMPARE(projetado(), QStringLiteral("João 3:16 Verso 16 de João."));
            QVERIFY(b.BotoesVisiveis());
            QCOMPARE(p.estado.TemaAtual, temaInicial); // the first passage keeps the start theme
            QVERIFY(m.Musica().MusicaAtual.isEmpty());

            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(projetado(), QStringLiteral("João 3:17 Verso 17 de João."));
            Filho<QPushButton>(m.Janela(), QStringLiteral("CMDProximo0"))->click();
            QCOMPARE(b.ReferenciaAtual(), QStringLiteral("João 3:18"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(p.dialogos.mensagens.last(), QStringLiteral("Já está no último"));
            QCOMPARE(projetado(), QStringLiteral("João 3:18 Verso 18 de João."));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            QCOMPARE(projetado(), QStringLiteral("João 3:17 Verso 17 de João."));
            QCOMPARE(p.estado.TemaAtual, temaInicial); // steps draw no theme
            // The live verbs (the remote's): next and previous step the passage as the arrows
            // do; a stanza or the title means nothing for it.
            m.AoVivo().Navega(Verbo::Proxima);
            QCOMPARE(projetado(), QStringLiteral("João 3:18 Verso 18 de João."));
            m.AoVivo().Navega(Verbo::Estrofe, 1);
            m.AoVivo().Navega(Verbo::Titulo);
            QCOMPARE(projetado(), QStringLiteral("João 3:18 Verso 18 de João."));
            m.AoVivo().Navega(Verbo::Anterior);
            QCOMPARE(projetado(), QStringLiteral("João 3:17 Verso 17 de João."));

            // CTRL held: the preview steps, the projection waits for the release.
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control);
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Left);
            QCOMPARE(projetado(), QStringLiteral("João 3:17 Verso 17 de João."));
            QVERIFY(m.AoVivo().Previa().Bloco().Caption().startsWith(QStringLiteral("João 3:16")));
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
            QCOMPARE(projetado(), QStringLiteral("João 3:16 Verso 16 de João."));

            // A theme applied by the operator: the same verse again, in the new look.
            m.Temas().Aplica(6);
            QTRY_COMPARE(p.estado.TemaAtual, 6); // once its picture is prepared
            QCOMPARE(projetado(), QStringLiteral("João 3:16 Verso 16 de João."));
            QVERIFY(m.AoVivo().Situacao().leituraNaTela);
            // Showing a passage again draws the next theme.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(p.estado.TemaAtual, 4);

            // A song takes over: the verse buttons go, the arrows step stanzas again.
            m.Louvor().ListMusicasDuploClique(
                p.estado.PastaPrograma + QStringLiteral("/Musicas/Santo, Santo.txt"), true, -1);
            QVERIFY(!b.BotoesVisiveis());
            QVERIFY(!m.AoVivo().Situacao().leituraNaTela);
            m.Janela().close();
        }
        // The list comes back at the next start.
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        QCOMPARE(ListaDaBiblia(m.Biblia())->count(), 1);
    }

    // "Pesquisar versões" of the version menu opens the download window; a version downloaded
    // joins the menu and one removed leaves it, while the current version and its passage on
    // screen stay (though the new version sorts before it).
    void baixaVersaoPeloMenu() {
        Programa p;
        ServidorHttpTeste servidor;
        QVERIFY(p.registro->WriteString(kChavePrograma, QStringLiteral("ServicoBiblias"),
                                        servidor.Url(QString())));
        const QString pasta = p.estado.PastaPrograma + QStringLiteral("/Biblia/");
        QByteArray velho, novo, outro;
        CodificaWindows1252(QStringLiteral(">Gênesis [1]\r\n1 No princípio.\r\n"), velho);
        CodificaWindows1252(QStringLiteral(">João [3]\r\n1 Um.\r\n2 Dois.\r\n"), novo);
        CodificaWindows1252(QStringLiteral(">João [3]\r\n1 Um.\r\n2 Outro.\r\n"), outro);
        QVERIFY(GravaBytes(pasta + QStringLiteral("Velho_TST.txt"), velho));
        QVERIFY(GravaBytes(pasta + QStringLiteral("Novo_TST.txt"), novo));
        servidor.paginas.insert(
            "/Arquivos/Biblia-Texto/listar.php",
            {"text/plain",
             "[Lista]<br>url|:|" + servidor.Url("/b/").toLatin1() + "|:|AAA|:|Primeira<br>"});
        servidor.paginas.insert("/b/Velho_AAA.txt", {"text/plain", velho});
        servidor.paginas.insert("/b/Novo_AAA.txt", {"text/plain", outro});
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        PainelBiblia& b = MostraPassagem(m, QStringLiteral("João 3:2"));
        auto projetado = [&m] { return Projetado(m); };
        auto versoesNoMenu = [&b] {
            b.AbreMenuVersoes(QPoint());
            Filho<QMenu>(b, QStringLiteral("mn_versoes"))->hide();
            QStringList r;
            for (QAction* a : Filho<QMenu>(b, QStringLiteral("mn_versoes"))->actions())
                if (a->isCheckable()) r.append(a->text() + (a->isChecked() ? "*" : ""));
            return r;
        };
        QCOMPARE(projetado(), QStringLiteral("João 3:2 Dois."));
        p.dialogos.mensagens.clear();

        Filho<QMenu>(b, QStringLiteral("mn_versoes"))->actions().last()->trigger();
        QCOMPARE(Filho<QMenu>(b, QStringLiteral("mn_versoes"))->actions().last()->text(),
                 QStringLiteral("Pesquisar versões"));
        FrmBaixarBiblia* janela = m.Servicos().BaixarBiblia();
        QVERIFY(janela && janela->isVisible());
        Filho<QLineEdit>(*janela, QStringLiteral("Text1"))->setText(QStringLiteral("primeira"));
        QTest::keyClick(Filho<QLineEdit>(*janela, QStringLiteral("Text1")), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(Filho<QListWidget>(*janela, QStringLiteral("List1"))->count(), 1,
                                  20000);
        Filho<QListWidget>(*janela, QStringLiteral("List1"))->item(0)->setCheckState(Qt::Checked);
        Filho<QPushButton>(*janela, QStringLiteral("Command3"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!janela->PassoEmCurso(), 20000);
        QCOMPARE(p.dialogos.mensagens.size(), 1);
        QVERIFY2(p.dialogos.mensagens.first().startsWith(
                     QStringLiteral("Download concluído. Traduções instaladas:\r\r")),
                 qPrintable(p.dialogos.mensagens.first()));
        p.dialogos.mensagens.clear();
        // The menu names the version beside its tag, as the service named it.
        QCOMPARE(versoesNoMenu(),
                 (QStringList{"AAA — " + p.ajustes->NomeVersaoBiblia("AAA"), "TST*"}));
        QVERIFY(!p.ajustes->NomeVersaoBiblia(QStringLiteral("AAA")).isEmpty());
        QCOMPARE(Filho<QLabel>(b, QStringLiteral("LbVersao"))->text(),
                 QStringLiteral("Tradução: TST"));
        QCOMPARE(projetado(), QStringLiteral("João 3:2 Dois."));
        b.mn_ib_Click(1);
        QCOMPARE(projetado(), QStringLiteral("João 3:2 Outro."));
        b.mn_ib_Click(2);

        // Removed again: the menu loses it.
        Filho<QListWidget>(*janela, QStringLiteral("List1"))->item(0)->setCheckState(Qt::Unchecked);
        p.dialogos.respostas = {true};
        Filho<QPushButton>(*janela, QStringLiteral("Command3"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!janela->PassoEmCurso(), 20000);
        QCOMPARE(p.dialogos.perguntas, QStringList{"Deseja remover AAA?"});
        QCOMPARE(versoesNoMenu(), QStringList{"TST*"});
        QCOMPARE(projetado(), QStringLiteral("João 3:2 Dois."));
        Filho<QPushButton>(*janela, QStringLiteral("Command2"))->click();
        QTRY_VERIFY(!m.Servicos().BaixarBiblia());
    }

    // A Bible imported from Zefania XML becomes the current version and the verse on screen is
    // shown again in it; switching back from the menu shows the first version's text.
    void importaEMudaTraducao() {
        Programa p;
        const QString pasta = p.estado.PastaPrograma + QStringLiteral("/Biblia/");
        QByteArray velho, novo;
        CodificaWindows1252(QStringLiteral(">Gênesis [1]\r\n1 No princípio.\r\n"), velho);
        CodificaWindows1252(QStringLiteral(">João [3]\r\n1 Um.\r\n2 Dois.\r\n"), novo);
        QVERIFY(GravaBytes(pasta + QStringLiteral("Velho_TST.txt"), velho));
        QVERIFY(GravaBytes(pasta + QStringLiteral("Novo_TST.txt"), novo));
        const QString xml = p.dir.path() + QStringLiteral("/biblia.xml");
        QVERIFY(GravaBytes(xml,
                           "<?xml version='1.0' encoding='UTF-8'?>"
                           "<XMLBIBLE biblename='Nova Tradução'><BIBLEBOOK bnumber='43'>"
                           "<CHAPTER cnumber='3'><VERS vnumber='1'>Primeiro.</VERS>"
                           "<VERS vnumber='2'>Segundo.</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>"));
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        PainelBiblia& b = MostraPassagem(m, QStringLiteral("João 3:2"));
        auto projetado = [&m] { return Projetado(m); };
        QCOMPARE(projetado(), QStringLiteral("João 3:2 Dois."));

        p.dialogos.arquivos = {xml};
        p.dialogos.entradas = {QStringLiteral("NT_2024")}; // "_" cannot be in a tag
        b.ImportaBiblia();
        QCOMPARE(Filho<QLabel>(b, QStringLiteral("LbVersao"))->text(),
                 QStringLiteral("Tradução: NT-2024"));
        QVERIFY(QFile::exists(pasta + QStringLiteral("Velho_NT-2024.txt")));
        QVERIFY(p.dialogos.mensagens.last().startsWith(QStringLiteral(
            "Bíblia importada como \"NT-2024\": 1 livros, 1 capítulos, 2 versículos.")));
        QCOMPARE(projetado(), QStringLiteral("João 3:2 Segundo."));
        QCOMPARE(p.ajustes->TextoBibliaPadrao(), QStringLiteral("Velho_NT-2024.txt"));

        // Back to the first version from the menu.
        b.mn_ib_Click(2);
        QCOMPARE(Filho<QLabel>(b, QStringLiteral("LbVersao"))->text(),
                 QStringLiteral("Tradução: TST"));
        QCOMPARE(projetado(), QStringLiteral("João 3:2 Dois."));
        // A passage the chosen version lacks: the screen keeps no text of the other one.
        ListaDaBiblia(b)->addItem(QStringLiteral("Gênesis 1:1"));
        ListaDaBiblia(b)->setCurrentRow(1);
        b.ExibeNaTela();
        b.mn_ib_Click(1);
        QVERIFY(!b.BotoesVisiveis());
        QVERIFY(p.dialogos.mensagens.last().contains(QStringLiteral("não existe nesta tradução")));
        // ... nor does it come back with the next theme or projector resize.
        b.RecarregaVersiculo();
        QVERIFY(!m.Projecao().TextoVisivel());
        QVERIFY(!projetado().contains(QStringLiteral("princípio")));

        // "Exibir na tela" on an entry this version lacks: the operator is told, and the
        // passage the audience saw goes.
        ListaDaBiblia(b)->setCurrentRow(0); // João 3:2, in this version
        b.ExibeNaTela();
        QVERIFY(m.Projecao().TextoVisivel());
        const int ditas = p.dialogos.mensagens.size();
        ListaDaBiblia(b)->setCurrentRow(1); // Gênesis 1:1, not in it
        b.ExibeNaTela();
        QCOMPARE(p.dialogos.mensagens.size(), ditas + 1);
        QVERIFY(p.dialogos.mensagens.last().contains(QStringLiteral("Gênesis 1:1")));
        QVERIFY(!m.Projecao().TextoVisivel());

        // Importing the version on screen again, with the tag in another case: its new text is
        // shown at once, and one version is left under that tag.
        ListaDaBiblia(b)->setCurrentRow(0);
        b.ExibeNaTela();
        QCOMPARE(projetado(), QStringLiteral("João 3:2 Segundo."));
        QVERIFY(GravaBytes(xml,
                           "<XMLBIBLE><BIBLEBOOK bnumber='43'><CHAPTER cnumber='3'>"
                           "<VERS vnumber='1'>Um novo.</VERS><VERS vnumber='2'>Dois novo.</VERS>"
                           "</CHAPTER></BIBLEBOOK></XMLBIBLE>"));
        p.dialogos.arquivos = {xml};
        p.dialogos.entradas = {QStringLiteral("nt-2024")};
        p.dialogos.respostas = {true}; // replace it
        b.ImportaBiblia();
        QCOMPARE(projetado(), QStringLiteral("João 3:2 Dois novo."));
        QCOMPARE(QDir(pasta)
                     .entryList({QStringLiteral("*_nt-2024.txt")}, QDir::Files,
                                QDir::Name | QDir::IgnoreCase)
                     .size(),
                 2);
        QVERIFY(!QFile::exists(pasta + QStringLiteral("Velho_NT-2024.txt")));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("Novo_NT-2024.txt")));
        const QList<QAction*> menu = Filho<QMenu>(b, QStringLiteral("mn_versoes"))->actions();
        QCOMPARE(std::count_if(menu.cbegin(), menu.cend(),
                               [](const QAction* a) { return a->isCheckable(); }),
                 2); // TST and nt-2024

        // A file that is no Bible: told why, nothing written.
        const QString ruim = p.dir.path() + QStringLiteral("/ruim.xml");
        QVERIFY(GravaBytes(ruim, "<html><body>nada</body></html>"));
        p.dialogos.arquivos = {ruim};
        const int versoes = QDir(pasta).entryList(QDir::Files).size();
        b.ImportaBiblia();
        QVERIFY(p.dialogos.mensagens.last().startsWith(
            QStringLiteral("Não foi possível importar esta Bíblia.")));
        QCOMPARE(QDir(pasta).entryList(QDir::Files).size(), versoes);
    }

    // Words instead of a reference: Enter in the reference box opens the word search, whose
    // index is built on a worker; the verses come with the words marked (a verse's own "<" is
    // text) and the hits per book; Enter puts the first in the Bible list and on the projector,
    // and the operator window takes the arrows again. Closing the window mid-build stops it.
    // The remote control on the real program: left on, it serves at start; its search is the
    // operator's, in the same order (the accent-free group too); a phone's commands reach the
    // live item, the screen modes and the ticker; a new PIN ends the sessions; a port in use is
    // told at start.
    void controleRemotoPeloPrograma() {
        Programa p;
        const int porta = RemotoLigadoNumaPortaLivre(p);
        QVERIFY(porta > 0);
        const QString biblia = p.estado.PastaPrograma + QStringLiteral("/Biblia/");
        QByteArray velho, novo;
        CodificaWindows1252(QStringLiteral(">Gênesis [1]\r\n1 No princípio.\r\n"), velho);
        CodificaWindows1252(QStringLiteral(">João [3]\r\n1 Um.\r\n2 Dois.\r\n"), novo);
        QVERIFY(GravaBytes(biblia + QStringLiteral("Velho_TST.txt"), velho));
        QVERIFY(GravaBytes(biblia + QStringLiteral("Novo_TST.txt"), novo));
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        QVERIFY(m.Remoto().Ligado());
        QNetworkAccessManager rede;
        QString token;
        auto pede = [&](const QByteArray& metodo, const QString& caminho,
                        const QByteArray& corpo = {}) -> std::pair<int, QByteArray> {
            QNetworkRequest r(
                QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(caminho)));
            if (!token.isEmpty()) r.setRawHeader("Authorization", "Bearer " + token.toLatin1());
            std::unique_ptr<QNetworkReply> resposta(rede.sendCustomRequest(r, metodo, corpo));
            if (!QTest::qWaitFor([&] { return resposta->isFinished(); }, 20000)) return {-1, {}};
            return std::pair{resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                             resposta->readAll()};
        };
        token = QJsonDocument::fromJson(pede("POST", "/api/entrar", "{\"pin\":\"112233\"}").second)
                    .object()
                    .value("token")
                    .toString();
        QVERIFY(!token.isEmpty());

        const auto [status, corpo] = pede("GET", QStringLiteral("/api/musicas?q=graca"));
        QCOMPARE(status, 200);
        QStringList remoto;
        QString id;
        for (const QJsonValue v : QJsonDocument::fromJson(corpo).array()) {
            remoto.append(v.toObject().value("nome").toString());
            if (remoto.last() == QStringLiteral("Amanhecer de Graça"))
                id = v.toObject().value("id").toString();
        }
        CaixaDeBusca(m)->setText(QStringLiteral("graca"));
        BuscaNaBiblioteca(m);
        QCOMPARE(remoto, m.Biblioteca().Busca().Entradas());
        QVERIFY(!id.isEmpty());

        QCOMPARE(pede("POST", "/api/musicas/projeta", "{\"id\":\"" + id.toUtf8() + "\"}").first,
                 200);
        QVERIFY(m.Musica().MusicaAtual.endsWith(QStringLiteral("/Amanhecer de Graça.txt")));
        QCOMPARE(m.AoVivo().Situacao().modo, ModoExibicao::Titulo);
        QCOMPARE(pede("POST", "/api/musicas/projeta", "{\"id\":\"../../segredo\"}").first, 404);
        QCOMPARE(pede("POST", "/api/estrofe/2").first, 200);
        AcessoAoVivo(m.AoVivo()).Rola();
        QCOMPARE(m.AoVivo().Situacao().estrofeAtual, 2);
        QCOMPARE(Projetado(m), QString(m.AoVivo().Situacao().estrofes[1].Texto)
                                   .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                                   .trimmed());
        const QJsonObject estado =
            QJsonDocument::fromJson(pede("GET", "/api/estado").second).object();
        QCOMPARE(estado.value("estrofeAtual").toInt(), 2);
        QCOMPARE(estado.value("titulo").toString(), QStringLiteral("Amanhecer de Graça"));
        // The title over stanza 2: no stanza is current (the stage's next is stanza 1), and
        // the next one is stanza 1.
        QCOMPARE(pede("POST", "/api/titulo").first, 200);
        QCOMPARE(m.AoVivo().Situacao().modo, ModoExibicao::Titulo);
        QCOMPARE(QJsonDocument::fromJson(pede("GET", "/api/estado").second)
                     .object()
                     .value("estrofeAtual")
                     .toInt(-1),
                 0);
        QCOMPARE(pede("POST", "/api/proxima").first, 200);
        AcessoAoVivo(m.AoVivo()).Rola();
        QCOMPARE(m.AoVivo().Situacao().estrofeAtual, 1);
        QCOMPARE(Projetado(m), QString(m.AoVivo().Situacao().estrofes[0].Texto)
                                   .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                                   .trimmed());
        QCOMPARE(QJsonDocument::fromJson(pede("GET", "/api/estado").second)
                     .object()
                     .value("estrofeAtual")
                     .toInt(),
                 1);
        QCOMPARE(pede("POST", "/api/tela/preta").first, 200);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Preto);
        QCOMPARE(pede("POST", "/api/tela/texto").first, 200);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Texto);
        QCOMPARE(pede("POST", "/api/aviso", "{\"texto\":\"<b>Culto</b> às 19h\"}").first, 200);
        QVERIFY(m.Avisos().Ativo());
        QCOMPARE(m.Avisos().Texto(), QStringLiteral("<b>Culto</b> às 19h"));
        // The phone stops the notice.
        QCOMPARE(pede("POST", "/api/aviso/parar").first, 200);
        QVERIFY(!m.Avisos().Ativo());
        // A passage typed on the phone is named by its reference, not by what was typed.
        QCOMPARE(pede("POST", "/api/biblia", "{\"referencia\":\"joão 3 2\"}").first, 200);
        QCOMPARE(QJsonDocument::fromJson(pede("GET", "/api/estado").second)
                     .object()
                     .value("titulo")
                     .toString(),
                 QStringLiteral("João 3:2"));
        // The hint of the phone's box: "jo" is João.
        QCOMPARE(pede("POST", "/api/biblia", "{\"referencia\":\"jo 3 1\"}").first, 200);
        QCOMPARE(QJsonDocument::fromJson(pede("GET", "/api/estado").second)
                     .object()
                     .value("titulo")
                     .toString(),
                 QStringLiteral("João 3:1"));

        m.Remoto().RenovaPin();
        QVERIFY(m.Remoto().Pin() != QStringLiteral("112233"));
        QCOMPARE(p.ajustes->RemotoPin(), m.Remoto().Pin());
        QCOMPARE(pede("GET", "/api/estado").first, 401);
        p.dialogos.respostas = {true}; // "Deseja fechar o Quelvana?": yes
        m.Janela().close();
        QVERIFY(!m.Remoto().Ligado());
        QVERIFY(p.ajustes->RemotoAtivo()); // closing keeps the choice for the next start

        // The port taken by another program: the start says so, and goes on.
        QTcpServer ocupada;
        QVERIFY(ocupada.listen(QHostAddress::Any, 0));
        p.ajustes->GravaRemotoPorta(ocupada.serverPort());
        p.dialogos.mensagens.clear();
        AcessoAoPrograma outra(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        outra.Inicia();
        QVERIFY(!outra.Remoto().Ligado());
        QTRY_VERIFY(std::any_of(
            p.dialogos.mensagens.cbegin(), p.dialogos.mensagens.cend(), [](const QString& t) {
                return t.startsWith(QStringLiteral("O controle remoto não foi ligado")) &&
                       t.contains(QStringLiteral("já está em uso"));
            }));
    }

    // The remote's sessions and searches on the real program: two phones searching at once get
    // each its own songs, a phone's older search gives way to its newer one (409, answered in
    // the order asked); a session
    // outlives a restart, kept in the settings as its SHA-256 only; a logout ends it; wrong PINs
    // from many addresses pause PIN entry and the window says so until "Renovar PIN", while the
    // QR code's token still pairs a phone, once; the state's notices come from memory until
    // their file changes.
    void remotoSessoesEBuscas() {
        Programa p;
        const int porta = RemotoLigadoNumaPortaLivre(p);
        QVERIFY(porta > 0);
        auto m = std::make_unique<AcessoAoPrograma>(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m->Inicia();
        m->Janela().show();
        QVERIFY(m->Remoto().Ligado());
        QNetworkAccessManager rede;
        auto envia = [&](const QByteArray& metodo, const QString& caminho, const QString& token,
                         const QByteArray& corpo = {}) {
            QNetworkRequest r(
                QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(caminho)));
            if (!token.isEmpty()) r.setRawHeader("Authorization", "Bearer " + token.toLatin1());
            return std::unique_ptr<QNetworkReply>(rede.sendCustomRequest(r, metodo, corpo));
        };
        auto espera = [](QNetworkReply& r) -> std::pair<int, QByteArray> {
            if (!QTest::qWaitFor([&] { return r.isFinished(); }, 20000)) return {-1, {}};
            return {r.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), r.readAll()};
        };
        auto entra = [&](const QByteArray& corpo) {
            auto r = envia("POST", QStringLiteral("/api/entrar"), {}, corpo);
            return QJsonDocument::fromJson(espera(*r).second).object().value("token").toString();
        };
        auto nomes = [](const QByteArray& corpo) {
            QStringList r;
            for (const QJsonValue v : QJsonDocument::fromJson(corpo).array())
                r.append(v.toObject().value("nome").toString());
            return r;
        };
        const QString um = entra("{\"pin\":\"112233\"}"), dois = entra("{\"pin\":\"112233\"}");
        QVERIFY(!um.isEmpty() && !dois.isEmpty());

        auto graca = envia("GET", QStringLiteral("/api/musicas?q=graca"), um);
        auto vida = envia("GET", QStringLiteral("/api/musicas?q=vida"), dois);
        auto velha = envia("GET", QStringLiteral("/api/musicas?q=a"), um); // replaced below
        QTRY_VERIFY(m->Remoto().BuscasEmCurso() > 0 || velha->isFinished());
        auto nova = envia("GET", QStringLiteral("/api/musicas?q=santo"), um);
        const auto [sGraca, cGraca] = espera(*graca);
        const auto [sVida, cVida] = espera(*vida);
        const auto [sVelha, cVelha] = espera(*velha);
        const auto [sNova, cNova] = espera(*nova);
        QCOMPARE(sVida, 200);
        QCOMPARE(sNova, 200);
        // Answered or replaced, a phone never gets another search's songs.
        QVERIFY(sGraca == 200 || sGraca == 409);
        QVERIFY(sVelha == 200 || sVelha == 409);
        BuscaBiblioteca& operador = m->Biblioteca().Busca();
        for (const auto& [texto, status, corpo] :
             {std::tuple{QStringLiteral("graca"), sGraca, cGraca},
              std::tuple{QStringLiteral("vida"), sVida, cVida},
              std::tuple{QStringLiteral("a"), sVelha, cVelha},
              std::tuple{QStringLiteral("santo"), sNova, cNova}}) {
            if (status != 200) continue;
            operador.BuscaMusicas(operador.PastaMusicas(), texto);
            QCOMPARE(nomes(corpo), operador.Entradas());
        }
        QVERIFY(nomes(cVida) != nomes(cNova));
        // Two searches of one phone back to back on its connection: the newer replaces the
        // older, which is answered 409 first (the answers keep the order asked).
        {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, porta);
            const QByteArray cabecalhos =
                " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(porta) +
                "\r\nAuthorization: Bearer " + um.toLatin1() + "\r\n\r\n";
            s.write("GET /api/musicas?q=graca" + cabecalhos + "GET /api/musicas?q=santo" +
                    cabecalhos);
            QByteArray lido;
            QList<std::pair<int, QByteArray>> respostas;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    lido += s.readAll();
                    for (qsizetype fim; (fim = lido.indexOf("\r\n\r\n")) >= 0;) {
                        const qsizetype t = lido.indexOf("Content-Length: ");
                        const qsizetype n =
                            lido.mid(t + 16, lido.indexOf('\r', t) - t - 16).toLongLong();
                        if (lido.size() < fim + 4 + n) break;
                        respostas.append({lido.mid(9, 3).toInt(), lido.mid(fim + 4, n)});
                        lido.remove(0, fim + 4 + n);
                    }
                    return respostas.size() == 2;
                },
                20000));
            QCOMPARE(respostas[0].first, 409);
            QCOMPARE(respostas[1].first, 200);
            QCOMPARE(nomes(respostas[1].second), nomes(cNova));
        }

        // Restarted: the phones keep their sessions; the settings hold no token.
        const QString guardadas = p.ajustes->RemotoSessoes();
        QVERIFY(guardadas.contains(QString::fromLatin1(AcessoRemoto::Resumo(um))));
        QVERIFY(!guardadas.contains(um) && !guardadas.contains(dois));
        p.dialogos.respostas = {true}; // "Deseja fechar o Quelvana?": yes
        m->Janela().close();
        m.reset();
        m = std::make_unique<AcessoAoPrograma>(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m->Inicia();
        QVERIFY(m->Remoto().Ligado());
        QCOMPARE(espera(*envia("GET", QStringLiteral("/api/estado"), um)).first, 200);
        QCOMPARE(espera(*envia("POST", QStringLiteral("/api/sair"), dois)).first, 200);
        QCOMPARE(espera(*envia("GET", QStringLiteral("/api/estado"), dois)).first, 401);

        // The notices: the state reads their file again only once it changed.
        const QString arquivo = p.estado.PastaPrograma + QStringLiteral("/Dados/avisos.txt");
        auto avisos = [&] {
            return QJsonDocument::fromJson(
                       espera(*envia("GET", QStringLiteral("/api/estado"), um)).second)
                .object()
                .value("avisos")
                .toArray()
                .size();
        };
        QVERIFY(GravaBytes(arquivo, "Culto as 19h\r\nSanta ceia\r\n"));
        QCOMPARE(avisos(), 2);
        const QDateTime quando = QFileInfo(arquivo).lastModified();
        QVERIFY(GravaBytes(arquivo, "Culto as 19h\r\nSanta-ceia\r\n")); // same size and time
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(quando, QFileDevice::FileModificationTime));
        }
        QCOMPARE(avisos(), 2);
        QVERIFY(GravaBytes(arquivo, "Um\r\nDois\r\nTres\r\n"));
        QCOMPARE(avisos(), 3);

        // Wrong PINs from many addresses: PIN entry pauses for everyone, the window says so.
        FrmControleRemoto& janela = m->JanelaDoRemoto();
        auto* pausa = Filho<QLabel>(janela, QStringLiteral("LabelPausa"));
        QVERIFY(pausa->text().isEmpty());
        auto status = [porta](const QString& origem, const QByteArray& corpo) {
            QTcpSocket s;
            s.bind(QHostAddress(origem));
            s.connectToHost(QHostAddress::LocalHost, porta);
            s.write("POST /api/entrar HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(porta) +
                    "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(corpo.size()) +
                    "\r\n\r\n" + corpo);
            (void)QTest::qWaitFor([&] { return s.state() == QAbstractSocket::UnconnectedState; },
                                  5000);
            return s.readAll().mid(9, 3).toInt();
        };
        for (int i = 0; i < AcessoRemoto::kOrcamentoErros; ++i)
            QCOMPARE(status(QStringLiteral("127.0.5.%1").arg(1 + i / 4), "{\"pin\":\"000000\"}"),
                     401);
        QVERIFY(m->Remoto().PinPausado());
        QVERIFY(pausa->text().contains(QStringLiteral("pausada")));
        QCOMPARE(status(QStringLiteral("127.0.6.1"), "{\"pin\":\"112233\"}"), 503);
        const QString qr = m->Remoto().EnderecoDePareamento();
        QVERIFY(qr.contains(QStringLiteral("/#p=")));
        const QByteArray token = qr.section(QStringLiteral("#p="), 1).toLatin1();
        QCOMPARE(status(QStringLiteral("127.0.6.1"), "{\"pareamento\":\"" + token + "\"}"), 200);
        QVERIFY(m->Remoto().EnderecoDePareamento() != qr); // once only
        QCOMPARE(status(QStringLiteral("127.0.6.2"), "{\"pareamento\":\"" + token + "\"}"), 401);
        Filho<QPushButton>(janela, QStringLiteral("CmdRenovar"))->click();
        QVERIFY(pausa->text().isEmpty());
        QVERIFY(p.ajustes->RemotoSessoes().isEmpty());
        QCOMPARE(status(QStringLiteral("127.0.6.3"),
                        "{\"pin\":\"" + m->Remoto().Pin().toLatin1() + "\"}"),
                 200);
        p.dialogos.respostas = {true};
        m->Janela().close();
    }

    void buscaPorPalavras() {
        Programa p;
        const QString pasta = p.estado.PastaPrograma + QStringLiteral("/Biblia/");
        QByteArray velho, novo;
        CodificaWindows1252(QStringLiteral(">Gênesis [1]\r\n1 No princípio <b>era</b> a luz.\r\n"
                                           "2 E a terra estava vazia.\r\n"),
                            velho);
        CodificaWindows1252(
            QStringLiteral(">Mateus [13]\r\n1 Naquele dia.\r\n2 Muita gente.\r\n"
                           "3 O grão de mostarda é pequeno.\r\n4 As aves.\r\n"
                           ">Lucas [13]\r\n1 Semelhante aos grãos de mostarda.\r\n"),
            novo);
        QVERIFY(GravaBytes(pasta + QStringLiteral("Velho_TST.txt"), velho));
        QVERIFY(GravaBytes(pasta + QStringLiteral("Novo_TST.txt"), novo));
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m.Janela()));
        PainelBiblia& b = m.Biblia();
        QApplication::setActiveWindow(&m.Janela());
        QTest::keyClick(&m.Janela(), Qt::Key_B, Qt::AltModifier);
        CaixaDaReferencia(b)->setFocus();
        // A book's name alone is no word search.
        CaixaDaReferencia(b)->setText(QStringLiteral("Mateus"));
        QTest::keyClick(CaixaDaReferencia(b), Qt::Key_Return);
        QVERIFY(!b.findChild<QWidget*>(QStringLiteral("FrmBuscaBiblia")));
        CaixaDaReferencia(b)->clear();
        QTest::keyClicks(CaixaDaReferencia(b), QStringLiteral("grao mostarda"));
        QTest::keyClick(CaixaDaReferencia(b), Qt::Key_Return);
        QVERIFY(CaixaDaReferencia(b)->text().isEmpty());
        auto* janela = b.findChild<QWidget*>(QStringLiteral("FrmBuscaBiblia"));
        QVERIFY(janela && janela->isVisible());
        QCOMPARE(Filho<QLineEdit>(*janela, QStringLiteral("TextPalavras"))->text(),
                 QStringLiteral("grao mostarda"));
        auto* resultados = Filho<QListWidget>(*janela, QStringLiteral("ListResultados"));
        QTRY_COMPARE_WITH_TIMEOUT(resultados->count(), 2, 10000);
        QCOMPARE(resultados->item(0)->text(),
                 QStringLiteral("Mateus 13:3 — O grão de mostarda é pequeno."));
        QCOMPARE(Filho<QLabel>(*janela, QStringLiteral("LabelResumo"))->text(),
                 QStringLiteral("2 versículos: Mateus 1 · Lucas 1"));
        const QString html = resultados->item(1)->data(Qt::UserRole + 1).toString();
        QVERIFY2(html.contains(QStringLiteral("<b><u>grãos</u></b> de <b><u>mostarda</u></b>")),
                 qPrintable(html));

        // A verse's markup is shown as text, never taken as markup.
        auto* palavras = Filho<QLineEdit>(*janela, QStringLiteral("TextPalavras"));
        palavras->setText(QStringLiteral("princípio"));
        QCOMPARE(resultados->count(), 1);
        QVERIFY(resultados->item(0)
                    ->data(Qt::UserRole + 1)
                    .toString()
                    .contains(QStringLiteral("&lt;b&gt;era&lt;/b&gt;")));
        // The book filter, and words no verse holds.
        palavras->setText(QStringLiteral("mostarda"));
        auto* onde = Filho<QComboBox>(*janela, QStringLiteral("ComboOnde"));
        onde->setCurrentIndex(onde->findData(42)); // Lucas
        QCOMPARE(resultados->count(), 1);
        QVERIFY(resultados->item(0)->text().startsWith(QStringLiteral("Lucas 13:1")));
        onde->setCurrentIndex(onde->findData(-1)); // the Old Testament
        QCOMPARE(resultados->count(), 0);
        QVERIFY(Filho<QLabel>(*janela, QStringLiteral("LabelResumo"))
                    ->text()
                    .startsWith(QStringLiteral("Nenhum versículo")));
        onde->setCurrentIndex(0);

        // Enter in the box goes to the results, the first one chosen; nothing is shown yet.
        const QString antes = Projetado(m);
        QTest::keyClick(palavras, Qt::Key_Return);
        QCOMPARE(ListaDaBiblia(b)->count(), 0);
        QCOMPARE(Projetado(m), antes);
        QCOMPARE(resultados->currentRow(), 0);
        QTRY_VERIFY(resultados->hasFocus());
        // Back in the box, Down chooses the second; Enter there, then Enter in the list shows
        // it: into the Bible list and on the projector, as a typed reference.
        palavras->setFocus();
        QTest::keyClick(palavras, Qt::Key_Down);
        QTest::keyClick(palavras, Qt::Key_Return);
        QCOMPARE(ListaDaBiblia(b)->count(), 0);
        QTest::keyClick(resultados, Qt::Key_Return);
        QCOMPARE(ListaDaBiblia(b)->count(), 1);
        QCOMPARE(ListaDaBiblia(b)->item(0)->text(), QStringLiteral("Lucas 13:1"));
        QCOMPARE(Projetado(m).simplified(),
                 QStringLiteral("Lucas 13:1 Semelhante aos grãos de mostarda."));
        QVERIFY(b.BotoesVisiveis());
        // A double click on the other one.
        const QRect r = resultados->visualItemRect(resultados->item(0));
        QTest::mouseClick(resultados->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(resultados->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(ListaDaBiblia(b)->count(), 2);
        QCOMPARE(Projetado(m).simplified(),
                 QStringLiteral("Mateus 13:3 O grão de mostarda é pequeno."));
        QTRY_VERIFY(m.Janela().isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(Projetado(m).simplified(), QStringLiteral("Mateus 13:4 As aves."));

        // Closed while another version's index is still being built: the building stops, and
        // the search starts it again when the window opens.
        janela->close();
        QVERIFY(!janela->isVisible());
        b.BuscaPalavras(QStringLiteral("terra"));
        QTRY_COMPARE_WITH_TIMEOUT(resultados->count(), 1, 10000);
        QCOMPARE(Filho<QPushButton>(*janela, QStringLiteral("CmdExibir"))->text(),
                 QStringLiteral("Exibir na tela"));
    }

    // The SWORD modules of the machine in the version menu: marked, after the program's own; one
    // that cannot be read is shown disabled with the reason; the KJV module is read like any
    // version and remembered across a restart.
    void modulosSwordNoMenu() {
        QTemporaryDir sword;
        QDir(sword.path()).mkpath(QStringLiteral("mods.d"));
        QDir(sword.path()).mkpath(QStringLiteral("modules/texts/ztext/c"));
        QVERIFY(GravaBytes(sword.path() + QStringLiteral("/mods.d/cifrada.conf"),
                           "[Cifrada]\nDataPath=./modules/texts/ztext/c/\nModDrv=zText\n"
                           "CipherKey=\nAbbreviation=CIF\n"));
        QVERIFY(GravaBytes(sword.path() + QStringLiteral("/modules/texts/ztext/c/ot.bzz"), "x"));
        // Told only by libsword, which the menu asks when it opens (its Old Testament's files
        // are all there).
        for (const char* dado : {"ot.bzs", "ot.bzv"})
            QVERIFY(GravaBytes(sword.path() + QStringLiteral("/modules/texts/ztext/c/") +
                                   QLatin1String(dado),
                               "x"));
        QVERIFY(GravaBytes(sword.path() + QStringLiteral("/mods.d/marciana.conf"),
                           "[Marciana]\nDataPath=./modules/texts/ztext/c/\nModDrv=zText\n"
                           "Versification=Marte\nAbbreviation=MAR\n"));
        const bool kjv = QFile::exists(QStringLiteral("/usr/share/sword/mods.d/engKJV2006eb.conf"));
        // The folders the program looks in, for this test only.
        const QByteArray antes = qgetenv("QUELVANA_SWORD");
        const bool definida = qEnvironmentVariableIsSet("QUELVANA_SWORD");
        const auto restaura = qScopeGuard([&] {
            if (definida)
                qputenv("QUELVANA_SWORD", antes);
            else
                qunsetenv("QUELVANA_SWORD");
        });
        qputenv("QUELVANA_SWORD",
                (sword.path() + (kjv ? QStringLiteral(":/usr/share/sword") : QString())).toUtf8());
        Programa p;
        QByteArray velho;
        CodificaWindows1252(QStringLiteral(">Gênesis [1]\r\n1 No princípio.\r\n"), velho);
        QVERIFY(
            GravaBytes(p.estado.PastaPrograma + QStringLiteral("/Biblia/Velho_TST.txt"), velho));
        {
            AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
            m.Inicia();
            PainelBiblia& b = m.Biblia();
            b.AbreMenuVersoes(QPoint(0, 0));
            auto* menu = Filho<QMenu>(b, QStringLiteral("mn_versoes"));
            menu->hide();
            QStringList rotulos;
            for (const QAction* a : menu->actions())
                if (a->isCheckable())
                    rotulos.append(a->text() +
                                   (a->isEnabled() ? QString() : QStringLiteral(" [x]")));
            QCOMPARE(rotulos.first(), QStringLiteral("TST"));
            QVERIFY(rotulos.contains(QStringLiteral(
                "CIF (SWORD) — indisponível: cifrado, falta a chave de desbloqueio [x]")));
            QVERIFY(rotulos.contains(QStringLiteral(
                "MAR (SWORD) — indisponível: sistema de versículos desconhecido (Marte) [x]")));
            if (!kjv) QSKIP("sword-text-kjv is not installed");
            const int n =
                int(rotulos.indexOf(QStringLiteral("KJV (SWORD) — King James Version"))) + 1;
            QVERIFY(n > 1);
            b.mn_ib_Click(n);
            QCOMPARE(Filho<QLabel>(b, QStringLiteral("LbVersao"))->text(),
                     QStringLiteral("Tradução: KJV"));
            m.Janela().show();
            m.ClicaAba(2);
            ListaDaBiblia(b)->addItem(QStringLiteral("João 3:16"));
            ListaDaBiblia(b)->setCurrentRow(0);
            b.ExibeNaTela();
            QVERIFY(
                Projetado(m).startsWith(QStringLiteral("João 3:16 For God so loved the world,")));
            Filho<QPushButton>(m.Janela(), QStringLiteral("CMDProximo0"))->click();
            QVERIFY(Projetado(m).startsWith(QStringLiteral("João 3:17 For God sent not his Son")));
            // The chapter's last verse: stepping on tells so and the verse stays, as in the
            // program's own versions; the next chapter is its own entry.
            ListaDaBiblia(b)->addItem(QStringLiteral("João 3:36"));
            ListaDaBiblia(b)->setCurrentRow(1);
            b.ExibeNaTela();
            Filho<QPushButton>(m.Janela(), QStringLiteral("CMDProximo0"))->click();
            QCOMPARE(p.dialogos.mensagens.last(), QStringLiteral("Já está no último"));
            QVERIFY(Projetado(m).startsWith(QStringLiteral("João 3:36 He that believeth")));
            ListaDaBiblia(b)->addItem(QStringLiteral("João 4:1"));
            ListaDaBiblia(b)->setCurrentRow(2);
            b.ExibeNaTela();
            QVERIFY(Projetado(m).startsWith(QStringLiteral("João 4:1 When therefore the Lord")));
        }
        AcessoAoPrograma depois(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        depois.Inicia();
        QCOMPARE(Filho<QLabel>(depois.Biblia(), QStringLiteral("LbVersao"))->text(),
                 QStringLiteral("Tradução: KJV"));
    }

    // A church keeps its library and its running order from the program: a song added in the
    // editor is found by a lyrics word, put in the event list with a passage, shown from there;
    // the song on screen edited and renamed keeps its stanza; deleted, it leaves the screen sane;
    // the list comes back at the next start.
    void manutencaoEListaDeEventos() {
        Programa p;
        QByteArray velho, novo;
        CodificaWindows1252(QStringLiteral(">Gênesis [1]\r\n1 No princípio.\r\n"), velho);
        CodificaWindows1252(QStringLiteral(">João [3]\r\n1 Um.\r\n2 Dois.\r\n"), novo);
        QVERIFY(
            GravaBytes(p.estado.PastaPrograma + QStringLiteral("/Biblia/Velho_TST.txt"), velho));
        QVERIFY(GravaBytes(p.estado.PastaPrograma + QStringLiteral("/Biblia/Novo_TST.txt"), novo));
        const QString agenda = p.estado.PastaPrograma + QStringLiteral("/Dados/agenda.dat");
        const QString nova = p.estado.PastaPrograma + QStringLiteral("/Musicas/Nova Canção.txt");
        {
            AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
            m.Inicia();
            m.Janela().show();
            QVERIFY(!m.Lista()); // an empty agenda opens no window
            m.Biblioteca().UsaExecutorDoEditor([](FrmEditar& e) {
                Filho<QLineEdit>(e, QStringLiteral("Text1"))
                    ->setText(QStringLiteral("Nova Canção"));
                Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))
                    ->setPlainText(QStringLiteral("Aleluia vitoriosa\n\nSegunda estrofe aqui\n\n"
                                                  "Terceira estrofe"));
                Clica(e, QStringLiteral("Command1"));
            });
            m.Biblioteca().AddLetra();
            QVERIFY(QFile::exists(nova));
            QCOMPARE(ListaDeMusicas(m)->TextoAtual(), QStringLiteral("Nova Canção"));
            CaixaDeBusca(m)->setText(QStringLiteral("vitoriosa"));
            BuscaNaBiblioteca(m);
            QCOMPARE(ListaDeMusicas(m)->count(), 1);
            ListaDeMusicas(m)->setCurrentRow(0);
            Clica(m.Biblioteca(), QStringLiteral("Command2"));
            QVERIFY(m.Lista() && m.Lista()->isVisible());
            Clica(m.Biblioteca(), QStringLiteral("Command2")); // never twice
            ListaDaBiblia(m.Biblia())->addItem(QStringLiteral("João 3:2"));
            ListaDaBiblia(m.Biblia())->setCurrentRow(0);
            Clica(m.Biblia(), QStringLiteral("Command3"));
            QCOMPARE(LeAgenda(agenda).entradas, (QStringList{QStringLiteral("Nova Canção"),
                                                             QStringLiteral("Bíblia: João 3:2")}));

            // From the list: the passage, then the song.
            Filho<QListWidget>(*m.Lista(), QStringLiteral("List1"))->setCurrentRow(1);
            Clica(*m.Lista(), QStringLiteral("ButtonZv1"));
            QVERIFY(m.Janela().PainelBibliaVisivel());
            QVERIFY(m.AoVivo().Situacao().leituraNaTela);
            QCOMPARE(m.Biblia().ReferenciaAtual(), QStringLiteral("João 3:2"));
            CaixaDeBusca(m)->setText(QStringLiteral("outra coisa"));
            Filho<QListWidget>(*m.Lista(), QStringLiteral("List1"))->setCurrentRow(0);
            Clica(*m.Lista(), QStringLiteral("ButtonZv1"));
            QVERIFY(!m.Janela().PainelBibliaVisivel());
            QCOMPARE(m.Musica().MusicaAtual, nova);
            m.AoVivo().Navega(Verbo::Estrofe, 2);
            AcessoAoVivo(m.AoVivo()).Rola();
            QCOMPARE(m.AoVivo().Situacao().estrofeAtual, 2);

            // The song on screen edited and renamed: reloaded on the same stanza.
            m.Biblioteca().UsaExecutorDoEditor([](FrmEditar& e) {
                Filho<QLineEdit>(e, QStringLiteral("Text1"))
                    ->setText(QStringLiteral("Canção Renovada"));
                Filho<QPlainTextEdit>(e, QStringLiteral("Text2"))
                    ->setPlainText(QStringLiteral("Aleluia vitoriosa\n\nSegunda estrofe mudada\n\n"
                                                  "Terceira estrofe"));
                Clica(e, QStringLiteral("Command1"));
            });
            Clica(m.Biblioteca(), QStringLiteral("Command7"));
            const QString renovada =
                p.estado.PastaPrograma + QStringLiteral("/Musicas/Canção Renovada.txt");
            QVERIFY(!QFile::exists(nova));
            QCOMPARE(m.Musica().MusicaAtual, renovada);
            QCOMPARE(ListaDeMusicas(m)->TextoAtual(), QStringLiteral("Canção Renovada"));
            QCOMPARE(m.AoVivo().Situacao().estrofeAtual, 2);
            QVERIFY(QString(m.Projecao().TextoProjetado()).contains(QStringLiteral("MUDADA")));

            // Deleted while on screen: asked, gone, the projection keeps its text, and a theme
            // change does not go looking for the file.
            p.dialogos.respostas = {true};
            const int perguntas = p.dialogos.perguntas.size();
            Clica(m.Biblioteca(), QStringLiteral("Command6"));
            QCOMPARE(p.dialogos.perguntas.last(),
                     QStringLiteral("Deseja realmente excluir 'Canção Renovada' ?"));
            QVERIFY(!QFile::exists(renovada));
            QVERIFY(m.Musica().MusicaAtual.isEmpty());
            QVERIFY(QString(m.Projecao().TextoProjetado()).contains(QStringLiteral("MUDADA")));
            // A theme in another look (capitals off) fits the song again from the lyrics it
            // holds: nothing of the old fitting is drawn in the new look.
            TemaVisual minusculas = m.Temas().Tema(5);
            minusculas.Maiusculas = false;
            m.Temas().AlteraTema(5, minusculas);
            m.Temas().Aplica(5);
            QCOMPARE(p.dialogos.perguntas.size(), perguntas + 1);
            QVERIFY2(QString(m.Projecao().TextoProjetado()).contains(QStringLiteral("mudada")),
                     qPrintable(m.Projecao().TextoProjetado()));
            QCOMPARE(m.AoVivo().Situacao().estrofeAtual, 2);
            m.Janela().close();
        }
        // The running order survives, and opens by itself.
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        m.Culto().AbreSeNaoVazia();
        QVERIFY(m.Lista());
        QCOMPARE(m.Lista()->Entradas().size(), 2);
        // Its song is gone: showing it ends in the message of "Exibir na tela".
        Filho<QListWidget>(*m.Lista(), QStringLiteral("List1"))->setCurrentRow(0);
        Clica(*m.Lista(), QStringLiteral("ButtonZv1"));
        QCOMPARE(p.dialogos.mensagens.last(),
                 QStringLiteral("Primeiro selecione na lista o nome da música que deseja exibir"));
    }

    // The memory a change of the screen freed is given back once the screen has rested: a
    // stanza shown schedules it, another change restarts the pause, and it runs once.
    void memoriaDevolvidaDepoisDaMudanca() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        auto* pausa = new AdiamentoManual;
        int devolvida = 0;
        m.UsaDevolucao(std::unique_ptr<Adiamento>(pausa), [&] { ++devolvida; });
        m.Inicia();
        m.Janela().show();
        pausa->Dispara();
        devolvida = 0;
        CaixaDeBusca(m)->setFocus();
        QTest::keyClicks(CaixaDeBusca(m), QStringLiteral("h1"));
        BuscaNaBiblioteca(m);
        QTest::keyClick(CaixaDeBusca(m), Qt::Key_Down);
        QTest::keyClick(ListaDeMusicas(m), Qt::Key_Return);
        AcessoAoVivo(m.AoVivo()).Rola();
        QVERIFY(pausa->Pendente());
        m.AoVivo().Navega(Verbo::Proxima);
        AcessoAoVivo(m.AoVivo()).Rola();
        QCOMPARE(devolvida, 0);
        pausa->Dispara();
        QCOMPARE(devolvida, 1);
        QVERIFY(!pausa->Pendente());
        pausa->Dispara();
        QCOMPARE(devolvida, 1);
    }

    // A hymn on the chorus, "h1" typed again in the search box (the digit jumps, Down steps),
    // the hymn opened again from the list: its title is projected.
    void hinoAbertoDeNovoMostraOTitulo() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        QApplication::setActiveWindow(&m.Janela());
        QTRY_VERIFY(m.Janela().isActiveWindow());
        auto abreH1 = [&] {
            CaixaDeBusca(m)->setFocus();
            CaixaDeBusca(m)->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("h1"));
            QCOMPARE(QApplication::focusWidget(),
                     CaixaDeBusca(m)); // the jump kept the typing there
            QCOMPARE(CaixaDeBusca(m)->text(), QStringLiteral("h1"));
            BuscaNaBiblioteca(m);
            QTest::keyClick(CaixaDeBusca(m), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), ListaDeMusicas(m));
            QTest::keyClick(ListaDeMusicas(m), Qt::Key_Return);
            AcessoAoVivo(m.AoVivo()).Rola();
        };
        abreH1();
        const QString titulo = m.Projecao().UltimoTexto();
        QVERIFY(titulo.contains(QStringLiteral("MANHÃ DE GLÓRIA")));
        m.AoVivo().Navega(Verbo::Proxima);
        m.AoVivo().Navega(Verbo::Proxima);
        AcessoAoVivo(m.AoVivo()).Rola();
        QVERIFY(m.Projecao().UltimoTexto() != titulo);
        abreH1();
        QCOMPARE(m.Projecao().UltimoTexto(), titulo);
    }

    // Typing in the search box while a hymn is live leaves the projector as it was ("c2" and
    // "cantai" hold the digits and the C of the jump keys); Enter there shows the first song
    // found; a search that finds nothing says so in the list, which stays empty.
    void digitarNaBuscaNaoMudaOAoVivo() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        QApplication::setActiveWindow(&m.Janela());
        QTRY_VERIFY(m.Janela().isActiveWindow());
        auto rola = [&] { AcessoAoVivo(m.AoVivo()).Rola(); };
        auto digita = [&](const QString& texto) {
            CaixaDeBusca(m)->setFocus();
            CaixaDeBusca(m)->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), texto);
            QCOMPARE(CaixaDeBusca(m)->text(), texto);
        };
        digita(QStringLiteral("h1"));
        QTest::keyClick(CaixaDeBusca(m), Qt::Key_Return); // before the search ran: waits for it
        BuscaNaBiblioteca(m);
        rola();
        QVERIFY(m.Musica().EhHinario);
        QVERIFY(m.Projecao().UltimoTexto().contains(QStringLiteral("MANHÃ DE GLÓRIA")));
        QVERIFY(m.AoVivo().Situacao().botoesHinario >= 2);
        m.AoVivo().Navega(Verbo::Proxima);
        rola();
        const int estrofe = m.AoVivo().Situacao().estrofeAtual;
        const QString projetado = m.Projecao().UltimoTexto();
        for (const QString& texto :
             {QStringLiteral("c2"), QStringLiteral("cantai"), QStringLiteral("1 2 3 C")}) {
            digita(texto);
            rola();
            QCOMPARE(m.AoVivo().Situacao().estrofeAtual, estrofe);
            QCOMPARE(m.Projecao().UltimoTexto(), projetado);
        }
        // The jump keys still jump from elsewhere (here the song list): C to the chorus.
        ListaDeMusicas(m)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
        rola();
        QVERIFY(m.Projecao().UltimoTexto() != projetado);

        digita(QStringLiteral("zzqx sem resultado"));
        BuscaNaBiblioteca(m);
        QCOMPARE(ListaDeMusicas(m)->count(), 0);
        QCOMPARE(ListaDeMusicas(m)->Aviso(), kNadaEncontrado);
        const QString antes = m.Projecao().UltimoTexto();
        QTest::keyClick(CaixaDeBusca(m), Qt::Key_Return); // nothing to show: nothing happens
        QCOMPARE(m.Projecao().UltimoTexto(), antes);
        digita(QStringLiteral("manh"));
        BuscaNaBiblioteca(m);
        QVERIFY(ListaDeMusicas(m)->count() > 0);
        QVERIFY(ListaDeMusicas(m)->Aviso().isEmpty());
    }

    // What the operator window shows, its menus and the tips of its columns, in good
    // Portuguese.
    void textosDaJanelaSemErros() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        QCOMPARE(ErrosDeEscrita(TextosVisiveis(m.Janela())), QStringList());
        // The slips it looks for.
        QCOMPARE(ErrosDeEscrita({QStringLiteral("Proximo tema definido"),
                                 QStringLiteral("o nome da musica"), QStringLiteral("Sobre.."),
                                 QStringLiteral("Quelvana  1.0"), QStringLiteral("versiculo"),
                                 QStringLiteral("Sobre o Programa..."), QStringLiteral("Título")})
                     .size(),
                 5);
    }

    // Markup planted in a song's file name, a Bible version's file and the name the Bible
    // service gives a version is shown as text by every label and tip of every window.
    void dadosDeForaComoTexto() {
        const QString marca = QStringLiteral("<img src=qvmarca.png>");
        Programa p;
        ServidorHttpTeste servidor;
        QVERIFY(p.registro->WriteString(kChavePrograma, QStringLiteral("ServicoBiblias"),
                                        servidor.Url(QString())));
        const QString pasta = p.estado.PastaPrograma;
        QByteArray velho, novo;
        CodificaWindows1252(QStringLiteral(">Gênesis [1]\r\n1 No princípio.\r\n"), velho);
        CodificaWindows1252(QStringLiteral(">João [3]\r\n1 Um.\r\n"), novo);
        QVERIFY(GravaBytes(pasta + QStringLiteral("/Biblia/Velho_") + marca + ".txt", velho));
        QVERIFY(GravaBytes(pasta + QStringLiteral("/Biblia/Novo_") + marca + ".txt", novo));
        QVERIFY(p.ajustes->GravaTextoBibliaPadrao(QStringLiteral("Velho_") + marca + ".txt"));
        QVERIFY(GravaBytes(pasta + QStringLiteral("/Musicas/") + marca + " qvmusica.txt",
                           "Uma letra\r\n"));
        servidor.paginas.insert("/Arquivos/Biblia-Texto/listar.php",
                                {"text/plain", "[Lista]<br>url|:|" +
                                                   servidor.Url("/b/").toLatin1() + "|:|QVM|:|" +
                                                   marca.toLatin1() + "<br>"});
        servidor.travadas.insert("/b/Velho_QVM.txt"); // the status line stays on it
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        // The song chosen: its name under the list.
        CaixaDeBusca(m)->setText(QStringLiteral("qvmusica"));
        BuscaNaBiblioteca(m);
        QCOMPARE(ListaDeMusicas(m)->count(), 1);
        ListaDeMusicas(m)->setCurrentRow(0);
        QVERIFY(Filho<QLabel>(m.Biblioteca(), QStringLiteral("Label4"))->text().contains(marca));
        m.ClicaAba(2);
        QVERIFY(Filho<QLabel>(m.Biblia(), QStringLiteral("LbVersao"))->text().contains(marca));
        // The version the service names, downloading.
        m.Servicos().AbreBaixarBiblia(pasta + QStringLiteral("/Biblia"));
        FrmBaixarBiblia* janela = m.Servicos().BaixarBiblia();
        QVERIFY(janela);
        Filho<QLineEdit>(*janela, QStringLiteral("Text1"))->setText(QStringLiteral("qvmarca"));
        QTest::keyClick(Filho<QLineEdit>(*janela, QStringLiteral("Text1")), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(Filho<QListWidget>(*janela, QStringLiteral("List1"))->count(), 1,
                                  20000);
        Filho<QListWidget>(*janela, QStringLiteral("List1"))->item(0)->setCheckState(Qt::Checked);
        Filho<QPushButton>(*janela, QStringLiteral("Command3"))->click();
        QTRY_VERIFY(Filho<QLabel>(*janela, QStringLiteral("Label2"))->text().contains(marca));
        QCOMPARE(MarcacaoDeFora(marca), QStringList());
        // What it catches.
        QLabel rico(marca + QStringLiteral(" x"));
        rico.setObjectName(QStringLiteral("rico"));
        QCOMPARE(MarcacaoDeFora(marca).size(), 1);
        janela->Interrompe();
    }

    // Whenever the service list changes, the songs it names are fitted ahead (a hymn in its
    // hymnal's folder, a library song; a passage and a song not found left out), so that showing
    // them from the list fits nothing on the spot.
    void listaDoCultoAjustadaAntes() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        QSignalSpy mudou(&m.Culto(), &ListaDoCulto::musicasMudaram);
        QSignalSpy ajustada(&m.Louvor().Prontos(), &AjustesProntos::antecipado);
        for (const char* e :
             {"5 - Longa Jornada", "Bíblia: João 3:16", "Coração Agradecido", "Nenhuma Assim"})
            m.Culto().PorNaLista(QString::fromUtf8(e));
        QCOMPARE(mudou.size(), 1 + 4); // the list read as it opens, then each entry added
        const QStringList arquivos = mudou.last().first().toStringList();
        QCOMPARE(arquivos.size(), 2);
        QVERIFY2(arquivos[0].endsWith(QStringLiteral("/Harpa/5 - Longa Jornada.txt")),
                 qPrintable(arquivos[0]));
        QVERIFY2(arquivos[1].endsWith(QString::fromUtf8("/Musicas/Coração Agradecido.txt")),
                 qPrintable(arquivos[1]));
        QTRY_VERIFY_WITH_TIMEOUT(ajustada.size() >= 2, 20000);
        const int naHora = m.Louvor().Prontos().AjustadosNaHora();
        QVERIFY(m.Culto().MostraEntrada(0));
        QTRY_VERIFY(m.Musica().MusicaAtual.endsWith(QStringLiteral("5 - Longa Jornada.txt")));
        QVERIFY(!m.AoVivo().Situacao().estrofes.isEmpty());
        QCOMPARE(m.Louvor().Prontos().AjustadosNaHora(), naHora);
    }

    // "Lista" opens the service list beside the operator window, on the screen, and leaves the
    // operator window where it was.
    void listaAbreAoLado() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        const QRect tela = m.Janela().screen()->availableGeometry();
        m.Janela().move(tela.topLeft());
        const QRect antes = m.Janela().frameGeometry();
        FrmLista* lista = m.Culto().Abre();
        QCOMPARE(m.Janela().frameGeometry(), antes);
        QVERIFY(tela.contains(lista->frameGeometry()));
        if (tela.width() >= antes.width() + lista->width())
            QCOMPARE(lista->frameGeometry().left(), antes.right() + 1);
    }

    // A folder of songs the library already has asks once: "Manter todas" keeps every one,
    // "Substituir todas" replaces every one.
    void importarPastaPerguntaUmaVez() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        QTemporaryDir origem;
        const QString musicas = p.estado.PastaPrograma + QStringLiteral("/Musicas/");
        for (const QString& nome :
             {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")}) {
            QVERIFY(GravaBytes(musicas + nome + QStringLiteral(".txt"), "Antiga letra\r\n"));
            QVERIFY(
                GravaBytes(origem.path() + u'/' + nome + QStringLiteral(".txt"), "Letra nova\r\n"));
        }
        auto letra = [&](const char* nome) {
            return LeTexto(musicas + QLatin1String(nome) + QStringLiteral(".txt")).texto;
        };
        for (const int resposta : {3, 2}) { // "Manter todas", then "Substituir todas"
            p.dialogos.perguntas.clear();
            p.dialogos.pastas = {origem.path()};
            p.dialogos.escolhas = {resposta};
            m.Biblioteca().ImportaMusicas(true);
            QCOMPARE(p.dialogos.perguntas.size(), 1);
            for (const char* nome : {"Alfa", "Beta", "Gama"})
                QVERIFY2(letra(nome).contains(resposta == 3 ? u"Antiga" : u"nova"), nome);
        }
    }

    // The guide a new program folder receives speaks of the Bible, the notices, the service
    // list and the remote, in the words of the controls the operator sees.
    void ajudaCobreOPrograma() {
        const QString guia = LeTexto(QStringLiteral(QUELVANA_DADOS_EXEMPLO "/Ajuda.html")).texto;
        QVERIFY(!guia.isEmpty());
        static const char* const controles[] = {"Buscar na Bíblia", "Tradução:", "Importar Bíblia…",
                                                "Parar aviso",      "Exibir",    "Por na Lista",
                                                "Renovar PIN",      "/palco",    "Usar esta porta",
                                                "sem conexão",      "jo 3 16"};
        for (const char* c : controles)
            QVERIFY2(guia.contains(QString::fromUtf8(c)), c);
        // Each of them has its section, after the song and theme sections.
        const QStringList titulos = {"7. A Bíblia", "8. Avisos", "9. A lista do culto",
                                     "10. Controle remoto"};
        qsizetype antes = 0;
        for (const QString& t : titulos) {
            const qsizetype onde = guia.indexOf(QStringLiteral("<h2>") + t);
            QVERIFY2(onde > antes, qPrintable(t));
            antes = onde;
        }
    }

    // "Arquivo de Ajuda" opens the guide with the system; when the system cannot, or the guide
    // is missing, the operator is told, with the address.
    void ajudaQueNaoAbreAvisa() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        const QString guia = p.estado.PastaPrograma + QStringLiteral("/Ajuda.html");
        QVERIFY(GravaBytes(guia, "<html><body>Ajuda</body></html>"));
        const qsizetype mensagens = p.dialogos.mensagens.size(); // the start's own
        m.EscolheNoMenu(QStringLiteral("Arquivo de Ajuda"));
        QCOMPARE(p.dialogos.abertos.size(), 1);
        QCOMPARE(p.dialogos.mensagens.size(), mensagens);
        p.dialogos.abre = false; // no browser on this system
        m.EscolheNoMenu(QStringLiteral("Arquivo de Ajuda"));
        QCOMPARE(p.dialogos.mensagens.size(), mensagens + 1);
        QVERIFY(p.dialogos.mensagens.last().startsWith(QStringLiteral("Não foi possível abrir:")));
        QVERIFY(p.dialogos.mensagens.last().contains(p.dialogos.abertos.last()));
    }

    // One look: the operator window's colour behind every window of the program (its own
    // windows, a message box, a menu), buttons in the program's colours (not a blue of their
    // own), a success message in the normal colour.
    void umVisualParaTodasAsJanelas() {
        AplicaVisual(*static_cast<QApplication*>(QCoreApplication::instance()));
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        const QColor janela = PaletaDoPrograma().color(QPalette::Window);
        auto fundo = [](QWidget& w) {
            w.show();
            const QImage img = w.grab().toImage();
            return QColor(img.pixel(img.width() / 2, img.height() - 4));
        };
        m.Culto().Abre();
        m.ClicaLink(QStringLiteral("Label18"));
        QWidget* avisos = m.Janela().findChild<QWidget*>(QStringLiteral("FrmExibeAviso"));
        QVERIFY(avisos);
        QMessageBox caixa(QMessageBox::Question, QStringLiteral("Quelvana"), QStringLiteral("?"),
                          QMessageBox::Yes | QMessageBox::No, &m.Janela());
        QMenu menu(&m.Janela());
        menu.addAction(QStringLiteral("Parar aviso"));
        for (QWidget* w : {static_cast<QWidget*>(&m.Janela()), static_cast<QWidget*>(m.Lista()),
                           avisos, static_cast<QWidget*>(&caixa)})
            QVERIFY2(qAbs(fundo(*w).lightness() - janela.lightness()) < 12,
                     qPrintable(w->objectName() + u' ' + fundo(*w).name()));
        QVERIFY(fundo(menu).lightness() < 80); // dark, as the operator window
        ButtonZv botao;
        botao.resize(90, 28);
        const QImage b = botao.grab().toImage();
        const QColor meio(b.pixel(45, 14));
        QVERIFY2(meio.blue() - meio.red() < 30, qPrintable(meio.name()));
    }

    // Qt's own dialogs speak Portuguese: the standard buttons of a message box and of the
    // one-line input box.
    void dialogosDoQtEmPortugues() {
        QVERIFY(CarregaTraducoesDoQt(*qApp));
        QMessageBox caixa(QMessageBox::Question, QStringLiteral("Quelvana"), QStringLiteral("?"),
                          QMessageBox::Cancel | QMessageBox::Open | QMessageBox::Close);
        QCOMPARE(caixa.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(caixa.button(QMessageBox::Open)->text(), QStringLiteral("Abrir"));
        QCOMPARE(caixa.button(QMessageBox::Close)->text(), QStringLiteral("Fechar"));
        QInputDialog entrada;
        entrada.show();
        auto* botoes = entrada.findChild<QDialogButtonBox*>();
        QVERIFY(botoes);
        QCOMPARE(botoes->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        // The folder dialog's type column.
        QTemporaryDir pasta;
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(pasta.path())),
                 QStringLiteral("Pasta"));
    }

    // The remote's port is chosen in its window and kept: with the port taken by another
    // program the remote cannot start, another port chosen there serves, and a change while
    // it serves moves it.
    void portaDoControleRemoto() {
        Programa p;
        QTcpServer ocupada;
        QVERIFY(ocupada.listen(QHostAddress::Any, 0));
        p.ajustes->GravaRemotoPorta(ocupada.serverPort());
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        p.dialogos.mensagens.clear();
        m.Janela().findChild<QAction*>(QStringLiteral("mnControleRemoto"))->trigger();
        auto* janela = m.Janela().findChild<QWidget*>(QStringLiteral("FrmControleRemoto"));
        QVERIFY(janela && janela->isVisible());
        auto* porta = Filho<QSpinBox>(*janela, QStringLiteral("SpinPorta"));
        QCOMPARE(porta->value(), int(ocupada.serverPort()));
        Filho<QCheckBox>(*janela, QStringLiteral("ChkAtivo"))->click();
        QVERIFY(!m.Remoto().Ligado());
        QVERIFY(p.dialogos.mensagens.last().contains(QStringLiteral("Escolha outra porta")));
        auto livre = [] {
            QTcpServer s;
            return s.listen(QHostAddress::Any, 0) ? int(s.serverPort()) : 0;
        };
        const int outra = livre();
        porta->setValue(outra);
        Filho<QPushButton>(*janela, QStringLiteral("CmdPorta"))->click();
        QCOMPARE(p.ajustes->RemotoPorta(), outra);
        Filho<QCheckBox>(*janela, QStringLiteral("ChkAtivo"))->click();
        QVERIFY(m.Remoto().Ligado());
        QCOMPARE(int(m.Remoto().Porta()), outra);
        QVERIFY(Filho<QLabel>(*janela, QStringLiteral("LabelEnderecos"))
                    ->text()
                    .contains(QStringLiteral(":%1").arg(outra)));
        // While it serves: moved to a free port; to a taken one it stays where it was.
        const int terceira = livre();
        porta->setValue(terceira);
        Filho<QPushButton>(*janela, QStringLiteral("CmdPorta"))->click();
        QCOMPARE(int(m.Remoto().Porta()), terceira);
        QCOMPARE(p.ajustes->RemotoPorta(), terceira);
        porta->setValue(ocupada.serverPort());
        p.dialogos.mensagens.clear();
        Filho<QPushButton>(*janela, QStringLiteral("CmdPorta"))->click();
        QVERIFY(p.dialogos.mensagens.value(0).contains(QStringLiteral("já está em uso")));
        QVERIFY(m.Remoto().Ligado());
        QCOMPARE(int(m.Remoto().Porta()), terceira);
        QCOMPARE(porta->value(), terceira);
        m.Remoto().Desliga();
    }

    // With nothing live the program closes without a question; a notice gliding asks, and
    // "Parar aviso" of the actions menu takes it off.
    void fecharSemNadaNaTela() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        QAction* parar = m.Janela().findChild<QAction*>(QStringLiteral("mnPararAviso"));
        QVERIFY(parar && !parar->isEnabled());
        auto* marca = Filho<QLabel>(m.Janela(), QStringLiteral("LbAvisoAtivo"));
        auto* pararLink = Filho<QLabel>(m.Janela(), QStringLiteral("LbPararAviso"));
        QVERIFY(!marca->isVisible() && !pararLink->isVisible());
        m.Avisos().Exibe(QStringLiteral("Reunião de oração às 19h"));
        QVERIFY(parar->isEnabled());
        // The operator window marks the notice gliding, "Parar aviso" beside the mark.
        QVERIFY(marca->isVisible() && pararLink->isVisible());
        QCOMPARE(pararLink->text(), QStringLiteral("Parar aviso"));
        QTest::mouseClick(pararLink, Qt::LeftButton);
        QVERIFY(!m.Avisos().Ativo());
        QVERIFY(!marca->isVisible() && !pararLink->isVisible());
        m.Avisos().Exibe(QStringLiteral("Reunião de oração às 19h"));
        m.Janela().close();
        QCOMPARE(p.dialogos.perguntas, QStringList{kPerguntaFechar});
        QVERIFY(m.Janela().isVisible());
        parar->trigger();
        QVERIFY(!m.Avisos().Ativo());
        QVERIFY(!m.Projecao().AvisoVisivel());
        QVERIFY(!parar->isEnabled());
        p.dialogos.perguntas.clear();
        m.Janela().close();
        QVERIFY(p.dialogos.perguntas.isEmpty());
        QVERIFY(!m.Janela().isVisible());
    }

    // The delayed search fills the list again while the delete question is up: the song asked
    // about is the one deleted, and no other.
    void excluirEnquantoABuscaRoda() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        const QString musicas = p.estado.PastaPrograma + QStringLiteral("/Musicas/");
        CaixaDeBusca(m)->setText(QStringLiteral("Canção da Manhã"));
        BuscaNaBiblioteca(m);
        ListaDeMusicas(m)->setCurrentRow(0);
        QCOMPARE(ListaDeMusicas(m)->TextoAtual(), QStringLiteral("Canção da Manhã"));
        p.dialogos.respostas = {true};
        p.dialogos.duranteAPergunta = [&m] {
            CaixaDeBusca(m)->setText(QStringLiteral("Amanhecer de Graça"));
            BuscaNaBiblioteca(m);
            ListaDeMusicas(m)->setCurrentRow(0);
        };
        Clica(m.Biblioteca(), QStringLiteral("Command6"));
        QVERIFY(!QFile::exists(musicas + QStringLiteral("Canção da Manhã.txt")));
        QVERIFY(QFile::exists(musicas + QStringLiteral("Amanhecer de Graça.txt")));
    }

    // A fresh install holds no Bible: the pane says so and how to add one.
    void semBibliaInstalada() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        m.ClicaAba(2);
        PainelBiblia& b = m.Biblia();
        QLabel* semBiblia = Filho<QLabel>(b, QStringLiteral("PicSemBiblia"));
        QVERIFY(semBiblia->isVisible());
        QVERIFY(semBiblia->text().contains(QStringLiteral("Nenhuma Bíblia instalada")));
        QVERIFY(semBiblia->text().contains(QStringLiteral("Importar Bíblia")));
        QCOMPARE(Filho<QLabel>(b, QStringLiteral("LbVersao"))->text(),
                 QStringLiteral("Tradução: nenhuma"));
        QTest::keyClicks(CaixaDaReferencia(b), QStringLiteral("gen1 1"));
        QTest::keyClick(CaixaDaReferencia(b), Qt::Key_Return);
        QCOMPARE(ListaDaBiblia(b)->count(), 0);
        // The passage asked is not silently dropped.
        QVERIFY(!p.dialogos.mensagens.isEmpty());
        QVERIFY(p.dialogos.mensagens.last().startsWith(QStringLiteral("Nenhuma Bíblia instalada")));
        QVERIFY(semBiblia->text().contains(QStringLiteral("Pesquisar versões")));
        // "Pesquisar versões" opens the download window even with no version installed.
        b.mn_ib_Click(0);
        QVERIFY(m.Servicos().BaixarBiblia() && m.Servicos().BaixarBiblia()->isVisible());
    }

    // "Puxar letra da internet" with a search that found nothing: the lyrics window opens with
    // that search, the song found is added, and the library lists it and finds it by its words.
    void letraDaInternet() {
        Programa p;
        ServidorHttpTeste servidor;
        for (const char* chave : {"ServicoBuscaWeb", "SiteLetras"})
            QVERIFY(p.registro->WriteString(kChavePrograma, QString::fromLatin1(chave),
                                            servidor.Url(QString())));
        QVERIFY(p.registro->WriteString(kChavePrograma, QStringLiteral("SiteLetras2"),
                                        QStringLiteral("http://127.0.0.1:9")));
        // A newer version is out: a search (one song found, fewer than ten) still offers none.
        QVERIFY(p.registro->WriteString(kChavePrograma, QStringLiteral("ServicoUpdate"),
                                        servidor.Url(QString())));
        servidor.paginas.insert("/update.php", {"text/html", "x!*!99.0.0!*!u!*!"});
        servidor.paginas.insert(
            "/search", {"text/html; charset=utf-8",
                        ("<div class=\"g\"><a href=\"/url?q=" + servidor.Url("/letra/g/") +
                         "&amp;sa=U\"><div>Grandioso És Tu - Coral - LETRAS</div></a></div>")
                            .toUtf8()});
        servidor.paginas.insert("/letra/g/",
                                {"text/html; charset=utf-8",
                                 QStringLiteral("<print-component :lyrics='\"Quando eu "
                                                "maravilhado\ncontemplo\n\nEntão minha alma "
                                                "canta\"' :song=\"{}\">")
                                     .toUtf8()});
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        p.dialogos.mensagens.clear(); // the single screen's warning
        CaixaDeBusca(m)->setText(QStringLiteral("maravilhado"));
        BuscaNaBiblioteca(m);
        QCOMPARE(ListaDeMusicas(m)->count(), 0);
        m.Biblioteca().PuxaLetra();
        FrmBusca* j = m.Servicos().BuscaDeLetras();
        QVERIFY(j && j->isVisible());
        QCOMPARE(Filho<QLineEdit>(*j, QStringLiteral("Text1"))->text(),
                 QStringLiteral("maravilhado"));
        QTRY_VERIFY_WITH_TIMEOUT(!j->Ocupado(), 20000); // the site chosen at opening
        Clica(*j, QStringLiteral("Command1"));
        QTRY_COMPARE_WITH_TIMEOUT(Filho<QListWidget>(*j, QStringLiteral("List1"))->count(), 1,
                                  20000);
        Filho<QListWidget>(*j, QStringLiteral("List1"))->setCurrentRow(0);
        QVERIFY(j->Ocupado());
        QTRY_VERIFY_WITH_TIMEOUT(!j->Ocupado(), 20000);
        QVERIFY(Filho<MiniaturaLetra>(*j, QStringLiteral("Mini"))->TamanhoDaFonte() > 0);
        Filho<QPushButton>(*j, QStringLiteral("CmdSalvar"))->click();
        QVERIFY2(p.dialogos.mensagens.isEmpty(), qPrintable(p.dialogos.mensagens.join("|")));
        QVERIFY2(p.dialogos.perguntas.isEmpty(), qPrintable(p.dialogos.perguntas.join("|")));
        QVERIFY(!m.Servicos().Updates().Verificando());
        QVERIFY(CaixaDeBusca(m)->text().isEmpty());
        QVERIFY(ListaDeMusicas(m)->TemAtual());
        QCOMPARE(ListaDeMusicas(m)->TextoAtual(), QStringLiteral("Grandioso És Tu (Coral)"));
        CaixaDeBusca(m)->setText(QStringLiteral("maravilhado"));
        BuscaNaBiblioteca(m);
        QCOMPARE(ListaDeMusicas(m)->count(), 1);
        ListaDeMusicas(m)->setCurrentRow(-1);
        j->close();
        QVERIFY(ListaDeMusicas(m)->TemAtual());
        QTRY_VERIFY(!m.Servicos().BuscaDeLetras());
    }

    // Songs of another program imported from a folder through the "Adicionar Música" menu: the
    // list shows them and one opens and projects.
    void importaMusicasDeOutroPrograma() {
        Programa p;
        const QString origem = p.dir.path() + QStringLiteral("/exportadas");
        QDir().mkpath(origem);
        QVERIFY(GravaBytes(origem + QStringLiteral("/a.xml"),
                           "<song xmlns=\"http://openlyrics.info/namespace/2009/song\">"
                           "<properties><titles><title>Rocha Firme</title></titles>"
                           "<verseOrder>v1 c v1</verseOrder></properties><lyrics>"
                           "<verse name=\"v1\"><lines>Sobre a rocha<br/>firme estou</lines></verse>"
                           "<verse name=\"c\"><lines>Aleluia</lines></verse></lyrics></song>"));
        QVERIFY(GravaBytes(origem + QStringLiteral("/b.cho"),
                           "{title: Estrela da Manhã Nova}\n[G]Luz do [C]mundo\n"));
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        p.dialogos.mensagens.clear();
        auto* menu = m.Janela().findChild<QMenu*>(QStringLiteral("mnArquivo"));
        QVERIFY(menu);
        QAction* pasta = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QStringLiteral("Importar uma pasta"))) pasta = a;
        QVERIFY(pasta);
        p.dialogos.pastas = {origem};
        pasta->trigger();
        QCOMPARE(p.dialogos.mensagens, QStringList{"2 música(s) importada(s)."});
        QVERIFY(ListaDeMusicas(m)->TemAtual());
        QCOMPARE(ListaDeMusicas(m)->TextoAtual(), QStringLiteral("Rocha Firme"));
        QVERIFY(ListaDeMusicas(m)->Procura(QStringLiteral("Estrela da Manhã Nova")) >= 0);
        Clica(m.Biblioteca(), QStringLiteral("Command8"));
        QCOMPARE(m.AoVivo().Situacao().estrofes.size(), 3); // the verse order expanded
        QVERIFY(m.AoVivo().Situacao().estrofes.first().Texto.contains(QStringLiteral("ROCHA"),
                                                                      Qt::CaseInsensitive));
    }

    void buscaPeloCampo() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        m.Janela().show();
        QTest::keyClicks(CaixaDeBusca(m), QStringLiteral("manh"));
        CaixaDeBusca(m)->insert(QStringLiteral("ã"));
        QVERIFY(m.Biblioteca().findChild<QTimer*>(QStringLiteral("TimerFind"))->isActive());
        BuscaNaBiblioteca(m);
        QStringList itens;
        for (int i = 0; i < ListaDeMusicas(m)->count(); ++i)
            itens.append(ListaDeMusicas(m)->Texto(i));
        // The name first; lyrics matches after it.
        QCOMPARE(itens.first(), QStringLiteral("Canção da Manhã"));
        QVERIFY(!itens.contains(QStringLiteral("Amanhecer de Graça")));
        CaixaDeBusca(m)->setFocus();
        QTest::keyClick(CaixaDeBusca(m), Qt::Key_Down);
        QCOMPARE(ListaDeMusicas(m)->currentRow(), 0);
        // A hymn number lists the hymnal, and opening it projects from that folder.
        CaixaDeBusca(m)->setText(QStringLiteral("h5"));
        BuscaNaBiblioteca(m);
        QCOMPARE(ListaDeMusicas(m)->count(), 1);
        QVERIFY(m.Biblioteca().PastaAtual().endsWith(QStringLiteral("/Harpa")));
        ListaDeMusicas(m)->setCurrentRow(0);
        Clica(m.Biblioteca(), QStringLiteral("Command8"));
        QVERIFY(m.Musica().EhHinario);
        QVERIFY(m.Musica().MusicaAtual.endsWith(QStringLiteral("/Harpa/5 - Longa Jornada.txt")));
    }

    void tilesDosTemas() {
        Programa p;
        QFile::copy(QStringLiteral(QUELVANA_DADOS_EXEMPLO "/Imagens/3.jpg"),
                    p.estado.PastaPrograma + QStringLiteral("/Imagens/3.jpg"));
        QVERIFY(GravaBytes(p.estado.PastaPrograma + QStringLiteral("/Imagens/6.jpg"),
                           "texto com nome de figura"));
        p.ajustes->GravaCampoTema(QStringLiteral("Tipo"), 14, QStringLiteral("CorDeFundo"));
        p.ajustes->GravaCampoTema(QStringLiteral("img"), 14,
                                  p.estado.PastaPrograma + QStringLiteral("/Imagens/3.jpg"));
        FrmQuelvana projecao(&p.estado);
        ModeloTemas t(*p.ajustes, p.estado.PastaPrograma, p.estado, p.sorteio,
                      [&projecao] { return projecao.TamanhoDoFundo(); });
        ColunaTemas c(t, p.estado.CargaConcluida, p.dialogos);
        c.carregaObjetos(16);
        c.show();
        t.Carrega({QStringLiteral("Arial")});
        auto figura = [&c](int i) {
            return c.findChild<QLabel*>(QStringLiteral("ImgFundo%1").arg(i));
        };
        // A colour theme shows its colour and no picture, whatever its picture setting says.
        QVERIFY(!figura(14)->isVisible());
        QCOMPARE(c.findChild<QWidget*>(QStringLiteral("PicImgFundo14"))
                     ->palette()
                     .color(QPalette::Window),
                 QColor(80, 162, 202));
        QVERIFY(t.Figura(14).isNull());
        // A picture theme shows its picture; a broken picture leaves the built-in tile.
        QVERIFY(figura(3)->isVisible());
        QCOMPARE(t.Figura(3).size(), QSize(1920, 1080));
        QVERIFY(figura(6)->isVisible());
        QVERIFY(t.Figura(6).isNull());
        QCOMPARE(t.Tema(3).ArquivoImagem,
                 p.estado.PastaPrograma + QStringLiteral("/Imagens/3.jpg"));
    }

    void modoTresSemImagemAbreOEscolhedor() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        const QString png = FiguraVerde(p);
        QVERIFY(!png.isEmpty());
        // The gallery opens, modal; its menu's "Exibir esta imagem no projetor" on the picture.
        bool galeria = false;
        QTimer::singleShot(0, [&] {
            auto* g = qobject_cast<FrmBrowseImages*>(QApplication::activeModalWidget());
            galeria = g && !g->Escolhendo();
            if (g)
                g->AgeNoComando(QStringLiteral("Exibir no projetor"), png, 1);
            else if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
        });
        m.ClicaModoDeTela(3);
        QTRY_VERIFY(galeria);
        QCOMPARE(p.estado.ModoTela, ModoDaTela::Padrao);
        auto tela = [&] { return m.Projecao().grab().toImage(); };
        const QPoint meio(m.Projecao().width() / 2, m.Projecao().height() / 2);
        // Decoded in the background, then shown.
        QTRY_COMPARE(tela().pixel(meio), qRgb(0, 255, 0));
        QCOMPARE(p.ajustes->PadraoDeFundo(), png);
        m.ClicaModoDeTela(1);
        QVERIFY(tela().pixel(meio) != qRgb(0, 255, 0));
    }

    // The song editor is opened, not run in a loop of its own: "Adicionar" returns with it up,
    // and the song it saves is taken in (listed and selected) once it closes.
    void editorAbertoSemLacoProprio() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        QTimer fecha; // a call that waits for the editor fails rather than hangs
        fecha.setSingleShot(true);
        connect(&fecha, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(QDialog::Rejected);
        });
        fecha.start(3000);
        m.Biblioteca().AddLetra();
        auto* e = qobject_cast<FrmEditar*>(QApplication::activeModalWidget());
        QVERIFY(e && e->isVisible());
        fecha.stop();
        bool rodou = false;
        QTimer::singleShot(0, &m.Janela(), [&] { rodou = true; });
        QTRY_VERIFY(rodou);
        QPointer<FrmEditar> vivo(e);
        Filho<QLineEdit>(*e, QStringLiteral("Text1"))->setText(QStringLiteral("Aberta Agora"));
        Filho<QPlainTextEdit>(*e, QStringLiteral("Text2"))
            ->setPlainText(QStringLiteral("Primeira estrofe\n\nSegunda estrofe"));
        Clica(*e, QStringLiteral("Command1"));
        QTRY_VERIFY(vivo.isNull());
        QVERIFY(
            QFile::exists(p.estado.PastaPrograma + QStringLiteral("/Musicas/Aberta Agora.txt")));
        QTRY_COMPARE(ListaDeMusicas(m)->TextoAtual(), QStringLiteral("Aberta Agora"));
    }

    // The theme dialog, the gallery it opens for "Trocar Imagem" and the picture search the
    // gallery opens are each opened, not run in a loop of their own: every call returns with
    // its window up, the operator window's own events run under the three, and each finishes
    // through its signal, the one below it taking the keys again.
    void dialogosEmCadeiaNaoPrendemOPrograma() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        // Should a call wait for its window to close, the windows are closed after a while, so
        // the test fails rather than hangs.
        QTimer fecha;
        fecha.setSingleShot(true);
        connect(&fecha, &QTimer::timeout, [] {
            while (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(QDialog::Rejected);
        });
        fecha.start(3000);
        emit m.ColunaDeTemas().configurar(0);
        auto* tema = qobject_cast<FrmConfigTema*>(QApplication::activeModalWidget());
        QVERIFY(tema && tema->isVisible());
        Filho<QPushButton>(*tema, "Command1")->click(); // "Trocar Imagem"
        auto* galeria = qobject_cast<FrmBrowseImages*>(QApplication::activeModalWidget());
        QVERIFY(galeria && galeria->Escolhendo());
        QCOMPARE(galeria->parentWidget(), tema);
        galeria->BuscaNaInternet();
        auto* busca = qobject_cast<FrmImageNet*>(QApplication::activeModalWidget());
        QVERIFY(busca && busca->isVisible());
        QCOMPARE(busca->parentWidget(), galeria);
        bool rodou = false;
        QTimer::singleShot(0, &m.Janela(), [&] { rodou = true; });
        QTRY_VERIFY(rodou);
        QVERIFY(tema->isVisible() && galeria->isVisible() && busca->isVisible());
        QPointer<QDialog> b(busca), g(galeria), t(tema);
        QTest::keyClick(busca, Qt::Key_Escape);
        QTRY_VERIFY(b.isNull());
        QCOMPARE(QApplication::activeModalWidget(), galeria);
        galeria->reject();
        QTRY_VERIFY(g.isNull());
        QCOMPARE(QApplication::activeModalWidget(), tema);
        tema->reject();
        QTRY_VERIFY(t.isNull());
        QVERIFY(!QApplication::activeModalWidget());
        fecha.stop();
    }

    // A picture clicked in the gallery and the gallery closed with Escape: nothing goes behind
    // the text, and from the default-background button nothing becomes the default.
    void galeriaFechadaComEscNaoEscolhe() {
        Programa p;
        AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
        m.Inicia();
        const QString png = FiguraVerde(p);
        QVERIFY(!png.isEmpty());
        int galerias = 0;
        auto clicaEEsc = [&] {
            auto* g = qobject_cast<FrmBrowseImages*>(QApplication::activeModalWidget());
            if (!g) {
                if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
                return;
            }
            ++galerias;
            emit g->Grade().Clique(png, 1);
            QTest::keyClick(g, Qt::Key_Escape);
        };
        const QString padrao = p.ajustes->PadraoDeFundo();
        QTimer::singleShot(0, clicaEEsc);
        m.ClicaModoDeTela(3); // the default background, none set: the gallery opens
        QTRY_COMPARE(galerias, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(p.ajustes->PadraoDeFundo(), padrao);
        m.ClicaModoDeTela(1); // text again
        QTimer::singleShot(0, clicaEEsc);
        Filho<QPushButton>(m.Janela(), QStringLiteral("Command15"))->click();
        QTRY_COMPARE(galerias, 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        auto tela = [&] { return m.Projecao().grab().toImage(); };
        QTest::qWait(300); // a picture put behind would have been prepared by now
        QVERIFY(tela().pixel(m.Projecao().width() / 2, m.Projecao().height() / 2) !=
                qRgb(0, 255, 0));
    }
};

QTEST_MAIN(TstApp)
#include "tst_app.moc"
