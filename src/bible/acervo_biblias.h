#pragma once
// The Bible versions: those installed in the program folder's "Biblia", numbered in the order of
// their names, then the SWORD modules of the machine (read-only), one of them current. A version
// is loaded on its first use and stays loaded (the current one at start, unless it is a module).
// Passages are looked up in the current version.
#include "modulo_sword.h"
#include "versao_biblia.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace quelvana {

class Ajustes;

// A passage found: its text ("Gênesis 3" CR LF CR LF "16 ..."), or empty, and the lines of
// its chapter (verse stepping works on them).
struct Passagem {
    QString texto;
    QStringList LinhasCapitulo;
    bool Achada() const { return !texto.isEmpty(); }
};

class AcervoBiblias {
public:
    // `raizesSword`: the SWORD library folders whose Bible modules join the versions (none in
    // tests unless asked for).
    AcervoBiblias(QString pastaPrograma, Ajustes& ajustes, QStringList raizesSword = {});

    struct Varredura {
        // Files of an older format moved into kPastaFormatoAntigo, names as they were.
        QStringList movidos;
    };
    // Finds the versions (in "Biblia", "Velho_*.txt" in name order), sets the current one from
    // the settings, writes the settings back, and loads the current version unless it is a
    // module (opened when first read). Without one remembered, the first of the program's own
    // versions is current, else the first Portuguese module; another module only once the
    // operator chooses it (EscolheVersao), so until then no version is current (VersaoPadrao()
    // is 0).
    Varredura CarregaLivros();
    // Asks libsword about the modules not opened yet, so that those it cannot read are told
    // (Motivo) before they are chosen: done when the version menu opens, not at start.
    void ConfereModulos();
    // Forgets every version before a new scan.
    void ResetaLivros();
    // Loads version n (1-based) when not loaded yet; false when its Old Testament file cannot
    // be read or its module cannot be opened (Motivo says why).
    bool CarregaVersao(int n);
    // Makes version n current and remembers it; false for a number outside the list or a
    // module that cannot be read.
    bool EscolheVersao(int n);

    int NumVersoes() const { return static_cast<int>(versoes_.size()); }
    int VersaoPadrao() const { return versaoPadrao_; } // 0 when none is current
    // The short name shown after "Tradução:" ("BLIVRE", "KJV").
    QString Tag(int n) const;
    // Version n is a SWORD module (read-only, not in the Bible folder).
    bool EhModulo(int n) const;
    // The version's name ("Bíblia Livre", a module's "King James Version"): the one given when
    // it was downloaded or imported, else the name of a well-known tag; may be empty.
    QString Descricao(int n) const;
    // What a module lacks of its testaments ("sem o Velho Testamento: ot.bzz vazio", "só o Novo
    // Testamento"); empty when it holds both, and for the program's own versions.
    QString Incompleto(int n) const;
    // Why a reference's passage cannot be shown in the current version: no version chosen, the
    // module lacks that testament, or the version has no such passage.
    QString PorQueNaoAcha(const QString& referencia) const;
    // Why version n cannot be read; empty when it can (or was not tried yet).
    QString Motivo(int n) const;
    QString Pasta() const;
    // The text of version n once loaded (null before, or when it cannot be read). Shared: a
    // worker may go on reading it after the set of versions was read again.
    std::shared_ptr<const TextoBiblico> Texto(int n) const;
    // The program's own version n as loaded (null for a module).
    const VersaoBiblia* Versao(int n) const;

    // The passage of a reference ("Gênesis 3:16", "gênesis 3:16e18") in the current version.
    Passagem TextoDaReferencia(const QString& r);

    // The folder under "Biblia" that receives files of an older format.
    static inline const QString kPastaFormatoAntigo = QStringLiteral("Formato antigo");

private:
    struct Instalada {
        QString arquivo; // "Velho_T.txt" as on disk; empty for a module
        QString tag;
        std::shared_ptr<const TextoBiblico> texto;
        std::optional<InfoModuloSword> modulo;
        QString motivo;
    };
    // The current version kept for the next start: its number and the file or module it names.
    void LembraVersaoPadrao();

    QString pastaPrograma_;
    Ajustes& ajustes_;
    QStringList raizesSword_;
    std::vector<Instalada> versoes_;
    int versaoPadrao_ = 0;
};

// How the remembered current version names a module ("DefaultText"): "sword:" + its name.
inline const QString kPrefixoModulo = QStringLiteral("sword:");

// The tag in a version's file name: "Velho_NVI.txt" and "Velho_NVI_2000.txt" give "NVI".
QString TagDoArquivo(const QString& arquivo);
// The version files of a folder: "Velho_*.txt" in any case, sorted by name ignoring case.
QStringList ArquivosVelhoTestamento(const QString& pasta);

} // namespace quelvana
