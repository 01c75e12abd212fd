// The remote control's costs, in one process over 127.0.0.1: a command from the API until the
// projection shows its stanza (the scroll's ticks run at once: its 10 ms waits and the fade are
// left out), a change until a connected page has it, a stanza key with 20 pages connected
// and 10 commands a second arriving, against the same key with nobody connected, and the
// operator's song search on the whole program at 20,000 songs while phones flood it with
// full-list searches.
#include "acesso_ao_vivo.h"
#include "biblioteca_sintetica.h"
#include "palco.h"
#include "principal.h"
#include "programa_teste.h"
#include "remote/ServidorRemoto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QWebSocket>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace quelvana;

namespace {
// The server, its verbs wired to the live controller as the program wires them, one session.
struct Remoto {
    Palco p;
    AcessoRemoto acesso{QStringLiteral("123456")};
    ApiRemota api{acesso, {}};
    ServidorRemoto servidor{acesso, api};
    QNetworkAccessManager rede;
    QString token;
    Remoto() {
        if (const QString motivo = servidor.Inicia(0); !motivo.isEmpty())
            qFatal("The benchmark's server does not serve: %s", qPrintable(motivo));
        token = acesso.Entra(QStringLiteral("bench"), QStringLiteral("123456")).token;
        api.UsaEstado([this] { return QByteArray(2048, 'x'); });
        api.UsaHosts([this](const QByteArray& host) { return servidor.HostPermitido(host); });
        QObject::connect(&servidor, &ServidorRemoto::comando, &p.aoVivo,
                         [this](const ComandoRemoto& c, quint64, RespostaRemota*) {
                             if (c.acao == ComandoRemoto::Acao::Proxima)
                                 p.aoVivo.Navega(Verbo::Proxima);
                             else if (c.acao == ComandoRemoto::Acao::Anterior)
                                 p.aoVivo.Navega(Verbo::Anterior);
                             AcessoAoVivo(p.aoVivo).Rola();
                         });
        AcessoAoVivo(p.aoVivo).UsaRelogio([] {
            static qint64 t = 0;
            return t += 5000; // no quick-press tip
        });
        p.Abre();
    }
    QUrl Url(const char* caminho) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                        .arg(servidor.Porta())
                        .arg(QLatin1String(caminho)));
    }
    QNetworkReply* Post(const char* caminho) {
        QNetworkRequest r(Url(caminho));
        r.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        return rede.post(r, QByteArray());
    }
    std::unique_ptr<QWebSocket> Pagina() {
        auto w = std::make_unique<QWebSocket>(
            QStringLiteral("http://127.0.0.1:%1").arg(servidor.Porta()));
        QNetworkRequest r(
            QUrl(QStringLiteral("ws://127.0.0.1:%1/api/eventos").arg(servidor.Porta())));
        r.setRawHeader("Cookie", "quelvana=" + token.toLatin1());
        w->open(r);
        QElapsedTimer t;
        t.start();
        while (w->state() != QAbstractSocket::ConnectedState && t.elapsed() < 5000)
            QCoreApplication::processEvents();
        return w;
    }
    int Sentido() const {
        const SituacaoAoVivo s = p.aoVivo.Situacao();
        return s.estrofeAtual >= s.estrofes.size() ? -1 : +1;
    }
};

qint64 Residente() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().split(' ').value(1).toLongLong() * 4096;
}
} // namespace

// POST /api/proxima (or /anterior at the song's end) until the projection shows the stanza.
static void BM_ComandoAteAProjecao(benchmark::State& state) {
    Remoto r;
    for (auto _ : state) {
        const QString antes = r.p.projecao.TextoProjetado();
        std::unique_ptr<QNetworkReply> resposta(
            r.Post(r.Sentido() > 0 ? "/api/proxima" : "/api/anterior"));
        while (r.p.projecao.TextoProjetado() == antes && !resposta->isFinished())
            QCoreApplication::processEvents();
        while (!resposta->isFinished())
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(r.p.projecao.TextoProjetado().size());
    }
}
BENCHMARK(BM_ComandoAteAProjecao)->Unit(benchmark::kMillisecond)->UseRealTime();

// A change published until a connected page has the state (2 KB).
static void BM_MudancaAteAPagina(benchmark::State& state) {
    Remoto r;
    auto pagina = r.Pagina();
    int recebidas = 0;
    QObject::connect(pagina.get(), &QWebSocket::textMessageReceived, [&recebidas] { ++recebidas; });
    for (auto _ : state) {
        const int antes = recebidas;
        r.servidor.Publica(QByteArray(2048, 'e'));
        while (recebidas == antes)
            QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MudancaAteAPagina)->Unit(benchmark::kMillisecond)->UseRealTime();

// A stanza key (the verb, the scroll's ticks, the projection step), Arg 0 with nobody connected,
// Arg 1 with 20 pages connected and 10 commands a second (each published to all 20) arriving
// between the keys; the memory the load held is reported too.
static void BM_TeclaComCarga(benchmark::State& state) {
    Remoto r;
    std::vector<std::unique_ptr<QWebSocket>> paginas;
    QTimer carga;
    std::vector<std::unique_ptr<QNetworkReply>> respostas;
    const qint64 antes = Residente();
    if (state.range(0) == 1) {
        for (int i = 0; i < 20; ++i)
            paginas.push_back(r.Pagina());
        QObject::connect(&carga, &QTimer::timeout, [&] {
            // A screen-mode command (the text mode again: the stanza stays) and its event.
            respostas.emplace_back(r.Post("/api/tela/texto"));
            r.servidor.Publica(QByteArray(2048, 'c'));
            if (respostas.size() > 50) respostas.erase(respostas.begin(), respostas.begin() + 25);
        });
        carga.start(100);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Between two keys, 150 ms of the load (one key and a bit a second).
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 150)
            QCoreApplication::processEvents();
        state.ResumeTiming();
        r.p.aoVivo.Navega(r.Sentido() > 0 ? Verbo::Proxima : Verbo::Anterior);
        AcessoAoVivo(r.p.aoVivo).Rola();
        benchmark::DoNotOptimize(r.p.projecao.TextoProjetado().size());
    }
    state.counters["residenteMB"] = double(Residente() - antes) / 1048576.0;
    state.counters["paginas"] = r.servidor.PaginasConectadas();
}
BENCHMARK(BM_TeclaComCarga)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(40);

// A phone flooding the remote with full-list searches from a thread of its own (so the client's
// work is not the operator's): a search sent, its answer read whole, the next sent at once.
static void Inunda(quint16 porta, QByteArray token, std::atomic<bool>& parar,
                   std::atomic<int>& respostas) {
    QTcpSocket s;
    const QByteArray pedido =
        "GET /api/musicas?q= HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(porta) +
        "\r\nAuthorization: Bearer " + token + "\r\n\r\n";
    while (!parar.load()) {
        if (s.state() != QAbstractSocket::ConnectedState) {
            s.abort();
            s.connectToHost(QHostAddress::LocalHost, porta);
            if (!s.waitForConnected(2000)) continue;
        }
        s.write(pedido);
        QByteArray lido;
        qint64 esperado = -1;
        while (!parar.load() && s.state() == QAbstractSocket::ConnectedState) {
            if (!s.waitForReadyRead(200)) continue;
            lido += s.readAll();
            const qsizetype fim = lido.indexOf("\r\n\r\n");
            if (fim < 0) continue;
            if (esperado < 0) {
                const qsizetype t = lido.indexOf("Content-Length: ");
                esperado = fim + 4 + lido.mid(t + 16, lido.indexOf('\r', t) - t - 16).toLongLong();
            }
            if (lido.size() >= esperado) break;
        }
        ++respostas;
    }
}

// The operator's search at 20,000 songs on the whole program, warm: the user-interface thread's
// time for a key (the search goes to its worker), the time until its results are in the list
// (median and p90), and the longest the user-interface thread was held between two turns of
// its loop; Arg 0 alone, Arg 1 with 8 phones each sending full-list searches one after another.
static void BM_BuscaDoOperadorSobInundacao(benchmark::State& state) {
    ProgramaTeste p;
    GeraBiblioteca(p.estado.PastaPrograma + QStringLiteral("/Musicas"), 20000);
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    const quint16 porta = livre.serverPort();
    livre.close();
    p.ajustes->GravaRemotoAtivo(true);
    p.ajustes->GravaRemotoPorta(porta);
    p.ajustes->GravaRemotoPin(QStringLiteral("112233"));
    AcessoAoPrograma m(p.estado, *p.ajustes, p.dialogos, p.sorteio);
    m.Inicia();
    BuscaBiblioteca& busca = m.Biblioteca().Busca();
    // Warm: every song's lyrics in memory, as after the start-up's warm-up.
    busca.BuscaMusicas(busca.PastaMusicas(), QStringLiteral("sad f sd fsdf sdf"));
    QNetworkAccessManager rede;
    std::vector<QByteArray> tokens;
    for (int i = 0; i < 8; ++i) {
        QNetworkRequest r(QUrl(QStringLiteral("http://127.0.0.1:%1/api/entrar").arg(porta)));
        r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> e(rede.post(r, QByteArray("{\"pin\":\"112233\"}")));
        while (!e->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        tokens.push_back(
            QJsonDocument::fromJson(e->readAll()).object().value("token").toString().toLatin1());
    }
    std::atomic<bool> parar{false};
    std::atomic<int> respostas{0};
    std::vector<std::thread> fones;
    if (state.range(0) == 1)
        for (const QByteArray& t : tokens)
            fones.emplace_back(Inunda, porta, t, std::ref(parar), std::ref(respostas));
    const QStringList teclas{QStringLiteral("relicário"), QStringLiteral("graça"),
                             QStringLiteral("luz do"), QStringLiteral("caminho")};
    std::vector<double> resultados;
    qint64 travaMaxima = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        busca.TimerFind_Timer(teclas[n++ % teclas.size()]);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        QElapsedTimer volta;
        volta.start();
        while (busca.BuscaEmCurso()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            travaMaxima = std::max(travaMaxima, volta.restart());
        }
        resultados.push_back(double(t.nsecsElapsed()) / 1e6);
        // Between two keys, 100 ms of the flood.
        while (t.elapsed() < 100) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            travaMaxima = std::max(travaMaxima, volta.restart());
        }
    }
    parar = true;
    for (std::thread& f : fones)
        f.join();
    std::sort(resultados.begin(), resultados.end());
    state.counters["resultadosMedianaMs"] = resultados[resultados.size() / 2];
    state.counters["resultadosP90Ms"] = resultados[resultados.size() * 9 / 10];
    state.counters["travaMaximaMs"] = double(travaMaxima);
    state.counters["buscasRemotas"] = respostas.load();
}
BENCHMARK(BM_BuscaDoOperadorSobInundacao)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

QUELVANA_BENCH_MAIN(QApplication)
