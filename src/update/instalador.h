#pragma once
// Handing a downloaded update to the system's package installer.
#include <QString>
#include <QStringList>

namespace quelvana {

// "Instalar-" + the title without spaces + ".deb".
QString NomeDoInstalador(const QString& titulo);

// Whether this user can install a package: root, or a working "pkexec" to ask for the rights.
bool DireitosDeAdministrador();

// The program and its arguments for installing `arquivo` with the command `modelo` (words split
// as a shell would split them, but no shell runs it): each "%1" word becomes the file, which is
// added at the end when no word names it. A user who is root runs the command without a leading
// "pkexec". Empty when the command is empty.
QStringList ComandoDoInstalador(const QString& modelo, const QString& arquivo, bool root);

// The SHA-256 of a file in lower-case hexadecimal; empty when it cannot be read.
QString Sha256DoArquivo(const QString& caminho);

} // namespace quelvana
