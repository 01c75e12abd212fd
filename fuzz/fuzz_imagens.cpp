// The picture search's replies and the pictures that come in: both result formats of the web
// image search and the maker's picture service read into the table, the name a picture from an
// address is saved under, a downloaded or added file made into a thumbnail, and a downloaded
// thumbnail or picture decoded and saved 1024 wide. The first byte chooses what the rest is.
#include "comum.h"
#include "gallery/miniaturas.h"
#include "gallery/imagens_web.h"
#include "projection/figura.h"

#include <QImageReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n < 1 || n > 4096) return 0;
    const uint8_t modo = dados[0] % 4;
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(dados + 1), qsizetype(n - 1));
    if (modo == 0) {
        ResultadosImagens r;
        r.UltimaDaPaginaCheia = QStringLiteral("http://a/1.jpg");
        for (bool achou : {getUrlImgsBing(texto, r), CriaPagina(texto, r)}) {
            (void)achou;
            fuzz::Exige(r.Resultados.size() <= kImagensPorPagina, "twenty pictures at most");
            for (const ResultadoImagem& e : r.Resultados)
                fuzz::Exige(e.UrlImagem.size() <= 3 * texto.size() + 8,
                            "an address comes from the reply");
        }
    } else if (modo == 1) {
        const QString nome = nomeGravar(texto);
        fuzz::Exige(!nome.contains(u'/') && !nome.contains(u'\\'), "no folder in a name");
        fuzz::Exige(nome != u"." && nome != u".." && !nome.startsWith(QStringLiteral("..")),
                    "never a parent folder");
        fuzz::Exige(nome.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive), "saved as .jpg");
        fuzz::Exige(nome.size() <= 120, "a bounded name");
        for (const QChar c : nome)
            fuzz::Exige(c.unicode() >= 32, "no control characters");
    } else if (modo == 3) {
        const QByteArray bytes(reinterpret_cast<const char*>(dados + 1), qsizetype(n - 1));
        const QImage img = DecodificaFigura(bytes, QSize(320, 240));
        if (!img.isNull()) {
            fuzz::Exige(img.width() <= 320 && img.height() <= 240, "decoded within the limit");
            const QString destino = fuzz::Pasta() + QStringLiteral("/salva.jpg");
            if (SalvaImagemViewPic(img, destino, 1024, 0, 70))
                fuzz::Exige(QImageReader(destino).size().width() == 1024, "saved 1024 wide");
        }
    } else {
        fuzz::ComoArquivo(QStringLiteral("Imagens/entrada.jpg"), dados + 1, n - 1);
        const QString pasta = fuzz::Pasta() + QStringLiteral("/Imagens");
        if (CriaMiniatura(pasta, QStringLiteral("entrada.jpg"), true)) {
            QImageReader r(CaminhoMiniatura(pasta, QStringLiteral("entrada.jpg")));
            fuzz::Exige(r.size() == kTamanhoMiniatura, "a thumbnail is 160 x 120");
        }
    }
    return 0;
}
