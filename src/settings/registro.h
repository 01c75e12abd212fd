#pragma once
// The per-user settings store: key paths ("HKCU\Software\Zentavo\Quelvana") holding named text
// and 32-bit values. On this platform it lives in one text file of our own; key paths and value
// names compare without regard to case, and every write replaces the file atomically.
#include <QString>

#include <functional>
#include <optional>

namespace quelvana {

class clsRegistryAccess {
public:
    // `arquivo` is the store file. `dpiLogico` answers the desktop's applied DPI (the system
    // value "AppliedDPI"); when not given the stored value, if any, is used.
    explicit clsRegistryAccess(QString arquivo, std::function<int()> dpiLogico = {});

    // The stored text, up to 1023 characters; `sDefault` when the key or value is missing,
    // unreadable or longer than that.
    QString ReadString(const QString& sPath, const QString& sName, const QString& sDefault) const;
    // A value of the shell-folders key ("Cache", "Personal"): a folder, or an empty text.
    QString PastaDoShell(const QString& nome) const;
    // Creates the key and its missing parents, then stores the text. Non-zero on success, 0 on
    // failure (the store is then unchanged).
    [[nodiscard]] int WriteString(const QString& sPath, const QString& sName,
                                  const QString& sValue);
    // The stored 32-bit number, or `lDefault` when the key or value is missing.
    qint32 ReadDWORD(const QString& sPath, const QString& sName, qint32 lDefault) const;
    [[nodiscard]] int WriteDWORD(const QString& sPath, const QString& sName, qint32 valor);

    bool KeyExists(const QString& sPath) const;
    const QString& Arquivo() const { return arquivo_; }

    // "HKEY_CURRENT_USER\x" -> "HKCU\x"; empty when the root is not a known one. Empty parts of
    // the sub-key are dropped.
    static QString NormalizaCaminho(const QString& sPath);

    static constexpr int kTamanhoMaximo = 1023;

private:
    std::optional<QString> ValorDoSistema(const QString& chave, const QString& nome) const;
    [[nodiscard]] int Grava(const QString& sPath, const QString& sName, const QString& valor,
                            bool dword);

    QString arquivo_;
    std::function<int()> dpiLogico_;
};

} // namespace quelvana
