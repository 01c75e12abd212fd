#include "agenda.h"

#include "util/arquivo_texto.h"
#include "util/texto.h"

namespace quelvana {

QStringList LeAgenda(const QString& arquivo) {
    QStringList r;
    const TextoLido t = LeTexto(arquivo, 4 * 1024 * 1024);
    if (!t.ok || t.binario) return r;
    for (const QString& l : DivideLinhas(t.texto))
        if (!l.trimmed().isEmpty()) r.append(l);
    return r;
}

bool GravaAgenda(const QString& arquivo, const QStringList& entradas) {
    QString texto;
    for (const QString& e : entradas)
        texto += e + QStringLiteral("\r\n");
    return GravaTexto(arquivo, texto, CodificacaoParaNovo(texto));
}

ComoMostrar DecideComoMostrar(const QString& entrada,
                              const std::function<bool(const QString&)>& existe) {
    ComoMostrar c;
    if (entrada.left(7) == u"Bíblia:") {
        c.biblia = true;
        c.referencia = Campo(entrada, QStringLiteral(": "), 2).trimmed();
        return c;
    }
    const qint64 n = InteiroInicial(entrada);
    if (n > 0) {
        const QString arquivo = entrada + QStringLiteral(".txt");
        if (existe(QStringLiteral("\\Harpa\\") + arquivo)) {
            c.mudaBusca = true;
            c.busca = u'h' + QString::number(n);
        } else if (existe(QStringLiteral("\\Cantor\\") + arquivo)) {
            c.mudaBusca = true;
            c.busca = u'c' + QString::number(n);
        }
        return c;
    }
    c.mudaBusca = true; // the whole library listed
    return c;
}

} // namespace quelvana
