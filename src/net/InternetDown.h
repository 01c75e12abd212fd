#pragma once
// The synchronous fetches the internet windows try in turn. Each stands for one of the ways the
// program used to fetch a page; all go through the one HTTP client now, each keeping its user
// agent. Each returns the body as text whatever the HTTP status (the callers look for a marker
// of their own), or "" when the fetch fails, and waits with the window's events running. The
// ways they stand for had no time-out; here a fetch gives up after kEsperaMaximaSegundos, so a
// server that never answers cannot hold a window for ever.
#include <QString>

#include <functional>

namespace quelvana {

class ClienteHttp;

inline constexpr int kEsperaMaximaSegundos = 30;

QString GetConteudoServerXml(ClienteHttp& cliente, const QString& url, const QString& userAgent);
QString GetConteudoWinHttp(ClienteHttp& cliente, const QString& url, const QString& userAgent);
// The body decoded as a text file is read (Windows-1252, or UTF-8 when it is valid UTF-8),
// kept in memory rather than in a fixed file of the temporary folder.
QString GetConteudoViaArquivo(ClienteHttp& cliente, const QString& url);

// The download to a file the preview falls back on: the body written whole into `destino`, or
// nothing and false (a failed fetch, an error page, more than `limiteBytes`).
bool BaixaArquivo(ClienteHttp& cliente, const QString& url, const QString& destino,
                  qint64 limiteBytes);

class DL;

// The numbered fetch the internet windows try in turn: 1 the download to a file, 2 and 3 the
// first request object with the Trident and the MSIE agent, 4 and 5 the second one likewise,
// 6 a fresh transfer control (`novoDL` makes it) asked for the page with the identifier "ID1"
// and six seconds. Any other number gives "".
QString GetConteudoUrl(int metodo, const QString& url, ClienteHttp& cliente,
                       const std::function<DL&()>& novoDL);

} // namespace quelvana
