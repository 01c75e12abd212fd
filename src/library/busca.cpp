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

qint16 NumeroCantor(const QString& texto) {
    return NumeroComPrefixo(texto, u'c');
}
qint16 NumeroHarpa(const QString& texto) {
    return NumeroComPrefixo(texto, u'h');
}

BuscaBiblioteca::BuscaBiblioteca(QString pastaPrograma, CacheLetras& cache)
    : pasta_(std::move(pastaPrograma)), cache_(cache) {
    PastaAtual = PastaMusicas();
    agora = [] {
        static QElapsedTimer t = [] {
            QElapsedTimer e;
            e.start();
            return e;
        }();
        return t.nsecsElapsed() / 1000;
    };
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

void BuscaBiblioteca::PoeNaLista(const QStringList& arquivos, const QString& pastaDaLista) {
    Entradas.clear();
    arquivosDaLista_.clear();
    pastaDaLista_ = pastaDaLista;
    for (const QString& f : arquivos)
        Acrescenta(f);
}

void BuscaBiblioteca::Acrescenta(const QString& arquivo) {
    Entradas.append(arquivo.left(arquivo.size() - 4));
    arquivosDaLista_.append(arquivo);
}

void BuscaBiblioteca::ListaHinos(const QString& pasta, int numero) {
    PastaAtual = pasta;
    PoeNaLista({}, {});
    const QString prefixo = QString::number(numero);
    for (const QString& n : cache_.Lista(pasta))
        if (n.startsWith(prefixo)) Acrescenta(n);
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
    const bool refinando = !TextoBuscaAnterior.isEmpty() &&
                           TextoBuscaAnterior.size() < TextoBusca.size() &&
                           TextoBusca.startsWith(TextoBuscaAnterior) && pastaDaLista_ == pasta;
    if (refinando && Entradas.isEmpty()) {
        BuscaEmCurso = false;
        return;
    }
    // Refining goes over the files the list shows, by their names on disk (".TXT" too).
    const QStringList candidatos = refinando ? arquivosDaLista_ : cache_.Lista(pasta);
    QStringList inicio, nome, letra, semAcentos;
    const QByteArray consulta8 = TextoBusca.toUtf8();
    // Typed without accents (or with other ones): what matches only when accents and case are
    // ignored comes after everything else, so nothing the exact search finds moves.
    const QString dobrada = SemAcentos(TextoBusca);
    const QByteArray dobrada8 = dobrada.toUtf8();
    QElapsedTimer desdeEventos;
    desdeEventos.start();
    for (const QString& f : candidatos) {
        if (processaEventos && desdeEventos.elapsed() >= intervaloEventos) {
            processaEventos();
            desdeEventos.restart();
        }
        if (CancelarBusca) {
            // The list still shows an older search: the next search must scan, not refine it.
            TextoBusca.clear();
            pastaDaLista_.clear();
            BuscaEmCurso = false;
            return;
        }
        if (QStringView(f).left(TextoBusca.size()).compare(TextoBusca, Qt::CaseInsensitive) == 0 &&
            f.size() >= TextoBusca.size())
            inicio.append(f);
        else if (f.contains(TextoBusca, Qt::CaseInsensitive))
            nome.append(f);
        else if (const auto a = cache_.Procura(pasta, f, consulta8, dobrada8);
                 a == CacheLetras::Achado::Exato)
            letra.append(f);
        else if (a == CacheLetras::Achado::SemAcentos || SemAcentos(f).contains(dobrada))
            semAcentos.append(f);
    }
    PoeNaLista({}, pasta);
    for (const QStringList* grupo : {&inicio, &nome, &letra, &semAcentos})
        for (const QString& f : *grupo)
            Acrescenta(f);
    BuscaEmCurso = false;
    if (listaMudou) listaMudou();
}

void BuscaBiblioteca::ExibeTodas(bool MedindoTempo) {
    if (MedindoTempo) {
        MedeAtrasoBusca();
        ListaDaPartida();
        return;
    }
    PoeNaLista({}, {});
    PastaAtual = PastaMusicas();
    // The whole library: any search may refine it.
    PoeNaLista(cache_.Lista(PastaAtual), PastaAtual);
    if (listaMudou) listaMudou();
}

void BuscaBiblioteca::ListaDaPartida() {
    PoeNaLista({}, {});
    PastaAtual = PastaMusicas();
    BuscaMusicas(PastaAtual, QStringLiteral(" "));
    if (listaMudou) listaMudou();
}

void BuscaBiblioteca::MedeAtrasoBusca() {
    BuscaBiblioteca medida(pasta_, cache_);
    const qint64 t0 = agora();
    medida.BuscaMusicas(PastaMusicas(), QStringLiteral("sad f sd fsdf sdf"));
    medida.BuscaMusicas(PastaMusicas(), QStringLiteral(" "));
    AtrasoBusca = static_cast<int>(std::min<qint64>(400, 10 + (agora() - t0) / 1000));
}

} // namespace quelvana
