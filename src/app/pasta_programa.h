#pragma once
// The program folder: where it is, and the layout and sample content a new one gets.
#include <QString>

namespace quelvana {

// QUELVANA_PASTA when set; else the executable's folder when it holds "Musicas" (a portable
// install); else the user's data folder.
QString ResolvePastaPrograma(const QString& variavelAmbiente, const QString& pastaExecutavel,
                             const QString& pastaDadosUsuario);

// Creates the folder layout and, when the folder has no song library yet, copies the sample
// content of `origemDados` (existing files are never overwritten). False when the folder could
// not be prepared (a read-only disk); the program then runs with what is there.
[[nodiscard]] bool PreparaPastaPrograma(const QString& pasta, const QString& origemDados);

// Where the sample content shipped with the program is; empty when none is found.
QString LocalizaDadosDeExemplo(const QString& pastaExecutavel);

} // namespace quelvana
