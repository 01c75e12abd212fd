#pragma once
// The event list's file ("Dados/agenda.dat"): one entry per line, songs by their list name,
// passages as "Bíblia: " + reference. Written atomically whenever the list changes.
#include <QString>
#include <QStringList>

#include <functional>

namespace quelvana {

inline const QString kPrefixoBiblia = QStringLiteral("Bíblia: ");

// The entries of the file, blank lines skipped; empty when there is no file.
QStringList LeAgenda(const QString& arquivo);
// Writes the whole list (an empty list leaves an empty file); false when it could not.
bool GravaAgenda(const QString& arquivo, const QStringList& entradas);

// How an entry is shown.
struct ComoMostrar {
    bool biblia = false;
    QString referencia; // a passage: the reference for the Bible pane
    // A song: the search text to put in the search field (`mudaBusca`), "h12", "c12" or "".
    bool mudaBusca = false;
    QString busca;
};
// `existe(relativo)` tells whether a program-folder file exists ("\harpa\12 - X.txt").
ComoMostrar DecideComoMostrar(const QString& entrada,
                              const std::function<bool(const QString&)>& existe);

} // namespace quelvana
