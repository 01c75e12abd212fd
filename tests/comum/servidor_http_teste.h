#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the internet layer. Each path is a way a
// server can behave: a plain page, one in Latin-1, one without a length, a slow one, one that
// stops half-way, one that trickles, one without end (chunked or not), one that never answers,
// redirects (a chain, a loop, to a local file), a
// length too large, an error page. It notes the last request's first line and headers.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace quelvana {

class ServidorHttpTeste : public QObject {
public:
    ServidorHttpTeste() {
        servidor_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { LePedido(s); });
            }
        });
    }
    quint16 Porta() const { return servidor_.serverPort(); }
    QString Url(const QString& caminho) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Porta()).arg(caminho);
    }
    // Pages a test puts up: path (without the query) -> content type and body.
    QHash<QByteArray, QPair<QByteArray, QByteArray>> paginas;
    // When set, those pages are served only to a user agent holding this text.
    QByteArray agenteDasPaginas;
    // Paths that announce a large body, send its first bytes and then stall (the connection
    // stays open).
    QSet<QByteArray> travadas;
    // Paths whose body never ends (chunked, as fast as the connection takes it).
    QSet<QByteArray> semFim;
    qint64 enviadosSemFim = 0; // what those sent (into the connection's buffers)
    // Answers before everything else when set: the whole target -> status line, content type
    // and body; a status "" lets the other rules answer.
    struct Resposta {
        QByteArray status, tipo, corpo;
    };
    std::function<Resposta(const QByteArray& alvo)> responde;
    QByteArray linhaPedido;                   // "GET /x HTTP/1.1"
    QList<QByteArray> alvos;                  // every request's target, in order
    QHash<QByteArray, QByteArray> cabecalhos; // lower-case names
    int pedidos = 0;

private:
    void LePedido(QTcpSocket* s) {
        QByteArray& b = recebidos_[s];
        b += s->readAll();
        const qsizetype fim = b.indexOf("\r\n\r\n");
        if (fim < 0) return;
        const QList<QByteArray> linhas = b.left(fim).split('\n');
        b.clear();
        ++pedidos;
        linhaPedido = linhas.first().trimmed();
        cabecalhos.clear();
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const qsizetype c = linhas[i].indexOf(':');
            if (c > 0)
                cabecalhos.insert(linhas[i].left(c).trimmed().toLower(),
                                  linhas[i].mid(c + 1).trimmed());
        }
        QByteArray alvo = linhaPedido.split(' ').value(1);
        if (alvo.startsWith("http://")) // the whole address as target: its path and query
            alvo = alvo.indexOf('/', 7) < 0 ? QByteArray("/") : alvo.mid(alvo.indexOf('/', 7));
        alvos.append(alvo);
        const QByteArray caminho =
            alvo.left(alvo.indexOf('?') < 0 ? alvo.size() : alvo.indexOf('?'));
        const bool agenteAceito =
            agenteDasPaginas.isEmpty() || cabecalhos.value("user-agent").contains(agenteDasPaginas);
        if (responde) {
            const Resposta r = responde(alvo);
            if (!r.status.isEmpty()) {
                Envia(s, r.status, r.tipo, r.corpo);
                return;
            }
        }
        if (travadas.contains(caminho))
            AosPoucos(s, 100, 100, 20, 1);
        else if (semFim.contains(caminho))
            SemFimEmPedacos(s);
        else if (const auto p = paginas.constFind(caminho); p != paginas.cend() && agenteAceito)
            Envia(s, "200 OK", p->first, p->second);
        else
            Responde(s, alvo);
    }
    static void Envia(QTcpSocket* s, const QByteArray& status, const QByteArray& tipo,
                      const QByteArray& corpo, bool comTamanho = true) {
        QByteArray r = "HTTP/1.1 " + status + "\r\nContent-Type: " + tipo + "\r\n";
        if (comTamanho) r += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n";
        r += "Connection: close\r\n\r\n" + corpo;
        s->write(r);
        s->disconnectFromHost();
    }
    void Redireciona(QTcpSocket* s, const QByteArray& para) {
        s->write("HTTP/1.1 302 Found\r\nLocation: " + para +
                 "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        s->disconnectFromHost();
    }
    // `partes` blocks of `bloco` bytes, one every `intervaloMs`; announced whole, or stopping
    // after `ate` blocks.
    void AosPoucos(QTcpSocket* s, int partes, int bloco, int intervaloMs, int ate) {
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                 QByteArray::number(qint64(partes) * bloco) + "\r\nConnection: close\r\n\r\n");
        auto* t = new QTimer(s);
        auto enviados = std::make_shared<int>(0);
        QPointer<QTcpSocket> sp(s);
        QObject::connect(t, &QTimer::timeout, s, [sp, t, enviados, partes, bloco, ate] {
            if (!sp) return;
            if (*enviados >= ate) {
                t->stop(); // stalls: keeps the connection open
                return;
            }
            sp->write(QByteArray(bloco, 'x'));
            if (++*enviados == partes) {
                t->stop();
                sp->disconnectFromHost();
            }
        });
        t->start(intervaloMs);
    }
    // Chunked, without end, as fast as it goes.
    void SemFimEmPedacos(QTcpSocket* s) {
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: "
                 "chunked\r\n\r\n");
        auto* t = new QTimer(s);
        QPointer<QTcpSocket> sp(s);
        const QByteArray pedaco =
            QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, 'c') + "\r\n";
        QObject::connect(t, &QTimer::timeout, s, [this, sp, t, pedaco] {
            while (sp && sp->state() == QAbstractSocket::ConnectedState &&
                   sp->bytesToWrite() < 1024 * 1024) {
                sp->write(pedaco);
                enviadosSemFim += pedaco.size();
            }
            if (!sp || sp->state() != QAbstractSocket::ConnectedState) t->stop();
        });
        t->start(1);
    }
    void Responde(QTcpSocket* s, const QByteArray& alvo) {
        if (alvo == "/texto")
            Envia(s, "200 OK", "text/plain; charset=utf-8", "primeira\nsegunda linha\r\nção");
        else if (alvo == "/latin")
            Envia(s, "200 OK", "text/html; charset=ISO-8859-1", "Jo\xe3o\r\n");
        else if (alvo == "/sem-tamanho")
            Envia(s, "200 OK", "application/octet-stream", QByteArray(5000, 'y'), false);
        else if (alvo == "/arquivo")
            Envia(s, "200 OK", "application/octet-stream", QByteArray(20000, 'z'));
        else if (alvo == "/lento")
            AosPoucos(s, 12, 100, 150, 12);
        else if (alvo == "/parado")
            AosPoucos(s, 10, 100, 50, 3);
        else if (alvo == "/sem-fim") { // a body without a length that never ends
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
            auto* t = new QTimer(s);
            QPointer<QTcpSocket> sp(s);
            QObject::connect(t, &QTimer::timeout, s, [sp] {
                if (sp && sp->bytesToWrite() < 1024 * 1024) sp->write(QByteArray(256 * 1024, 'b'));
            });
            t->start(5);
        } else if (alvo == "/sem-fim-pedacos")
            SemFimEmPedacos(s);
        else if (alvo == "/gotejando")
            AosPoucos(s, 1000, 1, 200, 1000); // a byte every 200 ms
        else if (alvo == "/constante")
            AosPoucos(s, 100, 1000, 50, 100); // 1,000 bytes every 50 ms for 5 s
        else if (alvo == "/mudo")
            ; // never answers
        else if (alvo.startsWith("/cadeia/")) {
            const int n = alvo.mid(8).toInt();
            if (n > 0)
                Redireciona(s, "/cadeia/" + QByteArray::number(n - 1));
            else
                Envia(s, "200 OK", "text/plain", "fim da cadeia");
        } else if (alvo == "/loop")
            Redireciona(s, "/loop");
        else if (alvo == "/local")
            Redireciona(s, "file:///etc/hostname");
        else if (alvo == "/enorme") {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                     "900000000\r\n\r\n" +
                     QByteArray(1000, 'a'));
        } else
            Envia(s, "404 Not Found", "text/html; charset=utf-8", "<p>não achei</p>");
    }

    QTcpServer servidor_;
    QHash<QTcpSocket*, QByteArray> recebidos_;
};

} // namespace quelvana
