/*
 * Prepares what a package installation needs: the installer's file name, a check for rights, the
 * command's words and the file's hash. The functions share no state and none starts a process;
 * running the command is left to the caller.
 */
#include "instalador.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace quelvana {

QString NomeDoInstalador(const QString& titulo) {
    return QStringLiteral("Instalar-") + QString(titulo).remove(u' ') + QStringLiteral(".deb");
}

bool DireitosDeAdministrador() {
    if (geteuid() == 0) return true;
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) return false;
    // pkexec works only when installed set-uid root.
    struct stat info {};
    return stat(QFile::encodeName(pkexec).constData(), &info) == 0 && info.st_uid == 0 &&
           (info.st_mode & S_ISUID);
}

QStringList ComandoDoInstalador(const QString& modelo, const QString& arquivo, bool root) {
    // Splitting comes before the file is put in, so a path with spaces stays one argument. For
    // root, "pkexec apt install %1" becomes apt, install and the path.
    QStringList palavras = QProcess::splitCommand(modelo);
    if (root && !palavras.isEmpty() && palavras.first() == u"pkexec") palavras.removeFirst();
    if (palavras.isEmpty()) return {};
    bool usado = false;
    for (QString& p : palavras) {
        if (p == u"%1") {
            p = arquivo;
            usado = true;
        }
    }
    if (!usado) palavras.append(arquivo);
    return palavras;
}

QString Sha256DoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    // A read that fails midway gives an empty text, not the hash of a part.
    if (!h.addData(&f)) return {};
    return QString::fromLatin1(h.result().toHex());
}

} // namespace quelvana
