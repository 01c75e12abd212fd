#pragma once
// Decoding and splitting the addresses and names the internet features handle.
#include <QString>

#include <optional>

namespace quelvana {

// "+" becomes a space; "%" and two upper-case hexadecimal digits become the Windows-1252
// character of that code; every other "%" (a lower-case escape, one at the end) stays as it is.
QString UrlDecode(const QString& texto);
// "+" becomes a space; each "%" and the one or two characters after it (hexadecimal, any case)
// become the character of that code, the rest of the piece following. Nothing when a "%" is not
// followed by a hexadecimal digit (the conversion fails; the caller decides what that means).
std::optional<QString> UrlDecodeHex(const QString& texto);

// The text before the last "."; "" when there is none.
QString TiraExtensao(const QString& nome);
// The text after the last "/" or "\"; "" when there is neither.
QString NomeDoArquivoUrl(const QString& caminho);
// The text up to and including the last "/" or "\"; "" when there is neither.
QString PastaDaUrl(const QString& caminho);
// A service's address: "site" + "path?query", the site's trailing slashes dropped.
QString UrlDoServico(const QString& site, const QString& caminhoEConsulta);

} // namespace quelvana
