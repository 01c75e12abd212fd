#pragma once
// The Bible download service's list of versions: the reply holds "[Lista]" and pieces cut at
// "<br>"; after the first, each piece holding "url|:|" offers a version as
// "url|:|<base address>|:|<tag>|:|<name shown>", its files being the base address followed by
// "Velho_<tag>.txt" and "Novo_<tag>.txt".
#include <QList>
#include <QString>

#include <optional>

namespace quelvana {

struct VersaoOferecida {
    QString base; // an http or https address, the files' names follow it
    QString tag;
    QString nome;
};

// Nothing when the reply holds no "[Lista]". A piece is left out when its tag could not stand in
// a file name of the Bible folder as it is (empty, a separator, "..", a character a file name
// cannot hold) or its base is not a web address: a server cannot make the program write outside
// that folder.
std::optional<QList<VersaoOferecida>> LeListaVersoes(const QString& resposta);

// The search address: the site, "/Arquivos/Biblia-Texto/listar.php?prog=qv&tag=" and the term,
// percent-encoded (a space is "%20").
QString UrlListaVersoes(const QString& site, const QString& termo);

} // namespace quelvana
