// A writer that never stops: it saves one of the program's files over and over, alternating two
// complete versions, until it is killed. The killed-save test kills it at random moments and
// checks that every file it leaves is one of the two versions, whole.
//   gravador letra|config|registro|figura PASTA
#include "settings/ajustes.h"
#include "settings/config_dat.h"
#include "settings/registro.h"
#include "util/arquivo_texto.h"
#include "versoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace quelvana;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString pasta = QString::fromLocal8Bit(argv[2]);
    QDir(pasta).mkpath(QStringLiteral("Dados"));
    const QString a = Versao(0), b = Versao(1);
    clsRegistryAccess registro(pasta + QStringLiteral("/registro.reg"));
    ArquivoConfig config(pasta);
    // The pictures to copy: two versions of one file.
    if (!GravaBytes(pasta + QStringLiteral("/figura-a.bin"), a.toUtf8()) ||
        !GravaBytes(pasta + QStringLiteral("/figura-b.bin"), b.toUtf8()))
        return 3;
    std::puts("pronto");
    std::fflush(stdout);
    for (unsigned n = 0;; ++n) {
        const int v = n % 2;
        if (modo == u"letra") {
            if (!GravaTexto(pasta + QStringLiteral("/letra.txt"), v ? b : a,
                            Codificacao::Utf8ComBom))
                return 3;
        } else if (modo == u"config") {
            if (!config.GravaConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"),
                                    v ? QStringLiteral("B").repeated(200)
                                      : QStringLiteral("A").repeated(200)))
                return 3;
        } else if (modo == u"registro") {
            // Many values, so the whole store is large; all change together.
            for (int i = 0; i < 50; ++i)
                if (!registro.WriteString(kChavePrograma, QStringLiteral("V%1").arg(i),
                                          (v ? u'B' : u'A') + QString::number(n)))
                    return 3;
        } else if (modo == u"figura") {
            if (!CopiaInteira(
                    pasta + (v ? QStringLiteral("/figura-b.bin") : QStringLiteral("/figura-a.bin")),
                    pasta + QStringLiteral("/Imagens-figura.bin")))
                return 3;
        } else {
            return 2;
        }
    }
}
