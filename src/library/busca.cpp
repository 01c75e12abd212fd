#include "busca.h"

#include "util/pastas.h"
#include "util/texto.h"

#include <QElapsedTimer>

#include <cmath>

namespace quelvana {

namespace {
qint16 NumeroComPrefixo(const QString& texto, QChar prefixo) {
    if (texto.isEmpty() || texto[0].toLower() != prefixo) return 0;
    const double v = NumeroInicial(texto.mid(1, 4));
    // Halves go to the even neighbour, as the classic integer conversion does.
    const double r = std::nearbyint(v);
    return static_cast<qint16>(std::clamp(r, -32768.0, 32767.0));
}
} // namespace

qint16 NumeroCantor(const QString& texto) { return NumeroComPrefixo(texto, u'c'); }
qint16 NumeroHarpa(const QString& texto) { return NumeroComPrefixo(texto, u'h'); }

BuscaBiblioteca::BuscaBiblioteca(QString pastaPrograma, CacheLetras& cache)
    : pasta_(std::move(pastaPrograma)), cache_(cache) {
    PastaAtual = PastaMusicas();
    agora = [] {
        static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
        return t.nsecsElapsed() / 1000;
    };
}

QString BuscaBiblioteca::PastaMusicas() const { return CaminhoPrograma(pasta_, QStringLiteral("\\Musicas")); }
QString BuscaBiblioteca::PastaHarpa() const { return CaminhoPrograma(pasta_, QStringLiteral("\\Harpa")); }
QString BuscaBiblioteca::PastaCantor() const { return CaminhoPrograma(pasta_, QStringLiteral("\\Cantor")); }

void BuscaBiblioteca::ListaHinos(const QString& pasta, int numero) {
    PastaAtual = pasta;
    Entradas.clear();
    pastaDaLista_.clear();
    const QString prefixo = QString::number(numero);
    for (const QString& n : cache_.Lista(pasta))
        if (n.startsWith(prefixo)) Entradas.append(n.left(n.size() - 4));
    if (listaMudou) listaMudou();
}

bool BuscaBiblioteca::TimerFind_Timer(const QString& campo) {
    if (BuscaEmCurso) return false;
    const int c = NumeroCantor(campo);
    const int h = NumeroHarpa(campo);
    if (c >= 1) {
        ListaHinos(PastaCantor(), c);
    } else if (h < 1) {
        PastaAtual = PastaMusicas();
        const QString t = campo.trimmed();
        if (t.startsWith(QLatin1String("h:"), Qt::CaseInsensitive)) {
            PastaAtual = PastaHarpa();
            BuscaMusicas(PastaAtual, campo.mid(2));
        } else if (t.isEmpty()) {
            ExibeTodas(false);
        } else {
            BuscaMusicas(PastaAtual, campo);
        }
    } else {
        ListaHinos(PastaHarpa(), h);
    }
    BuscaImediata = false;
    return true;
}

void BuscaBiblioteca::BuscaMusicas(const QString& pasta, const QString& consulta) {
    BuscaEmCurso = true;
    CancelarBusca = false;
    cache_.TomaMudancas();
    TextoBuscaAnterior = TextoBusca;
    TextoBusca = consulta.toLower();
    // Refining only makes sense over a list that came from the same folder (a list of hymns
    // must not stand for the library).
    const bool refinando = !TextoBuscaAnterior.isEmpty() && TextoBuscaAnterior.size() < TextoBusca.size() &&
                           TextoBusca.startsWith(TextoBuscaAnterior) && pastaDaLista_ == pasta;
    if (refinando && Entradas.isEmpty()) {
        BuscaEmCurso = false;
        return;
    }
    QStringList candidatos;
    if (refinando) {
        for (const QString& e : Entradas) candidatos.append(e + QStringLiteral(".txt"));
    } else {
        candidatos = cache_.Lista(pasta);
    }
    QStringList inicio, nome, letra;
    const QByteArray consulta8 = TextoBusca.toUtf8();
    QElapsedTimer desdeEventos;
    desdeEventos.start();
    for (const QString& f : candidatos) {
        if (processaEventos && desdeEventos.elapsed() >= intervaloEventos) {
            processaEventos();
            desdeEventos.restart();
        }
        if (CancelarBusca) {
            BuscaEmCurso = false;
            return;
        }
        if (QStringView(f).left(TextoBusca.size()).compare(TextoBusca, Qt::CaseInsensitive) == 0 &&
            f.size() >= TextoBusca.size())
            inicio.append(f);
        else if (f.contains(TextoBusca, Qt::CaseInsensitive)) nome.append(f);
        else if (cache_.ContemUtf8(pasta, f, consulta8)) letra.append(f);
    }
    Entradas.clear();
    pastaDaLista_ = pasta;
    for (const QStringList* grupo : {&inicio, &nome, &letra})
        for (const QString& f : *grupo) Entradas.append(f.left(f.size() - 4));
    BuscaEmCurso = false;
    if (listaMudou) listaMudou();
}

void BuscaBiblioteca::ExibeTodas(bool MedindoTempo) {
    Entradas.clear();
    PastaAtual = PastaMusicas();
    if (MedindoTempo) {
        const qint64 t0 = agora();
        BuscaMusicas(PastaAtual, QStringLiteral("sad f sd fsdf sdf"));
        BuscaMusicas(PastaAtual, QStringLiteral(" "));
        AtrasoBusca = static_cast<int>(std::min<qint64>(400, 10 + (agora() - t0) / 1000));
    } else {
        for (const QString& n : cache_.Lista(PastaAtual)) Entradas.append(n.left(n.size() - 4));
        pastaDaLista_ = PastaAtual; // the whole library: any search may refine it
    }
    if (listaMudou) listaMudou();
}

} // namespace quelvana
