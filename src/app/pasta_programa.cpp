#include "pasta_programa.h"

#include "estado_programa.h"
#include "util/pastas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace quelvana {

double EstadoPrograma::VersaoWindowsNumero() const {
    bool ok = false;
    const double v = VersaoWindows.toDouble(&ok);
    return ok ? v : 0;
}

QString ResolvePastaPrograma(const QString& variavelAmbiente, const QString& pastaExecutavel,
                             const QString& pastaDadosUsuario) {
    if (!variavelAmbiente.trimmed().isEmpty()) return QDir::cleanPath(variavelAmbiente);
    if (!pastaExecutavel.isEmpty() &&
        QFileInfo(CaminhoPrograma(pastaExecutavel, QStringLiteral("\\Musicas"))).isDir())
        return QDir::cleanPath(pastaExecutavel);
    return QDir::cleanPath(pastaDadosUsuario);
}

bool PreparaPastaPrograma(const QString& pasta, const QString& origemDados) {
    QDir raiz(pasta);
    const bool bibliotecaExistia =
        QFileInfo(CaminhoPrograma(pasta, QStringLiteral("\\Musicas"))).isDir();
    bool ok = QDir().mkpath(pasta);
    for (const char* sub : {"Musicas", "Harpa", "Cantor", "Biblia", "Imagens", "Imagens/Mini", "Dados"}) {
        const QString p = CaminhoPrograma(pasta, QString::fromLatin1(sub));
        if (!QFileInfo(p).isDir()) ok = QDir().mkpath(p) && ok;
    }
    if (bibliotecaExistia || origemDados.isEmpty() || !ok) return ok;

    QDirIterator it(origemDados, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origem = it.next();
        if (it.fileName() == QLatin1String(".keep")) continue;
        const QString relativo = QDir(origemDados).relativeFilePath(origem);
        const QString destino = raiz.filePath(relativo);
        if (QFileInfo::exists(destino)) continue;
        QDir().mkpath(QFileInfo(destino).absolutePath());
        if (!QFile::copy(origem, destino)) ok = false;
        QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::WriteOwner);
    }
    return ok;
}

QString LocalizaDadosDeExemplo(const QString& pastaExecutavel) {
    const QStringList candidatos = {
        pastaExecutavel + QStringLiteral("/dados"),
        pastaExecutavel + QStringLiteral("/../share/quelvana/dados"),
#ifdef QUELVANA_DADOS_FONTE
        QStringLiteral(QUELVANA_DADOS_FONTE),
#endif
    };
    for (const QString& c : candidatos)
        if (QFileInfo(c + QStringLiteral("/Musicas")).isDir()) return QDir::cleanPath(c);
    return {};
}

QString VersaoDoSistema(const QString& versaoKernel) {
    static const QRegularExpression re(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const auto m = re.match(versaoKernel);
    return m.hasMatch() ? m.captured(1) + u'.' + m.captured(2) : QStringLiteral("0.0");
}

} // namespace quelvana
