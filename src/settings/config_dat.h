#pragma once
// The sectioned configuration file "Dados/Config.dat" of the program folder: "[Seção]" lines
// open a section, "chave=valor" lines set keys. Section and key names compare without regard
// to case; a value is read back cut to 254 characters.
#include <QString>

namespace quelvana {

// The key's value, at most 254 characters and up to its first NUL; `padrao` when that is empty
// (missing file, missing key or empty value).
QString LeIni(const QString& secao, const QString& chave, const QString& arquivo,
              const QString& padrao);

class ArquivoConfig {
public:
    explicit ArquivoConfig(QString pastaPrograma) : pastaPrograma_(std::move(pastaPrograma)) {}

    // An empty `arquivo` means the program's own "Dados/Config.dat".
    QString LeConfig(const QString& secao, const QString& chave, const QString& padrao,
                     const QString& arquivo = {}) const;
    // Writes the key (creating file and section when needed) and answers whether reading it
    // back gives the same text. A section, key or value holding a line break, or a key holding
    // "=", is refused (it would write other keys than the one asked for).
    [[nodiscard]] bool GravaConfig(const QString& secao, const QString& chave, const QString& valor,
                                   const QString& arquivo = {}) const;

    QString ArquivoPadrao() const;

    static constexpr int kTamanhoMaximo = 254;

private:
    QString Resolve(const QString& arquivo) const;
    QString pastaPrograma_;
};

} // namespace quelvana
