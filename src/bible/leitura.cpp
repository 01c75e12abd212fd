/*
 * Turns a looked-up passage into what the projector shows: a reference with its verse, fitted to
 * the screen. Both verse steps share one helper, which reads the verse number back from the
 * reference and takes the neighbouring line. A step's text has the heading, blank line and verse
 * that TrataUmSo expects.
 */
#include "leitura.h"

#include <cmath>

namespace quelvana {

QString TrataUmSo(const QString& t, int versiculo) {
    const QStringList l = t.split(QStringLiteral("\r\n"));
    if (l.size() < 3) return t;
    const QString& verso = l[2];
    const QString f = verso.section(u' ', 0, 0);
    bool numero = false;
    const int n = f.toInt(&numero);
    if (!numero || n < 1) {
        // With no number in the text or from the caller, no reference can be built, so the passage
        // stays as it came.
        if (versiculo < 1) return t;
        return l[0] + u':' + QString::number(versiculo) + QStringLiteral("\r\n") + verso;
    }
    return l[0] + u':' + QString::number(n) + QStringLiteral("\r\n") + verso.mid(f.size() + 1);
}

int VersiculoDe(const QString& ref) {
    const qsizetype p = ref.indexOf(u':');
    if (p < 0) return 0;
    int v = 0;
    for (qsizetype i = p + 1; i < ref.size() && ref[i] >= u'0' && ref[i] <= u'9'; ++i) {
        v = v * 10 + (ref[i].unicode() - u'0');
        // Stopping here keeps the next multiplication by ten inside an int.
        if (v > 100000) return 0;
    }
    return v;
}

namespace {
Passo Vai(const QString& ref, const QStringList& linhas, int delta) {
    const qsizetype p = ref.indexOf(u':');
    const int v = VersiculoDe(ref);
    if (p < 0 || v < 1) return {};
    const int alvo = v + delta;
    // Verses are elements 1 .. size - 2.
    if (alvo < 1 || alvo > linhas.size() - 2) return {};
    const QString antes = ref.left(p);
    return {antes + QStringLiteral("\r\n\r\n") + linhas[alvo],
            antes + u':' + QString::number(alvo)};
}
} // namespace

Passo ProximoVersiculo(const QString& ref, const QStringList& linhas) {
    return Vai(ref, linhas, +1);
}

Passo VersiculoAnterior(const QString& ref, const QStringList& linhas) {
    return Vai(ref, linhas, -1);
}

LeituraAjustada AjustaLeitura(const QString& texto, const Medidor& m, int larguraTela,
                              int alturaTela) {
    LeituraAjustada r;
    int S = TamanhodaFonteIdeal(m, larguraTela, alturaTela, false) + 4;
    const double H = std::round(0.8 * alturaTela);
    const double W = std::round(0.92 * larguraTela);
    for (;; --S) {
        // The fit is tried before the floor is tested, so the last size gets its attempt and the
        // loop ends even if that fails.
        if (AjustouTextoLinha(m, S, texto, H, W, &r.texto) || S <= kMenorTamanhoLeitura) break;
    }
    r.tamanho = S;
    return r;
}

} // namespace quelvana
