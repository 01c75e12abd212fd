/*
 * Answers the program's service requests from a folder on disk: Responde picks a handler by the
 * decoded path, and the handler returns either text built in memory or the path of a file to send.
 * Replies that carry links start them with the address from Base. In the handlers here, a name
 * taken from the request or from an .ini file passes NomeSimples before it is joined to a path.
 * The checksums in somas_ are the one state that changes between requests; const methods write it
 * without a lock, so calls on one object must not overlap.
 */
#include "servicos.h"

#include "respostas.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

namespace quelvana {

// Both separators are refused on every platform: "a/b" and "a\b" fail, while "..a" passes because
// it names no parent folder. The null character is refused because system calls would end the name
// there.
bool NomeSimples(const QString& nome) {
    return !nome.isEmpty() && nome != u"." && nome != u".." && !nome.contains(u'/') &&
           !nome.contains(u'\\') && !nome.contains(QChar(0));
}

ServicosReferencia::ServicosReferencia(QString pasta, QString urlPublica)
    : pasta_(std::move(pasta)), urlPublica_(std::move(urlPublica)) {
    // The paths joined to this address begin with "/", so a trailing one would be doubled. A value
    // made only of slashes ends up empty and then counts as no public address.
    while (urlPublica_.endsWith(u'/'))
        urlPublica_.chop(1);
}

QString ServicosReferencia::Base(const QByteArray& host) const {
    if (!urlPublica_.isEmpty()) return urlPublica_;
    // A host name and port only: nothing the client sends can add a path or a scheme.
    const QString h = QString::fromLatin1(host).trimmed();
    // Characters are tested in lower case but the host keeps the case it came in. "localhost:8080"
    // and "[::1]:8080" pass; "a/b" or an empty host falls back to localhost.
    static const QString permitidos = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789.-:[]");
    if (h.isEmpty() || !std::all_of(h.cbegin(), h.cend(),
                                    [](QChar c) { return permitidos.contains(c.toLower()); }))
        return QStringLiteral("http://localhost");
    return QStringLiteral("http://") + h;
}

QString ServicosReferencia::Sha256(const QString& caminho) const {
    const QFileInfo fi(caminho);
    // A new entry has size -1, which no file has, so the first call reads the file. Later calls
    // return the kept sum while size and time both match. A file that cannot be read gives an
    // empty string and leaves the entry as it was.
    Soma& s = somas_[caminho];
    if (s.tamanho == fi.size() && s.mudado == fi.lastModified()) return s.sha;
    QFile f(caminho);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return {};
    s = {fi.lastModified(), fi.size(), QString::fromLatin1(h.result().toHex())};
    return s.sha;
}

RespostaServico ServicosReferencia::Responde(const QUrl& url, const QByteArray& host) const {
    // Decoded once, here, so "%2F" is already "/" when NomeSimples sees it. Handlers must not
    // decode again: "%252F" arrives as the harmless text "%2F" and would become a separator after
    // the check.
    const QString caminho = url.path(QUrl::FullyDecoded);
    const QUrlQuery consulta(url);
    const QString base = Base(host);
    if (caminho == kUpdate) return Update(base);
    if (caminho == kComunicado) return Comunicado(base);
    if (caminho == kListaBiblias)
        return ListaBiblias(consulta.queryItemValue(QStringLiteral("tag"), QUrl::FullyDecoded),
                            base);
    if (caminho.startsWith(kArquivosBiblias))
        return Arquivo(QStringLiteral("biblias"), caminho.mid(kArquivosBiblias.size()));
    if (caminho == kBuscaWeb)
        return BuscaWeb(consulta.queryItemValue(QStringLiteral("as_q"), QUrl::FullyDecoded), base);
    if (caminho.startsWith(kLetra))
        return PaginaDaLetra(caminho.mid(kLetra.size()).chopped(caminho.endsWith(u'/') ? 1 : 0));
    if (caminho.startsWith(kArtista))
        return PaginaDoCantor(caminho.mid(kArtista.size()).chopped(caminho.endsWith(u'/') ? 1 : 0),
                              base);
    // This exact path must be tested before the "/imgs/" prefix below, which it also starts with;
    // otherwise it would be looked up as a picture. A missing or non-numeric "start" becomes 0.
    if (caminho == kServicoImagens)
        return ServicoImagens(consulta.queryItemValue(QStringLiteral("start")).toInt(),
                              consulta.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
                              base);
    if (caminho == kBuscaImagens)
        return BuscaImagens(consulta.queryItemValue(QStringLiteral("first")).toInt(),
                            consulta.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), base);
    if (caminho.startsWith(kImagens)) return Imagem(caminho.mid(kImagens.size()));
    // 8 and 12 are the lengths of the two prefixes: "/update/pacote.zip" leaves "pacote.zip".
    if (caminho.startsWith(u"/update/")) return Arquivo(QStringLiteral("update"), caminho.mid(8));
    if (caminho.startsWith(u"/comunicado/"))
        return Arquivo(QStringLiteral("comunicado"), caminho.mid(12));
    return NaoAchado();
}

RespostaServico ServicosReferencia::Update(const QString& base) const {
    const auto ini = LeIni(pasta_ + QStringLiteral("/update/update.ini"));
    const QString versao = Valor(ini, QStringLiteral("versao"));
    const QString arquivo = Valor(ini, QStringLiteral("arquivo"));
    const QString caminho = pasta_ + QStringLiteral("/update/") + arquivo;
    if (versao.isEmpty() || !NomeSimples(arquivo) || !QFileInfo(caminho).isFile())
        return NaoAchado(); // nothing to offer: no "!*!", so the program says it cannot tell
    // Only "sim", in upper or lower case, makes the update compulsory; a missing or different
    // value means optional.
    const QString marca = Valor(ini, QStringLiteral("obrigatorio")).toLower() == u"sim"
                              ? QStringLiteral("obrigatorio")
                              : QStringLiteral("opcional");
    // Five fields parted by "!*!": name, version, package address, mark and checksum. The file
    // name is percent-encoded for the address only, so "novo pacote.zip" is sent as
    // "novo%20pacote.zip" but hashed under its real path.
    return Texto(QStringLiteral("Quelvana!*!") + versao + QStringLiteral("!*!") + base +
                 QStringLiteral("/update/") +
                 QString::fromLatin1(QUrl::toPercentEncoding(arquivo)) + QStringLiteral("!*!") +
                 marca + QStringLiteral("!*!") + Sha256(caminho));
}

// Unlike Update, having nothing to offer is answered with an empty text, not with NaoAchado.
RespostaServico ServicosReferencia::Comunicado(const QString& base) const {
    const auto ini = LeIni(pasta_ + QStringLiteral("/comunicado/comunicado.ini"));
    const QString chave = Valor(ini, QStringLiteral("chave"));
    const QString pagina = Valor(ini, QStringLiteral("pagina"));
    if (chave.isEmpty() || !NomeSimples(pagina)) return Texto(QString()); // no announcement
    return Texto(chave + QStringLiteral("!*!") + base + QStringLiteral("/comunicado/") +
                 QString::fromLatin1(QUrl::toPercentEncoding(pagina)));
}

RespostaServico ServicosReferencia::ListaBiblias(const QString& termo, const QString& base) const {
    const QString pasta = pasta_ + QStringLiteral("/biblias/");
    const QString procura = Dobrado(termo.trimmed());
    QString r = QStringLiteral("[Lista]");
    for (const auto& [tag, nome] : LeIni(pasta + QStringLiteral("versoes.ini"))) {
        // The tag becomes part of file names, so it is checked before the disk is touched. A
        // version missing either of its two files is left out of the list.
        if (!NomeSimples(QStringLiteral("Velho_") + tag) ||
            !QFileInfo(pasta + QStringLiteral("Velho_") + tag + QStringLiteral(".txt")).isFile() ||
            !QFileInfo(pasta + QStringLiteral("Novo_") + tag + QStringLiteral(".txt")).isFile())
            continue;
        // An empty search keeps every version; otherwise the folded term must occur in the folded
        // name or tag.
        if (!procura.isEmpty() && !Dobrado(nome).contains(procura) &&
            !Dobrado(tag).contains(procura))
            continue;
        r += QStringLiteral("<br>url|:|") + base + kArquivosBiblias + QStringLiteral("|:|") + tag +
             QStringLiteral("|:|") + nome;
    }
    RespostaServico resposta = Texto(r + QStringLiteral("<br>"));
    resposta.tipo = "text/html; charset=utf-8";
    return resposta;
}

RespostaServico ServicosReferencia::Arquivo(const QString& subpasta, const QString& nome) const {
    const QString& decodificado = nome;
    // A folder's ".ini" describes its service: it is read, never served.
    if (!NomeSimples(decodificado) ||
        decodificado.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        return NaoAchado();
    // The subfolder comes from the fixed names in Responde, so only the file name needs checking.
    // The file is not read here: the reply carries its path.
    const QString caminho = pasta_ + u'/' + subpasta + u'/' + decodificado;
    if (!QFileInfo(caminho).isFile()) return NaoAchado();
    RespostaServico r;
    r.arquivo = caminho;
    r.tipo = TipoDoArquivo(decodificado);
    return r;
}

} // namespace quelvana
