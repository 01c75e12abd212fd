#pragma once
// The announcement service's reply: "key!*!page address", and the service's address.
#include <QString>

#include <optional>

namespace quelvana {

struct RespostaComunicado {
    QString chave; // names this announcement in the configuration file
    QString url;   // the page to show, an http or https address
};
// Nothing when the text holds no "!*!", when the key is empty or could not stand as a key of
// the configuration file (a line break, "=", a bracket), or when the page is not a web address.
std::optional<RespostaComunicado> LeRespostaComunicado(const QString& texto);

// The site, "/html/getUrlComunicado.php", the version and the title with spaces as "%20".
QString UrlComunicado(const QString& site, const QString& versao, const QString& titulo);

} // namespace quelvana
