/*
 * Parses key=value text into an ordered list of pairs, looks keys up in it, and builds replies for
 * plain text, a 404 and a file's content type. An unreadable file gives an empty list and a
 * missing key an empty string, so callers test values for emptiness instead of handling errors.
 */
#pragma once
// Small helpers the services share: the folder's key=value files and the plain replies.
#include "servicos.h"
#include "util/texto.h"

#include <QFile>
#include <QList>
#include <QPair>

namespace quelvana {

// key=value lines of a UTF-8 file; "#" starts a comment line.
inline QList<QPair<QString, QString>> LeIni(const QString& caminho) {
    QList<QPair<QString, QString>> r;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString l = linha.trimmed();
        // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c". An index of 0 or -1
        // means an empty key or no "=" at all, and the line is dropped.
        const qsizetype igual = l.indexOf(u'=');
        if (l.isEmpty() || l.startsWith(u'#') || igual <= 0) continue;
        r.append({l.left(igual).trimmed(), l.mid(igual + 1).trimmed()});
    }
    return r;
}
inline QString Valor(const QList<QPair<QString, QString>>& ini, const QString& chave) {
    // With duplicate keys the first in file order wins, whatever its letter case.
    for (const auto& [k, v] : ini)
        if (k.compare(chave, Qt::CaseInsensitive) == 0) return v;
    return {};
}
inline RespostaServico Texto(const QString& texto) {
    RespostaServico r;
    r.tipo = "text/plain; charset=utf-8";
    r.corpo = texto.toUtf8();
    return r;
}
inline RespostaServico NaoAchado() {
    RespostaServico r;
    r.status = 404;
    r.corpo = "<html><body><h1>404</h1><p>N\xc3\xa3o encontrado.</p></body></html>";
    return r;
}
inline QByteArray TipoDoArquivo(const QString& nome) {
    const QString n = nome.toLower();
    if (n.endsWith(u".deb")) return "application/vnd.debian.binary-package";
    if (n.endsWith(u".txt")) return "text/plain";
    if (n.endsWith(u".html") || n.endsWith(u".htm")) return "text/html; charset=utf-8";
    if (n.endsWith(u".png")) return "image/png";
    if (n.endsWith(u".jpg") || n.endsWith(u".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}
inline QString Dobrado(const QString& t) {
    return SemAcentos(t.toLower());
}

} // namespace quelvana
