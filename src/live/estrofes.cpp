/*
 * Turns a song's text into one tall column in which blank lines keep neighbouring stanzas out of
 * the frame, and records where each stanza lies. AjustarEstrofes drives it: it splits the text at
 * blank lines, measures each stanza with the caller's function and pads it. A stanza too tall for
 * the frame goes through TrataLB, and the whole layout then starts again on the changed text. For
 * a hymn, CarregaBotaoHarpa looks at each padded stanza and may add a jump button.
 */
#include "estrofes.h"

#include "util/pastas.h"
#include "util/texto.h"

#include <cmath>

namespace quelvana {

namespace {
const QString k2 = QStringLiteral("\r\n\r\n");
const QString k3 = QStringLiteral("\r\n\r\n\r\n");
const QString k4 = QStringLiteral("\r\n\r\n\r\n\r\n");
constexpr int kMaxRetrabalhos = 30;
} // namespace

bool CarregaBotaoHarpa(const QString& tx, int BlocoIdx, const QString& PrimeiraLinhaCoro,
                       bool& CoroComBotao, QList<BotaoHinario>& botoes) {
    const QString t = tx.trimmed();
    int v = static_cast<int>(NumeroInicial(t.left(1)));
    if (v == 0) v = static_cast<int>(NumeroInicial(t.left(3)));
    if (v != 0) {
        botoes.append({QString::number(v), BlocoIdx});
        return true;
    }
    const QString primeira = Campo(tx, kCrLf, 1);
    // Compares over the length of the stanza's own first line, so "GLORIA" matches a chorus that
    // opens "GLORIA, GLORIA". CoroComBotao lets just the first match in a pass get the "C" button.
    if (tx == tx.toUpper() && !CoroComBotao &&
        primeira == PrimeiraLinhaCoro.left(primeira.size())) {
        CoroComBotao = true;
        botoes.append({QStringLiteral("C"), BlocoIdx});
        return true;
    }
    return false;
}

QString TrataLB(const QString& texto, double Altura, const MedidorPrevia& mede) {
    const QStringList linhas = texto.split(kCrLf);
    const qsizetype u = linhas.size() - 1;
    if (linhas.size() > 7) {
        QString r;
        // Eight lines give u = 7 and k = 3, so the gap falls after the fourth line and leaves two
        // halves of four.
        const qsizetype k = u / 2;
        for (qsizetype j = 0; j < linhas.size(); ++j) {
            r += linhas[j] + kCrLf;
            if (j == k) r += k2;
        }
        return r;
    }
    QString parte, resultado;
    int g = -1;
    for (qsizetype j = 0; j < linhas.size(); ++j) {
        const QString& l = linhas[j];
        if (!l.trimmed().isEmpty()) parte += l + kCrLf;
        ++g;
        if (j == u) {
            resultado += parte;
            break;
        }
        // g is 0 on the first line of a part, so a blank line cuts only when at least three lines
        // precede it. The part is then filled with line breaks up to the frame's height; the guard
        // ends the loop if the measure stops growing.
        if (!parte.trimmed().isEmpty() && l.trimmed().isEmpty() && g > 2) {
            int guarda = 0;
            while (mede(parte) < Altura && ++guarda < 500)
                parte += kCrLf;
            resultado += parte;
            parte.clear();
            g = -1;
        } else if (mede(parte) > 0.9 * Altura) {
            resultado += parte + k3;
            parte.clear();
        }
    }
    return AparaTexto(SubstituiUmaPassada(resultado, k4, k3), true);
}

LayoutEstrofes AjustarEstrofes(const QString& texto, const MedidorPrevia& mede, int alturaQuadro,
                               bool EhHinario, const QString& PrimeiraLinhaCoro) {
    LayoutEstrofes r;
    QString t = texto;
    const int a = alturaQuadro;
    for (;;) { // [Top]
        // Each pass rebuilds the buttons and stanza records, since splitting a stanza shifts the
        // indices after it.
        r.botoes.clear();
        bool CoroComBotao = false;
        QString c;
        t = SubstituiUmaPassada(t, k4, k3);
        t = AparaTexto(t, true);
        t = SubstituiUmaPassada(t, k4, k3);
        r.textoPrevia = t;
        t = SubstituiUmaPassada(t, k3, k2);
        t = SubstituiUmaPassada(t, k3, k2);

        QStringList estrofes = t.split(k2);
        for (QString& s : estrofes) {
            s = AparaTexto(s, true);
            // The split is already done, so a line with a lone hyphen becomes a gap inside the
            // stanza and divides nothing.
            s = SubstituiUmaPassada(s, kCrLf + u'-' + kCrLf, kCrLf + u' ' + kCrLf);
        }
        r.Estrofes = {Estrofe{1, 0, {}}};
        int k = 1;
        bool refazer = false;
        for (qsizetype j = 0; j < estrofes.size(); ++j) {
            const QString& s = estrofes[j];
            const bool ultima = j == estrofes.size() - 1;
            QString lb = s;
            const double h = mede(lb);
            bool semRegistro = false;
            if (h >= a) {
                ++r.retrabalhos;
                const QString novo = TrataLB(s, a, mede);
                // The count runs across passes, which guarantees an end: after 29 splits, a stanza
                // that is still too tall is laid out as it is, with no padding.
                if (r.retrabalhos < kMaxRetrabalhos) {
                    t.replace(s, novo);
                    refazer = true;
                    break;
                }
                semRegistro = true; // laid out unchanged, without a record text
            }
            if (!semRegistro && !s.trimmed().isEmpty()) {
                r.Estrofes[k - 1].Base =
                    static_cast<qint32>(std::lround(r.Estrofes[k - 1].Topo + h));
                r.Estrofes[k - 1].Texto = s;
            }
            if (!semRegistro) {
                // Half the free height goes below the stanza. With a = 1000 and h = 600, e is 800:
                // centred, the stanza has 200 free beneath it, so the next must start past 800.
                const double e = std::round(a - (a - h) / 2.0);
                int guarda = 0;
                if (!ultima)
                    while (mede(lb) <= e && ++guarda < 2000)
                        lb += kCrLf;
                while (!lb.endsWith(k3))
                    lb += kCrLf;
                if (!ultima) {
                    const qsizetype linhasProxima = estrofes[j + 1].count(kCrLf) + 1;
                    // A short next stanza leaves more free room above itself when centred, so the
                    // gap before it grows: two extra breaks for two lines, three for one.
                    if (linhasProxima <= 2) lb += k2;
                    if (linhasProxima == 1) lb += kCrLf;
                }
            }
            c += lb;
            if (EhHinario) CarregaBotaoHarpa(lb, k, PrimeiraLinhaCoro, CoroComBotao, r.botoes);
            if (!ultima) {
                // Measures the whole column so far, padding included, to get the next stanza's
                // top; the break that joins the two is added afterwards.
                const double alturaC = mede(c);
                ++k;
                r.Estrofes.append(Estrofe{static_cast<qint32>(std::lround(alturaC)), 0, {}});
            }
            c += kCrLf;
        }
        if (refazer) continue;
        r.coluna = c;
        return r;
    }
}

} // namespace quelvana
