#pragma once
// The song pane and the live controller over a 1920 x 1080 projection, as the benchmarks of the
// live path use them.
#include "app/ligacao_ao_vivo.h"
#include "cancao.h"
#include "live/ControleAoVivo.h"
#include "projection/FrmQuelvana.h"
#include "sem_dialogos.h"
#include "songs/PainelLouvor.h"
#include "themes/tema.h"
#include "util/arquivo_texto.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace quelvana {

// The song panel and the live controller over a 1920 x 1080 projection in theme 1 (capitals,
// outline, shadow, fade).
struct Palco {
    QTemporaryDir dir;
    QString arquivo;
    EstadoAoVivo aoVivoEstado;
    EstadoProjecao projecaoEstado;
    IndicesTema indices;
    EstadoMusica musica;
    SemDialogos dialogos;
    TabelaTemas temas = TemasPadrao();
    FrmQuelvana projecao{&projecaoEstado};
    ControleAoVivo aoVivo{aoVivoEstado, projecaoEstado};
    PainelLouvor painel{dir.path(), musica, aoVivo, temas, indices, dialogos};
    Palco() {
        LigaAoVivoAProjecao(aoVivo.Modelo(), projecao);
        QDir(dir.path()).mkpath(QStringLiteral("Musicas"));
        QDir(dir.path()).mkpath(QStringLiteral("Imagens"));
        arquivo = dir.path() + QStringLiteral("/Musicas/Grande é o Senhor (Coral).txt");
        if (!GravaTexto(arquivo, CancaoDeDozeEstrofes(), Codificacao::Windows1252))
            qFatal("The stage could not write its song");
        indices.TemaAtual = 1;
        temas[1].FontName = QStringLiteral("Liberation Sans");
        projecao.resize(1920, 1080);
        projecao.show();
        projecao.Maximiza();
        projecao.resize(1920, 1080);
        projecao.SetTema(temas[1]);
        aoVivo.show();
    }
    // A song longer than PainelLouvor::kLetrasAjustadasNaHora opened anew gets its stanzas
    // from the worker: the benchmarks that step through it wait for them.
    void EsperaEstrofes() {
        QElapsedTimer t;
        t.start();
        while (aoVivo.Situacao().estrofesPendentes && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    void Abre() {
        painel.ListMusicasDuploClique(arquivo, false, -1);
        EsperaEstrofes();
    }
};

} // namespace quelvana
