#pragma once
// The lyrics window's decisions that need no window: the web search's address, the name a song
// taken from a page is saved under, and whether the library already holds that song.
#include <QString>

namespace quelvana {

// The web search restricted to the lyrics site: "/search?num=20&as_q=" + the term +
// "&as_sitesearch="
// + the site. The term is percent-encoded (a space is "%20"), so that it cannot add parameters.
QString UrlBuscaLetras(const QString& servicoBusca, const QString& termo,
                       const QString& siteMusicas);

// The song file's name (without ".txt") for a title and a singer: "?", "\", "/", "|", ">",
// "<", "*", ":" and quotes removed, then the editor's rules for a safe name.
QString NomeDaLetraBaixada(const QString& titulo, const QString& cantor);

struct Existencia {
    bool existe = false; // the library holds this song under this name
    QString titulo;      // the title to save under: a free one when the name is another song's
};
// Whether the folder's song named by title and singer is this song (its lyrics start as
// `letra` does, ignoring case, over the first ten letters). When the name holds another song,
// the title gets "(1)", "(2)", … until the name is free. An artist entry ("… (N músicas)") is
// never a song of the library.
Existencia JaExiste(const QString& letra, const QString& pasta, const QString& titulo,
                    const QString& cantor, const QString& pastaPrograma);

} // namespace quelvana
