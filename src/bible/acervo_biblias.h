#pragma once
// The Bible versions installed in the program folder's "Biblia": found at start-up, numbered in
// the order of their names, one of them current. A version is loaded on its first use and stays
// loaded. Passages are looked up in the current version.
#include "versao_biblia.h"

#include <QString>
#include <QStringList>

#include <memory>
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
    AcervoBiblias(QString pastaPrograma, Ajustes& ajustes);

    struct Varredura {
        // Files of an older format moved into kPastaFormatoAntigo, names as they were.
        QStringList movidos;
    };
    // Finds the versions (in "Biblia", "Velho_*.txt" in name order), sets the current one from
    // the settings, writes the settings back, and loads the current version.
    Varredura CarregaLivros();
    // Forgets every version before a new scan.
    void ResetaLivros();
    // Loads version n (1-based) when not loaded yet; false when its Old Testament file cannot
    // be read.
    bool CarregaVersao(int n);
    // Makes version n current and remembers it; false for a number outside the list.
    bool EscolheVersao(int n);

    int NumVersoes() const { return static_cast<int>(versoes_.size()); }
    int VersaoPadrao() const { return versaoPadrao_; }
    QString Tag(int n) const;
    QString Pasta() const;
    const VersaoBiblia* Versao(int n) const;

    // The passage of a reference ("Gênesis 3:16", "gênesis 3:16e18") in the current version.
    Passagem TextoDaReferencia(const QString& r);

    // The folder under "Biblia" that receives files of an older format.
    static inline const QString kPastaFormatoAntigo = QStringLiteral("Formato antigo");

private:
    struct Instalada {
        QString arquivo; // "Velho_T.txt" as on disk
        QString tag;
        std::unique_ptr<VersaoBiblia> versao;
    };
    QString pastaPrograma_;
    Ajustes& ajustes_;
    std::vector<Instalada> versoes_;
    int versaoPadrao_ = 1;
};

// The tag in a version's file name: "Velho_NVI.txt" and "Velho_NVI_2000.txt" give "NVI".
QString TagDoArquivo(const QString& arquivo);
// The version files of a folder: "Velho_*.txt" in any case, sorted by name ignoring case.
QStringList ArquivosVelhoTestamento(const QString& pasta);

} // namespace quelvana
