#pragma once
// Reading the pages of the lyrics search: the web search's result page (entries of one lyrics
// site), an artist's page of songs, and a lyric page of either of the two lyrics sites the
// program knows, each marked up its own way. Also the repair of accented letters that reached
// a page as UTF-8 read as Windows-1252. Pages are outside data: every reader takes any text
// and returns what it found, never more than the page holds.
#include <QString>
#include <QStringList>

namespace quelvana {

// Entries of a result or artist page, links and texts by the same index.
struct ResultadoBusca {
    QStringList Links;
    QStringList Titulos;
    qint16 Quantidade = 0;
};

// Which of the two lyrics sites is in use, and the second one's host (its result entries end
// in " - " + host in capitals + "</div>").
struct SiteDeLetras {
    bool primeiro = true;
    QString hostSegundo = QStringLiteral("letras.mus.br");
};

// A web search's result page: the entries ending with the site's marker, titles cleaned of
// markup and of the sites' names, biographies, fan pages and discographies left out.
ResultadoBusca ExtraiResultados(const QString& texto, const SiteDeLetras& site);
// An artist's page: the songs listed on it.
ResultadoBusca ExtraiMusicasArtista(const QString& texto, const SiteDeLetras& site);
// The lyrics of a lyric page of the first site; "" when the page holds none.
QString LimpaLetrasComBr(const QString& texto);
// The lyrics of a lyric page of the site in use; "" when the page holds none.
QString Limpa(const QString& texto, const SiteDeLetras& site);
// Accented letters that arrive as two characters (their UTF-8 bytes read as Windows-1252)
// made one letter again; quotes "‘" and "’" likewise.
QString CorrigeAcentos(const QString& texto);

// The site's name as page titles write it: its host without "www.", with a capital first.
QString NomeDoSite(const QString& host);

} // namespace quelvana
