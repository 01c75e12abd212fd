#pragma once
#include "filho.h"
// A program folder of its own for a test of the real operator window: the settings file, the
// configuration file, answering dialogs and a scripted draw. With `servicosLocais` the maker's
// services point at a closed local port, so nothing leaves the machine.
#include "acesso_programa.h"
#include "app/PainelBiblioteca.h"
#include "app/estado_programa.h"
#include "app/pasta_programa.h"
#include "dialogos_teste.h"
#include "library/busca.h"
#include "settings/ajustes.h"
#include "settings/config_dat.h"
#include "settings/registro.h"
#include "sorteio_teste.h"

#include <QTest>

#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <optional>

struct ProgramaTeste {
    QTemporaryDir dir;
    quelvana::EstadoPrograma estado;
    std::optional<quelvana::clsRegistryAccess> registro;
    std::optional<quelvana::ArquivoConfig> config;
    std::optional<quelvana::Ajustes> ajustes;
    quelvana::DialogosTeste dialogos;
    quelvana::FonteAleatoriaRoteiro sorteio{{1}};

    // The program folder is `subpasta` of the temporary folder (itself when empty), filled
    // with the sample data in `exemplos` (none when empty).
    explicit ProgramaTeste(const QString& subpasta = {}, const QString& exemplos = {},
                           bool servicosLocais = true) {
        estado.PastaPrograma = subpasta.isEmpty() ? dir.path() : dir.path() + u'/' + subpasta;
        QVERIFY(quelvana::PreparaPastaPrograma(estado.PastaPrograma, exemplos));
        registro.emplace(dir.path() + QStringLiteral("/cfg/registro.reg"), [] { return 96; });
        if (servicosLocais)
            QVERIFY(registro->WriteString(quelvana::kChavePrograma,
                                          QStringLiteral("SiteFabricante"),
                                          QStringLiteral("http://127.0.0.1:9")));
        config.emplace(estado.PastaPrograma);
        ajustes.emplace(*registro, *config);
    }
};

// The library pane's search box and song list, found as a user finds them.
inline QLineEdit* CaixaDeBusca(quelvana::AcessoAoPrograma& m) {
    return m.Biblioteca().findChild<QLineEdit*>(QStringLiteral("Text1"));
}
inline quelvana::ListaDasMusicas* ListaDeMusicas(quelvana::AcessoAoPrograma& m) {
    return m.Biblioteca().findChild<quelvana::ListaDasMusicas*>(QStringLiteral("ListMusicas"));
}

// The search of the box's text, run and waited for as the operator waits for the list (a
// text is searched on a worker).
inline void BuscaNaBiblioteca(quelvana::AcessoAoPrograma& m) {
    Dispara(m.Biblioteca(), QStringLiteral("TimerFind"));
    QTRY_VERIFY_WITH_TIMEOUT(!m.Biblioteca().Busca().BuscaEmCurso(), 20000);
}
// Until the library's search (started by typing, a song added, an entry of the event list)
// has put its results in the list.
inline void EsperaLista(quelvana::AcessoAoPrograma& m) {
    QTRY_VERIFY_WITH_TIMEOUT(!m.Biblioteca().Busca().BuscaEmCurso(), 20000);
}

// The Bible pane's reference box and list.
inline QLineEdit* CaixaDaReferencia(const QWidget& painel) {
    return Filho<QLineEdit>(painel, QStringLiteral("Text2"));
}
inline QListWidget* ListaDaBiblia(const QWidget& painel) {
    return Filho<QListWidget>(painel, QStringLiteral("List1"));
}
