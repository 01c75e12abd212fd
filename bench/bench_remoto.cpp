// The remote control's costs, in one process over 127.0.0.1: a command from the API until the
// projection shows its stanza (the scroll's ticks run at once: its 10 ms waits and the fade are
// left out), a change until a connected page has it, and a stanza key with 20 pages connected
// and 10 commands a second arriving, against the same key with nobody connected.
#include "acesso_ao_vivo.h"
#include "palco.h"
#include "principal.h"
#include "remote/ServidorRemoto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QWebSocket>

#include <memory>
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
        servidor.Inicia(0);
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
        p.painel.ListMusicasDuploClique(p.arquivo, false, -1);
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

QUELVANA_BENCH_MAIN(QApplication)
