// The live model without a window: what each verb makes the projection show, as the sequence of
// values the model emits. A value is written here as "E<n>" (the body shows stanza n), "T" (the
// title screen) or "-" (nothing shows, what was drawn stays); CTRL held emits nothing.
#include "live/modelo_ao_vivo.h"

#include <QSignalSpy>
#include <QTest>

using namespace quelvana;

namespace {
QString L(const char* s) {
    return QString::fromUtf8(s).replace(QLatin1String("|"), QLatin1String("\r\n"));
}

ItemAoVivo Hino() {
    ItemAoVivo i;
    i.tipo = TipoItem::Louvor;
    i.texto = L("1 Bendito seja o dia|em que a luz chegou||2 Cantemos todos juntos|o que o amor "
                "mudou||3 Nas águas da manhã|o rio nos levou||4 E quando a noite vem|a voz nos "
                "consolou");
    i.fonte = QStringLiteral("DejaVu Sans");
    i.tamanho = 60;
    i.hinario = true;
    i.titulo.SetFonte(QStringLiteral("DejaVu Sans"), 60, true);
    i.titulo.SetCaption(QStringLiteral("Bendito seja o dia"));
    i.titulo.Move(400, 480);
    return i;
}

struct Bancada {
    EstadoAoVivo estado;
    EstadoProjecao projecao;
    ModeloAoVivo m{estado, projecao};
    QSignalSpy valores{&m, &ModeloAoVivo::mostra};
    qint64 agora = 0;

    Bancada() {
        m.UsaTamanhoDaProjecao(QSize(1920, 1080));
        m.UsaRelogio([this] { return agora += 5000; }); // no quick-press tip
        // As the song pane opens a song: the item, and the instructions over it.
        m.Apresenta(Hino());
        m.MostraDica(DicaDaPrevia::Instrucoes);
        valores.clear();
    }
    void Rola() {
        for (int i = 0; i < 1000 && m.Situacao().rolando; ++i)
            m.TimerMove_Timer();
    }
    // A click on the first line of stanza n (from 1), where the column stands now.
    void Clica(int n) {
        const double y = m.Situacao().estrofes[n - 1].Topo + 5;
        m.Label1_MouseDown(1, 0, 100, y);
        m.Label1_MouseUp(1, 0, 100, y);
    }
    void Faz(const QString& passo) {
        const QString verbo = passo.section(u':', 0, 0);
        const int n = passo.section(u':', 1, 1).toInt();
        if (verbo == u"proxima") m.Navega(Verbo::Proxima);
        if (verbo == u"anterior") m.Navega(Verbo::Anterior);
        if (verbo == u"estrofe") m.Navega(Verbo::Estrofe, n);
        if (verbo == u"botao") m.Navega(Verbo::BotaoDoHinario, n);
        if (verbo == u"titulo") m.Navega(Verbo::Titulo);
        if (verbo == u"clique") Clica(n);
        if (verbo == u"cliqueTitulo") { // a click on the column's title entry
            const BlocoTexto t = m.TituloNaColuna();
            const double y = t.Top() + t.Height() / 2 - m.Coluna().Top();
            m.Label1_MouseDown(1, 0, 100, y);
            m.Label1_MouseUp(1, 0, 100, y);
        }
        if (verbo == u"ctrl+") m.SeguraCtrl(true);
        if (verbo == u"ctrl-") { // as the program does when CTRL is let go
            m.SeguraCtrl(false);
            m.Redesenha(Redesenho::Forcado);
        }
        if (verbo == u"reajuste") {
            ItemAoVivo i = Hino();
            i.mantemPosicao = true;
            m.Apresenta(i);
        }
        Rola();
    }
    QString Descreve(const TelaProjetada& t) const {
        if (t.titulo.visivel) return QStringLiteral("T");
        if (!t.corpo.visivel) return QStringLiteral("-");
        const QList<Estrofe> e = m.Situacao().estrofes;
        for (int i = 0; i < e.size(); ++i)
            if (e[i].Texto == t.corpo.texto) return QStringLiteral("E%1").arg(i + 1);
        return QStringLiteral("?");
    }
    QStringList Emitidos() const {
        QStringList r;
        for (const QList<QVariant>& v : valores)
            r << Descreve(v.first().value<TelaProjetada>());
        return r;
    }
};
} // namespace

class TstModeloAoVivo : public QObject {
    Q_OBJECT
private slots:
    void verbos_data() {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QStringList>("emitidos");
        auto l = [](const char* s) {
            return QString::fromLatin1(s).split(u' ', Qt::SkipEmptyParts);
        };
        QTest::newRow("next from the top") << l("proxima") << l("E1");
        QTest::newRow("next twice") << l("proxima proxima") << l("E1 E2");
        QTest::newRow("previous") << l("estrofe:3 anterior") << l("E3 E2");
        QTest::newRow("past the last: nothing") << l("estrofe:4 proxima") << l("E4");
        QTest::newRow("stanza n") << l("estrofe:4") << l("E4");
        QTest::newRow("hymn button") << l("botao:2") << l("E2");
        QTest::newRow("hymn button out of range") << l("botao:9") << l("");
        QTest::newRow("title") << l("titulo") << l("T");
        QTest::newRow("title once") << l("titulo titulo") << l("T");
        QTest::newRow("title, then next") << l("titulo proxima") << l("T - E1");
        QTest::newRow("back to the title from a stanza") << l("estrofe:3 titulo") << l("E3 T");
        QTest::newRow("title over stanza 2, then next: stanza 1")
            << l("estrofe:2 titulo proxima") << l("E2 T - E1");
        QTest::newRow("title over stanza 1, then next: stanza 1")
            << l("proxima titulo proxima") << l("E1 T - E1");
        QTest::newRow("title, then previous: stanza 1")
            << l("estrofe:3 titulo anterior") << l("E3 T - E1");
        QTest::newRow("title, then next, next")
            << l("estrofe:1 titulo proxima proxima") << l("E1 T - E1 E2");
        QTest::newRow("click on the title entry")
            << l("estrofe:2 cliqueTitulo proxima") << l("E2 T - E1");
        QTest::newRow("click on the stanza the title stands over")
            << l("proxima titulo clique:1") << l("E1 T - E1");
        QTest::newRow("CTRL held") << l("proxima ctrl+ proxima proxima") << l("E1");
        QTest::newRow("CTRL let go") << l("proxima ctrl+ proxima proxima ctrl-") << l("E1 E3");
        QTest::newRow("click on a stanza") << l("proxima clique:3") << l("E1 E3");
        QTest::newRow("click on the stanza shown") << l("proxima clique:1") << l("E1");
        QTest::newRow("refit keeps the stanza") << l("estrofe:3 reajuste") << l("E3 - E3");
    }
    void verbos() {
        QFETCH(QStringList, passos);
        QFETCH(QStringList, emitidos);
        Bancada b;
        QCOMPARE(b.m.Situacao().estrofes.size(), 4);
        for (const QString& p : passos)
            b.Faz(p);
        QCOMPARE(b.Emitidos(), emitidos);
        // What the model says it has put on screen is the last value it emitted.
        if (!b.valores.isEmpty())
            QCOMPARE(b.valores.last().first().value<TelaProjetada>(), b.m.Tela());
    }

    // The preview's first entry is the title screen: the title verb (Home) brings the column
    // back to it, centred in the frame with the first stanza just below the frame.
    void tituloComoPrimeiraEntrada() {
        Bancada b;
        const auto centrado = [&b] {
            const BlocoTexto t = b.m.TituloNaColuna();
            const Quadro& q = b.m.Moldura();
            QVERIFY(t.Visible());
            QVERIFY(t.Top() > q.top && t.Top() + t.Height() < q.top + q.height);
            QCOMPARE(std::lround(t.Top() + t.Height() / 2), std::lround(q.top + q.height / 2.0));
            QVERIFY(b.m.Coluna().Top() + b.m.Situacao().estrofes[0].Topo >= q.top + q.height);
            QCOMPARE(t.Caption(), QStringLiteral("Bendito seja o dia"));
        };
        b.Faz(QStringLiteral("titulo"));
        centrado();
        b.Faz(QStringLiteral("estrofe:3"));
        QVERIFY(b.m.TituloNaColuna().Top() + b.m.TituloNaColuna().Height() < b.m.Moldura().top);
        b.Faz(QStringLiteral("titulo"));
        QVERIFY(b.m.Situacao().tituloVisivel);
        centrado();
        // A drag that leaves the title in the frame shows it; a passage has no title entry.
        b.Faz(QStringLiteral("proxima"));
        const double y = b.m.Situacao().estrofes[0].Topo + 5;
        b.m.Label1_MouseDown(1, 0, 100, y);
        b.m.Label1_MouseMove(1, 0, 100, y + (b.m.Coluna().Top() - b.m.TituloNaColuna().Top()));
        b.m.Label1_MouseUp(1, 0, 100, y);
        QVERIFY(b.m.Situacao().tituloVisivel);
        centrado();
        ItemAoVivo leitura;
        leitura.tipo = TipoItem::Leitura;
        leitura.texto = QStringLiteral("João 3:16");
        b.m.Apresenta(leitura);
        QVERIFY(!b.m.TituloNaColuna().Visible());
    }

    // The value of a stanza: the body in the item's typeface and size, centred on the
    // projection, the title away, fading as the theme says.
    void valorDaEstrofe() {
        Bancada b;
        b.Faz(QStringLiteral("proxima"));
        const TelaProjetada t = b.m.Tela();
        QVERIFY(t.corpo.visivel);
        QVERIFY(!t.titulo.visivel);
        QVERIFY(!t.apagada);
        QCOMPARE(t.corpo.fonte, QStringLiteral("DejaVu Sans"));
        QCOMPARE(t.corpo.tamanho, 60.0);
        QCOMPARE(t.corpo.alinhamento, Alinhamento::Centro);
        QCOMPARE(t.corpo.esquerda, (1920 - b.m.BlocoProjetado().Width()) / 2.0);
        QCOMPARE(t.corpo.topo, 1080 / 2.0 - b.m.BlocoProjetado().Height() / 2.0);
        QCOMPARE(t.esmaecimento, Esmaecimento::DoTema);
        QCOMPARE(b.m.Situacao().textoNaTela, t.corpo.texto);
        b.m.Esvazia();
        QVERIFY(b.m.Tela().apagada);
        QVERIFY(b.m.Situacao().textoNaTela.isEmpty());
    }

    // A key and a click that reach the same stanza decide it in the same place: the same value.
    void cliqueETeclaIguais_data() {
        QTest::addColumn<int>("alvo");
        QTest::newRow("the next stanza") << 2;
        QTest::newRow("two below") << 3;
    }
    void cliqueETeclaIguais() {
        QFETCH(int, alvo);
        Bancada tecla, clique;
        tecla.Faz(QStringLiteral("proxima"));
        clique.Faz(QStringLiteral("proxima"));
        for (int i = 1; i < alvo; ++i)
            tecla.Faz(QStringLiteral("proxima"));
        clique.Faz(QStringLiteral("clique:%1").arg(alvo));
        QVERIFY(!tecla.valores.isEmpty() && !clique.valores.isEmpty());
        QCOMPARE(tecla.Emitidos().last(), QStringLiteral("E%1").arg(alvo));
        QCOMPARE(clique.valores.last().first().value<TelaProjetada>(),
                 tecla.valores.last().first().value<TelaProjetada>());
        QCOMPARE(clique.m.Situacao().estrofeAtual, tecla.m.Situacao().estrofeAtual);
        QCOMPARE(clique.m.Coluna().Top(), tecla.m.Coluna().Top());
    }

    // A refit for another projection size keeps the stanza and centres it on the new size.
    void reajusteMantemAEstrofe() {
        Bancada b;
        b.Faz(QStringLiteral("estrofe:2"));
        b.m.UsaTamanhoDaProjecao(QSize(1280, 720));
        b.Faz(QStringLiteral("reajuste"));
        QCOMPARE(b.m.Situacao().estrofeAtual, 2);
        QVERIFY(!b.valores.isEmpty());
        QCOMPARE(b.Emitidos().last(), QStringLiteral("E2"));
        QCOMPARE(b.m.Tela().corpo.topo, 720 / 2.0 - b.m.BlocoProjetado().Height() / 2.0);
    }

    // A passage: next and previous step its verses through its source; each verse is shown at
    // the left, 5 % in; the stanza verbs leave it alone.
    void passoDoVersiculo() {
        EstadoAoVivo estado;
        EstadoProjecao projecao;
        ModeloAoVivo m{estado, projecao};
        m.UsaTamanhoDaProjecao(QSize(1920, 1080));
        int versiculo = 1;
        std::function<void(int)> passo;
        auto mostra = [&](int v) {
            ItemAoVivo i;
            i.tipo = TipoItem::Leitura;
            i.texto = QStringLiteral("Salmos 119:%1\r\nVersículo %1.").arg(v);
            i.fonte = QStringLiteral("DejaVu Sans");
            i.tamanho = 40;
            i.negrito = false;
            i.passo = passo;
            m.Apresenta(i);
            m.ProjetaLeitura();
        };
        passo = [&](int sentido) { mostra(versiculo = std::max(1, versiculo + sentido)); };
        mostra(1);
        QSignalSpy valores(&m, &ModeloAoVivo::mostra);
        const QList<std::pair<Verbo, int>> passos = {
            {Verbo::Proxima, 2}, {Verbo::Proxima, 3}, {Verbo::Anterior, 2}, {Verbo::Estrofe, 2}};
        for (const auto& [verbo, esperado] : passos) {
            m.Navega(verbo, 1);
            const TelaProjetada t = m.Tela();
            QCOMPARE(t.corpo.texto, QStringLiteral("Salmos 119:%1\r\nVersículo %1.").arg(esperado));
            QVERIFY(t.corpo.visivel);
            QCOMPARE(t.corpo.alinhamento, Alinhamento::Esquerda);
            QCOMPARE(t.corpo.esquerda, 0.05 * 1920);
            QVERIFY(!t.corpo.negrito);
        }
        // Each verse step: the old verse hidden, the new one shown; the stanza verb nothing.
        QCOMPARE(valores.size(), 6);
    }
};

QTEST_MAIN(TstModeloAoVivo)
#include "tst_modelo_ao_vivo.moc"
