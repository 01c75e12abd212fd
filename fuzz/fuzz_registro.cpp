// The settings store file: any file parses, values read fall back to their defaults, and a value
// written reads back the same.
#include "comum.h"
#include "settings/registro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 16384) return 0;
    const QString arquivo = fuzz::ComoArquivo(QStringLiteral("registro.reg"), dados, n);
    clsRegistryAccess r(arquivo);
    const QString chave = QStringLiteral("HKCU\\Software\\Zentavo\\Quelvana");
    for (const char* nome : {"Alinhamento", "chkim3", "V0", "FontName1", "", "Aviso"})
        r.ReadString(chave, QString::fromLatin1(nome), QStringLiteral("padrão"));
    r.ReadDWORD(QStringLiteral("HKCU\\Control Panel\\Desktop\\WindowMetrics"),
                QStringLiteral("AppliedDPI"), 96);
    // A name and a value taken from the input itself.
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(std::min<size_t>(n, 64)));
    const QString valor = QStringLiteral("v=") + texto;
    if (r.WriteString(chave, QStringLiteral("Teste"), valor) == 1) {
        clsRegistryAccess de_novo(arquivo);
        fuzz::Exige(de_novo.ReadString(chave, QStringLiteral("Teste"), {}) == valor.left(1023),
                    "a value written reads back");
    }
    return 0;
}
