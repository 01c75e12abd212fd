#pragma once
// The few calls the program makes into libsword, as plain C functions of a module of the
// program's own (libquelvana_sword.so) loaded at run time: libsword and the libraries it pulls in
// (an encryption library, a full-text search engine, an HTTP client) are mapped only once a SWORD
// module is read or the version menu is opened, never at start. The program holds one lock
// around every call; a text returned stays valid until the next call on the same module.
extern "C" {

// The interface's version: a module built for another is not used.
#define QUELVANA_SWORD_INTERFACE 1
int quelvana_sword_interface(void);

// 1 when libsword knows the versification system (`KJV`, `NRSV`, ...), else 0.
int quelvana_sword_sistema(const char* versificacao);

// Opens the Bible module `nome` of the library folder `raiz` (that folder only, not the user's
// home on top of it), its verses counted by the versification `versificacao`; null when
// libsword cannot open it or it has no verses.
void* quelvana_sword_abre(const char* raiz, const char* nome, const char* versificacao);
void quelvana_sword_fecha(void* modulo);

// The book with the OSIS name `osis` in the module's versification: its testament (1 or 2),
// its number within the testament and its chapter count; 0 when the versification lacks it.
int quelvana_sword_livro(void* modulo, const char* osis, int* testamento, int* noTestamento,
                         int* capitulos);
// The verses of a chapter of that book (0 outside it).
int quelvana_sword_versiculos(void* modulo, const char* osis, int capitulo);
// A verse's entry as stored (markup and all), "" when the module has none.
const char* quelvana_sword_verso(void* modulo, int testamento, int noTestamento, int capitulo,
                                 int versiculo);
}
