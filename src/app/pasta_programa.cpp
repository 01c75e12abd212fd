/*
 * Chooses the folder the program's data lives in, creates its subfolders and fills it from the
 * sample data. At start-up main resolves the folder first, then prepares it with the source
 * LocalizaDadosDeExemplo found. Files already present are not overwritten, so preparing the same
 * folder at every start is harmless to the user's songs.
 */
#include "pasta_programa.h"

#include "util/pastas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace quelvana {

QString ResolvePastaPrograma(const QString& variavelAmbiente, const QString& pastaExecutavel,
                             const QString& pastaDadosUsuario) {
    // A variable of blanks only counts as unset; otherwise it wins without a check that the folder
    // exists.
    if (!variavelAmbiente.trimmed().isEmpty()) return QDir::cleanPath(variavelAmbiente);
    if (!pastaExecutavel.isEmpty() &&
        QFileInfo(CaminhoPrograma(pastaExecutavel, QStringLiteral("\\Musicas"))).isDir())
        return QDir::cleanPath(pastaExecutavel);
    return QDir::cleanPath(pastaDadosUsuario);
}

bool PreparaPastaPrograma(const QString& pasta, const QString& origemDados) {
    QDir raiz(pasta);
    // Must be read before the loop below creates Musicas, or every folder would look like an
    // existing library and new ones would get only pictures.
    const bool bibliotecaExistia =
        QFileInfo(CaminhoPrograma(pasta, QStringLiteral("\\Musicas"))).isDir();
    bool ok = QDir().mkpath(pasta);
    for (const char* sub :
         {"Musicas", "Harpa", "Cantor", "Biblia", "Imagens", "Imagens/Mini", "Dados"}) {
        const QString p = CaminhoPrograma(pasta, QString::fromLatin1(sub));
        // mkpath stands left of && so the remaining folders are still attempted after one fails.
        if (!QFileInfo(p).isDir()) ok = QDir().mkpath(p) && ok;
    }
    if (origemDados.isEmpty() || !ok) return ok;

    // A new folder receives all the sample content; a library brought from elsewhere receives
    // only the theme pictures it lacks, so that every theme has its picture.
    QDirIterator it(origemDados, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origem = it.next();
        if (it.fileName() == QLatin1String(".keep")) continue;
        const QString relativo = QDir(origemDados).relativeFilePath(origem);
        if (bibliotecaExistia && !relativo.startsWith(QLatin1String("Imagens/"))) continue;
        QString destino = raiz.filePath(relativo);
        const QString existente = CaminhoPrograma(pasta, relativo);
        // CaminhoPrograma may resolve to another path than the plain join, so both are checked
        // before copying.
        if (QFileInfo::exists(destino) || QFileInfo::exists(existente)) continue;
        // When the resolved folder exists the file goes there, rather than into a second one
        // beside it.
        if (QFileInfo(existente).dir().exists())
            destino = QFileInfo(existente).dir().filePath(it.fileName());
        QDir().mkpath(QFileInfo(destino).absolutePath());
        if (!QFile::copy(origem, destino)) ok = false;
        // QFile::copy carries the source's permissions over, so samples installed read-only would
        // otherwise stay unwritable for the user.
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
    // The first candidate holding Musicas wins; an empty result makes PreparaPastaPrograma stop
    // after creating the folders.
    for (const QString& c : candidatos)
        if (QFileInfo(c + QStringLiteral("/Musicas")).isDir()) return QDir::cleanPath(c);
    return {};
}

} // namespace quelvana
