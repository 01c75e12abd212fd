/*
 * Turns system settings, classic backslash paths and free text into paths, probing the disk on
 * each call. The folder finders try candidates in order and close their result with a slash, so a
 * caller can append a name directly. Lookups of existing names try the exact spelling first and
 * list the folder only on a miss. Nothing is cached, so an answer holds only while the disk stays
 * as it was.
 */
#include "pastas.h"

#include "texto.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quelvana {

namespace {
// An empty path stays empty: a slash added to it would name the root folder.
QString ComBarra(const QString& pasta) {
    if (pasta.isEmpty() || pasta.endsWith(u'/')) return pasta;
    return pasta + u'/';
}
bool PastaExiste(const QString& p) {
    return !p.isEmpty() && QFileInfo(p).isDir();
}
} // namespace

QString PastaTemp(const std::function<QString(const QString&)>& pastaDoShell) {
    QString p = qEnvironmentVariable("TEMP");
    if (!PastaExiste(p)) p = qEnvironmentVariable("TMPDIR");
    // Each check looks at what the step before left in p, so the shell value is read only when
    // both variables fail.
    if (!PastaExiste(p)) p = pastaDoShell(QStringLiteral("Cache"));
    // A stock desktop sets neither variable: the system's temporary folder always exists.
    if (!PastaExiste(p)) p = QDir::tempPath();
    return ComBarra(p);
}

QString PastaEspecial(PastaSistema pasta) {
    QString p;
    switch (pasta) {
    // Qt offers one writable location per kind, so the shared and the user's folder give the same
    // path.
    case PastaSistema::ImagensComuns:
    case PastaSistema::ImagensUsuario:
        p = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        break;
    case PastaSistema::DocumentosComuns:
    case PastaSistema::Documentos:
        p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case PastaSistema::AreaDeTrabalho:
        p = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    case PastaSistema::Downloads:
        p = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        break;
    }
    // A folder the system names but that does not exist is no folder.
    if (!PastaExiste(p)) return {};
    return ComBarra(p);
}

QString PastaDocumentos(const std::function<QString(const QString&)>& pastaDoShell,
                        const QString& pastaPrograma) {
    QString p = PastaEspecial(PastaSistema::Documentos);
    if (!PastaExiste(p)) p = pastaDoShell(QStringLiteral("Personal"));
    // The last resort is returned without a check that it exists.
    if (!PastaExiste(p)) p = CaminhoPrograma(pastaPrograma, QStringLiteral("\\Imagens"));
    return ComBarra(p);
}

bool ArquivoExiste(const QString& caminho) {
    if (caminho.isEmpty()) return false;
    QFileInfo fi(caminho);
    return fi.exists() && fi.isFile() && fi.isReadable();
}

QString NomeDoArquivo(const QString& caminho) {
    // The later separator wins, so "a\b/c.txt" gives "c.txt"; with neither present both searches
    // give -1.
    const qsizetype i = std::max(caminho.lastIndexOf(u'\\'), caminho.lastIndexOf(u'/'));
    return i < 0 ? caminho : caminho.mid(i + 1);
}

QString CaminhoPrograma(const QString& pastaPrograma, const QString& relativo) {
    QString atual = QDir::cleanPath(pastaPrograma);
    // Skipping empty parts drops the leading separator: "\Dados\Config.dat" gives "Dados" and
    // "Config.dat".
    const QStringList partes =
        QString(relativo).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        QString candidato = atual + u'/' + parte;
        if (!QFileInfo::exists(candidato)) {
            const QStringList irmaos =
                QDir(atual).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString& irmao : irmaos) {
                if (irmao.compare(parte, Qt::CaseInsensitive) == 0) {
                    candidato = atual + u'/' + irmao;
                    break;
                }
            }
        }
        // The next part is looked up inside the spelling found on disk. Without a match the typed
        // spelling stays, so a path for a file still to be created comes out too.
        atual = candidato;
    }
    // The split lost a closing separator; folder paths get it back here.
    if (relativo.endsWith(u'\\') || relativo.endsWith(u'/')) atual += u'/';
    return atual;
}

QString ArquivoNaPasta(const QString& pasta, const QString& nome) {
    const QString exato = QDir(pasta).filePath(nome);
    if (QFileInfo::exists(exato)) return exato;
    const QStringList iguais = QDir(pasta).entryList({}, QDir::Files | QDir::Hidden);
    // If several names differ only in case, the first in listing order wins.
    for (const QString& n : iguais)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return QDir(pasta).filePath(n);
    return exato;
}

QString NomeLivre(const QString& pasta, const QString& nome) {
    const QDir d(pasta);
    // One listing serves every candidate, and folders count as taken too. Nothing is reserved on
    // disk.
    const QStringList existentes =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    auto ocupado = [&](const QString& n) {
        for (const QString& e : existentes)
            if (e.compare(n, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    if (!ocupado(nome)) return d.filePath(nome);
    // A dot at position 0 starts no extension: ".perfil" becomes ".perfil (2)", while "a.tar.gz"
    // becomes "a.tar (2).gz".
    const qsizetype ponto = nome.lastIndexOf(u'.');
    const QString base = ponto > 0 ? nome.left(ponto) : nome;
    const QString ext = ponto > 0 ? nome.mid(ponto) : QString();
    for (int i = 2;; ++i) {
        const QString n = QStringLiteral("%1 (%2)%3").arg(base).arg(i).arg(ext);
        if (!ocupado(n)) return d.filePath(n);
    }
}

QString NomeDeArquivoSeguro(const QString& nome) {
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    QString r;
    r.reserve(nome.size());
    for (QChar c : nome) {
        if (CaractereDeControle(c) || proibidos.contains(c)) continue;
        r.append(c);
    }
    // One replacement can leave a new pair, hence the loop: "../../x" has lost its slashes and
    // goes "....x", "..x", ".x", and the leading dot falls below.
    while (r.contains(QLatin1String("..")))
        r.replace(QLatin1String(".."), QLatin1String("."));
    // Trimming after the dots were dropped would let the dot of " .nome" survive behind its space.
    r = r.trimmed();
    while (r.startsWith(u'.'))
        r.remove(0, 1);
    return r.isEmpty() ? QStringLiteral("_") : r;
}

} // namespace quelvana
