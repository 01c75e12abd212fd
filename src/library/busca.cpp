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
    pastaAtual_ = PastaMusicas();
    agora_ = [] {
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
    entradas_.clear();
    arquivosDaLista_.clear();
    pastaDaLista_ = pastaDaLista;
    for (const QString& f : arquivos)
        Acrescenta(f);
}

void BuscaBiblioteca::Acrescenta(const QString& arquivo) {
    entradas_.append(arquivo.left(arquivo.size() - 4));
    arquivosDaLista_.append(arquivo);
}

void BuscaBiblioteca::ListaHinos(const QString& pasta, int numero) {
    pastaAtual_ = pasta;
    PoeNaLista({}, {});
    const QString prefixo = QString::number(numero);
    for (const QString& n : cache_.Lista(pasta))
        if (n.startsWith(prefixo)) Acrescenta(n);
    if (listaMudou_) listaMudou_();
}

bool BuscaBiblioteca::TimerFind_Timer(const QString& campo) {
    if (buscaEmCurso_) return false;
    const int c = NumeroCantor(campo);
    const int h = NumeroHarpa(campo);
    if (c >= 1) {
        ListaHinos(PastaCantor(), c);
    } else if (h < 1) {
        pastaAtual_ = PastaMusicas();
        const QString t = campo.trimmed();
        if (t.startsWith(QLatin1String("h:"), Qt::CaseInsensitive)) {
            pastaAtual_ = PastaHarpa();
            BuscaMusicas(pastaAtual_, campo.mid(2));
        } else if (t.isEmpty()) {
            ExibeTodas(false);
        } else {
            BuscaMusicas(pastaAtual_, campo);
        }
    } else {
        ListaHinos(PastaHarpa(), h);
    }
    buscaImediata_ = false;
    return true;
}

void BuscaBiblioteca::BuscaMusicas(const QString& pasta, const QString& consulta) {
    buscaEmCurso_ = true;
    cancelarBusca_ = false;
    cache_.TomaMudancas();
    textoBuscaAnterior_ = textoBusca_;
    textoBusca_ = consulta.toLower();
    // Refining only makes sense over a list that came from the same folder (a list of hymns
    // must not stand for the library).
    const bool refinando = !textoBuscaAnterior_.isEmpty() &&
                           textoBuscaAnterior_.size() < textoBusca_.size() &&
                           textoBusca_.startsWith(textoBuscaAnterior_) && pastaDaLista_ == pasta;
    if (refinando && entradas_.isEmpty()) {
        buscaEmCurso_ = false;
        return;
    }
    // Refining goes over the files the list shows, by their names on disk (".TXT" too).
    const QStringList candidatos = refinando ? arquivosDaLista_ : cache_.Lista(pasta);
    QStringList inicio, nome, letra, semAcentos;
    const QByteArray consulta8 = textoBusca_.toUtf8();
    // Typed without accents (or with other ones): what matches only when accents and case are
    // ignored comes after everything else, so nothing the exact search finds moves.
    const QString dobrada = SemAcentos(textoBusca_);
    const QByteArray dobrada8 = dobrada.toUtf8();
    QElapsedTimer desdeEventos;
    desdeEventos.start();
    for (const QString& f : candidatos) {
        if (processaEventos_ && desdeEventos.elapsed() >= intervaloEventos_) {
            processaEventos_();
            desdeEventos.restart();
        }
        if (cancelarBusca_) {
            // The list still shows an older search: the next search must scan, not refine it.
            textoBusca_.clear();
            pastaDaLista_.clear();
            buscaEmCurso_ = false;
            return;
        }
        if (QStringView(f).left(textoBusca_.size()).compare(textoBusca_, Qt::CaseInsensitive) ==
                0 &&
            f.size() >= textoBusca_.size())
            inicio.append(f);
        else if (f.contains(textoBusca_, Qt::CaseInsensitive))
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
    buscaEmCurso_ = false;
    if (listaMudou_) listaMudou_();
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
    PoeNaLista({}, {});
    pastaAtual_ = PastaMusicas();
    BuscaMusicas(pastaAtual_, QStringLiteral(" "));
    if (listaMudou_) listaMudou_();
}

void BuscaBiblioteca::MedeAtrasoBusca() {
    BuscaBiblioteca medida(pasta_, cache_);
    const qint64 t0 = agora_();
    medida.BuscaMusicas(PastaMusicas(), QStringLiteral("sad f sd fsdf sdf"));
    medida.BuscaMusicas(PastaMusicas(), QStringLiteral(" "));
    atrasoBusca_ = static_cast<int>(std::min<qint64>(400, 10 + (agora_() - t0) / 1000));
}

} // namespace quelvana
