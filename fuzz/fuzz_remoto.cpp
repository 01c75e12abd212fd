// A request to the remote control from anyone on the network: the first line is the method and
// the target, the header lines follow up to an empty line, the rest is the body; "TOKEN" in the
// input stands for a valid session's token (a fuzzer cannot guess 128 random bits), "PAREAMENTO"
// for the QR code's pairing token. The server is reached as "igreja:4316", "localhost:4316",
// "127.0.0.1:4316" or "[::1]:4316". Whatever comes, nothing crashes, every answer has a status,
// a command comes only with a valid session, a "Host" of this server and a body within the
// bound, no answer allows another origin, and a page is only one of the program's own.
#include "comum.h"
#include "remote/api_remota.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 256 * 1024) return 0;
    static qint64 agora = 0;
    static AcessoRemoto acesso(QStringLiteral("123456"), [] { return agora; });
    static auto hostPermitido = [](const QByteArray& host) {
        return HostNaLista(host, 4316, {QStringLiteral("igreja"), QStringLiteral("localhost")},
                           {QHostAddress::LocalHost, QHostAddress::LocalHostIPv6});
    };
    static const ApiRemota api = [] {
        ApiRemota a(acesso, [](const QByteArray& caminho, ApiRemota::Pagina& p) {
            if (caminho != "/" && caminho != "/palco") return false;
            p = {"text/html; charset=utf-8", "<p>pagina</p>"};
            return true;
        });
        a.UsaHosts(hostPermitido);
        return a;
    }();
    agora += 1000;
    acesso.EncerraSessoes();
    const QByteArray token =
        acesso.Entra(QStringLiteral("127.0.0.1"), QStringLiteral("123456")).token.toLatin1();

    QByteArray entrada(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(n));
    entrada.replace("TOKEN", token);
    entrada.replace("PAREAMENTO", acesso.Pareamento().toLatin1());
    PedidoRemoto p;
    p.endereco = QStringLiteral("10.0.0.%1").arg(n % 7);
    const qsizetype fimCabecalhos = entrada.indexOf("\n\n");
    const QByteArray cabeca = fimCabecalhos < 0 ? entrada : entrada.left(fimCabecalhos);
    p.corpo = fimCabecalhos < 0 ? QByteArray() : entrada.mid(fimCabecalhos + 2);
    const QList<QByteArray> linhas = cabeca.split('\n');
    const QList<QByteArray> primeira = linhas.value(0).split(' ');
    p.metodo = primeira.value(0);
    p.alvo = primeira.value(1);
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const qsizetype d = linhas[i].indexOf(':');
        if (d > 0) p.cabecalhos.append({linhas[i].left(d), linhas[i].mid(d + 1)});
    }

    ComandoRemoto c;
    const RespostaRemota r = api.Trata(p, c);
    fuzz::Exige(r.status == 0 || (r.status >= 200 && r.status <= 599), "a status");
    if (c.acao != ComandoRemoto::Acao::Nenhuma) {
        fuzz::Exige(acesso.SessaoValida(TokenDoPedido(p)), "a command only with a session");
        fuzz::Exige(hostPermitido(Cabecalho(p.cabecalhos, "Host")), "a command only for this host");
        fuzz::Exige(p.corpo.size() <= ApiRemota::kMaxCorpo, "a command only within the bound");
        fuzz::Exige(c.texto.size() <= ApiRemota::kMaxTexto, "texts within their bound");
    }
    fuzz::Exige(r.status != 0 || c.acao == ComandoRemoto::Acao::BuscaMusicas,
                "only a search is answered later");
    fuzz::Exige(Cabecalho(r.cabecalhos, "Access-Control-Allow-Origin").isEmpty(), "no CORS");
    if (r.status == 200 && !r.tipo.startsWith("application/json"))
        fuzz::Exige(r.corpo.isEmpty() || r.corpo == "<p>pagina</p>", "only the program's pages");
    if (api.EventosPermitidos(p))
        fuzz::Exige(hostPermitido(Cabecalho(p.cabecalhos, "Host")) &&
                        hostPermitido(Cabecalho(p.cabecalhos, "Origin").mid(7)),
                    "events only for this host and its pages");
    return 0;
}
