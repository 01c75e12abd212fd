#include "cache_letras.h"

#include "songs/letra.h"
#include "util/texto.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <malloc.h>
#include <strings.h>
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

QStringList ArquivosTxt(const QString& pasta) {
    // The file type comes with each entry: no file is looked at one by one (QDir does, which
    // took 40 ms for 10,000 songs at every start).
    const QByteArray caminho = QFile::encodeName(pasta);
    DIR* d = ::opendir(caminho.constData());
    if (!d) return {};
    QStringList nomes;
    while (const struct dirent* e = ::readdir(d)) {
        const std::size_t n = std::strlen(e->d_name);
        if (n < 4 || strcasecmp(e->d_name + n - 4, ".txt") != 0) continue;
        bool arquivo = e->d_type == DT_REG;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) { // a link counts as what it points to
            struct stat st {};
            arquivo =
                ::stat((caminho + '/' + e->d_name).constData(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (arquivo) nomes.append(QFile::decodeName(e->d_name));
    }
    ::closedir(d);
    // By the lower-cased name, as the Qt listing sorts; names equal but for case (which it
    // leaves in no fixed order) by their code units, so the order does not change between runs.
    std::vector<std::pair<QString, QString>> chaves;
    chaves.reserve(std::size_t(nomes.size()));
    for (QString& n : nomes)
        chaves.emplace_back(n.toLower(), std::move(n));
    std::sort(chaves.begin(), chaves.end());
    nomes.clear();
    for (auto& [chave, nome] : chaves)
        nomes.append(std::move(nome));
    return nomes;
}

CacheLetras::CacheLetras(QString pastaDasCopias) : pastaDasCopias_(std::move(pastaDasCopias)) {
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
    // Opened once the folder is watched, so no change after the comparison with each file
    // goes unseen.
    if (!pastaDasCopias_.isEmpty())
        p.copia = CopiaDeLetras::Abre(CopiaDeLetras::ArquivoDe(pastaDasCopias_, pasta), pasta);
    ultima_ = nullptr; // inserting may move the other folders
    return *pastas_.insert(pasta, p);
}

bool CacheLetras::Vigiada(const QString& pasta) const {
    const std::lock_guard trava(trava_);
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
                    if (p.copia) p.copia->EsqueceConferencias();
                    RecomecaCopia(p);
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
            if (ev->len > 0) {
                const QString nome = QFile::decodeName(ev->name);
                it->conteudos.remove(nome);
                if (it->copia) it->copia->Descarta(nome);
            }
            RecomecaCopia(*it);
        }
    }
}

QStringList CacheLetras::Lista(const QString& pasta) {
    const std::lock_guard trava(trava_);
    RecolheAvisos();
    Pasta& p = Da(pasta);
    qint64 tamanho = 0, modificada = 0;
    const bool existe = Estado(pasta, tamanho, modificada);
    // Without a watch, a changed folder time means entries were added, removed or renamed.
    if (p.vigia < 0 && modificada != p.modificada) p.listada = false;
    if (!p.listada) {
        p.nomes = existe ? ArquivosTxt(pasta) : QStringList();
        p.listada = true;
        p.aquecidas = 0;
        RecomecaCopia(p);
        p.modificada = modificada;
        // Contents of files that are gone are forgotten.
        if (!p.conteudos.isEmpty()) {
            const QSet<QString> nomes(p.nomes.cbegin(), p.nomes.cend());
            for (auto it = p.conteudos.begin(); it != p.conteudos.end();)
                it = nomes.contains(it.key()) ? std::next(it) : p.conteudos.erase(it);
        }
    }
    return p.nomes;
}

namespace {
void PoeUtf8(std::string& saida, char32_t u) {
    if (u < 0x80) {
        saida += char(u);
    } else if (u < 0x800) {
        saida += char(0xC0 | (u >> 6));
        saida += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        saida += char(0xE0 | (u >> 12));
        saida += char(0x80 | ((u >> 6) & 0x3F));
        saida += char(0x80 | (u & 0x3F));
    } else {
        saida += char(0xF0 | (u >> 18));
        saida += char(0x80 | ((u >> 12) & 0x3F));
        saida += char(0x80 | ((u >> 6) & 0x3F));
        saida += char(0x80 | (u & 0x3F));
    }
}
// Bytes of the UTF-8 sequence that starts with `inicial`.
int TamanhoUtf8(unsigned char inicial) {
    return inicial < 0x80 ? 1 : inicial < 0xE0 ? 2 : inicial < 0xF0 ? 3 : 4;
}
} // namespace

CacheLetras::Conteudo CacheLetras::LeConteudo(const QString& caminho) {
    Conteudo c;
    const QString minusculo = LeArquivoInteiro(caminho).toLower();
    // Folded unit by unit, as SemAcentos folds a query, written straight as UTF-8 (QString's own
    // conversion reserves three bytes a character, and a kept copy would hold all of them).
    dobrando_.clear();
    diferencas_.clear();
    qsizetype anterior = 0; // position of the previous difference
    const qsizetype n = minusculo.size();
    const char16_t* u = reinterpret_cast<const char16_t*>(minusculo.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch(u[i]);
        if (ch.isHighSurrogate() && i + 1 < n && QChar(u[i + 1]).isLowSurrogate()) {
            PoeUtf8(dobrando_, QChar::surrogateToUcs4(u[i], u[i + 1]));
            ++i;
            continue;
        }
        if (ch.isSurrogate()) { // a lone half: as the UTF-8 conversion writes it
            PoeUtf8(dobrando_, 0xFFFD);
            continue;
        }
        const QChar dobrado = SemAcento(ch);
        if (dobrado != ch) {
            qsizetype salto = qsizetype(dobrando_.size()) - anterior;
            for (; salto > 0xFFFF; salto -= 0xFFFF)
                diferencas_.push_back({0xFFFF, 0});
            diferencas_.push_back({quint16(salto), char16_t(ch.unicode())});
            anterior = qsizetype(dobrando_.size());
        }
        PoeUtf8(dobrando_, dobrado.unicode());
    }
    c.semAcentos = QByteArray(dobrando_.data(), qsizetype(dobrando_.size()));
    c.diferencas.assign(diferencas_.cbegin(), diferencas_.cend());
    return c;
}

bool CacheLetras::IgualAoOriginal(const VistaDeLetra& c, Cursor& cursor, qsizetype posicao,
                                  qsizetype tamanho, const QByteArray& consultaUtf8) {
    const Diferenca* d = c.diferencas;
    const std::size_t n = c.quantasDiferencas;
    while (cursor.indice < n && cursor.posicao + d[cursor.indice].salto < posicao)
        cursor.Avanca(d);
    // The differences from `posicao` on, walked on a copy of the cursor.
    Cursor k = cursor;
    auto proxima = [&] { // position of the next difference, -1 when none
        return k.indice < n ? k.posicao + d[k.indice].salto : qsizetype(-1);
    };
    const char* dobrado = c.semAcentos.data();
    const qsizetype fim = posicao + tamanho;
    std::string original;
    for (qsizetype p = posicao; p < fim;) {
        const qsizetype q = proxima();
        if (q == p && d[k.indice].original != 0) {
            PoeUtf8(original, d[k.indice].original);
            p += TamanhoUtf8(static_cast<unsigned char>(dobrado[p]));
            k.Avanca(d);
        } else if (q >= 0 && q <= p) {
            k.Avanca(d); // a step of a long gap
        } else {
            const qsizetype ate = q >= 0 ? std::min(fim, q) : fim;
            original.append(dobrado + p, std::size_t(ate - p));
            p = ate;
        }
    }
    return QByteArrayView(original.data(), qsizetype(original.size())) == consultaUtf8;
}

bool CacheLetras::DaCopia(Pasta& p, const QString& pasta, const QString& nome,
                          VistaDeLetra& vista) {
    if (!p.copia) return false;
    const int i = p.copia->Entrada(nome);
    if (i < 0) return false;
    // Compared with its file once while the folder is watched (the watch reports any later
    // change), at every use where it is not.
    if (p.vigia < 0 || !p.copia->Conferida(i)) {
        qint64 tamanho = -1, modificado = 0;
        if (!Estado(pasta + u'/' + nome, tamanho, modificado) || tamanho != p.copia->Tamanho(i) ||
            modificado != p.copia->Modificado(i)) {
            p.copia->Descarta(nome);
            return false;
        }
        p.copia->MarcaConferida(i);
    }
    return p.copia->LeLetra(i, vista);
}

bool CacheLetras::Atual(const QString& pasta, const QString& nome, Conteudo& avulso,
                        VistaDeLetra& vista) {
    Pasta& p = Da(pasta);
    auto it = p.conteudos.find(nome);
    if (it == p.conteudos.end() && DaCopia(p, pasta, nome, vista)) return true;
    if (it == p.conteudos.end() || !it->valido || p.vigia < 0) {
        const QString caminho = pasta + u'/' + nome;
        qint64 tamanho = -1, modificado = 0;
        if (!Estado(caminho, tamanho, modificado)) {
            p.conteudos.remove(nome);
            return false;
        }
        if (it == p.conteudos.end() || !it->valido || it->tamanho != tamanho ||
            it->modificado != modificado) {
            if (tamanho > kMaiorArquivoGuardado) {
                p.conteudos.remove(nome);
                avulso = LeConteudo(caminho);
                vista = avulso.Vista();
                return true;
            }
            Conteudo c = LeConteudo(caminho);
            c.tamanho = tamanho;
            c.modificado = modificado;
            c.valido = true;
            it = p.conteudos.insert(nome, c);
        }
    }
    vista = it->Vista();
    return true;
}

CacheLetras::Achado CacheLetras::Procura(const QString& pasta, const QString& nome,
                                         const QByteArray& consultaUtf8,
                                         const QByteArray& consultaSemAcentos) {
    const std::lock_guard trava(trava_);
    Conteudo avulso;
    VistaDeLetra c;
    if (!Atual(pasta, nome, avulso, c)) return Achado::Nao;
    // Folding keeps every character where it was, so each exact match is a folded match whose
    // characters were the query's before folding.
    Achado achado = Achado::Nao;
    Cursor cursor;
    for (qsizetype p = c.semAcentos.indexOf(consultaSemAcentos); p >= 0;
         p = c.semAcentos.indexOf(consultaSemAcentos, p + 1)) {
        if (IgualAoOriginal(c, cursor, p, consultaSemAcentos.size(), consultaUtf8))
            return Achado::Exato;
        achado = Achado::SemAcentos;
    }
    return achado;
}

void CacheLetras::Aquece(const QString& pasta) {
    const std::lock_guard trava(trava_);
    while (!AqueceAte(pasta, QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
}

bool CacheLetras::AqueceAte(const QString& pasta, const QDeadlineTimer& prazo) {
    const std::lock_guard trava(trava_);
    Lista(pasta);
    Pasta& p = Da(pasta);
    Conteudo avulso;
    VistaDeLetra vista;
    while (p.aquecidas < p.nomes.size()) {
        Atual(pasta, p.nomes.at(p.aquecidas++), avulso, vista);
        if (prazo.hasExpired()) break;
    }
    if (p.aquecidas < p.nomes.size()) return false;
    return GuardaCopiaAte(pasta, p, prazo);
}

bool CacheLetras::ParaCopia(const QString& pasta, Pasta& p, const QString& nome,
                            CopiaDeLetras::Musica& m) {
    Conteudo avulso;
    if (!Atual(pasta, nome, avulso, m.letra) || !avulso.semAcentos.isNull())
        return false; // gone, or too large to keep
    const auto c = p.conteudos.constFind(nome);
    if (c != p.conteudos.constEnd()) {
        m.tamanho = c->tamanho;
        m.modificado = c->modificado;
    } else {
        const int e = p.copia->Entrada(nome);
        m.tamanho = p.copia->Tamanho(e);
        m.modificado = p.copia->Modificado(e);
    }
    m.nome = nome;
    return true;
}

bool CacheLetras::GuardaCopiaAte(const QString& pasta, Pasta& p, const QDeadlineTimer& prazo) {
    if (pastaDasCopias_.isEmpty() || p.nomes.isEmpty() || p.copiaEmDia) return true;
    // The copy's file name is worked out when a writing starts and ends, not at every slice.
    const auto arquivo = [&] { return CopiaDeLetras::ArquivoDe(pastaDasCopias_, pasta); };
    if (!p.gravando) {
        // Nothing to write when every song comes from the copy and the copy holds no other.
        bool emDia = p.copia != nullptr;
        for (const Conteudo& c : std::as_const(p.conteudos))
            emDia = emDia && !c.valido;
        if (emDia) {
            int naCopia = 0;
            for (const QString& nome : std::as_const(p.nomes))
                naCopia += p.copia->Entrada(nome) >= 0;
            emDia = naCopia == p.copia->Quantas();
        }
        p.copiaEmDia = true; // written below, or given up (the lyrics then stay on the heap)
        if (emDia) return true;
        p.gravando = CopiaDeLetras::Gravador::Comeca(arquivo(), pasta);
        p.gravadas = 0;
        if (!p.gravando) return true;
        p.copiaEmDia = false;
    }
    while (p.gravadas < p.nomes.size()) {
        CopiaDeLetras::Musica m;
        if (ParaCopia(pasta, p, p.nomes.at(p.gravadas++), m) && !p.gravando->Poe(m)) {
            p.gravando.reset(); // the disk is full, or the folder cannot be written: given up
            p.copiaEmDia = true;
            return true;
        }
        if (prazo.hasExpired() && p.gravadas < p.nomes.size()) return false;
    }
    const bool gravou = p.gravando->Termina();
    p.gravando.reset();
    p.copiaEmDia = true;
    if (!gravou) return true;
    auto nova = CopiaDeLetras::Abre(arquivo(), pasta);
    if (!nova) return true;
    // Every song in it was compared with its file (or read from it) since the folder was last
    // listed, and no change was reported meanwhile (that starts the writing again); a change
    // from now on is reported by the watch (an unwatched folder compares at every use anyway).
    nova->MarcaTodasConferidas();
    for (auto it = p.conteudos.begin(); it != p.conteudos.end();)
        it = nova->Entrada(it.key()) >= 0 ? p.conteudos.erase(it) : std::next(it);
    p.copia = std::move(nova);
    // The freed lyrics were many small blocks: hand their pages back.
    malloc_trim(0);
    return true;
}

qint64 CacheLetras::BytesEmMemoria() const {
    const std::lock_guard trava(trava_);
    qint64 total = 0;
    for (const Pasta& p : pastas_) {
        for (const Conteudo& c : p.conteudos)
            total += c.semAcentos.size() + qint64(c.diferencas.size() * sizeof(Diferenca));
        if (p.copia) total += p.copia->BytesEmMemoria();
    }
    return total;
}

qint64 CacheLetras::BytesEmCopia() const {
    const std::lock_guard trava(trava_);
    qint64 total = 0;
    for (const Pasta& p : pastas_)
        if (p.copia) total += p.copia->BytesDeLetras();
    return total;
}

} // namespace quelvana
