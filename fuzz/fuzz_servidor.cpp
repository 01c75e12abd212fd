// The reference server's answer to any request: whatever the path, the query and the "Host"
// header, a file it serves lies inside the served folder, and every reply it writes has a
// status. The first line of the input is the "Host" header, the rest the request target.
#include "comum.h"
#include "servicos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace {
// A small served folder, made once.
const QString& Pasta() {
    static QTemporaryDir dir;
    static const bool feito = [] {
        const QString p = dir.path();
        for (const char* sub : {"update", "comunicado", "biblias", "letras", "imagens/mini"})
            QDir().mkpath(p + u'/' + QLatin1String(sub));
        auto escreve = [&](const char* nome, const QByteArray& c) {
            QFile f(p + u'/' + QLatin1String(nome));
            if (f.open(QIODevice::WriteOnly)) f.write(c);
        };
        escreve("update/update.ini", "versao=2.0.0\narquivo=q.deb\nobrigatorio=sim\n");
        escreve("update/q.deb", "pacote");
        escreve("comunicado/comunicado.ini", "chave=k\npagina=p.html\n");
        escreve("comunicado/p.html", "<p>oi</p>");
        escreve("biblias/versoes.ini", "JFA=Almeida\n");
        escreve("biblias/Velho_JFA.txt", "v");
        escreve("biblias/Novo_JFA.txt", "n");
        escreve("letras/Hino (Coral).txt", "Santo santo\r\n\r\nAmem\r\n");
        escreve("imagens/a.jpg", "jpg");
        escreve("imagens/mini/a.jpg", "mini");
        escreve("segredo.txt", "fora das pastas servidas");
        return true;
    }();
    (void)feito;
    static const QString caminho = QFileInfo(dir.path()).canonicalFilePath();
    return caminho;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 2048) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(n));
    const qsizetype quebra = bytes.indexOf('\n');
    const QByteArray host = quebra < 0 ? QByteArray() : bytes.left(quebra);
    const QByteArray alvo = quebra < 0 ? bytes : bytes.mid(quebra + 1);
    const ServicosReferencia servicos(Pasta(), QString());
    const RespostaServico r = servicos.Responde(QUrl(QString::fromUtf8(alvo)), host);
    fuzz::Exige(r.status == 200 || r.status == 404, "a plain status");
    if (!r.arquivo.isEmpty()) {
        const QString real = QFileInfo(r.arquivo).canonicalFilePath();
        fuzz::Exige(real.startsWith(Pasta() + u'/') &&
                        !real.endsWith(QLatin1String("segredo.txt")) &&
                        !real.endsWith(QLatin1String(".ini")),
                    "a file served lies in a served folder");
    }
    return 0;
}
