/*
 * Finds songs and hymns by number, name or lyrics and keeps the list on show. TimerFind_Timer
 * reads the search field: hymn numbers and an empty field are answered at once, while text goes
 * through PedeBusca to one worker thread and comes back to MostraBusca. A shared generation
 * counter stops a search that has been overtaken, and pedida_ keeps its late result off the list.
 * The last text, its files and their folder are remembered so that a longer text can be searched
 * among them alone. BuscaAvulsa reads the field the same way but returns its answer without
 * touching that state.
 */
#include "busca.h"

#include "util/pastas.h"
#include "util/segundo_plano.h"
#include "util/texto.h"

#include <QElapsedTimer>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace quelvana {

namespace {
qint16 NumeroComPrefixo(const QString& texto, QChar prefixo) {
    // A result of 0 tells the callers this is no hymn number, so the field can go on to the text
    // search. At most four characters after the letter are read: "h12" gives 12 and "h12345" gives
    // 1234.
    if (texto.isEmpty() || texto[0].toLower() != prefixo) return 0;
    const double v = NumeroInicial(texto.mid(1, 4));
    // Halves go to the even neighbour, as the classic integer conversion does.
    const double r = std::nearbyint(v);
    // The clamp keeps the value inside 16 bits, so the cast is well defined.
    return static_cast<qint16>(std::clamp(r, -32768.0, 32767.0));
}
} // namespace

qint16 NumeroCantor(const QString& texto) {
    return NumeroComPrefixo(texto, u'c');
}
qint16 NumeroHarpa(const QString& texto) {
    return NumeroComPrefixo(texto, u'h');
}

// Puts a file in the first group it fits, so none is listed twice: name starts with the text, name
// contains it, lyrics contain it, match without accents. For "amor", "Amor eterno.txt" comes
// before "Meu amor.txt", and songs with the word just in their lyrics follow. Within a group the
// candidates' order is kept. The lyrics are looked up after the name tests fail. An empty text
// matches the start of any name, so it returns all candidates in order.
std::optional<QStringList> ClassificaBusca(CacheLetras& cache, const QString& pasta,
                                           const QStringList& candidatos, const QString& texto,
                                           const std::function<bool()>& parar) {
    QStringList inicio, nome, letra, semAcentos;
    const QByteArray consulta8 = texto.toUtf8();
    // Typed without accents (or with other ones): what matches only when accents and case are
    // ignored comes after everything else, so nothing the exact search finds moves.
    const QString dobrada = SemAcentos(texto);
    const QByteArray dobrada8 = dobrada.toUtf8();
    int ate = 0;
    for (const QString& f : candidatos) {
        // The stop test runs on every 64th file, keeping its cost low. A stopped search returns
        // nullopt, which callers can tell from an empty list that found nothing.
        if (parar && ++ate % 64 == 0 && parar()) return std::nullopt;
        if (QStringView(f).left(texto.size()).compare(texto, Qt::CaseInsensitive) == 0 &&
            f.size() >= texto.size())
            inicio.append(f);
        else if (f.contains(texto, Qt::CaseInsensitive))
            nome.append(f);
        else if (const auto a = cache.Procura(pasta, f, consulta8, dobrada8);
                 a == CacheLetras::Achado::Exato)
            letra.append(f);
        else if (a == CacheLetras::Achado::SemAcentos || SemAcentos(f).contains(dobrada))
            semAcentos.append(f);
    }
    QStringList r;
    r.reserve(inicio.size() + nome.size() + letra.size() + semAcentos.size());
    for (QStringList* grupo : {&inicio, &nome, &letra, &semAcentos})
        r += *grupo;
    return r;
}

namespace {
// The files of `lista` that `filtro` holds, in the order of `lista` (all of them with no filter).
QStringList Filtra(const QStringList& lista, const QStringList& filtro, bool filtrar) {
    if (!filtrar) return lista;
    // The set makes each lookup quick. Walking `lista` rather than the filter keeps the folder's
    // order and drops files that are no longer in the folder.
    const QSet<QString> mostrados(filtro.begin(), filtro.end());
    QStringList r;
    for (const QString& f : lista)
        if (mostrados.contains(f)) r.append(f);
    return r;
}
} // namespace

BuscaBiblioteca::BuscaBiblioteca(QString pastaPrograma, CacheLetras& cache)
    : pasta_(std::move(pastaPrograma)), cache_(cache) {
    // With one thread, background searches run one after another; a new one starts once the
    // cancelled one has noticed the counter.
    fila_.setMaxThreadCount(1);
    pastaAtual_ = PastaMusicas();
    agora_ = [] {
        static QElapsedTimer t = [] {
            QElapsedTimer e;
            e.start();
            return e;
        }();
        // Microseconds since the first call, so only differences between two readings mean
        // anything.
        return t.nsecsElapsed() / 1000;
    };
}

BuscaBiblioteca::~BuscaBiblioteca() {
    ++*geracao_; // a search still running stops at its next look
    // The worker holds a reference to the cache, which may be destroyed after this object, so no
    // task may outlive this point.
    fila_.waitForDone();
}

void BuscaBiblioteca::CancelaBusca() {
    // Raising the counter stops the worker, and clearing pedida_ discards a result that was
    // already finished and on its way.
    ++*geracao_;
    pedida_ = 0;
}

QString BuscaBiblioteca::PastaMusicas() const {
    return CaminhoPrograma(pasta_, QStringLiteral("\\Musicas"));
}
QString BuscaBiblioteca::PastaHarpa() const {
    return CaminhoPrograma(pasta_, QStringLiteral("\\Harpa"));
}
QString BuscaBiblioteca::PastaCantor() const {
    return CaminhoPrograma(pasta_, QStringLiteral("\\Cantor"));
}

// entradas_ and arquivosDaLista_ run in parallel: the same index is the shown name and its file.
// An empty `pastaDaLista` marks a list that no later search may refine.
void BuscaBiblioteca::PoeNaLista(const QStringList& arquivos, const QString& pastaDaLista) {
    entradas_.clear();
    arquivosDaLista_.clear();
    pastaDaLista_ = pastaDaLista;
    for (const QString& f : arquivos)
        Acrescenta(f);
}

void BuscaBiblioteca::Acrescenta(const QString& arquivo) {
    // Cuts the four characters of the extension, so "12 - X.txt" is shown as "12 - X"; names
    // passed here must end in one that long.
    entradas_.append(arquivo.left(arquivo.size() - 4));
    arquivosDaLista_.append(arquivo);
}

void BuscaBiblioteca::ListaHinos(const QString& pasta, int numero) {
    pastaAtual_ = pasta;
    PoeNaLista({}, {});
    const QString prefixo = QString::number(numero);
    // The number is compared as text, so 12 lists "12 - X.txt" and "120 - Y.txt" alike.
    for (const QString& n : cache_.Lista(pasta))
        if (n.startsWith(prefixo)) Acrescenta(n);
    if (listaMudou_) listaMudou_();
}

bool BuscaBiblioteca::TimerFind_Timer(const QString& campo) {
    CancelaBusca(); // whatever this finds replaces it
    const int c = NumeroCantor(campo);
    const int h = NumeroHarpa(campo);
    if (c >= 1) {
        ListaHinos(PastaCantor(), c);
    } else if (h < 1) {
        // Zero or negative numbers end up here too. For "h:graça" the folder becomes Harpa and the
        // text searched is "graça"; "h:" alone searches for an empty text and so lists the whole
        // hymnal.
        pastaAtual_ = PastaMusicas();
        const QString t = campo.trimmed();
        if (t.startsWith(QLatin1String("h:"), Qt::CaseInsensitive)) {
            pastaAtual_ = PastaHarpa();
            PedeBusca(pastaAtual_, campo.mid(2));
        } else if (t.startsWith(QLatin1String("c:"), Qt::CaseInsensitive)) {
            pastaAtual_ = PastaCantor(); // the second hymnal's lyrics, as "h:" the first's
            PedeBusca(pastaAtual_, campo.mid(2));
        } else if (t.isEmpty()) {
            ExibeTodas(false);
        } else {
            PedeBusca(pastaAtual_, campo);
        }
    } else {
        ListaHinos(PastaHarpa(), h);
    }
    buscaImediata_ = false;
    return true;
}

// Prepares a search and returns false when there is nothing to scan. After "gra" has listed 5
// files, "graç" is looked for in those 5; going back to "gr" scans the whole folder, since the
// list may lack files the shorter text finds.
bool BuscaBiblioteca::Candidatos(const QString& pasta, const QString& consulta, QStringList& lista,
                                 QStringList& filtro) {
    const QString texto = consulta.toLower();
    // Refining only makes sense over a list that came from the same folder (a list of hymns
    // must not stand for the library). What a longer text finds, the shorter one found: the
    // folder's files the list shows, in the folder's order, give what a scan would.
    const bool refinando = !textoBusca_.isEmpty() && textoBusca_.size() < texto.size() &&
                           texto.startsWith(textoBusca_) && pastaDaLista_ == pasta;
    // The list stays empty, so callers just return and listaMudou_ is not called.
    if (refinando && entradas_.isEmpty()) {
        // Nothing to find: the (empty) list now stands for this text.
        textoBuscaAnterior_ = textoBusca_;
        textoBusca_ = texto;
        return false;
    }
    lista = cache_.Lista(pasta);
    // An empty filter means "scan everything". It cannot be mistaken for a refined list without
    // files, because that case has returned above.
    filtro = refinando ? arquivosDaLista_ : QStringList();
    return true;
}

void BuscaBiblioteca::MostraBusca(const QString& pasta, const QString& consulta,
                                  const QStringList& achados) {
    // The text is stored together with the list it produced, not when the search is asked for. If
    // the operator types on before a result arrives, Candidatos therefore still compares with the
    // list actually on show.
    textoBuscaAnterior_ = textoBusca_;
    textoBusca_ = consulta.toLower();
    PoeNaLista(achados, pasta);
    if (listaMudou_) listaMudou_();
}

void BuscaBiblioteca::BuscaMusicas(const QString& pasta, const QString& consulta) {
    // Without this, a background search still under way could later replace the list made here.
    CancelaBusca();
    cache_.TomaMudancas();
    QStringList lista, filtro;
    if (!Candidatos(pasta, consulta, lista, filtro)) return;
    const auto achados = ClassificaBusca(cache_, pasta, Filtra(lista, filtro, !filtro.isEmpty()),
                                         consulta.toLower());
    MostraBusca(pasta, consulta, achados.value_or(QStringList()));
}

void BuscaBiblioteca::PedeBusca(const QString& pasta, const QString& consulta) {
    cache_.TomaMudancas();
    QStringList lista, filtro;
    if (!Candidatos(pasta, consulta, lista, filtro)) return;
    // This number identifies the search: the worker compares it with the shared counter, and the
    // completion handler with pedida_.
    const quint64 minha = ++*geracao_;
    pedida_ = minha;
    const bool filtrar = !filtro.isEmpty();
    const QString texto = consulta.toLower();
    auto geracao = geracao_;
    // The worker gets copies of the texts and lists and no `this`, because those members may
    // change while it scans. The cache is the exception, shared by reference.
    CacheLetras& cache = cache_;
    auto busca =
        QtConcurrent::run(&fila_, [&cache, pasta, lista, filtro, filtrar, texto, geracao, minha] {
            const auto parar = [&] { return geracao->load() != minha; };
            // A search overtaken while still queued ends here, before its filter is built.
            if (parar()) return std::optional<QStringList>();
            return ClassificaBusca(cache, pasta, Filtra(lista, filtro, filtrar), texto, parar);
        });
    QuandoPronto(&contexto_, std::move(busca),
                 [this, pasta, consulta, minha](const std::optional<QStringList>& achados) {
                     // A newer search (or a cancel) came meanwhile: this one is not shown.
                     if (!achados || minha != pedida_) return;
                     // Cleared before the list is announced, so that whatever listaMudou_ calls
                     // finds no search pending.
                     pedida_ = 0;
                     MostraBusca(pasta, consulta, *achados);
                 });
}

void BuscaBiblioteca::ExibeTodas(bool MedindoTempo) {
    if (MedindoTempo) {
        MedeAtrasoBusca();
        ListaDaPartida();
        return;
    }
    PoeNaLista({}, {});
    pastaAtual_ = PastaMusicas();
    // The whole library: any search may refine it.
    PoeNaLista(cache_.Lista(pastaAtual_), pastaAtual_);
    if (listaMudou_) listaMudou_();
}

void BuscaBiblioteca::ListaDaPartida() {
    // Emptying the list's folder rules out refining, so the search below scans the whole library.
    PoeNaLista({}, {});
    pastaAtual_ = PastaMusicas();
    // Searching for a space puts names that contain one ahead of songs matched by their lyrics,
    // whereas ExibeTodas(false) keeps the folder's order.
    BuscaMusicas(pastaAtual_, QStringLiteral(" "));
    if (listaMudou_) listaMudou_();
}

void BuscaBiblioteca::MedeAtrasoBusca() {
    // A separate object shares the cache but has its own list, texts and counter, so measuring
    // leaves the operator's list alone and announces nothing.
    BuscaBiblioteca medida(pasta_, cache_);
    const qint64 t0 = agora_();
    // A text that hardly any song contains makes each file go through all the tests. The space
    // that follows is shorter than this text, so it is a full scan as well and not a refinement.
    medida.BuscaMusicas(PastaMusicas(), QStringLiteral("sad f sd fsdf sdf"));
    medida.BuscaMusicas(PastaMusicas(), QStringLiteral(" "));
    // The clock gives microseconds, so dividing by 1000 yields milliseconds: scans taking 35000
    // give 10 + 35 = 45, and a full second is capped at 400.
    atrasoBusca_ = static_cast<int>(std::min<qint64>(400, 10 + (agora_() - t0) / 1000));
}

// Each call scans the whole folder, as there is no earlier list to refine. `parar` is consulted in
// the text search alone; hymn numbers and an empty field are answered without asking it.
std::optional<AchadosDaBusca> BuscaAvulsa(CacheLetras& cache, const QString& pastaPrograma,
                                          const QString& campo,
                                          const std::function<bool()>& parar) {
    cache.TomaMudancas();
    const QString musicas = CaminhoPrograma(pastaPrograma, QStringLiteral("\\Musicas"));
    const QString harpa = CaminhoPrograma(pastaPrograma, QStringLiteral("\\Harpa"));
    const QString cantor = CaminhoPrograma(pastaPrograma, QStringLiteral("\\Cantor"));
    auto hinos = [&cache](const QString& pasta, int numero) {
        AchadosDaBusca r{pasta, {}};
        const QString prefixo = QString::number(numero);
        for (const QString& n : cache.Lista(pasta))
            if (n.startsWith(prefixo)) r.arquivos.append(n);
        return r;
    };
    // As TimerFind_Timer reads the field.
    const int c = NumeroCantor(campo);
    const int h = NumeroHarpa(campo);
    if (c >= 1) return hinos(cantor, c);
    if (h >= 1) return hinos(harpa, h);
    const QString t = campo.trimmed();
    QString pasta = musicas;
    QString consulta = campo;
    if (t.startsWith(QLatin1String("h:"), Qt::CaseInsensitive)) {
        pasta = harpa;
        consulta = campo.mid(2);
    } else if (t.startsWith(QLatin1String("c:"), Qt::CaseInsensitive)) {
        pasta = cantor;
        consulta = campo.mid(2);
    } else if (t.isEmpty()) {
        return AchadosDaBusca{musicas, cache.Lista(musicas)};
    }
    auto achados = ClassificaBusca(cache, pasta, cache.Lista(pasta), consulta.toLower(), parar);
    // nullopt means the caller stopped the search; a search that found nothing returns its folder
    // with an empty list.
    if (!achados) return std::nullopt;
    return AchadosDaBusca{pasta, std::move(*achados)};
}

} // namespace quelvana
