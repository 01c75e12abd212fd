#include "app/DialogosQt.h"
#include "app/FrmMonitor.h"
#include "app/Programa.h"
#include "app/aplicacao.h"
#include "app/estado_programa.h"
#include "app/instancia_unica.h"
#include "app/pasta_programa.h"
#include "app/traducoes.h"
#include "app/visual.h"
#include "settings/ajustes.h"
#include "themes/fontes_tema.h"
#include "util/sorteio.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>

#include <cmath>
#include <malloc.h>

using namespace quelvana;

int main(int argc, char* argv[]) {
    // Pictures and frames (megabytes each) get pages of their own, given back when freed.
    // Without this the allocator raises its threshold after the first freed picture and keeps
    // later ones in per-thread heaps that never shrink: the memory grew by tens of megabytes
    // over a service.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // Two heaps for all threads: by default every new worker thread (the thread pools let idle
    // threads go and make new ones) could get a heap of its own, each keeping what it freed, and
    // a service left ten of them behind, 3 MB.
    mallopt(M_ARENA_MAX, 2);
    // Before the application asks for any typeface.
    CarregaFontesDoPrograma();
    AplicacaoQuelvana app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Zentavo"));
    QCoreApplication::setApplicationName(QStringLiteral("Quelvana"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUELVANA_VERSAO));
    QGuiApplication::setDesktopFileName(QStringLiteral("quelvana"));
    AplicaVisual(app);
    if (!CarregaTraducoesDoQt(app))
        qWarning("Qt's Portuguese translations are not installed (qt6-translations-l10n)");

    const QString pastaConfig = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    DialogosQt dialogos;
    InstanciaUnica instancia(pastaConfig);
    if (!instancia.Obtida()) {
        dialogos.Mensagem(kMensagemSegundaCopia, IconeMensagem::Informacao);
        return 0;
    }

    EstadoPrograma estado;
    const QString exe = QCoreApplication::applicationDirPath();
    estado.PastaPrograma =
        ResolvePastaPrograma(qEnvironmentVariable("QUELVANA_PASTA"), exe,
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!PreparaPastaPrograma(estado.PastaPrograma, LocalizaDadosDeExemplo(exe)))
        qWarning("The program folder %s could not be prepared; the program runs with what it holds",
                 qPrintable(estado.PastaPrograma));

    clsRegistryAccess registro(pastaConfig + QStringLiteral("/registro.reg"), [] {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? static_cast<int>(std::lround(s->logicalDotsPerInch())) : 96;
    });
    ArquivoConfig config(estado.PastaPrograma);
    Ajustes ajustes(registro, config);
    FonteAleatoriaRelogio sorteio;

    Programa programa(estado, ajustes, dialogos, sorteio);
    FrmMonitor& monitor = programa.Janela();
    dialogos.SetDono(&monitor);
    programa.Inicia();
    monitor.show();
    monitor.activateWindow();
    return app.exec();
}
