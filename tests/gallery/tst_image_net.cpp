// The picture search window against the reference server's picture pages on 127.0.0.1: a typed
// search and its pages, a theme button falling back on the maker's service, the preview with
// its failures and its cancel, adding a picture (1024 wide, with its thumbnail, "Sobregravar"
// the second time) and "Exibir agora", the right-click add, and the gallery's link to it.
#include "controles/BotaoFlat.h"
#include "dialogos_teste.h"
#include "filho.h"
#include "gallery/FrmBrowseImages.h"
#include "gallery/FrmImageNet.h"
#include "gallery/FrmPergunta1.h"
#include "gallery/cExibeMiniaturas.h"
#include "gallery/miniaturas.h"
#include "gallery/miniaturas_web.h"
#include "net/cliente_http.h"
#include "servicos.h"
#include "servidor_http_teste.h"
#include "sorteio_teste.h"
#include "temas_teste.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace quelvana;

namespace {
void Figura(const QString& caminho, QSize tamanho, QColor cor) {
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    QVERIFY(img.save(caminho));
}
} // namespace

class TstImageNet : public QObject {
    Q_OBJECT

    // The reference picture pages behind a local server, a pictures folder, and the window.
    struct Ambiente {
        QTemporaryDir dir;
        ServidorHttpTeste servidor;
        std::optional<ServicosReferencia> referencia;
        ClienteHttp cliente;
        FonteAleatoriaRoteiro sorte{{12}};
        QString imagens;
        std::unique_ptr<FrmImageNet> janela;
        explicit Ambiente(bool buscaNoAr = true) {
            const QString site = dir.path() + "/site/imagens/";
            QDir().mkpath(site);
            for (int i = 1; i <= 25; ++i)
                Figura(site + QStringLiteral("ceu_%1.png").arg(i, 2, 10, QLatin1Char('0')),
                       {400, 300}, QColor(10 * i, 80, 200));
            Figura(site + "textura_1.jpg", {2048, 1536}, Qt::darkGreen);
            Figura(site + "alta.png", {2, 4096}, Qt::blue);
            QFile f(site + "etiquetas.ini");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("textura_1.jpg=textura abstrato\n");
            f.close();
            referencia.emplace(dir.path() + "/site", servidor.Url(QString()));
            servidor.responde = [this](const QByteArray& alvo) -> ServidorHttpTeste::Resposta {
                // The picture pages; the test server's own paths answer the rest.
                if (!alvo.startsWith("/imgs") && !alvo.startsWith("/images")) return {};
                const RespostaServico r = referencia->Responde(
                    QUrl(servidor.Url(QString::fromLatin1(alvo))), QByteArray());
                QByteArray corpo = r.corpo;
                if (!r.arquivo.isEmpty()) {
                    QFile a(r.arquivo);
                    if (a.open(QIODevice::ReadOnly)) corpo = a.readAll();
                }
                return {r.status == 200 ? QByteArray("200 OK") : QByteArray("404 Not Found"),
                        r.tipo, corpo};
            };
            servidor.travadas.insert("/lento.jpg");
            servidor.paginas.insert("/texto.jpg", {"text/html", "<html>nada aqui</html>"});
            imagens = dir.path() + "/programa/Imagens";
            janela = std::make_unique<FrmImageNet>(
                cliente,
                EnderecosDeImagens{buscaNoAr ? servidor.Url(QString())
                                             : QStringLiteral("http://127.0.0.1:9"),
                                   servidor.Url(QString())},
                imagens, sorte);
        }
        QString Url(const QString& caminho) const { return servidor.Url(caminho); }
        void Digita(const QString& texto) {
            auto* t = janela->findChild<QLineEdit*>(QStringLiteral("Text1"));
            t->setText(texto);
            QTest::keyClick(t, Qt::Key_Return);
            Espera();
        }
        // Until nothing is under way.
        void Espera() const { QTRY_VERIFY_WITH_TIMEOUT(!janela->Ocupada(), 20000); }
        void Clica(const QString& url) {
            janela->CliqueNaPagina(url);
            Espera();
        }
        void Menu(const QString& url) {
            janela->MenuNaPagina(url);
            Espera();
        }
        QPushButton* Botao(const QString& nome) const {
            return janela->findChild<QPushButton*>(nome);
        }
        QStringList AlvosCom(const QByteArray& caminho) const {
            QStringList r;
            for (const QByteArray& a : servidor.alvos)
                if (a.startsWith(caminho)) r.append(QString::fromLatin1(a));
            return r;
        }
    };

private slots:
    void abreComSugestao() {
        Ambiente a;
        // 12 to 14 suggest "Paisagem"; the search box holds it, the page the instructions.
        QCOMPARE(a.janela->TextoDaBusca(), QStringLiteral("Paisagem"));
        a.janela->show();
        QTRY_VERIFY(a.janela->TextoDaPagina().contains(QStringLiteral("Instruções")));
        // An empty box and "Pesquisa Bing Imagens": the tip, nothing asked.
        a.Digita(QString());
        Clica(*a.janela, QStringLiteral("Command1"));
        QVERIFY(a.janela->TextoDaPagina().contains(QStringLiteral("Dica:")));
        QCOMPARE(a.servidor.pedidos, 0);
    }

    void buscaDigitadaEPaginas() {
        Ambiente a;
        a.Digita(QStringLiteral("Céu"));
        QCOMPARE(a.janela->Termo(), QStringLiteral("ceu"));
        QCOMPARE(a.janela->Resultados().Resultados.size(), 20);
        QVERIFY(a.janela->TextoDaPagina().isEmpty());
        QCOMPARE(a.janela->Grade().Quantidade(), 20);
        QCOMPARE(a.janela->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Página 1"));
        QVERIFY(a.Botao("Command2_1")->isEnabled());
        QVERIFY(
            a.AlvosCom("/images/search").last().contains("q=ceu&qs=n&form=QBIR&pq=ceu&first=1&"));
        // The thumbnails arrive, a few at a time, from their "mini" addresses.
        QTRY_VERIFY(a.janela->Grade().Carregada(1) && a.janela->Grade().Carregada(20));
        QVERIFY(!a.AlvosCom("/imgs/mini/ceu_01.png").isEmpty());

        Clica(*a.janela, QStringLiteral("Command2_1"));
        a.Espera();
        QCOMPARE(a.janela->Pagina(), 1);
        QVERIFY(a.AlvosCom("/images/search").last().contains("&first=20&"));
        QCOMPARE(a.janela->Resultados().Resultados.size(), 5);
        QCOMPARE(a.janela->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Página 2"));
        Clica(*a.janela, QStringLiteral("Command2_0"));
        a.Espera();
        Clica(*a.janela, QStringLiteral("Command2_0")); // not below page 0
        a.Espera();
        QCOMPARE(a.janela->Pagina(), 0);
        QCOMPARE(a.AlvosCom("/images/search").size(), 3);

        // In the list the arrow keys only select; Enter previews.
        QSignalSpy cliques(&a.janela->Grade(), &cExibeMiniaturas::Clique);
        QTest::keyClick(&a.janela->Grade(), Qt::Key_Right);
        QCOMPARE(cliques.size(), 0);
        QCOMPARE(a.janela->Grade().IndiceSelecionado(), 1);

        // A typed search that finds nothing shows the failure page and hides the pages.
        a.Digita(QStringLiteral("inexistente"));
        QVERIFY(a.janela->TextoDaPagina().contains(QStringLiteral("Resultado inexistente")));
        QVERIFY(a.Botao("Command2_0")->isHidden());
        QVERIFY(a.AlvosCom("/imgs/getimg.php").isEmpty()); // no fall-back for a typed search
    }

    void temaCaiNoServicoDoFabricante() {
        Ambiente a(false);                              // the web image search cannot be reached
        Clica(*a.janela, QStringLiteral("Command3_5")); // "Abstrato"
        a.Espera();
        QCOMPARE(a.janela->TextoDaBusca(), QStringLiteral("Abstrato"));
        QCOMPARE(a.AlvosCom("/imgs/getimg.php"),
                 QStringList{"/imgs/getimg.php?start=0&q=textura_e_abstrato"});
        QCOMPARE(a.janela->Fonte(), FonteDeImagens::Fabricante);
        QCOMPARE(a.janela->Resultados().Resultados.size(), 1);
        // Fewer than 20: ">" stays off, also for the next search of this opening.
        QVERIFY(!a.Botao("Command2_1")->isEnabled());
        Clica(
            *a.janela,
            QStringLiteral("Command3_8")); // "Cruz, Bíblia e Santa Ceia": the maker's service only
        a.Espera();
        QCOMPARE(a.AlvosCom("/imgs/getimg.php").last(),
                 QStringLiteral("/imgs/getimg.php?start=0&q=cruz_biblia_e_santa_ceia"));
        QVERIFY(a.janela->TextoDaPagina().contains(QStringLiteral("Resultado inexistente")));
    }

    void visualizaAdicionaEExibe() {
        Ambiente a;
        a.Digita(QStringLiteral("ceu"));
        int perguntas = 0;
        a.janela->UsaPergunta([&] {
            ++perguntas;
            return true; // "Exibir agora"
        });
        const QString url = a.janela->Resultados().Resultados[0].UrlImagem;
        QVERIFY(url.endsWith(QStringLiteral("ceu_01.png")));
        a.Clica(url);
        QVERIFY(a.janela->PreviaPronta());
        QCOMPARE(a.janela->CaptionAdicionar(), kAdicionarImagem);
        Clica(*a.janela, QStringLiteral("BtAdicionar"));
        QTRY_COMPARE(perguntas, 1);
        // Saved under the same name ending in ".jpg", 1024 wide, with its thumbnail.
        const QString salva = a.imagens + "/ceu_01.jpg";
        QCOMPARE(a.janela->ImagemEscolhida(), salva);
        QVERIFY(a.janela->ExibirAgora());
        QCOMPARE(a.janela->result(), int(QDialog::Accepted));
        QCOMPARE(QImageReader(salva).size(), QSize(1024, 768));
        QCOMPARE(QImageReader(salva).format(), QByteArray("jpeg"));
        QCOMPARE(QImageReader(CaminhoMiniatura(a.imagens, "ceu_01.jpg")).size(), QSize(160, 120));

        // The same picture again: "Sobregravar"; "OK" keeps it without showing it.
        a.janela->UsaPergunta([] { return false; });
        a.Clica(url);
        QCOMPARE(a.janela->CaptionAdicionar(), QStringLiteral("Sobregravar"));
        Clica(*a.janela, QStringLiteral("BtAdicionar"));
        QTRY_VERIFY(!a.janela->Visualizando());
        QVERIFY(!a.janela->ExibirAgora());
        QVERIFY(a.janela->ImagemEscolhida().isEmpty());
    }

    // "Exibir agora" is opened over the search, not run in a loop of its own: the search goes
    // on taking events under it, and its answer closes the search with the picture chosen.
    void perguntaAbertaSemLacoProprio() {
        Ambiente a;
        a.janela->show();
        a.Digita(QStringLiteral("ceu"));
        // Should the question wait in a loop of its own, it is closed after a while, so the
        // test fails rather than hangs.
        QTimer fecha;
        fecha.setSingleShot(true);
        connect(&fecha, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<FrmPergunta1*>(QApplication::activeModalWidget()))
                d->done(QDialog::Rejected);
        });
        a.Clica(a.janela->Resultados().Resultados[0].UrlImagem);
        QVERIFY(a.janela->PreviaPronta());
        fecha.start(5000);
        Clica(*a.janela, QStringLiteral("BtAdicionar"));
        FrmPergunta1* pergunta = nullptr;
        QTRY_VERIFY((pergunta = qobject_cast<FrmPergunta1*>(QApplication::activeModalWidget())));
        QCOMPARE(pergunta->parentWidget(), a.janela.get());
        bool rodou = false;
        QTimer::singleShot(0, a.janela.get(), [&] { rodou = true; });
        QTRY_VERIFY(rodou);
        QVERIFY(a.janela->isVisible() && pergunta->isVisible());
        Filho<QPushButton>(*pergunta, "Command1")->click(); // "Exibir agora"
        fecha.stop();
        QTRY_VERIFY(!a.janela->isVisible());
        QCOMPARE(a.janela->result(), int(QDialog::Accepted));
        QVERIFY(a.janela->ExibirAgora());
        QCOMPARE(a.janela->ImagemEscolhida(), a.imagens + "/ceu_01.jpg");
    }

    // A picture too tall for the 1024-wide rule (2 x 4096 would become 1024 x 2,097,152) is
    // refused with a message, from the preview and from the right-click add alike.
    void figuraDesproporcionalRecusada() {
        Ambiente a;
        a.Clica(a.Url("/imgs/alta.png"));
        QVERIFY(a.janela->PreviaPronta());
        Clica(*a.janela, QStringLiteral("BtAdicionar"));
        QCOMPARE(a.janela->Mensagem(),
                 QStringLiteral("Esta imagem é estreita ou comprida demais para ser usada como "
                                "fundo"));
        QVERIFY(a.janela->ImagemEscolhida().isEmpty());
        Clica(*a.janela, QStringLiteral("Fechar"));
        a.janela->UsaEscolhaNoMenu([](QMenu&) { return QStringLiteral("Adicionar"); });
        a.Menu(a.Url("/imgs/alta.png"));
        QVERIFY(a.janela->Mensagem().startsWith(QStringLiteral("Esta imagem é estreita")));
        QVERIFY(!QDir(a.imagens).exists() || QDir(a.imagens).isEmpty());
        QVERIFY(!ProporcaoAceita({2, 4096}) && !ProporcaoAceita({4096, 2}) &&
                ProporcaoAceita({1024, 8192}) && ProporcaoAceita({1920, 1080}));
    }

    void visualizacaoQueFalha_data() {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("missing") << "/imgs/nao_existe.jpg"
                                 << "Arquivo não encontrado.";
        QTest::newRow("not a picture") << "/texto.jpg"
                                       << "Erro ao fazer o download";
        // Without a length the download ends short; the second try gets it whole.
        QTest::newRow("no length, not a picture") << "/sem-tamanho"
                                                  << "Erro ao fazer o download";
        QTest::newRow("announced too large") << "/enorme"
                                             << "Arquivo não encontrado.";
        QTest::newRow("growing past the cap") << "/sem-fim"
                                              << "Arquivo não encontrado.";
    }
    void visualizacaoQueFalha() {
        QFETCH(QString, caminho);
        QFETCH(QString, mensagem);
        Ambiente a;
        a.Clica(a.Url(caminho));
        QCOMPARE(a.janela->Mensagem(), mensagem);
        QVERIFY(!a.janela->PreviaPronta());
        QVERIFY(!QDir(a.imagens).exists() || QDir(a.imagens).isEmpty());
        QVERIFY(a.AlvosCom(caminho.toLatin1()).size() <= 2); // tried twice at most
    }

    void cancelaEEsperaODownload() {
        Ambiente a;
        a.janela->show();
        // "Cancelar" under the preview stops a download that hangs, without a second try.
        a.janela->CliqueNaPagina(a.Url("/lento.jpg"));
        QTRY_COMPARE(a.AlvosCom("/lento.jpg").size(), 1);
        // A click on another result meanwhile is refused (the transfer is not replaced).
        a.janela->CliqueNaPagina(a.Url("/imgs/ceu_02.png"));
        QVERIFY(a.AlvosCom("/imgs/ceu_02.png").isEmpty());
        QTest::mouseClick(a.janela->findChild<BotaoFlat*>(QStringLiteral("CmdCancelDown")),
                          Qt::LeftButton);
        QCOMPARE(a.janela->Mensagem(), QStringLiteral("Download cancelado"));
        QVERIFY(!a.janela->Visualizando() && !a.janela->Ocupada());
        QTest::qWait(200);
        QCOMPARE(a.AlvosCom("/lento.jpg").size(), 1);

        // A search asked for while a preview downloads stops the download and runs.
        a.janela->CliqueNaPagina(a.Url("/lento.jpg"));
        QTRY_COMPARE(a.AlvosCom("/lento.jpg").size(), 2);
        a.Digita(QStringLiteral("ceu"));
        QVERIFY(!a.janela->Visualizando());
        QCOMPARE(a.janela->Resultados().Resultados.size(), 20);

        // A right-click add under way refuses a click and a menu on another picture until its
        // cancel image is clicked.
        a.janela->UsaEscolhaNoMenu([](QMenu&) { return QStringLiteral("Adicionar"); });
        a.janela->MenuNaPagina(a.Url("/lento.jpg"));
        QVERIFY(a.janela->Baixando());
        const int antes = a.servidor.pedidos;
        a.janela->CliqueNaPagina(a.Url("/imgs/ceu_02.png"));
        QCOMPARE(a.janela->Mensagem(), kAguardeDownload);
        a.janela->MenuNaPagina(a.Url("/imgs/ceu_02.png"));
        QCOMPARE(a.servidor.pedidos, antes);
        QTest::mouseClick(a.janela->findChild<QLabel*>(QStringLiteral("ImgDownCancel")),
                          Qt::LeftButton);
        QCOMPARE(a.janela->Mensagem(), QStringLiteral("Download cancelado"));
        QVERIFY(!a.janela->Baixando());
        QVERIFY(!QFile::exists(a.imagens + "/lento.jpg"));
    }

    // Against a host that takes the connection and never answers, a theme button's search, a
    // preview and a right-click add all stop when the window closes (Escape or its close
    // image), at once, and nothing of them runs on the window afterwards.
    void fechaDuranteAEspera_data() {
        QTest::addColumn<int>("espera"); // 0 a search, 1 a preview, 2 a right-click add
        QTest::newRow("theme button") << 0;
        QTest::newRow("preview") << 1;
        QTest::newRow("right-click add") << 2;
    }
    void fechaDuranteAEspera() {
        QFETCH(int, espera);
        QTcpServer mudo;
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(mudo.serverPort());
        ClienteHttp cliente;
        FonteAleatoriaRoteiro sorte{{12}};
        QTemporaryDir dir;
        QDialog dono;
        auto* j = new FrmImageNet(cliente, {url, url}, dir.path(), sorte, &dono);
        QPointer<FrmImageNet> vivo(j);
        j->setAttribute(Qt::WA_DeleteOnClose);
        j->UsaEscolhaNoMenu([](QMenu&) { return QStringLiteral("Adicionar"); });
        j->show();
        if (espera == 0) Clica(*j, QStringLiteral("Command3_0"));
        if (espera == 1) j->CliqueNaPagina(url + "/a.jpg");
        if (espera == 2) j->MenuNaPagina(url + "/a.jpg");
        QVERIFY(j->Ocupada());
        QTRY_VERIFY(mudo.hasPendingConnections());
        QElapsedTimer t;
        t.start();
        if (espera == 1) {
            QTest::keyClick(j, Qt::Key_Escape); // the first Escape closes the preview
            QVERIFY(!j->Ocupada());
        }
        QTest::keyClick(j, Qt::Key_Escape);
        QTRY_VERIFY(vivo.isNull());
        QVERIFY(t.elapsed() < 1000);
        QTest::qWait(200);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void menuAdiciona() {
        Ambiente a;
        a.janela->UsaPergunta([] {
            qFatal("nothing is asked");
            return false;
        });
        QStringList itens;
        a.janela->UsaEscolhaNoMenu([&](QMenu& menu) {
            for (QAction* acao : menu.actions())
                itens << acao->text() + "=" + acao->data().toString();
            return QString(); // dismissed: nothing happens
        });
        const int antes = a.servidor.pedidos;
        a.Menu(a.Url("/imgs/textura_1.jpg"));
        QCOMPARE(itens, (QStringList{"Adicionar Imagem=Adicionar", "Visualizar=Visualizar"}));
        QCOMPARE(a.servidor.pedidos, antes);
        // "Adicionar Imagem": saved 1024 wide, nothing asked, no thumbnail made.
        a.janela->UsaEscolhaNoMenu([](QMenu&) { return QStringLiteral("Adicionar"); });
        a.Menu(a.Url("/imgs/textura_1.jpg"));
        QCOMPARE(QImageReader(a.imagens + "/textura_1.jpg").size(), QSize(1024, 768));
        QVERIFY(!QFile::exists(CaminhoMiniatura(a.imagens, "textura_1.jpg")));
        QVERIFY(a.janela->ImagemEscolhida().isEmpty());
        // "Visualizar": the preview.
        a.janela->UsaEscolhaNoMenu([](QMenu&) { return QStringLiteral("Visualizar"); });
        a.Menu(a.Url("/imgs/textura_1.jpg"));
        QVERIFY(a.janela->PreviaPronta());
        QCOMPARE(a.janela->CaptionAdicionar(), QStringLiteral("Sobregravar"));
    }

    // A right-click add whose download has ended waits for its picture to be decoded from the
    // temporary file: a click on another picture then is refused ("Aguarde o download atual
    // terminar"), so the other picture never replaces that file and the first picture's name
    // is saved with the first picture.
    void cliqueEnquantoAFiguraEDecodificada() {
        Ambiente a;
        a.janela->show();
        a.janela->UsaEscolhaNoMenu([](QMenu&) { return QStringLiteral("Adicionar"); });
        // The click comes as the next event after the download's end, before the decoded
        // picture (posted later by the worker) is in.
        QObject gatilho;
        bool clicou = false;
        auto* barra = a.janela->findChild<QWidget*>(QStringLiteral("PicProgresso"));
        QVERIFY(barra);
        struct AoEsconder : QObject {
            std::function<void()> f;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Hide && f) std::exchange(f, nullptr)();
                return false;
            }
        } filtro;
        filtro.f = [&] {
            QMetaObject::invokeMethod(
                &gatilho,
                [&] {
                    clicou = true;
                    a.janela->CliqueNaPagina(a.Url("/imgs/ceu_02.png"));
                },
                Qt::QueuedConnection);
        };
        barra->installEventFilter(&filtro);
        a.janela->MenuNaPagina(a.Url("/imgs/textura_1.jpg"));
        QTRY_VERIFY(clicou);
        QCOMPARE(a.janela->Mensagem(), kAguardeDownload);
        a.Espera();
        QVERIFY(a.AlvosCom("/imgs/ceu_02.png").isEmpty());
        QVERIFY(!a.janela->Visualizando());
        const QImage salva(a.imagens + "/textura_1.jpg");
        QCOMPARE(salva.size(), QSize(1024, 768));
        QVERIFY(qAbs(qGreen(salva.pixel(512, 384)) - QColor(Qt::darkGreen).green()) < 8);
        QVERIFY(!QFile::exists(a.imagens + "/ceu_02.jpg"));
    }

    // Thumbnails from hosts that never answer hold the grid's readers (three at a time) only
    // until their time runs out (6 s, on the clock the test fires): their cells stay empty and
    // the next thumbnails are asked and shown.
    void miniaturaParadaDaLugarAProxima() {
        QTcpServer mudo; // takes the connection, never answers
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        const QString parado = QStringLiteral("http://127.0.0.1:%1").arg(mudo.serverPort());
        ServidorHttpTeste servidor;
        servidor.travadas.insert("/travada.jpg"); // answers, then stalls
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(Qt::darkYellow);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        servidor.paginas.insert("/boa.png", {"image/png", png});
        ClienteHttp cliente;
        QList<AdiamentoManual*> esperas;
        QList<int> tempos;
        MiniaturasWeb miniaturas(cliente, nullptr, [&](int ms) {
            auto e = std::make_unique<AdiamentoManual>();
            esperas.append(e.get());
            tempos.append(ms);
            return e;
        });
        cExibeMiniaturas grade;
        grade.resize(800, 600);
        grade.UsaLeitor(miniaturas.Leitor());
        grade.show();
        grade.MostraLista({{"1", parado + "/a.jpg"},
                           {"2", parado + "/b.jpg"},
                           {"3", servidor.Url("/travada.jpg")},
                           {"4", servidor.Url("/boa.png")},
                           {"5", servidor.Url("/boa.png?2")}});
        QTRY_COMPARE(esperas.size(), 3);
        QCOMPARE(tempos, (QList<int>{6000, 6000, 6000}));
        QTRY_VERIFY(servidor.alvos.contains("/travada.jpg"));
        QVERIFY(!grade.Carregada(4) && grade.Pendentes() == 3); // the three readers are held
        for (int i = 0; i < 3; ++i)
            esperas[i]->Dispara();
        QTRY_VERIFY(grade.Carregada(4) && grade.Carregada(5));
        for (int k = 1; k <= 3; ++k)
            QVERIFY(grade.Carregada(k)); // given up: empty
        QCOMPARE(grade.Pendentes(), 0);
    }

    void galeriaAbreABusca() {
        QTemporaryDir dir;
        DialogosTeste dialogos;
        FrmBrowseImages galeria(dir.path(), dialogos);
        galeria.modo(true);
        const QString pasta = PastaImagens(dir.path());
        QDir().mkpath(pasta);
        // The search adds a picture without showing it: the grid is read again.
        galeria.UsaBuscaNaInternet([&](const std::function<void(ImagemDaInternet)>& deu) {
            Figura(pasta + "/nova.jpg", {64, 48}, Qt::red);
            deu(ImagemDaInternet{});
        });
        galeria.carregaImagens();
        QCOMPARE(galeria.Grade().Quantidade(), 0);
        galeria.BuscaNaInternet();
        QCOMPARE(galeria.Grade().Quantidade(), 1);
        QCOMPARE(galeria.result(), int(QDialog::Rejected));
        // "Exibir agora": the gallery closes with that picture chosen.
        galeria.UsaBuscaNaInternet([&](const std::function<void(ImagemDaInternet)>& deu) {
            deu(ImagemDaInternet{pasta + "/nova.jpg", true});
        });
        galeria.BuscaNaInternet();
        QCOMPARE(galeria.result(), int(QDialog::Accepted));
        QCOMPARE(galeria.ImagemEscolhida(), pasta + "/nova.jpg");
    }
};

QTEST_MAIN(TstImageNet)
#include "tst_image_net.moc"
