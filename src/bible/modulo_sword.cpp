/*
 * Finds the Bible modules installed under the SWORD folders, notes why one cannot be used, and
 * reads verses from the others through a library loaded at run time. ModulosSwordInstalados works
 * from the configuration and data files alone, without calling libsword. Abre then checks the
 * versification, opens the module and copies its verse counts, so that later bounds checks need no
 * call. Versiculo fetches and renders one verse, and Capitulo and NumCapitulos are built on it.
 * One process-wide lock covers the calls into libsword, the loading of the library and the closing
 * of a module.
 */
#include "modulo_sword.h"

#include "livros.h"
#include "marcacao_sword.h"
#include "ponte_sword.h"
#include "util/texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <QCoreApplication>
#include <QLibrary>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace quelvana {

namespace {

// libsword keeps state shared between modules (versification and locale tables, each module's
// position): every call into it holds this lock.
QMutex& TravaSword() {
    // Not recursive: code that holds this lock must not call a function that takes it, such as
    // ConfereVersificacao or Versiculo, or the thread waits for itself.
    static QMutex m;
    return m;
}

// The book table's books by their OSIS names, which every SWORD versification uses.
constexpr std::array<const char*, kNumLivros> kOsis = {
    "Gen",   "Exod", "Lev",  "Num",  "Deut", "Josh", "Judg",  "Ruth",   "1Sam",   "2Sam",  "1Kgs",
    "2Kgs",  "1Chr", "2Chr", "Ezra", "Neh",  "Esth", "Job",   "Ps",     "Prov",   "Eccl",  "Song",
    "Isa",   "Jer",  "Lam",  "Ezek", "Dan",  "Hos",  "Joel",  "Amos",   "Obad",   "Jonah", "Mic",
    "Nah",   "Hab",  "Zeph", "Hag",  "Zech", "Mal",  "Matt",  "Mark",   "Luke",   "John",  "Acts",
    "Rom",   "1Cor", "2Cor", "Gal",  "Eph",  "Phil", "Col",   "1Thess", "2Thess", "1Tim",  "2Tim",
    "Titus", "Phlm", "Heb",  "Jas",  "1Pet", "2Pet", "1John", "2John",  "3John",  "Jude",  "Rev"};

struct SecaoConf {
    QString nome;
    QHash<QString, QString> valores; // keys in lower case; the first value of a key counts
};

// The sections of a module configuration file ("[Name]" then "Key=Value"; a line ending in "\"
// goes on in the next). UTF-8 when valid, Latin-1 otherwise.
QList<SecaoConf> LeConf(const QString& caminho) {
    QList<SecaoConf> secoes;
    QFile f(caminho);
    // A file that cannot be opened or is larger than 1 MiB (1 << 20 bytes) gives no sections, so
    // its modules are simply not listed.
    if (!f.open(QIODevice::ReadOnly) || f.size() > (1 << 20)) return secoes;
    const QByteArray bytes = f.readAll();
    QString texto = QString::fromUtf8(bytes);
    if (texto.contains(QChar::ReplacementCharacter)) texto = QString::fromLatin1(bytes);
    QString chave, valor;
    bool continua = false;
    // Stores the pair being read and clears it for the next. A pair met before any "[Name]" line
    // has no section to go to and is dropped; simplified() squeezes the white space that joined
    // lines leave behind.
    auto guarda = [&] {
        if (!secoes.isEmpty() && !chave.isEmpty() && !secoes.last().valores.contains(chave))
            secoes.last().valores.insert(chave, valor.simplified());
        chave.clear();
        valor.clear();
    };
    for (QString linha : texto.split(u'\n')) {
        if (linha.endsWith(u'\r')) linha.chop(1);
        // Tested before comments, blank lines and section headers, because a continued value takes
        // the next line whatever it looks like. "About=one \" followed by "# two" gives "one #
        // two".
        if (continua) {
            continua = linha.endsWith(u'\\');
            valor += continua ? linha.chopped(1) : linha;
            if (!continua) guarda();
            continue;
        }
        const QString t = linha.trimmed();
        if (t.startsWith(u'#') || t.isEmpty()) continue;
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            secoes.append(SecaoConf{t.mid(1, t.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        if (igual <= 0) continue;
        chave = linha.left(igual).trimmed().toLower();
        valor = linha.mid(igual + 1);
        continua = valor.endsWith(u'\\');
        if (continua)
            valor.chop(1);
        else
            guarda();
    }
    // A file whose last line still ends in "\" leaves a value open; it is kept with what was read
    // so far.
    if (continua) guarda();
    return secoes;
}

// The whole driver name must match, case aside, so modules with other drivers never reach the
// list. FaltaNoTestamento relies on this set: there the names starting with "z" are the compressed
// ones.
bool DriverDeBiblia(const QString& driver) {
    static const QStringList drivers = {QStringLiteral("rawtext"), QStringLiteral("rawtext4"),
                                        QStringLiteral("ztext"), QStringLiteral("ztext4")};
    return drivers.contains(driver.toLower());
}

// The calls into libsword, from the program's own module, loaded on first use. Called with the
// lock held.
struct Ponte {
    // The pointer types are taken from the declarations in ponte_sword.h, so calls through this
    // table are checked against them when compiling. Whether the loaded library agrees is checked
    // in PonteSword by its interface number.
    decltype(&quelvana_sword_sistema) sistema = nullptr;
    decltype(&quelvana_sword_abre) abre = nullptr;
    decltype(&quelvana_sword_fecha) fecha = nullptr;
    decltype(&quelvana_sword_livro) livro = nullptr;
    decltype(&quelvana_sword_versiculos) versiculos = nullptr;
    decltype(&quelvana_sword_verso) verso = nullptr;
};

// Gives the table of calls, or null with the reason in `motivo` when one is wanted. The folders
// are tried once per run and the outcome is kept, failure included: a library installed later is
// seen only after a restart. The statics have no guard of their own beyond the lock the caller
// holds.
const Ponte* PonteSword(QString* motivo) {
    static Ponte ponte;
    static bool tentada = false;
    static QString falta;
    if (!tentada) {
        tentada = true;
        falta = QStringLiteral("o leitor de módulos SWORD do programa (%1) não foi encontrado")
                    .arg(QStringLiteral("libquelvana_sword.so"));
        for (const QString& pasta : PastasDoLeitorSword()) {
            // Kept loaded for the rest of the run: libsword's tables live in it.
            auto* lib = new QLibrary(pasta + QStringLiteral("/libquelvana_sword.so"));
            if (!lib->load()) {
                delete lib;
                continue;
            }
            auto interface_ = reinterpret_cast<decltype(&quelvana_sword_interface)>(
                lib->resolve("quelvana_sword_interface"));
            Ponte p;
            p.sistema =
                reinterpret_cast<decltype(p.sistema)>(lib->resolve("quelvana_sword_sistema"));
            p.abre = reinterpret_cast<decltype(p.abre)>(lib->resolve("quelvana_sword_abre"));
            p.fecha = reinterpret_cast<decltype(p.fecha)>(lib->resolve("quelvana_sword_fecha"));
            p.livro = reinterpret_cast<decltype(p.livro)>(lib->resolve("quelvana_sword_livro"));
            p.versiculos =
                reinterpret_cast<decltype(p.versiculos)>(lib->resolve("quelvana_sword_versiculos"));
            p.verso = reinterpret_cast<decltype(p.verso)>(lib->resolve("quelvana_sword_verso"));
            // The number is compared before any other function is called, and the table is filled
            // only when every function was found, so callers need no null checks on its members. A
            // library that fails here is unloaded and the next folder tried; its message replaces
            // the "não foi encontrado" one unless a later folder succeeds.
            if (!interface_ || interface_() != QUELVANA_SWORD_INTERFACE || !p.sistema || !p.abre ||
                !p.fecha || !p.livro || !p.versiculos || !p.verso) {
                falta =
                    QStringLiteral("o leitor de módulos SWORD do programa (%1) é de outra versão")
                        .arg(lib->fileName());
                lib->unload();
                delete lib;
                continue;
            }
            ponte = p;
            falta.clear();
            break;
        }
    }
    if (!falta.isEmpty()) {
        if (motivo) *motivo = falta;
        return nullptr;
    }
    return &ponte;
}

} // namespace

// Empty when every data file of the testament is there, readable and not empty; "ausente" when
// none of them exists; otherwise a list of what is wrong. With "ztext", an "ot.bzz" of zero bytes
// beside two good files gives "ot.bzz vazio". Callers compare with the word "ausente", so changing
// it here means changing it there.
QString FaltaNoTestamento(const QString& pastaDados, const QString& driver, bool velho) {
    const QString t = velho ? QStringLiteral("ot") : QStringLiteral("nt");
    const bool comprimido = driver.startsWith(u'z', Qt::CaseInsensitive);
    const QStringList arquivos =
        comprimido ? QStringList{t + QStringLiteral(".bzs"), t + QStringLiteral(".bzv"),
                                 t + QStringLiteral(".bzz")}
                   : QStringList{t, t + QStringLiteral(".vss")};
    QStringList faltam;
    int presentes = 0;
    for (const QString& a : arquivos) {
        const QFileInfo info(QDir(pastaDados).filePath(a));
        if (!info.exists()) {
            faltam.append(a + QStringLiteral(" não encontrado"));
            continue;
        }
        ++presentes;
        QFile f(info.filePath());
        if (!info.isFile() || !f.open(QIODevice::ReadOnly))
            faltam.append(a + QStringLiteral(" não pode ser lido"));
        else if (info.size() == 0)
            faltam.append(a + QStringLiteral(" vazio"));
    }
    // Comes before the join: a testament the module does not have at all is told apart from one
    // with some files lost.
    if (presentes == 0) return QStringLiteral("ausente");
    return faltam.join(QStringLiteral(", "));
}

// Filled by Abre and not changed afterwards, except for `temLivro`, which NumCapitulos fills as
// books are asked for. Both arrays are indexed by book number from 1, so element 0 is unused.
struct ModuloSword::Dados {
    InfoModuloSword info;
    MarcacaoModulo marcacao = MarcacaoModulo::Simples;
    const Ponte* ponte = nullptr;
    void* modulo = nullptr; // libsword's, closed with the module
    // Each book of the book table in the module's versification (read when opened).
    struct Livro {
        int testamento = 0, noTestamento = 0; // 0: the versification lacks the book
        std::vector<int> versos;              // per chapter, from chapter 1
    };
    std::array<Livro, kNumLivros + 1> livros{};
    // Whether the module holds each book: -1 not looked at yet.
    mutable std::array<std::atomic<int>, kNumLivros + 1> temLivro{};
    const Livro* DoLivro(int livro) const {
        return livro >= 1 && livro <= kNumLivros && livros[livro].testamento ? &livros[livro]
                                                                             : nullptr;
    }
};

QStringList PastasDoLeitorSword() {
    // Only the program's own folders: beside the program (the build, a portable install), and
    // the installed package's library folder for it.
    const QString exe = QCoreApplication::applicationDirPath();
    return {exe, QDir::cleanPath(exe + QStringLiteral("/" QUELVANA_PASTA_MODULOS))};
}

// Returns the reason the module cannot be used and leaves it in `m`; empty means it passed. A
// module that already has a reason keeps it and libsword is not asked. Takes the lock itself.
QString ConfereVersificacao(InfoModuloSword& m) {
    if (!m.motivo.isEmpty()) return m.motivo;
    QMutexLocker trava(&TravaSword());
    const Ponte* p = PonteSword(&m.motivo);
    if (p && !p->sistema(m.versificacao.toUtf8().constData()))
        m.motivo = QStringLiteral("sistema de versículos desconhecido (%1)").arg(m.versificacao);
    return m.motivo;
}

QStringList RaizesSwordPadrao() {
    // QUELVANA_SWORD, when set, names the folders alone (empty: none), for tests and for a
    // machine whose modules should stay out.
    if (qEnvironmentVariableIsSet("QUELVANA_SWORD"))
        return qEnvironmentVariable("QUELVANA_SWORD").split(u':', Qt::SkipEmptyParts);
    QStringList r{QDir::homePath() + QStringLiteral("/.sword")};
    const QString env = qEnvironmentVariable("SWORD_PATH");
    for (const QString& p : env.split(u':', Qt::SkipEmptyParts))
        r.append(p);
    r.append(QStringLiteral("/usr/share/sword"));
    r.append(QStringLiteral("/usr/local/share/sword"));
    // Keeps the first occurrence, so the order stays home folder, SWORD_PATH, then the system
    // folders. ModulosSwordInstalados gives precedence in that order.
    r.removeDuplicates();
    return r;
}

// Modules that cannot be used are listed too, with the reason in `motivo`, so that they can be
// shown with an explanation. Modules with another kind of driver are left out altogether.
std::vector<InfoModuloSword> ModulosSwordInstalados(const QStringList& raizes) {
    std::vector<InfoModuloSword> lista;
    QSet<QString> vistos;
    for (const QString& raiz : raizes) {
        const QDir modsD(raiz + QStringLiteral("/mods.d"));
        const QStringList confs =
            modsD.entryList({QStringLiteral("*.conf"), QStringLiteral("*.CONF")}, QDir::Files);
        for (const QString& arquivo : confs) {
            for (const SecaoConf& s : LeConf(modsD.filePath(arquivo))) {
                const QString driver = s.valores.value(QStringLiteral("moddrv"));
                if (s.nome.isEmpty() || !DriverDeBiblia(driver)) continue;
                // Names are compared without case, and the first root that holds a name wins; the
                // same module in a later root is ignored.
                if (vistos.contains(s.nome.toLower())) continue;
                vistos.insert(s.nome.toLower());
                InfoModuloSword m;
                m.nome = s.nome;
                m.abreviacao = SemCaracteresDeControle(
                    s.valores.value(QStringLiteral("abbreviation"), s.nome));
                // The default in value() serves only when the key is missing. A key that is
                // present but empty, or holds nothing but control characters, needs this second
                // fallback.
                if (m.abreviacao.isEmpty()) m.abreviacao = SemCaracteresDeControle(s.nome);
                m.descricao = s.valores.value(QStringLiteral("description"));
                m.raiz = raiz;
                m.marcacao = s.valores.value(QStringLiteral("sourcetype"));
                m.versificacao =
                    s.valores.value(QStringLiteral("versification"), QStringLiteral("KJV"));
                m.utf8 = s.valores.value(QStringLiteral("encoding"))
                             .compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
                const QString dados = QDir(raiz).filePath(
                    QDir::cleanPath(s.valores.value(QStringLiteral("datapath"))));
                // A key that is present but empty marks a locked module. Without the key the
                // module is not encrypted, and with a value it can be unlocked.
                const bool cifrado = s.valores.contains(QStringLiteral("cipherkey")) &&
                                     s.valores.value(QStringLiteral("cipherkey")).isEmpty();
                m.idioma = s.valores.value(QStringLiteral("lang"));
                const bool semCaminho = s.valores.value(QStringLiteral("datapath")).isEmpty();
                // Without a data path, `dados` would be the root folder itself, so the files are
                // not looked for and the reason is set below.
                if (!semCaminho) {
                    m.faltaVelho = FaltaNoTestamento(dados, driver, true);
                    m.faltaNovo = FaltaNoTestamento(dados, driver, false);
                }
                const bool ausente = m.faltaVelho == u"ausente" && m.faltaNovo == u"ausente";
                QStringList incompletos;
                for (const QString& f : {m.faltaVelho, m.faltaNovo})
                    if (!f.isEmpty() && f != u"ausente") incompletos.append(f);
                if (cifrado)
                    m.motivo = QStringLiteral("cifrado, falta a chave de desbloqueio");
                else if (semCaminho || ausente ||
                         QDir(dados).isEmpty(QDir::Files | QDir::NoDotAndDotDot))
                    m.motivo = QStringLiteral("arquivos do módulo não encontrados");
                else if (!m.faltaVelho.isEmpty() && !m.faltaNovo.isEmpty())
                    // Neither testament can be read.
                    m.motivo = QStringLiteral("arquivos do módulo incompletos: %1")
                                   .arg(incompletos.join(QStringLiteral(", ")));
                lista.push_back(std::move(m));
            }
        }
    }
    // Stable, so modules with equal abbreviations stay in the order of their roots.
    std::stable_sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) {
        return a.abreviacao.compare(b.abreviacao, Qt::CaseInsensitive) < 0;
    });
    return lista;
}

ModuloSword::ModuloSword() : d_(std::make_unique<Dados>()) {
    // The array starts as zeros, which would mean "looked at and absent"; -1 makes NumCapitulos
    // look.
    for (auto& t : d_->temLivro)
        t = -1;
}

ModuloSword::~ModuloSword() {
    // Closing is a call into libsword as well, so it waits for a read going on in another module.
    QMutexLocker trava(&TravaSword());
    if (d_->modulo) d_->ponte->fecha(d_->modulo);
    d_.reset();
}

std::shared_ptr<ModuloSword> ModuloSword::Abre(const InfoModuloSword& info, QString* motivo) {
    auto falha = [&](const QString& m) {
        if (motivo) *motivo = m;
        return std::shared_ptr<ModuloSword>();
    };
    if (!info.Disponivel()) return falha(info.motivo);
    InfoModuloSword conferido = info;
    // Runs before the lock is taken below, since it takes the same lock. It works on a copy
    // because it writes the reason into what it is given.
    if (!ConfereVersificacao(conferido).isEmpty()) return falha(conferido.motivo);
    QMutexLocker trava(&TravaSword());
    QString semPonte;
    const Ponte* p = PonteSword(&semPonte);
    if (!p) return falha(semPonte);
    std::shared_ptr<ModuloSword> m(new ModuloSword());
    Dados& d = *m->d_;
    d.info = info;
    d.marcacao = MarcacaoDoModulo(info.marcacao);
    d.ponte = p;
    d.modulo = p->abre(info.raiz.toUtf8().constData(), info.nome.toUtf8().constData(),
                       info.versificacao.toUtf8().constData());
    if (!d.modulo) return falha(QStringLiteral("a biblioteca SWORD não abre este módulo"));
    // Verse counts are read once, for all books, while the lock is held. A book the versification
    // lacks goes back to an empty Livro, and its testament of 0 makes DoLivro return null.
    for (int livro = 1; livro <= kNumLivros; ++livro) {
        Dados::Livro& l = d.livros[livro];
        int capitulos = 0;
        if (!p->livro(d.modulo, kOsis[livro - 1], &l.testamento, &l.noTestamento, &capitulos)) {
            l = {};
            continue;
        }
        for (int c = 1; c <= capitulos; ++c)
            l.versos.push_back(p->versiculos(d.modulo, kOsis[livro - 1], c));
    }
    return m;
}

QString ModuloSword::Versiculo(int livro, int capitulo, int versiculo) const {
    // A testament whose data files are incomplete is not read at all.
    if (!(livro <= kLivrosVelho ? d_->info.faltaVelho : d_->info.faltaNovo).isEmpty()) return {};
    const Dados::Livro* l = d_->DoLivro(livro);
    if (!l || capitulo < 1 || capitulo > int(l->versos.size()) || versiculo < 1 ||
        versiculo > l->versos[capitulo - 1])
        return {};
    QString texto;
    {
        // The bytes are turned into a QString of our own before the lock is released, so no other
        // call into libsword comes between getting the pointer and reading it. Rendering the
        // markup uses that copy and runs outside the lock.
        QMutexLocker trava(&TravaSword());
        const char* cru =
            d_->ponte->verso(d_->modulo, l->testamento, l->noTestamento, capitulo, versiculo);
        texto = d_->info.utf8 ? QString::fromUtf8(cru) : QString::fromLatin1(cru);
    }
    return TextoDoVersiculo(texto, d_->marcacao);
}

// Gives the layout the verse steps expect: verse v is element v, with an empty element before the
// first and after the last, so a chapter of 3 verses has 5 elements. A verse without text keeps
// its place as its number and a space. The lock is taken verse by verse inside Versiculo, not
// here.
QStringList ModuloSword::Capitulo(int livro, int capitulo) const {
    const Dados::Livro* l = d_->DoLivro(livro);
    if (!l || capitulo < 1 || capitulo > int(l->versos.size())) return {};
    const int n = l->versos[capitulo - 1];
    QStringList linhas{QString()};
    bool algum = false;
    for (int v = 1; v <= n; ++v) {
        const QString texto = Versiculo(livro, capitulo, v);
        algum = algum || !texto.isEmpty();
        linhas.append(QString::number(v) + u' ' + texto);
    }
    if (!algum) return {}; // the module lacks this chapter (a New Testament alone, say)
    linhas.append(QString());
    return linhas;
}

int ModuloSword::NumCapitulos(int livro) const {
    const Dados::Livro* l = d_->DoLivro(livro);
    if (!l || l->versos.empty()) return 0;
    std::atomic<int>& tem = d_->temLivro[livro];
    // Two threads may both find -1 and look; they read the same verses and store the same answer,
    // so the atomic alone is enough. The result is kept, and later calls read no verse.
    if (tem.load() < 0) {
        // A book is there when one of its first chapter's first verses has text.
        bool achou = false;
        for (int v = 1; v <= std::min(3, l->versos[0]) && !achou; ++v)
            achou = !Versiculo(livro, 1, v).isEmpty();
        tem = achou ? 1 : 0;
    }
    return tem.load() ? int(l->versos.size()) : 0;
}

} // namespace quelvana
