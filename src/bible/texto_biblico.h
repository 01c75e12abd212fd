#pragma once
// A Bible text seen chapter by chapter, whatever stores it: the program's own version files or
// a SWORD module. Lookups, verse stepping and the word index read every version through this.
// Implementations are safe to read from two threads at once (the index is built on a worker
// while the operator looks passages up).
#include <QStringList>

namespace quelvana {

class TextoBiblico {
public:
    virtual ~TextoBiblico() = default;
    // The lines of chapter `capitulo` of book `livro` (1..66): element 0 is the rest of the
    // chapter's heading, element v is verse v ("16 Porque ..."), and one empty element closes
    // the list (a chapter of N verses has N + 2 elements). Empty when there is no such chapter.
    virtual QStringList Capitulo(int livro, int capitulo) const = 0;
    // The highest chapter of a book, 0 when the text lacks the book.
    virtual int NumCapitulos(int livro) const = 0;
};

} // namespace quelvana
