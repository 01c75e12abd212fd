#pragma once
// Bible text modules of the SWORD library that a Linux machine may already hold (the system's in
// /usr/share/sword, the user's in ~/.sword): listed from their configuration files without
// opening them, read through libsword when first used (libsword itself is loaded then, from the
// program's own module). Read-only: the program never writes there.
#include "texto_biblico.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quelvana {

struct InfoModuloSword {
    QString nome;       // the module's section name ("engKJV2006eb")
    QString abreviacao; // what the version menu shows ("KJV"); the name when the file gives none
    QString descricao;  // "King James Version"
    QString raiz;       // the library folder holding "mods.d" and the module's files
    QString marcacao;   // "OSIS", "ThML", "GBF" or empty (plain text)
    QString versificacao;
    bool utf8 = false; // the module's text is UTF-8 (otherwise Latin-1)
    QString idioma;    // the configuration's "Lang" ("pt", "en"), empty when it names none
    // What is missing of each testament's data files ("ot.bzz vazio"); empty when its files
    // are there and readable.
    QString faltaVelho, faltaNovo;
    QString motivo; // why the module cannot be read; empty when it can
    bool Disponivel() const { return motivo.isEmpty(); }
};

// The library folders searched, first wins on a module found twice: the user's (~/.sword), the
// folders in SWORD_PATH, then the system's; or exactly those in QUELVANA_SWORD when it is set.
QStringList RaizesSwordPadrao();

// What is missing of one testament's data files in a module's data folder for its driver
// ("zText": ot.bzs, ot.bzv, ot.bzz; "RawText": ot, ot.vss): "" when they are there, readable and
// not empty; "ausente" when none of them is there; otherwise the files missing, empty or
// unreadable ("ot.bzz vazio").
QString FaltaNoTestamento(const QString& pastaDados, const QString& driver, bool velho);

// The Bible text modules of these library folders, in the order of their abbreviations (ignoring
// case); a module named twice is listed once, from the first folder. Modules that cannot be read
// (enciphered without a key, files missing) are listed with the reason. A module with one
// testament's data files incomplete (missing, empty or unreadable) is listed with what is missing,
// and can be read only when the other testament's files are whole. Only the configuration files
// and the data files' presence are looked at: libsword is not asked (ConfereVersificacao does).
std::vector<InfoModuloSword> ModulosSwordInstalados(const QStringList& raizes);

// Asks libsword whether it knows the module's versification and sets `motivo` when it does not
// (or when the program's SWORD reader is missing); returns `motivo`.
QString ConfereVersificacao(InfoModuloSword& m);

// The folders the program's SWORD reader (libquelvana_sword.so) is loaded from: the program's
// own folder and the package's library folder for it, nothing the environment names.
QStringList PastasDoLeitorSword();

class ModuloSword final : public TextoBiblico {
public:
    ~ModuloSword() override;
    // Opens a listed module (its versification checked first); null with `motivo` set when
    // libsword cannot open it.
    static std::shared_ptr<ModuloSword> Abre(const InfoModuloSword& info, QString* motivo);

    QStringList Capitulo(int livro, int capitulo) const override;
    int NumCapitulos(int livro) const override;
    // One verse's plain text, empty when the module has none.
    QString Versiculo(int livro, int capitulo, int versiculo) const;

private:
    ModuloSword();
    struct Dados;
    std::unique_ptr<Dados> d_;
};

} // namespace quelvana
