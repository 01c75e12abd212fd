#pragma once
// Update packages as the maker makes them: a real Debian package (control fields only, built with
// dpkg-deb) and its minisign signature made with one of the test keys under tests/chaves (the
// build with the tests trusts "teste"; "outra" is another maker's).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

inline bool CriaPacote(const QString& arquivo, const QString& nome, const QString& versao,
                       const QString& arquitetura) {
    QTemporaryDir raiz;
    QDir().mkpath(raiz.path() + QStringLiteral("/DEBIAN"));
    QFile c(raiz.path() + QStringLiteral("/DEBIAN/control"));
    if (!c.open(QIODevice::WriteOnly)) return false;
    c.write(QStringLiteral("Package: %1\nVersion: %2\nArchitecture: %3\nMaintainer: Teste "
                           "<teste@example.org>\nDescription: pacote de teste\n")
                .arg(nome, versao, arquitetura)
                .toUtf8());
    c.close();
    return QProcess::execute(QStringLiteral("dpkg-deb"),
                             {QStringLiteral("--root-owner-group"), QStringLiteral("--build"),
                              raiz.path(), arquivo}) == 0;
}

// `arquivo` + ".minisig" (or `saida`), signed with the test key `chave` ("teste" or "outra"),
// with the trusted comment `comentario` (minisign's own when empty; the maker's script writes
// "<package> <version> <file> [obrigatorio]").
inline bool Assina(const QString& arquivo, const QString& chave = QStringLiteral("teste"),
                   const QString& saida = {}, const QString& comentario = {}) {
    QStringList args{QStringLiteral("-S"), QStringLiteral("-s"),
                     QStringLiteral(QUELVANA_CHAVES_TESTE "/") + chave + QStringLiteral(".key"),
                     QStringLiteral("-m"), arquivo};
    if (!saida.isEmpty()) args << QStringLiteral("-x") << saida;
    if (!comentario.isEmpty()) args << QStringLiteral("-t") << comentario;
    QProcess p;
    p.start(QStringLiteral("minisign"), args);
    p.closeWriteChannel(); // a key without a password asks nothing
    return p.waitForFinished(20000) && p.exitCode() == 0;
}
