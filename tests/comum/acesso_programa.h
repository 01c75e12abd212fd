#pragma once
// The whole program as the tests hold it: the composition root built over a test's settings, its
// operator window, and its parts reached through the root's test seam (the operator window hands
// out none).
#include "app/ControleRemoto.h"
#include "app/FrmControleRemoto.h"
#include "app/FrmMonitor.h"
#include "app/ListaDoCulto.h"
#include "app/Programa.h"
#include "controles/RotuloClicavel.h"
#include "filho.h"
#include "notices/FrmExibeAviso.h"
#include "projection/FaixaModoTela.h"
#include "util/adiamento.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace quelvana {

class AcessoAoPrograma {
public:
    AcessoAoPrograma(EstadoPrograma& estado, Ajustes& ajustes, Dialogos& dialogos,
                     FonteAleatoria& sorteio)
        : programa_(estado, ajustes, dialogos, sorteio) {}

    void Inicia() { programa_.Inicia(); }
    FrmMonitor& Janela() { return programa_.Janela(); }

    FrmQuelvana& Projecao() { return *programa_.projecao_; }
    ControleAoVivo& AoVivo() { return *programa_.aoVivo_; }
    PainelBiblioteca& Biblioteca() { return *programa_.biblioteca_; }
    PainelLouvor& Louvor() { return *programa_.painelLouvor_; }
    PainelBiblia& Biblia() { return *programa_.painelBiblia_; }
    SaidaProjecao& Saida() { return *programa_.saida_; }
    ModeloTemas& Temas() { return *programa_.temas_; }
    ColunaTemas& ColunaDeTemas() { return *programa_.colunaTemas_; }
    TickerAviso& Avisos() { return *programa_.tickerAviso_; }
    FrmExibeAviso* JanelaAvisos() const { return programa_.frmExibeAviso_; }
    JanelasDaInternet& Servicos() { return *programa_.internet_; }
    EstadoMusica& Musica() { return programa_.musica_; }
    ListaDoCulto& Culto() { return *programa_.culto_; }
    FrmLista* Lista() const { return programa_.culto_->Janela(); }
    ControleRemoto& Remoto() { return *programa_.remoto_; }
    FrmControleRemoto& JanelaDoRemoto() {
        programa_.AbreControleRemoto();
        return *programa_.frmRemoto_;
    }
    // The pause after a change of the screen and the giving back of memory after it, the
    // test's own.
    void UsaDevolucao(std::unique_ptr<Adiamento> pausa, std::function<void()> devolve) {
        programa_.devolucao_ = std::move(pausa);
        programa_.devolveMemoria_ = std::move(devolve);
    }

    // The operator's clicks on the window's own controls.
    // A tab: 1 songs, 2 Bible.
    void ClicaAba(int aba) {
        Filho<QPushButton>(Janela(), QStringLiteral("Aba%1").arg(aba))->click();
    }
    // A link of the title strip ("Label18" is "Avisos", "Label19" "Lista").
    void ClicaLink(const QString& nome) {
        QTest::mouseClick(Filho<RotuloClicavel>(Janela(), nome), Qt::LeftButton);
    }
    // An entry of the title strip's menus ("Arquivo de Ajuda", "Parar aviso", …).
    void EscolheNoMenu(const QString& texto) {
        for (QAction* a : Janela().findChildren<QAction*>())
            if (a->text() == texto) {
                a->trigger();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no menu entry ") + texto));
    }
    // The screen-mode strip's area for mode 0..3, or -1 for the default-picture chooser.
    void ClicaModoDeTela(int area) {
        auto* faixa = Filho<FaixaModoTela>(Janela(), QStringLiteral("Picture7"));
        int primeiro = -1, ultimo = -1;
        for (int x = 0; x < faixa->width(); ++x)
            if (FaixaModoTela::AreaEm(x, faixa->width()) == area) {
                if (primeiro < 0) primeiro = x;
                ultimo = x;
            }
        QVERIFY2(primeiro >= 0, "the strip has no such area");
        QTest::mouseClick(faixa, Qt::LeftButton, {},
                          QPoint((primeiro + ultimo) / 2, faixa->height() / 2));
    }

private:
    Programa programa_;
};

} // namespace quelvana
