/*
 * Emulates a registry of keys and values on one UTF-8 text file. A read normalises the path, lets
 * ValorDoSistema answer first, and otherwise parses the whole file and searches it. A write parses
 * the file, changes the list in memory and writes all of it back. Nothing is cached between calls,
 * so the file is the only state, and Serializa and LeArquivo must agree on its format.
 */
#include "registro.h"

#include "util/arquivo_texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quelvana {

namespace {

// A number is kept in `texto` as signed decimal, whatever its form in the file: "dword:ffffffff"
// is held as "-1" with `dword` set.
struct Valor {
    QString nome;
    QString texto;
    bool dword = false;
};

// The keys form a flat list, not a tree: a parent is an entry of its own, tied to its children
// only by the text of its path.
struct Chave {
    QString caminho; // normalised: short root, "\", sub-key
    QList<Valor> valores;
};

// ValorDoSistema compares these with normalised paths, so they must be written with the short
// root.
const QString kWindowMetrics = QStringLiteral("HKCU\\Control Panel\\Desktop\\WindowMetrics");
const QString kShellFolders =
    QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

// Keeps a name or value on one line, since LeArquivo works line by line: a line feed becomes the
// two characters \n. LeAspas undoes it, so a new escape has to be added to both.
QString Escapa(const QString& s) {
    QString r;
    r.reserve(s.size() + 2);
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            r += QLatin1String("\\\\");
            break;
        case '"':
            r += QLatin1String("\\\"");
            break;
        case '\r':
            r += QLatin1String("\\r");
            break;
        case '\n':
            r += QLatin1String("\\n");
            break;
        case 0:
            r += QLatin1String("\\0");
            break;
        default:
            r += c;
        }
    }
    return r;
}

// Reads a quoted text starting at `i` (on the opening quote); returns false when malformed.
bool LeAspas(const QString& linha, qsizetype& i, QString& saida) {
    if (i >= linha.size() || linha[i] != u'"') return false;
    ++i;
    saida.clear();
    while (i < linha.size()) {
        const QChar c = linha[i++];
        // `i` is now just past the closing quote, where LeArquivo expects the "=".
        if (c == u'"') return true;
        // A character without a meaning of its own stands for itself, which covers the escaped
        // quote and backslash. A backslash that ends the line is kept as text, and the missing
        // quote then makes the result false.
        if (c == u'\\' && i < linha.size()) {
            const QChar e = linha[i++];
            if (e == u'r')
                saida += u'\r';
            else if (e == u'n')
                saida += u'\n';
            else if (e == u'0')
                saida += QChar(0);
            else
                saida += e;
        } else {
            saida += c;
        }
    }
    return false;
}

QList<Chave> LeArquivo(const QString& arquivo) {
    QList<Chave> chaves;
    QFile f(arquivo);
    // A store not yet created gives no keys, so the reads answer their defaults.
    if (!f.open(QIODevice::ReadOnly)) return chaves;
    const QString texto = QString::fromUtf8(f.readAll());
    for (const QString& bruta : DivideLinhas(texto)) {
        const QString linha = bruta.trimmed();
        if (linha.startsWith(u'[') && linha.endsWith(u']')) {
            const QString caminho =
                clsRegistryAccess::NormalizaCaminho(linha.mid(1, linha.size() - 2));
            if (!caminho.isEmpty()) chaves.append({caminho, {}});
            continue;
        }
        // Drops the heading comment, blank lines and any value placed before the first key.
        if (chaves.isEmpty() || !linha.startsWith(u'"')) continue;
        qsizetype i = 0;
        Valor v;
        if (!LeAspas(linha, i, v.nome) || i >= linha.size() || linha[i] != u'=') continue;
        ++i;
        if (linha.mid(i).startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            // The 6 skips "dword:". The digits are read unsigned and then taken as signed:
            // ffffffff is 4294967295, stored as "-1".
            const uint n = linha.mid(i + 6).toUInt(&ok, 16);
            if (!ok) continue;
            v.dword = true;
            v.texto = QString::number(static_cast<qint32>(n));
        } else if (!LeAspas(linha, i, v.texto)) {
            continue; // a cut-off line is not a value
        }
        chaves.last().valores.append(v);
    }
    return chaves;
}

// Gives the first match, as a pointer into the list: appending to `chaves` may move the entries,
// so look the key up again afterwards.
Chave* AchaChave(QList<Chave>& chaves, const QString& caminho) {
    for (Chave& c : chaves)
        if (c.caminho.compare(caminho, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const Valor* AchaValor(const Chave& c, const QString& nome) {
    for (const Valor& v : c.valores)
        if (v.nome.compare(nome, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

// Writes only what LeArquivo understood, so remarks or malformed lines added to the file by hand
// are gone after the next write.
QByteArray Serializa(const QList<Chave>& chaves) {
    QString t = QStringLiteral("; Quelvana settings\n");
    for (const Chave& c : chaves) {
        t += u'\n' + (u'[' + c.caminho + u']') + u'\n';
        for (const Valor& v : c.valores) {
            t += u'"' + Escapa(v.nome) + QLatin1String("\"=");
            // The cast to unsigned gives negatives their 32-bit pattern, padded to 8 digits: -1 is
            // ffffffff and 96 is 00000060.
            if (v.dword)
                t += QStringLiteral("dword:%1")
                         .arg(static_cast<quint32>(v.texto.toInt()), 8, 16, QChar(u'0'));
            else
                t += u'"' + Escapa(v.texto) + u'"';
            t += u'\n';
        }
    }
    return t.toUtf8();
}

} // namespace

clsRegistryAccess::clsRegistryAccess(QString arquivo, std::function<int()> dpiLogico)
    : arquivo_(std::move(arquivo)), dpiLogico_(std::move(dpiLogico)) {}

// For example "hkey_current_user\A\\B" becomes "HKCU\A\B". Only the root is upper-cased; the
// sub-key keeps its letters, which is why paths are compared without regard to case.
QString clsRegistryAccess::NormalizaCaminho(const QString& sPath) {
    static const QList<QPair<QString, QString>> raizes = {
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("HKCU")},
        {QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("HKLM")},
        {QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("HKCR")},
        {QStringLiteral("HKEY_USERS"), QStringLiteral("HKUS")},
        {QStringLiteral("HKEY_PERFORMANCE_DATA"), QStringLiteral("HKPD")},
        {QStringLiteral("HKEY_DYN_DATA"), QStringLiteral("HKDD")},
        {QStringLiteral("HKEY_CURRENT_CONFIG"), QStringLiteral("HKCC")},
    };
    const qsizetype barra = sPath.indexOf(u'\\');
    QString raiz = (barra < 0 ? sPath : sPath.left(barra)).trimmed().toUpper();
    bool conhecida = false;
    for (const auto& [longa, curta] : raizes) {
        // A long root is shortened first, so the next test accepts both forms.
        if (raiz == longa) raiz = curta;
        if (raiz == curta) conhecida = true;
    }
    if (!conhecida) return {};
    const QStringList partes =
        barra < 0 ? QStringList{} : sPath.mid(barra + 1).split(u'\\', Qt::SkipEmptyParts);
    return partes.isEmpty() ? raiz : raiz + u'\\' + partes.join(u'\\');
}

// Expects a normalised key. No value means "look in the file", which differs from an empty text, a
// real answer. What is found here hides a stored value of the same name.
std::optional<QString> clsRegistryAccess::ValorDoSistema(const QString& chave,
                                                         const QString& nome) const {
    if (chave.compare(kWindowMetrics, Qt::CaseInsensitive) == 0 &&
        nome.compare(QLatin1String("AppliedDPI"), Qt::CaseInsensitive) == 0 && dpiLogico_)
        return QString::number(dpiLogico_());
    if (chave.compare(kShellFolders, Qt::CaseInsensitive) == 0) {
        if (nome.compare(QLatin1String("Cache"), Qt::CaseInsensitive) == 0)
            return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (nome.compare(QLatin1String("Personal"), Qt::CaseInsensitive) == 0)
            return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return std::nullopt;
}

// Names other than the two that ValorDoSistema knows are looked up in the file.
QString clsRegistryAccess::PastaDoShell(const QString& nome) const {
    return ReadString(kShellFolders, nome, {});
}

QString clsRegistryAccess::ReadString(const QString& sPath, const QString& sName,
                                      const QString& sDefault) const {
    const QString caminho = NormalizaCaminho(sPath);
    if (caminho.isEmpty()) return sDefault;
    // A text over the limit is not cut: 1023 characters are returned, 1024 give the default.
    if (auto v = ValorDoSistema(caminho, sName)) return v->size() > kTamanhoMaximo ? sDefault : *v;
    QList<Chave> chaves = LeArquivo(arquivo_);
    const Chave* c = AchaChave(chaves, caminho);
    if (!c) return sDefault;
    const Valor* v = AchaValor(*c, sName);
    if (!v || v->texto.size() > kTamanhoMaximo) return sDefault;
    return v->texto;
}

// The kind matters here but not in ReadString: a text "96" gives `lDefault`, while a number 96
// read as text gives "96".
qint32 clsRegistryAccess::ReadDWORD(const QString& sPath, const QString& sName,
                                    qint32 lDefault) const {
    const QString caminho = NormalizaCaminho(sPath);
    if (caminho.isEmpty()) return lDefault;
    if (auto v = ValorDoSistema(caminho, sName)) return v->toInt();
    QList<Chave> chaves = LeArquivo(arquivo_);
    const Chave* c = AchaChave(chaves, caminho);
    if (!c) return lDefault;
    const Valor* v = AchaValor(*c, sName);
    if (!v || !v->dword) return lDefault;
    return v->texto.toInt();
}

// A parent is found as well, because Grava stores each level as a key of its own.
bool clsRegistryAccess::KeyExists(const QString& sPath) const {
    const QString caminho = NormalizaCaminho(sPath);
    if (caminho.isEmpty()) return false;
    if (!caminho.contains(u'\\')) return true; // a root always exists
    QList<Chave> chaves = LeArquivo(arquivo_);
    return AchaChave(chaves, caminho) != nullptr;
}

int clsRegistryAccess::WriteString(const QString& sPath, const QString& sName,
                                   const QString& sValue) {
    return Grava(sPath, sName, sValue, false);
}

int clsRegistryAccess::WriteDWORD(const QString& sPath, const QString& sName, qint32 valor) {
    return Grava(sPath, sName, QString::number(valor), true);
}

int clsRegistryAccess::Grava(const QString& sPath, const QString& sName, const QString& valor,
                             bool dword) {
    const QString caminho = NormalizaCaminho(sPath);
    if (caminho.isEmpty() || !caminho.contains(u'\\')) return 0; // no values on a bare root
    QList<Chave> chaves = LeArquivo(arquivo_);
    // Create the key and every missing key above it.
    const QStringList partes = caminho.split(u'\\');
    QString parcial = partes.first();
    // For HKCU\Software\Zentavo\Quelvana this adds HKCU\Software, then HKCU\Software\Zentavo, then
    // the full path. Starting at 1 leaves out the bare root, which has no entry.
    for (qsizetype i = 1; i < partes.size(); ++i) {
        parcial += u'\\' + partes[i];
        if (!AchaChave(chaves, parcial)) chaves.append({parcial, {}});
    }
    // Searched only now, since the appends above may have moved the entries. It cannot be null:
    // the last step of the loop made sure of the full path.
    Chave* c = AchaChave(chaves, caminho);
    bool achou = false;
    for (Valor& v : c->valores) {
        if (v.nome.compare(sName, Qt::CaseInsensitive) == 0) {
            // The new value brings its kind along, so a text may replace a number; the name keeps
            // the spelling of its first write.
            v.texto = valor;
            v.dword = dword;
            achou = true;
            break;
        }
    }
    if (!achou) c->valores.append({sName, valor, dword});
    // The first write may come before the folder exists; mkpath also succeeds when it is already
    // there.
    if (!QDir().mkpath(QFileInfo(arquivo_).absolutePath())) return 0;
    if (!GravaBytes(arquivo_, Serializa(chaves))) return 0;
    // The remote control's PIN lives here: the user's alone to read.
    QFile::setPermissions(arquivo_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return 1;
}

} // namespace quelvana
