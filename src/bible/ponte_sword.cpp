// The module libquelvana_sword.so: libsword behind the calls of ponte_sword.h.
#include "ponte_sword.h"

#include <localemgr.h>
#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <cstring>
#include <memory>

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

struct Aberto {
    std::unique_ptr<sword::SWMgr> mgr;
    sword::SWModule* modulo = nullptr; // owned by mgr
    sword::VerseKey* chave = nullptr;  // owned by the module
    const sword::VersificationMgr::System* sistema = nullptr;
};

// Once, before libsword is first asked anything.
void PreparaBiblioteca() {
    static bool pronta = false;
    if (pronta) return;
    pronta = true;
    // A damaged module's read errors are answered by empty verses, not by lines on the console.
    sword::SWLog::getSystemLog()->setLogLevel(0);
    // libsword's own locale manager reads every locale the machine has (about 95 files, over
    // 20 MB in memory) for book names the program never asks it for: verses are reached by
    // number. A manager pointed at no folder keeps only the built-in English names.
    sword::LocaleMgr::setSystemLocaleMgr(new sword::LocaleMgr("/dev/null/"));
}

const sword::VersificationMgr::System* Sistema(const char* nome) {
    return sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(nome);
}

const sword::VersificationMgr::Book* Livro(const Aberto& a, const char* osis, int* numero) {
    const int n = a.sistema->getBookNumberByOSISName(osis);
    if (n < 1) return nullptr;
    const sword::VersificationMgr::Book* b = a.sistema->getBook(n - 1);
    if (!b || std::strcmp(b->getOSISName(), osis) != 0) return nullptr;
    *numero = n;
    return b;
}

} // namespace

EXPORTA int quelvana_sword_interface(void) {
    return QUELVANA_SWORD_INTERFACE;
}

EXPORTA int quelvana_sword_sistema(const char* versificacao) {
    PreparaBiblioteca();
    return Sistema(versificacao) ? 1 : 0;
}

EXPORTA void* quelvana_sword_abre(const char* raiz, const char* nome, const char* versificacao) {
    PreparaBiblioteca();
    auto a = std::make_unique<Aberto>();
    a->mgr = std::make_unique<sword::SWMgr>(raiz, true, nullptr, false, false);
    a->modulo = a->mgr->getModule(nome);
    if (!a->modulo) return nullptr;
    a->modulo->setProcessEntryAttributes(false);
    a->chave = dynamic_cast<sword::VerseKey*>(a->modulo->getKey());
    a->sistema = Sistema(versificacao);
    if (!a->chave || !a->sistema) return nullptr;
    a->chave->setIntros(false);
    a->chave->setAutoNormalize(false);
    return a.release();
}

EXPORTA void quelvana_sword_fecha(void* modulo) {
    delete static_cast<Aberto*>(modulo);
}

EXPORTA int quelvana_sword_livro(void* modulo, const char* osis, int* testamento, int* noTestamento,
                                 int* capitulos) {
    const Aberto& a = *static_cast<Aberto*>(modulo);
    int n = 0;
    const sword::VersificationMgr::Book* b = Livro(a, osis, &n);
    if (!b) return 0;
    const int noVelho = a.sistema->getBMAX()[0];
    *testamento = n <= noVelho ? 1 : 2;
    *noTestamento = n <= noVelho ? n : n - noVelho;
    *capitulos = b->getChapterMax();
    return 1;
}

EXPORTA int quelvana_sword_versiculos(void* modulo, const char* osis, int capitulo) {
    const Aberto& a = *static_cast<Aberto*>(modulo);
    int n = 0;
    const sword::VersificationMgr::Book* b = Livro(a, osis, &n);
    if (!b || capitulo < 1 || capitulo > b->getChapterMax()) return 0;
    return b->getVerseMax(capitulo);
}

EXPORTA const char* quelvana_sword_verso(void* modulo, int testamento, int noTestamento,
                                         int capitulo, int versiculo) {
    Aberto& a = *static_cast<Aberto*>(modulo);
    sword::VerseKey& k = *a.chave;
    k.setTestament(char(testamento));
    k.setBook(char(noTestamento));
    k.setChapter(capitulo);
    k.setVerse(versiculo);
    const char* cru = a.modulo->getRawEntry();
    return cru ? cru : "";
}
