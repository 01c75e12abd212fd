// Update signatures and the package's control fields: a signature file read and checked over a
// file (the input itself), a public key read from the input, and dpkg-deb's output read and
// judged, and its trusted comment read; the signed version file's comment read, and the version
// file laid over a reply. Nothing the input holds passes for the maker's signature, comment or
// version file.
#include "comum.h"
#include "update/assinatura.h"
#include "update/instalador.h"
#include "update/versao.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 4096) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(n));
    const QString arquivo = fuzz::ComoArquivo(QStringLiteral("pacote.deb"), dados, n);
    fuzz::Exige(VerificaAssinatura(bytes, arquivo, ChaveDoFabricante()) !=
                    ResultadoAssinatura::Valida,
                "no input is the maker's signature of itself");
    fuzz::Exige(!LeComentarioDoFabricante(bytes, ChaveDoFabricante()),
                "no input carries the maker's trusted comment");
    fuzz::Exige(!LeVersaoAssinada(bytes, ChaveDoFabricante()),
                "no input is the maker's version file");
    if (const auto v = LeComentarioDeVersao(bytes))
        fuzz::Exige(!v->versao.isEmpty() && v->sha256.size() == 64 && v->assinada.isValid() &&
                        v->vence.isValid(),
                    "a version record is whole");
    const auto conferida = ConfereVersaoAssinada(
        ResultadoVersao{}, bytes, ChaveDoFabricante(), QString::fromUtf8(bytes),
        QDateTime(QDate(2027, 1, 5), QTime(12, 0), Qt::UTC), QStringLiteral("1.0.0"),
        QStringLiteral("http://h"));
    fuzz::Exige(conferida.resultado.tipo != ResultadoVersao::Tipo::Nova &&
                    conferida.vista.isEmpty(),
                "no input offers an update or is remembered as the maker's");
    if (const auto chave = LeChavePublica(bytes)) {
        fuzz::Exige(chave->id.size() == 8 && chave->chave.size() == 32, "a key is whole");
        VerificaAssinatura(bytes, arquivo, *chave);
    }
    const CamposDoPacote c = LeCamposDoPacote(bytes);
    if (ProblemaDosCampos(c, QStringLiteral("2.0.0"), QStringLiteral("1.0.0"),
                          QStringLiteral("amd64"))
            .isEmpty())
        fuzz::Exige(c.pacote == u"quelvana" && c.versao == u"2.0.0" && c.arquitetura == u"amd64",
                    "only the program's own package for this machine passes");
    return 0;
}
