#pragma once
// Folder and path helpers. Paths inside the program folder are given in the classic form
// with backslashes ("\Dados\Config.dat") and resolved here to real paths.
#include <QString>

#include <functional>

namespace quelvana {

enum class PastaSistema {
    ImagensComuns,
    DocumentosComuns,
    ImagensUsuario,
    AreaDeTrabalho,
    Documentos,
    Downloads
};

// The folder named by TEMP (or TMPDIR) when it exists, else the shell-folders "Cache" value
// (`pastaDoShell` reads one by name), else the system's temporary folder; ends in "/".
QString PastaTemp(const std::function<QString(const QString& nome)>& pastaDoShell);
// The system's folder for `pasta` followed by "/", or an empty text when there is none.
QString PastaEspecial(PastaSistema pasta);
// The user's documents folder with its fallbacks, ending in "/".
QString PastaDocumentos(const std::function<QString(const QString& nome)>& pastaDoShell,
                        const QString& pastaPrograma);

bool ArquivoExiste(const QString& caminho);
// The text after the last path separator ("\" or "/"); the whole text when there is none.
QString NomeDoArquivo(const QString& caminho);

// Program folder + relative path. Backslashes become "/"; each component is looked up with its
// canonical case first and, when that does not exist, matched case-insensitively on disk (a
// library copied from a system that ignores case may spell names in any case).
QString CaminhoPrograma(const QString& pastaPrograma, const QString& relativo);

// The file `nome` inside `pasta`: that exact name when it exists, otherwise the one file of the
// folder whose name matches it ignoring case (a library brought from another computer holds
// "Hino.TXT"), otherwise the exact name.
QString ArquivoNaPasta(const QString& pasta, const QString& nome);

// A path in `pasta` for a new file called like `nome` that no file there holds, ignoring case:
// `nome` itself, else "name (2).ext", "name (3).ext", ...
QString NomeLivre(const QString& pasta, const QString& nome);

// Makes a text safe as one file name: no path separators, "..", control characters or
// characters a file name cannot hold. Returns "_" when nothing is left.
QString NomeDeArquivoSeguro(const QString& nome);

} // namespace quelvana
