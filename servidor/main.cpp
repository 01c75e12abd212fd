// The reference server of the program's services: serves a folder (see servicos.h) over HTTP,
// for a church, a mirror or the tests. With --hostil it misbehaves on purpose, as a hostile
// server would, so that the program can be tried against one.
#include "servicos.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>

#include <cstdio>
#include <memory>

using namespace quelvana;

namespace {

// Chosen once for the whole run. Enorme, Lento and Laco answer without consulting the served
// folder and Mudo does not answer at all; Devagar changes only the pace at which a file is sent.
// The others start from the genuine reply and alter part of it.
enum class Hostil {
    Nao,
    Enorme,
    Lento,
    Tipo,
    Laco,
    Caminho,
    Adulterado,
    Devagar,
    Mudo,
    SemAssinatura,
    OutraChave,
    OutroArquivo,
    VersaoAntiga
};

class ServidorReferencia final : public QAbstractHttpServer {
public:
    // Only a reference is kept, so the services object must outlive the server; main declares it
    // first, which destroys it last.
    ServidorReferencia(ServicosReferencia& servicos, Hostil hostil)
        : servicos_(servicos), hostil_(hostil) {}

protected:
    // Returning true means the request has been dealt with here, even if nothing was written;
    // false passes it on to missingHandler. A reply carries either a file path or a body, and a
    // non-empty arquivo wins, so each mode must leave the right one of the two set before the
    // sending steps at the end.
    bool handleRequest(const QHttpServerRequest& pedido, QTcpSocket* socket) override {
        if (pedido.method() != QHttpServerRequest::Method::Get &&
            pedido.method() != QHttpServerRequest::Method::Head)
            return false;                         // missingHandler: 404
        if (hostil_ == Hostil::Mudo) return true; // the request taken, never answered
        if (hostil_ == Hostil::Enorme || hostil_ == Hostil::Lento || hostil_ == Hostil::Laco)
            return Hostiliza(pedido, socket);
        RespostaServico r = servicos_.Responde(pedido.url(), pedido.value("host"));
        if (hostil_ == Hostil::Tipo) r.tipo = "image/png";
        // Only text held in corpo is rewritten; files on disk go out as they are. For example
        // "/update/q.deb" becomes "/update/../../../../tmp/q.deb", and "|:|a" becomes
        // "|:|../../a".
        if (hostil_ == Hostil::Caminho && !r.corpo.isEmpty())
            r.corpo.replace("/update/", "/update/../../../../tmp/")
                .replace("|:|", "|:|../../")
                .replace("!*!http", "!*!/etc/passwd#http");
        if (hostil_ == Hostil::Adulterado && !r.arquivo.isEmpty() &&
            !pedido.url().path().endsWith(u".minisig")) {
            // The package changed on the way (its signature comes whole): its last byte differs
            // from what its checksum says.
            QFile f(r.arquivo);
            if (f.open(QIODevice::ReadOnly)) {
                r.corpo = f.readAll();
                // XOR with a non-zero value always changes the byte and keeps the length: a file
                // ending in 'e' (0x65) ends in '?' (0x3f) instead. An empty file has no last byte
                // and stays empty.
                if (!r.corpo.isEmpty()) r.corpo.back() = char(r.corpo.back() ^ 0x5a);
                // Without this the sending step below would prefer the path and deliver the
                // untouched file from disk.
                r.arquivo.clear();
            }
        }
        // This has to come before the file is opened, since it may point arquivo at another file
        // or turn the reply into a 404. A signature that was not found stays not found.
        if (pedido.url().path().endsWith(u".minisig") && !r.arquivo.isEmpty()) TrocaAssinatura(r);
        if (hostil_ == Hostil::Devagar && !r.arquivo.isEmpty() && r.status == 200)
            return Devagar(r.arquivo, socket);
        QHttpServerResponder resp = makeResponder(pedido, socket);
        const auto status = static_cast<QHttpServerResponder::StatusCode>(r.status);
        if (!r.arquivo.isEmpty()) {
            auto* f = new QFile(r.arquivo);
            // TrocaAssinatura may have named a file that does not exist; it ends here as a 404.
            // Until the responder takes the file, it must be deleted by hand.
            if (!f->open(QIODevice::ReadOnly)) {
                delete f;
                resp.write(QHttpServerResponder::StatusCode::NotFound);
                return true;
            }
            resp.write(f, r.tipo, status); // the responder owns the file now
            return true;
        }
        resp.write(r.corpo, r.tipo, status);
        return true;
    }

    // A package's signature as a hostile service gives it: none, one made with another key
    // (served from "<package>.minisig.outra" beside it), or another package's.
    // The signed version file as a hostile service gives it: an older one it kept (served from
    // "versao.txt.minisig.antiga" beside it: expired, or naming an older release).
    void TrocaAssinatura(RespostaServico& r) const {
        // The version file is settled first and returns in every mode, so the package modes leave
        // its signature alone and VersaoAntiga leaves those of the packages alone.
        if (QFileInfo(r.arquivo).fileName() == u"versao.txt.minisig") {
            if (hostil_ == Hostil::VersaoAntiga) r.arquivo += QStringLiteral(".antiga");
            return;
        }
        if (hostil_ == Hostil::SemAssinatura) {
            r = RespostaServico{404, "text/plain", "nao achado", {}};
        } else if (hostil_ == Hostil::OutraChave) {
            r.arquivo += QStringLiteral(".outra");
        } else if (hostil_ == Hostil::OutroArquivo) {
            const QFileInfo a(r.arquivo);
            // Takes the first signature by name that is not the requested one: with a, b and c in
            // the folder, a gets b's, while b and c get a's. If there is no other, the right
            // signature is served.
            for (const QFileInfo& outra :
                 a.dir().entryInfoList({QStringLiteral("*.minisig")}, QDir::Files, QDir::Name))
                if (outra.fileName() != a.fileName()) {
                    r.arquivo = outra.filePath();
                    return;
                }
        }
    }

    // Reached for methods other than GET and HEAD, and when Devagar cannot open its file.
    void missingHandler(const QHttpServerRequest& pedido, QTcpSocket* socket) override {
        makeResponder(pedido, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    bool Hostiliza(const QHttpServerRequest& pedido, QTcpSocket* socket) {
        // The redirect points at the path just requested, so a client that follows it asks for the
        // same thing again without end. A query is dropped on the first round.
        if (hostil_ == Hostil::Laco) {
            makeResponder(pedido, socket)
                .write({{"Location", pedido.url().path().toUtf8()}},
                       QHttpServerResponder::StatusCode::Found);
            return true;
        }
        // A reply written by hand: announced huge, or trickling without end.
        const bool enorme = hostil_ == Hostil::Enorme;
        // The announced 4,000,000,000 bytes exceed a signed 32-bit integer. The slow reply gives
        // no length, so only the closing of the connection could mark its end, and this side never
        // closes it.
        socket->write(enorme ? "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                               "Content-Length: 4000000000\r\n\r\n"
                             : "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");
        // As a child of the socket, the timer dies with the connection, so the server keeps no
        // list of open replies.
        auto* t = new QTimer(socket);
        QPointer<QTcpSocket> s(socket);
        QObject::connect(t, &QTimer::timeout, socket, [s, enorme] {
            if (!s || s->state() != QAbstractSocket::ConnectedState) return;
            if (enorme) {
                // Another megabyte is queued only while less than 4 MB waits to be sent, so a
                // client that stops reading costs at most about 5 MB of memory.
                if (s->bytesToWrite() < 4 * 1024 * 1024) s->write(QByteArray(1024 * 1024, 'x'));
            } else {
                s->write("!");
            }
        });
        // One byte every half second keeps the connection active, so a client's limit on silence
        // alone does not end the transfer; a limit on total time does.
        t->start(enorme ? 5 : 500);
        return true;
    }

    // A file sent whole but slowly (4 KB every 100 ms), as over a poor connection.
    bool Devagar(const QString& arquivo, QTcpSocket* socket) {
        // The file must stay open after this method returns. The timer's lambda shares ownership,
        // so it closes when the timer goes with the socket, whether or not the transfer finished.
        auto f = std::make_shared<QFile>(arquivo);
        if (!f->open(QIODevice::ReadOnly)) return false;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "Content-Length: " +
                      QByteArray::number(f->size()) + "\r\nConnection: close\r\n\r\n");
        auto* t = new QTimer(socket);
        QPointer<QTcpSocket> s(socket);
        QObject::connect(t, &QTimer::timeout, socket, [s, t, f] {
            if (!s || s->state() != QAbstractSocket::ConnectedState) return;
            // At this pace 1 MB takes 256 ticks, about 26 seconds. The last read may be shorter,
            // and an empty file is closed on the first tick.
            s->write(f->read(4096));
            if (f->atEnd()) {
                t->stop();
                // Qt sends what is still queued before it closes, so the final block is not lost.
                s->disconnectFromHost();
            }
        });
        t->start(100);
        return true;
    }

    ServicosReferencia& servicos_;
    Hostil hostil_;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quelvana-servidor"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Servidor de referência dos serviços do Quelvana"));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("pasta"), QStringLiteral("a pasta servida"));
    const QCommandLineOption endereco(QStringLiteral("endereco"),
                                      QStringLiteral("endereço de escuta (padrão 127.0.0.1)"),
                                      QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption porta(QStringLiteral("porta"),
                                   QStringLiteral("porta (padrão 8080; 0 escolhe uma livre)"),
                                   QStringLiteral("n"), QStringLiteral("8080"));
    const QCommandLineOption publica(QStringLiteral("url-publica"),
                                     QStringLiteral("endereço pelo qual os programas chegam ao "
                                                    "servidor (atrás de outro servidor web)"),
                                     QStringLiteral("url"));
    const QCommandLineOption hostil(
        QStringLiteral("hostil"),
        QStringLiteral("comporta-se mal: enorme, lento, tipo, laco, "
                       "caminho, adulterado, devagar, mudo, sem-assinatura, "
                       "outra-chave, outro-arquivo ou versao-antiga"),
        QStringLiteral("modo"));
    p.addOptions({endereco, porta, publica, hostil});
    p.process(app);
    // showHelp ends the process, so first() below always has a folder to return.
    if (p.positionalArguments().size() != 1) p.showHelp(2);

    // The keys must match the names listed in the option's help text; a new mode needs an entry in
    // both, besides its enum value.
    const QHash<QString, Hostil> modos{{QStringLiteral("enorme"), Hostil::Enorme},
                                       {QStringLiteral("lento"), Hostil::Lento},
                                       {QStringLiteral("tipo"), Hostil::Tipo},
                                       {QStringLiteral("laco"), Hostil::Laco},
                                       {QStringLiteral("caminho"), Hostil::Caminho},
                                       {QStringLiteral("adulterado"), Hostil::Adulterado},
                                       {QStringLiteral("devagar"), Hostil::Devagar},
                                       {QStringLiteral("mudo"), Hostil::Mudo},
                                       {QStringLiteral("sem-assinatura"), Hostil::SemAssinatura},
                                       {QStringLiteral("outra-chave"), Hostil::OutraChave},
                                       {QStringLiteral("outro-arquivo"), Hostil::OutroArquivo},
                                       {QStringLiteral("versao-antiga"), Hostil::VersaoAntiga}};
    Hostil modo = Hostil::Nao;
    if (p.isSet(hostil)) {
        // An unknown mode stops the program, so a misspelt name in a test cannot pass for a
        // well-behaved server.
        if (!modos.contains(p.value(hostil))) p.showHelp(2);
        modo = modos.value(p.value(hostil));
    }
    ServicosReferencia servicos(p.positionalArguments().first(), p.value(publica));
    ServidorReferencia servidor(servicos, modo);
    // listen returns the port really bound, which differs from the requested one when that is 0,
    // and returns 0 on failure.
    const quint16 escuta = servidor.listen(QHostAddress(p.value(endereco)),
                                           static_cast<quint16>(p.value(porta).toUInt()));
    if (escuta == 0) {
        std::fprintf(stderr, "não foi possível escutar em %s:%s\n", qPrintable(p.value(endereco)),
                     qPrintable(p.value(porta)));
        return 1;
    }
    // The port on the first line, for scripts that asked for a free one.
    std::printf("porta %u\n", escuta);
    // Output to a pipe is buffered and exec does not return while serving, so without the flush a
    // waiting script would not see the port.
    std::fflush(stdout);
    return app.exec();
}
