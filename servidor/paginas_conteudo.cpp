// The lyrics site and the pictures of the reference server: pages in the shapes the program's
// lyrics and picture windows read.
#include "respostas.h"
#include "servicos.h"
#include "songs/letra.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace quelvana {

namespace {
// Entries on one page, shared by the web search and both picture searches.
constexpr int kPorPagina = 20;

// Percent-encoding leaves ASCII only, so reading it as Latin-1 loses nothing. "Hino (Coral)"
// becomes "Hino%20%28Coral%29", and a slash inside a name can't split the path of a link.
QString Codifica(const QString& t) {
    return QString::fromLatin1(QUrl::toPercentEncoding(t));
}
// Text put inside the pages' tags: no markup of its own.
QString SemMarcacao(QString t) {
    // Characters are dropped, not escaped, so "A & B" comes out as "A  B". Apostrophes stay.
    return t.remove(u'<').remove(u'>').remove(u'&').remove(u'"');
}
// The words of a search, folded by Dobrado just like the texts they are looked up in, so both
// sides compare alike. Runs of separators give no empty word, and a blank term gives an empty
// list, which each caller must handle.
QStringList Palavras(const QString& termo) {
    return Dobrado(termo).split(QRegularExpression(QStringLiteral("[\\s_+,]+")),
                                Qt::SkipEmptyParts);
}
// The body given starts inside the head: each caller closes the head and opens the body itself,
// and only the final closing tags are added here.
RespostaServico Html(const QString& corpo) {
    RespostaServico r;
    r.corpo = (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">") + corpo +
               QStringLiteral("</body></html>"))
                  .toUtf8();
    return r;
}
} // namespace

// Reads the folder anew at each call, so songs added or removed show without a restart. Title and
// singer come from the file name without its last extension. A file is listed once even if both
// patterns match it, and the order by name keeps results steady.
QList<ServicosReferencia::Musica> ServicosReferencia::Musicas() const {
    QList<Musica> r;
    const QDir pasta(pasta_ + QStringLiteral("/letras"));
    for (const QFileInfo& fi : pasta.entryInfoList(
             {QStringLiteral("*.txt"), QStringLiteral("*.TXT")}, QDir::Files, QDir::Name)) {
        const TituloCantor tc = TituloECantor(fi.completeBaseName());
        r.append({fi.fileName(), tc.titulo.trimmed(), tc.cantor.trimmed()});
    }
    return r;
}

// Builds a results page: singers whose name holds every word, then songs whose title, singer or
// lyrics hold every word. Both share the count n, so 3 singers leave room for 17 songs. A query
// without words gives a page with no entries, since all_of on an empty list would match
// everything.
RespostaServico ServicosReferencia::BuscaWeb(const QString& consulta, const QString& base) const {
    const QStringList palavras = Palavras(consulta);
    QString lista;
    int n = 0;
    // Adds one result. The link goes in as it is, so callers must have encoded its variable parts;
    // the title is stripped of markup here.
    const auto entrada = [&](const QString& link, const QString& titulo) {
        lista += QStringLiteral("<div class=\"g\"><a href=\"/url?q=") + link +
                 QStringLiteral("&amp;sa=U&amp;ved=0\"><div class=\"r\">") + SemMarcacao(titulo) +
                 QStringLiteral(" - LETRAS</div></a></div>\n");
        ++n;
    };
    const QList<Musica> musicas = Musicas();
    if (!palavras.isEmpty()) {
        // A singer whose name holds the words: an entry for the singer's page first.
        QHash<QString, int> porCantor;
        // Counts songs per singer for the "(n músicas)" label; songs without a singer are left
        // out, as they have no page to link to.
        for (const Musica& m : musicas)
            if (!m.cantor.isEmpty()) ++porCantor[m.cantor];
        for (auto it = porCantor.cbegin(); it != porCantor.cend() && n < kPorPagina; ++it)
            if (std::all_of(palavras.cbegin(), palavras.cend(),
                            [&](const QString& p) { return Dobrado(it.key()).contains(p); }))
                entrada(base + kArtista + Codifica(it.key()) + u'/',
                        it.key() + QStringLiteral(" (%1 músicas)").arg(it.value()));
        for (const Musica& m : musicas) {
            // Tested before the lyrics are read, so a full page opens no more files.
            if (n >= kPorPagina) break;
            // The spaces keep the end of one part from joining the start of the next into a false
            // match. Words are found as pieces of text: "sant" also finds "santo".
            const QString texto =
                Dobrado(m.titulo + u' ' + m.cantor + u' ' +
                        LeArquivoInteiro(pasta_ + QStringLiteral("/letras/") + m.arquivo));
            if (std::all_of(palavras.cbegin(), palavras.cend(),
                            [&](const QString& p) { return texto.contains(p); }))
                entrada(base + kLetra + Codifica(QFileInfo(m.arquivo).completeBaseName()) + u'/',
                        m.cantor.isEmpty() ? m.titulo
                                           : m.titulo + QStringLiteral(" - ") + m.cantor);
        }
    }
    return Html(QStringLiteral("<title>") + SemMarcacao(consulta) +
                QStringLiteral(" - Pesquisa Google</title></head><body>\n") + lista);
}

// Looks a song up by its file name without extension, as the links in BuscaWeb and PaginaDoCantor
// carry it. The path opened is built from the folder listing, not from the request, and the
// comparison minds upper and lower case.
RespostaServico ServicosReferencia::PaginaDaLetra(const QString& nome) const {
    if (!NomeSimples(nome + QStringLiteral(".txt"))) return NaoAchado();
    for (const Musica& m : Musicas()) {
        if (QFileInfo(m.arquivo).completeBaseName() != nome) continue;
        QString letra = LeArquivoInteiro(pasta_ + QStringLiteral("/letras/") + m.arquivo);
        // The pairs must go first: "a\r\nb" becomes "a\nb", while replacing single CRs first would
        // leave two line breaks there.
        letra.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        // The reader takes ":song=" as the end of the lyrics, so the same text inside a song would
        // cut it short; the added space breaks the match.
        letra.replace(QLatin1String(":song="), QLatin1String(": song="));
        // The lyrics sit in an attribute closed by an apostrophe, so one within them would end it
        // early: "d'água" is sent as "dágua".
        letra.remove(u'\'');
        // The lyrics between the two characters after "=" and the three before ":song=".
        return Html(QStringLiteral("<title>") + SemMarcacao(m.titulo) + QStringLiteral(" - ") +
                    SemMarcacao(m.cantor) + QStringLiteral(" - LETRAS</title></head><body>\n<h1>") +
                    SemMarcacao(m.titulo) + QStringLiteral("</h1>\n<print-component :lyrics='\"") +
                    letra.trimmed() + QStringLiteral("\"' :song=\"{}\"></print-component>\n"));
    }
    return NaoAchado();
}

// Lists a singer's songs, ignoring upper and lower case in the name, so singers that BuscaWeb
// counts apart as "Coral" and "CORAL" share one page.
RespostaServico ServicosReferencia::PaginaDoCantor(const QString& cantor,
                                                   const QString& base) const {
    QString itens;
    for (const Musica& m : Musicas()) {
        if (m.cantor.compare(cantor, Qt::CaseInsensitive) != 0) continue;
        // The link carries the file's base name, not the title shown, because that is what
        // PaginaDaLetra looks for.
        itens += QStringLiteral("<li class=\"col-12 item-quick-menu\">\n<a href=\"") + base +
                 kLetra + Codifica(QFileInfo(m.arquivo).completeBaseName()) +
                 QStringLiteral("/\" class=\"song-name\"><span class=\"lyric-name title-default "
                                "weight-normal\">\n") +
                 SemMarcacao(m.titulo) + QStringLiteral("</span></a></li>\n");
    }
    // A singer without songs is the same as an unknown one: not found, not an empty list.
    if (itens.isEmpty()) return NaoAchado();
    return Html(QStringLiteral("<title>") + SemMarcacao(cantor) +
                QStringLiteral(" - LETRAS</title></head><body>\n<ul>\n") + itens +
                QStringLiteral("</ul>\n"));
}

// Finds pictures by file name and by their labels in etiquetas.ini, read again at each call. One
// matching word is enough here, while BuscaWeb wants them all. The order by name stays the same
// between requests, which paging relies on.
QStringList ServicosReferencia::Imagens(const QString& termo) const {
    const QString pasta = pasta_ + QStringLiteral("/imagens");
    const auto etiquetas = LeIni(pasta + QStringLiteral("/etiquetas.ini"));
    // Joining words ("e", "do", "de") would find every picture.
    QStringList palavras = Palavras(termo);
    // "luz do mundo" searches for "luz" and "mundo". When no word is left, as with "do" alone or
    // an empty term, every picture is returned.
    palavras.removeIf([](const QString& p) { return p.size() < 3; });
    QStringList r;
    for (const QString& nome : QDir(pasta).entryList(
             {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")},
             QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString texto = Dobrado(nome + u' ' + Valor(etiquetas, nome));
        if (palavras.isEmpty() || std::any_of(palavras.cbegin(), palavras.cend(),
                                              [&](const QString& p) { return texto.contains(p); }))
            r.append(nome);
    }
    return r;
}

// The picture service's plain reply: "imgurl=address&" repeated, counting from 0. With 25
// pictures, inicio 20 gives the last 5, and 40 gives an empty body. A negative start is raised to
// 0 before it is used as an index.
RespostaServico ServicosReferencia::ServicoImagens(int inicio, const QString& termo,
                                                   const QString& base) const {
    QString r;
    const QStringList imagens = Imagens(termo);
    for (qsizetype i = std::max(0, inicio); i < imagens.size() && i < inicio + kPorPagina; ++i)
        r += QStringLiteral("imgurl=") + base + kImagens + Codifica(imagens[i]) + u'&';
    return Texto(r);
}

// The same pictures as ServicoImagens, but as a web page whose links carry the picture and
// thumbnail addresses as JSON, with its quotes written as &quot; inside the attribute.
RespostaServico ServicosReferencia::BuscaImagens(int primeira, const QString& termo,
                                                 const QString& base) const {
    const QStringList imagens = Imagens(termo);
    const qsizetype inicio = primeira <= 1 ? 0 : primeira;
    QString itens;
    for (qsizetype i = inicio; i < imagens.size() && i < inicio + kPorPagina; ++i) {
        const QString url = base + kImagens + Codifica(imagens[i]);
        // Given for every picture, whether or not a thumbnail file exists; Imagem falls back to
        // the full picture.
        const QString mini = base + kImagens + QStringLiteral("mini/") + Codifica(imagens[i]);
        // The whole address is encoded a second time: "a b.jpg" is "a%20b.jpg" in the address and
        // "a%2520b.jpg" here, so decoding the field once gives an address that still works.
        itens += QStringLiteral("<a class=\"iusc\" m=\"{&quot;murl&quot;:&quot;") + Codifica(url) +
                 QStringLiteral("&quot;,&quot;turl&quot;:&quot;") + Codifica(mini) +
                 QStringLiteral("&quot;}\"></a>\n");
    }
    return Html(QStringLiteral("<title>") + SemMarcacao(termo) +
                QStringLiteral(" - Imagens</title></head><body>\n") + itens);
}

// Resolves a picture's address to a file on disk; only the path and type are set, and the server
// opens and sends the file.
RespostaServico ServicosReferencia::Imagem(const QString& caminho) const {
    // "mini/name", "mini\name" (the picture service's thumbnails) or "name".
    QString nome = caminho;
    bool mini = false;
    for (const QString& prefixo : {QStringLiteral("mini/"), QStringLiteral("mini\\")})
        if (nome.startsWith(prefixo)) {
            nome = nome.mid(prefixo.size());
            mini = true;
        }
    // Checked once the prefix is off and before the name joins any path, so the test sees the bare
    // name.
    if (!NomeSimples(nome)) return NaoAchado();
    const QString pasta = pasta_ + QStringLiteral("/imagens/");
    QString arquivo = pasta + nome;
    if (mini && QFileInfo(pasta + QStringLiteral("mini/") + nome).isFile())
        arquivo = pasta + QStringLiteral("mini/") + nome;
    // Folders are refused as well as missing files: "mini" alone is not a picture.
    if (!QFileInfo(arquivo).isFile()) return NaoAchado();
    RespostaServico r;
    r.arquivo = arquivo;
    r.tipo = TipoDoArquivo(nome);
    return r;
}

} // namespace quelvana
