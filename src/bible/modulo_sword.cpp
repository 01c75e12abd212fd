#include "modulo_sword.h"

#include "livros.h"
#include "marcacao_sword.h"
#include "util/texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace quelvana {

namespace {

// libsword keeps state shared between modules (versification and locale tables, each module's
// position): every call into it holds this lock.
QMutex& TravaSword() {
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
    if (!f.open(QIODevice::ReadOnly) || f.size() > (1 << 20)) return secoes;
    const QByteArray bytes = f.readAll();
    QString texto = QString::fromUtf8(bytes);
    if (texto.contains(QChar::ReplacementCharacter)) texto = QString::fromLatin1(bytes);
    QString chave, valor;
    bool continua = false;
    auto guarda = [&] {
        if (!secoes.isEmpty() && !chave.isEmpty() && !secoes.last().valores.contains(chave))
            secoes.last().valores.insert(chave, valor.simplified());
        chave.clear();
        valor.clear();
    };
    for (QString linha : texto.split(u'\n')) {
        if (linha.endsWith(u'\r')) linha.chop(1);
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
    if (continua) guarda();
    return secoes;
}

bool DriverDeBiblia(const QString& driver) {
    static const QStringList drivers = {QStringLiteral("rawtext"), QStringLiteral("rawtext4"),
                                        QStringLiteral("ztext"), QStringLiteral("ztext4")};
    return drivers.contains(driver.toLower());
}

const sword::VersificationMgr::System* Sistema(const QString& nome) {
    return sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
        nome.toUtf8().constData());
}

// The module's book for one of the book table's, null when its versification lacks it.
const sword::VersificationMgr::Book* LivroNoSistema(const sword::VersificationMgr::System* s,
                                                    int livro, int* testamento, int* noTestamento) {
    if (!s || livro < 1 || livro > kNumLivros) return nullptr;
    const int n = s->getBookNumberByOSISName(kOsis[livro - 1]);
    if (n < 1) return nullptr;
    const sword::VersificationMgr::Book* b = s->getBook(n - 1);
    if (!b || std::strcmp(b->getOSISName(), kOsis[livro - 1]) != 0) return nullptr;
    const int noVelho = s->getBMAX()[0];
    *testamento = n <= noVelho ? 1 : 2;
    *noTestamento = n <= noVelho ? n : n - noVelho;
    return b;
}

} // namespace

struct ModuloSword::Dados {
    InfoModuloSword info;
    MarcacaoModulo marcacao = MarcacaoModulo::Simples;
    std::unique_ptr<sword::SWMgr> mgr;
    sword::SWModule* modulo = nullptr; // owned by mgr
    sword::VerseKey* chave = nullptr;  // owned by the module
    const sword::VersificationMgr::System* sistema = nullptr;
    // Whether the module holds each book: -1 not looked at yet.
    mutable std::array<std::atomic<int>, kNumLivros + 1> temLivro{};
};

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
    r.removeDuplicates();
    return r;
}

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
                if (vistos.contains(s.nome.toLower())) continue;
                vistos.insert(s.nome.toLower());
                InfoModuloSword m;
                m.nome = s.nome;
                m.abreviacao = SemCaracteresDeControle(
                    s.valores.value(QStringLiteral("abbreviation"), s.nome));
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
                const bool cifrado = s.valores.contains(QStringLiteral("cipherkey")) &&
                                     s.valores.value(QStringLiteral("cipherkey")).isEmpty();
                if (cifrado)
                    m.motivo = QStringLiteral("cifrado, falta a chave de desbloqueio");
                else if (s.valores.value(QStringLiteral("datapath")).isEmpty() ||
                         QDir(dados).isEmpty(QDir::Files | QDir::NoDotAndDotDot))
                    m.motivo = QStringLiteral("arquivos do módulo não encontrados");
                else if (!Sistema(m.versificacao))
                    m.motivo = QStringLiteral("sistema de versículos desconhecido (%1)")
                                   .arg(m.versificacao);
                lista.push_back(std::move(m));
            }
        }
    }
    std::stable_sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) {
        return a.abreviacao.compare(b.abreviacao, Qt::CaseInsensitive) < 0;
    });
    return lista;
}

ModuloSword::ModuloSword() : d_(std::make_unique<Dados>()) {
    for (auto& t : d_->temLivro)
        t = -1;
}

ModuloSword::~ModuloSword() {
    QMutexLocker trava(&TravaSword());
    d_.reset();
}

std::shared_ptr<ModuloSword> ModuloSword::Abre(const InfoModuloSword& info, QString* motivo) {
    auto falha = [&](const QString& m) {
        if (motivo) *motivo = m;
        return std::shared_ptr<ModuloSword>();
    };
    if (!info.Disponivel()) return falha(info.motivo);
    QMutexLocker trava(&TravaSword());
    // A damaged module's read errors are answered by empty verses, not by lines on the console.
    sword::SWLog::getSystemLog()->setLogLevel(0);
    std::shared_ptr<ModuloSword> m(new ModuloSword());
    Dados& d = *m->d_;
    d.info = info;
    d.marcacao = MarcacaoDoModulo(info.marcacao);
    // Only this library folder, not the user's home on top of it.
    d.mgr =
        std::make_unique<sword::SWMgr>(info.raiz.toUtf8().constData(), true, nullptr, false, false);
    d.modulo = d.mgr->getModule(info.nome.toUtf8().constData());
    if (!d.modulo) return falha(QStringLiteral("a biblioteca SWORD não abre este módulo"));
    d.modulo->setProcessEntryAttributes(false);
    d.chave = dynamic_cast<sword::VerseKey*>(d.modulo->getKey());
    d.sistema = Sistema(info.versificacao);
    if (!d.chave || !d.sistema) return falha(QStringLiteral("módulo sem versículos"));
    d.chave->setIntros(false);
    d.chave->setAutoNormalize(false);
    return m;
}

QString ModuloSword::Versiculo(int livro, int capitulo, int versiculo) const {
    int t = 0, b = 0;
    const sword::VersificationMgr::Book* l = LivroNoSistema(d_->sistema, livro, &t, &b);
    if (!l || capitulo < 1 || capitulo > l->getChapterMax() || versiculo < 1 ||
        versiculo > l->getVerseMax(capitulo))
        return {};
    QMutexLocker trava(&TravaSword());
    sword::VerseKey& k = *d_->chave;
    k.setTestament(char(t));
    k.setBook(char(b));
    k.setChapter(capitulo);
    k.setVerse(versiculo);
    const char* cru = d_->modulo->getRawEntry();
    const QString texto = d_->info.utf8 ? QString::fromUtf8(cru) : QString::fromLatin1(cru);
    return TextoDoVersiculo(texto, d_->marcacao);
}

QStringList ModuloSword::Capitulo(int livro, int capitulo) const {
    int t = 0, b = 0;
    const sword::VersificationMgr::Book* l = LivroNoSistema(d_->sistema, livro, &t, &b);
    if (!l || capitulo < 1 || capitulo > l->getChapterMax()) return {};
    const int n = l->getVerseMax(capitulo);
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
    int t = 0, b = 0;
    const sword::VersificationMgr::Book* l = LivroNoSistema(d_->sistema, livro, &t, &b);
    if (!l) return 0;
    std::atomic<int>& tem = d_->temLivro[livro];
    if (tem.load() < 0) {
        // A book is there when one of its first chapter's first verses has text.
        bool achou = false;
        for (int v = 1; v <= std::min(3, l->getVerseMax(1)) && !achou; ++v)
            achou = !Versiculo(livro, 1, v).isEmpty();
        tem = achou ? 1 : 0;
    }
    return tem.load() ? l->getChapterMax() : 0;
}

} // namespace quelvana
