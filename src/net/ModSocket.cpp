/*
 * Speaks HTTP/1.0 by hand over a QTcpSocket. The request is built and checked first, then one loop
 * waits for the connection and another collects the answer until the server closes or the time
 * runs out. Both sleep in the same local event loop, which socket signals and a short timer wake.
 * The answer is then cut at the first empty line and decoded by its Content-Type. The status line
 * is not examined, so an error page's body is returned like any other.
 */
#include "ModSocket.h"

#include "cliente_http.h"
#include "util/arquivo_texto.h"
#include "util/relogio.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace quelvana {

QString GetHttpSocket(const QString& url, int timeoutSeconds, const QString& userAgent,
                      quint16 porta) {
    if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return {};
    const QStringList partes = url.split(u'/');
    if (partes.size() < 3 || partes.at(2).isEmpty()) return {};
    QString host = partes.at(2);
    if (const qsizetype arroba = host.lastIndexOf(u'@'); arroba >= 0) host = host.mid(arroba + 1);
    host = host.section(u':', 0, 0); // the connection always goes to port 80
    QByteArray pedido;
    if (!CodificaWindows1252(QStringLiteral("GET ") + url + QStringLiteral(" HTTP/1.0\r\n") +
                                 QStringLiteral("User-Agent: ") + userAgent +
                                 QStringLiteral("\r\n\r\n"),
                             pedido))
        return {};
    // No line break of the address or the agent may add a header or a second request.
    if (pedido.count('\n') != 3) return {};

    QTcpSocket s;
    QEventLoop laco;
    QTimer tique;
    QObject::connect(&tique, &QTimer::timeout, &laco, &QEventLoop::quit);
    QObject::connect(&s, &QTcpSocket::readyRead, &laco, &QEventLoop::quit);
    QObject::connect(&s, &QTcpSocket::disconnected, &laco, &QEventLoop::quit);
    QObject::connect(&s, &QTcpSocket::connected, &laco, &QEventLoop::quit);
    QObject::connect(&s, &QTcpSocket::errorOccurred, &laco, &QEventLoop::quit);
    // A signal that fires outside exec() wakes nothing, and a silent server sends none. The tick
    // bounds both cases to about 20 ms, after which the state and the deadline are looked at
    // again.
    tique.start(20);
    const qint64 prazoMs = qint64(std::max(0, timeoutSeconds)) * 1000;
    qint64 inicio = MilissegundosMonotonicos();
    const QHostAddress numerico(host);
    if (!numerico.isNull())
        s.connectToHost(numerico, porta); // an IPv4 address: no name lookup
    else
        s.connectToHost(host, porta);
    // A failed attempt falls back to UnconnectedState, which ends the wait without using up the
    // time-out.
    while (s.state() != QAbstractSocket::ConnectedState) {
        if (s.state() == QAbstractSocket::UnconnectedState ||
            MilissegundosMonotonicos() - inicio > prazoMs)
            return {};
        laco.exec();
    }
    if (s.write(pedido) != pedido.size()) return {};
    QByteArray recebido;
    inicio = MilissegundosMonotonicos();
    bool chegou = false;
    for (;;) {
        const QByteArray bloco = s.read(8192);
        if (!bloco.isEmpty()) {
            // Only the first block restarts the clock; later blocks do not extend the deadline.
            if (!chegou) inicio = MilissegundosMonotonicos(); // the reading phase starts now
            chegou = true;
            recebido += bloco;
            if (recebido.size() > ClienteHttp::kLimitePagina) return {};
            // Reads again before looking at the state, so data already buffered when the server
            // closes is not lost.
            continue;
        }
        // The server closing the connection marks the end of the body; no Content-Length is
        // consulted.
        if (s.state() != QAbstractSocket::ConnectedState && s.bytesAvailable() == 0) break;
        if (MilissegundosMonotonicos() - inicio > prazoMs) {
            if (!chegou) return {};
            break; // what came so far
        }
        laco.exec();
    }
    const qsizetype corpo = recebido.indexOf("\r\n\r\n");
    if (corpo < 0) return {};
    // The body in the character set the header names, as every other fetch reads it.
    QByteArray tipo;
    // The last Content-Type line wins, and trimmed() drops the "\r" left by splitting on "\n".
    for (const QByteArray& linha : recebido.left(corpo).split('\n')) {
        const qsizetype c = linha.indexOf(':');
        if (c > 0 && linha.left(c).trimmed().toLower() == "content-type")
            tipo = linha.mid(c + 1).trimmed();
    }
    return TextoDoCorpo(recebido.mid(corpo + 4), tipo);
}

} // namespace quelvana
