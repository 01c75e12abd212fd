#include "cache_letras.h"

#include "songs/letra.h"
#include "util/texto.h"

#include <QDir>
#include <QFile>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelvana {

namespace {
bool Estado(const QString& caminho, qint64& tamanho, qint64& modificado) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return false;
    tamanho = st.st_size;
    modificado = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return true;
}
} // namespace

CacheLetras::CacheLetras() {
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

CacheLetras::~CacheLetras() {
    if (inotify_ >= 0) ::close(inotify_);
}

CacheLetras::Pasta& CacheLetras::Da(const QString& pasta) {
    // A search asks for the same folder thousands of times in a row.
    if (ultima_ && pasta == ultimoNome_) return *ultima_;
    auto it = pastas_.find(pasta);
    if (it != pastas_.end()) {
        ultimoNome_ = pasta;
        ultima_ = &*it;
        return *it;
    }
    Pasta p;
    if (inotify_ >= 0) {
        p.vigia =
            inotify_add_watch(inotify_, QFile::encodeName(pasta).constData(),
                              IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                  IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF);
        if (p.vigia >= 0) porVigia_.insert(p.vigia, pasta);
    }
    ultima_ = nullptr; // inserting may move the other folders
    return *pastas_.insert(pasta, p);
}

bool CacheLetras::Vigiada(const QString& pasta) const {
    auto it = pastas_.constFind(pasta);
    return it != pastas_.constEnd() && it->vigia >= 0;
}

void CacheLetras::RecolheAvisos() {
    if (inotify_ < 0) return;
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
        if (n <= 0) break; // EAGAIN: nothing more to take in
        for (ssize_t i = 0; i < n;) {
            const auto* ev = reinterpret_cast<const struct inotify_event*>(buffer + i);
            i += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
            if (ev->mask & IN_Q_OVERFLOW) {
                // Events were lost: nothing cached can be trusted.
                for (Pasta& p : pastas_) {
                    p.listada = false;
                    p.conteudos.clear();
                }
                continue;
            }
            const QString pasta = porVigia_.value(ev->wd);
            auto it = pastas_.find(pasta);
            if (it == pastas_.end()) continue;
            if (ev->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                // Lost track: forget the folder; it is read again and watched anew.
                if (it->vigia >= 0) porVigia_.remove(it->vigia);
                if (!(ev->mask & IN_IGNORED) && it->vigia >= 0)
                    inotify_rm_watch(inotify_, it->vigia);
                pastas_.erase(it);
                ultima_ = nullptr;
                continue;
            }
            if (ev->mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO))
                it->listada = false;
            if (ev->len > 0) it->conteudos.remove(QFile::decodeName(ev->name));
        }
    }
}

QStringList CacheLetras::Lista(const QString& pasta) {
    RecolheAvisos();
    Pasta& p = Da(pasta);
    qint64 tamanho = 0, modificada = 0;
    const bool existe = Estado(pasta, tamanho, modificada);
    // Without a watch, a changed folder time means entries were added, removed or renamed.
    if (p.vigia < 0 && modificada != p.modificada) p.listada = false;
    if (!p.listada) {
        p.nomes.clear();
        if (existe) {
            QDir d(pasta);
            for (const QString& n :
                 d.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
                if (n.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) p.nomes.append(n);
        }
        p.listada = true;
        p.modificada = modificada;
        // Contents of files that are gone are forgotten.
        for (auto it = p.conteudos.begin(); it != p.conteudos.end();)
            it = p.nomes.contains(it.key()) ? std::next(it) : p.conteudos.erase(it);
    }
    return p.nomes;
}

CacheLetras::Conteudo CacheLetras::Le(const QString& caminho) {
    Conteudo c;
    const QString minusculo = LeArquivoInteiro(caminho).toLower();
    c.minusculo = minusculo.toUtf8();
    const QString semAcentos = SemAcentos(minusculo);
    c.semAcentos = semAcentos == minusculo ? c.minusculo : semAcentos.toUtf8();
    return c;
}

bool CacheLetras::Contem(const QString& pasta, const QString& nome,
                         const QString& consultaMinuscula) {
    return ContemUtf8(pasta, nome, consultaMinuscula.toUtf8());
}

const CacheLetras::Conteudo* CacheLetras::Atual(const QString& pasta, const QString& nome,
                                                Conteudo& avulso) {
    Pasta& p = Da(pasta);
    auto it = p.conteudos.find(nome);
    if (it == p.conteudos.end() || !it->valido || p.vigia < 0) {
        const QString caminho = pasta + u'/' + nome;
        qint64 tamanho = -1, modificado = 0;
        if (!Estado(caminho, tamanho, modificado)) {
            p.conteudos.remove(nome);
            return nullptr;
        }
        if (it == p.conteudos.end() || !it->valido || it->tamanho != tamanho ||
            it->modificado != modificado) {
            if (tamanho > kMaiorArquivoGuardado) {
                p.conteudos.remove(nome);
                avulso = Le(caminho);
                return &avulso;
            }
            Conteudo c = Le(caminho);
            c.tamanho = tamanho;
            c.modificado = modificado;
            c.valido = true;
            it = p.conteudos.insert(nome, c);
        }
    }
    return &*it;
}

bool CacheLetras::ContemUtf8(const QString& pasta, const QString& nome,
                             const QByteArray& consulta) {
    Conteudo avulso;
    const Conteudo* c = Atual(pasta, nome, avulso);
    return c && c->minusculo.contains(consulta);
}

CacheLetras::Achado CacheLetras::Procura(const QString& pasta, const QString& nome,
                                         const QByteArray& consultaUtf8,
                                         const QByteArray& consultaSemAcentos) {
    Conteudo avulso;
    const Conteudo* c = Atual(pasta, nome, avulso);
    if (!c || !c->semAcentos.contains(consultaSemAcentos)) return Achado::Nao;
    return c->minusculo.contains(consultaUtf8) ? Achado::Exato : Achado::SemAcentos;
}

void CacheLetras::Aquece(const QString& pasta) {
    const QStringList nomes = Lista(pasta);
    for (const QString& n : nomes)
        Contem(pasta, n, QString());
}

qint64 CacheLetras::BytesEmMemoria() const {
    qint64 total = 0;
    for (const Pasta& p : pastas_)
        for (const Conteudo& c : p.conteudos)
            total +=
                c.minusculo.size() +
                (c.semAcentos.constData() == c.minusculo.constData() ? 0 : c.semAcentos.size());
    return total;
}

} // namespace quelvana
