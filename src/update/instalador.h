#pragma once
// Handing a downloaded update to the system's package installer.
#include <QByteArray>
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
// "pkexec". An apt install never removes packages: "--no-remove" is added when missing (an update
// whose dependencies would remove something stops, and apt says so). Empty when the command is
// empty.
QStringList ComandoDoInstalador(const QString& modelo, const QString& arquivo, bool root);

// The SHA-256 of a file in lower-case hexadecimal; empty when it cannot be read.
QString Sha256DoArquivo(const QString& caminho);

// A folder only this user can enter (mode 0700, created under `base` when missing), where a
// download is checked and installed from without anyone else changing it in between. Empty when
// it cannot be made so (it belongs to another user, or others may write there).
QString PastaPrivada(const QString& pasta);

// The machine's architecture as Debian names it (amd64, arm64, i386, armhf).
QString ArquiteturaDaMaquina();

// A package's control fields, as `dpkg-deb -f ARQUIVO Package Architecture Version` prints them.
struct CamposDoPacote {
    QString pacote, arquitetura, versao;
};
CamposDoPacote LeCamposDoPacote(const QByteArray& saida);
// What is wrong with them for an update to `versaoAnunciada` of a program at `versaoAtual` on
// `arquitetura` (empty when nothing): the package must be "quelvana", for this machine, of the
// announced version, and newer than the running one.
QString ProblemaDosCampos(const CamposDoPacote& c, const QString& versaoAnunciada,
                          const QString& versaoAtual, const QString& arquitetura);

} // namespace quelvana
