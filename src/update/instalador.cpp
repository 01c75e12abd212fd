/*
 * Prepares and checks what is needed to hand a downloaded package to the system's installer: a
 * private folder, the file's digest, its control fields and the command line. Nothing here starts
 * a process; callers get words, values or an empty result that stands for failure.
 * LeCamposDoPacote turns dpkg-deb's output into the fields that ProblemaDosCampos then compares
 * with the announced and running versions.
 */
#include "instalador.h"

#include "versao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace quelvana {

QString NomeDoInstalador(const QString& titulo) {
    // Only the space character is removed: "Meu App" gives "Instalar-MeuApp.deb".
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

// The template is split before the file is put in, so a path with spaces stays one argument. "%1"
// counts only as a whole word; inside a longer word it stays as it is, and the file is appended.
QStringList ComandoDoInstalador(const QString& modelo, const QString& arquivo, bool root) {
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
    // Position of the command proper. In "pkexec apt-get install F" it is 1, so the option goes in
    // at 3, between "install" and the file.
    const qsizetype programa = palavras.first() == u"pkexec" ? 1 : 0;
    if (programa + 1 < palavras.size() &&
        (palavras[programa] == u"apt-get" || palavras[programa] == u"apt" ||
         palavras[programa].endsWith(u"/apt-get") || palavras[programa].endsWith(u"/apt")) &&
        palavras[programa + 1] == u"install" && !palavras.contains(u"--no-remove"))
        palavras.insert(programa + 2, QStringLiteral("--no-remove"));
    return palavras;
}

QString PastaPrivada(const QString& pasta) {
    if (pasta.isEmpty()) return {};
    QDir().mkpath(QFileInfo(pasta).absolutePath());
    const QByteArray nativo = QFile::encodeName(pasta);
    // An existing folder is accepted at this point and judged by the lstat below. lstat doesn't
    // follow a link, so a link fails the directory test even when it points to a folder of this
    // user.
    if (mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST) return {};
    struct stat info {};
    // Not a link to somewhere else, this user's, and nobody else's to enter.
    if (lstat(nativo.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return {};
    // Reached only for a folder this user owns. One left open to others, such as 0755, is narrowed
    // to 0700, and refused if that fails.
    if ((info.st_mode & 0077) != 0 && chmod(nativo.constData(), 0700) != 0) return {};
    return pasta;
}

QString ArquiteturaDaMaquina() {
    // This is the processor the program was built for, not the kernel's: a 32-bit x86 build on a
    // 64-bit system answers i386. A name not listed is returned unchanged.
    const QString cpu = QSysInfo::buildCpuArchitecture();
    if (cpu == u"x86_64") return QStringLiteral("amd64");
    if (cpu == u"arm64") return QStringLiteral("arm64");
    if (cpu == u"i386") return QStringLiteral("i386");
    if (cpu == u"arm") return QStringLiteral("armhf");
    return cpu;
}

CamposDoPacote LeCamposDoPacote(const QByteArray& saida) {
    CamposDoPacote c;
    for (const QByteArray& linha : saida.split('\n')) {
        // Splits at the first colon, so "Version: 1:2.0" keeps its epoch and gives "1:2.0". A
        // field that is absent stays empty, and a repeated one takes its last value.
        const qsizetype d = linha.indexOf(':');
        if (d <= 0) continue;
        const QByteArray nome = linha.left(d).trimmed();
        const QString valor = QString::fromUtf8(linha.mid(d + 1).trimmed());
        if (nome == "Package")
            c.pacote = valor;
        else if (nome == "Architecture")
            c.arquitetura = valor;
        else if (nome == "Version")
            c.versao = valor;
    }
    return c;
}

QString ProblemaDosCampos(const CamposDoPacote& c, const QString& versaoAnunciada,
                          const QString& versaoAtual, const QString& arquitetura) {
    // Returns a phrase for the first mismatch, so the order decides what is reported. The
    // architecture must be equal, which refuses a package marked "all" too.
    if (c.pacote != u"quelvana") return QStringLiteral("o pacote \"%1\"").arg(c.pacote);
    if (c.arquitetura != arquitetura)
        return QStringLiteral("a arquitetura \"%1\"").arg(c.arquitetura);
    if (c.versao != versaoAnunciada) return QStringLiteral("a versão \"%1\"").arg(c.versao);
    if (!ComparaVersoes(versaoAtual, c.versao))
        return QStringLiteral("a versão \"%1\", que não é mais nova").arg(c.versao);
    return {};
}

QString Sha256DoArquivo(const QString& caminho) {
    QFile f(caminho);
    // Callers must take the empty text as a failure, not as a digest to compare.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return QString::fromLatin1(h.result().toHex());
}

} // namespace quelvana
