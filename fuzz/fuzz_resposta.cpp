// Replies of the internet services and the addresses in them: the update reply and the check
// of its version, the Bible versions list, both URL decoders, a body decoded by its content type
// and split into lines, and the name and folder of an address. The first line of the input is the
// content type.
#include "bible/lista_versoes.h"
#include "comum.h"
#include "net/cliente_http.h"
#include "net/url.h"
#include "update/versao.h"
#include "util/pastas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 4096) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(n));
    const qsizetype quebra = bytes.indexOf('\n');
    const QByteArray tipo = quebra < 0 ? QByteArray() : bytes.left(quebra);
    const QByteArray corpo = quebra < 0 ? bytes : bytes.mid(quebra + 1);

    const QString texto = TextoDoCorpo(corpo, tipo);
    const QString linhas = LinhasComCrLf(texto);
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i] == u'\r' || linhas[i] == u'\n')
            fuzz::Exige(linhas[i] == u'\r' ? linhas.mid(i, 2) == QLatin1String("\r\n")
                                           : i > 0 && linhas[i - 1] == u'\r',
                        "every line ends in CR LF");

    if (const auto r = LeRespostaUpdate(texto)) {
        fuzz::Exige(r->sha256.isEmpty() || r->sha256.size() == 64, "a checksum is whole");
        fuzz::Exige(!(ComparaVersoes(QStringLiteral("1.2.3"), r->versao) &&
                      ComparaVersoes(r->versao, QStringLiteral("1.2.3"))),
                    "newer one way only");
        AvaliaResposta(texto, QStringLiteral("1.2.3"), QStringLiteral("Quelvana"));
    }
    fuzz::Exige(UrlDecode(texto).size() <= texto.size(), "decoding never lengthens");
    UrlDecodeHex(texto);
    TiraExtensao(texto);
    if (texto.contains(u'/') || texto.contains(u'\\'))
        fuzz::Exige(PastaDaUrl(texto) + NomeDoArquivoUrl(texto) == texto,
                    "folder and name give the address back");
    UrlUpdate(texto, texto, texto);
    if (const auto versoes = LeListaVersoes(texto))
        for (const VersaoOferecida& v : *versoes)
            fuzz::Exige(!v.tag.isEmpty() && NomeDeArquivoSeguro(v.tag) == v.tag &&
                            !v.tag.contains(u'.') && EnderecoDaWeb(QUrl(v.base)),
                        "a version's tag names a file of the Bible folder only");
    UrlListaVersoes(texto, texto);
    return 0;
}
