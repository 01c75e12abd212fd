// Theme values read from a settings store holding anything: every field of every theme takes a
// usable value (its default when the stored one is not).
#include "comum.h"
#include "settings/ajustes.h"
#include "themes/tema.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 16384) return 0;
    const QString arquivo = fuzz::ComoArquivo(QStringLiteral("temas.reg"), dados, n);
    clsRegistryAccess r(arquivo);
    ArquivoConfig c(fuzz::Pasta());
    const Ajustes a(r, c);
    const QStringList familias = {QStringLiteral("Arial"), QStringLiteral("Tahoma")};
    for (int i = 0; i < kNumTemas; ++i) {
        const TemaVisual t = LeTema(i, a, fuzz::Pasta(), familias);
        fuzz::Exige(familias.contains(t.FontName), "the typeface is an installed one");
        for (CorRef cor : {t.FontCor, t.FontCorSombra, t.FontCorBorda, t.CordeFundo})
            fuzz::Exige(cor >= 0 && cor <= 0xFFFFFF, "a colour is 24 bits");
        FundoLegivel(t);
    }
    a.Alinhamento();
    a.AvisoVezes();
    a.PorcentoAviso();
    return 0;
}
