#pragma once
// The event list's file ("Dados/agenda.dat"): one entry per line, songs by their list name,
// passages as "Bíblia: " + reference. Written atomically whenever the list changes.
#include <QString>
#include <QStringList>

#include <functional>

namespace quelvana {

inline const QString kPrefixoBiblia = QStringLiteral("Bíblia: ");

// The entries of the file, blank lines skipped; empty when there is no file. A file in UTF-16
// with its byte-order mark is read as such. A file that cannot be read as a list (other binary
// content, longer than 4 MB, unreadable) is moved aside under a free name beside it, so that the
// next change of the list does not write over it; `movidoPara` names it then.
struct AgendaLida {
    QStringList entradas;
    QString movidoPara;
};
AgendaLida LeAgenda(const QString& arquivo);
// What the operator is told once when the file was moved aside.
QString MensagemAgendaMovida(const QString& movidoPara);
// Writes the whole list (an empty list leaves an empty file); false when it could not.
[[nodiscard]] bool GravaAgenda(const QString& arquivo, const QStringList& entradas);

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
