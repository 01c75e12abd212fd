#pragma once
// Finding verses by their words. A verse's words are its runs of letters and digits, folded to
// lower case without accents ("Grão" -> "grao") and cut to a light singular (see
// RaizDaPalavra), so "graos de mostarda" finds "grão de mostarda". The index of a version holds,
// for every verse in canonical order, its words as numbers, and for every word the verses that
// hold it; it is built once per version, off the user-interface thread.
#include "texto_biblico.h"

#include <QHash>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace quelvana {

// Portuguese plurals to their singular, enough for a search: "corações" -> "coracao", "animais"
// -> "animal", "homens" -> "homem", "mulheres" -> "mulher", "sementes" -> "semente". Words of
// fewer than four letters and a few that only look plural ("deus", "jesus", "mais", "pois") stay.
// `palavra` is already folded (lower case, no accents).
QString RaizDaPalavra(const QString& palavra);

struct PalavraNoTexto {
    qsizetype inicio = 0, tamanho = 0; // where it stands in the text
    QString raiz;
};
std::vector<PalavraNoTexto> PalavrasDoTexto(QStringView texto);

// What was asked: groups of words that must all be in a verse. A group of several words is a
// phrase, its words in that order and side by side: a quoted text ("grão de mostarda"), or a
// word written with an apostrophe or hyphen ("d'água").
struct ConsultaBiblia {
    enum Onde { TodaBiblia = 0, VelhoTestamento = -1, NovoTestamento = -2 }; // or a book 1..66
    std::vector<std::vector<QString>> grupos;
    int onde = TodaBiblia;
    bool Vazia() const { return grupos.empty(); }
    bool AceitaLivro(int livro) const;
};
ConsultaBiblia LeConsulta(const QString& texto, int onde = ConsultaBiblia::TodaBiblia);
// The positions of the words of `texto` that the query asked for (to mark them).
std::vector<PalavraNoTexto> PalavrasMarcadas(QStringView texto, const ConsultaBiblia& c);

struct Achado {
    int livro = 0, capitulo = 0, versiculo = 0;
    friend bool operator==(const Achado&, const Achado&) = default;
};
struct AchadosBiblia {
    std::vector<Achado> achados;    // in canonical order
    std::array<int, 67> porLivro{}; // hits of each book (index 1..66)
};

class IndicePalavras {
public:
    // Reads every verse of `texto`; null when `cancela` was set meanwhile.
    static std::shared_ptr<const IndicePalavras> Constroi(const TextoBiblico& texto,
                                                          const std::atomic_bool* cancela = {});
    AchadosBiblia Busca(const ConsultaBiblia& c) const;
    int NumVersiculos() const { return static_cast<int>(versiculos_.size()); }
    qsizetype BytesEmMemoria() const;

private:
    struct Versiculo {
        quint8 livro;
        quint8 folga;
        quint16 capitulo, versiculo;
    };
    // The verse `i`'s words as numbers: palavras_[inicioPalavras_[i] .. inicioPalavras_[i + 1]).
    bool TemGrupo(quint32 verso, const std::vector<quint32>& grupo) const;
    std::vector<Versiculo> versiculos_;
    std::vector<quint32> inicioPalavras_, palavras_;
    QHash<QString, quint32> numeros_; // word -> its number
    // The verses holding word w: versos_[inicioVersos_[w] .. inicioVersos_[w + 1]).
    std::vector<quint32> inicioVersos_, versos_;
};

} // namespace quelvana
