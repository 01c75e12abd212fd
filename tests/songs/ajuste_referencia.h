// The fitting pass as it was written first, step by step (every break rescans the song from
// its first line): kept as the reference the fast pass must agree with, answer for answer.
#pragma once
#include "songs/ajuste_fonte.h"
#include "songs/letra.h"

#include <QSet>

#include <cmath>

namespace quelvana::referencia {

namespace {
const QString kDuasQuebras = QStringLiteral("\r\n\r\n");
constexpr int kLimiteQuebras = 500;
constexpr int kLimiteCortes = 20;
} // namespace

inline ResultadoAjuste AjustaLouvorReferencia(const QString& textoBase,
                                              const Medidor& medidorExterno,
                                              const ParametrosAjuste& p) {
    ResultadoAjuste r;
    const Medidor m = [&](const QString& t, double s) {
        ++r.medidas;
        return medidorExterno(t, s);
    };

    // A line of thousands of characters is no lyric line: breaking it in halves at every font
    // size would take minutes. It gets the long-lines message at once.
    const int maisLonga = p.Editor ? kLinhaMaisLongaEditor : kLinhaMaisLonga;
    for (const QString& linha : textoBase.split(kCrLf)) {
        if (linha.size() > maisLonga) {
            r.fim = ResultadoAjuste::Fim::LinhasLongas;
            return r;
        }
    }
    bool edita = p.EditaArquivo;
    const int S = TamanhodaFonteIdeal(p.medidorAmostra ? p.medidorAmostra : m, p.larguraTela,
                                      p.alturaTela, p.ForcarLetrasGrandes) +
                  (p.Editor ? 0 : 10);
    const double H = std::round(p.alturaTela * 0.9);
    const double W = std::round(p.larguraTela * 0.9);
    int cortes = 0;
    QString base = textoBase;
    QString atual = base;

    for (;;) { // [A]
        const QStringList lembradas = atual.split(kDuasQuebras);
        int bloco = S; // the size the projected block has now; measuring uses it
        int F = S;
        int tentativas = 0;
        int L = p.ForcarLetrasGrandes ? 18 : 24;
        int quebras = 0;
        // A line broken again after a height decrease is the same break: it counts once.
        QSet<QString> quebradas;
        int estrofeParaCortar = -1;
        r.comprimentos = {L};

        for (;;) { // [B]
            // Width test.
            bool reinicia = false;
            const QStringList linhas = atual.split(kCrLf);
            for (const QString& linha : linhas) {
                if (linha.trimmed() == u"-") {
                    atual.replace(kCrLf + linha + kCrLf, kCrLf + u'-' + kCrLf);
                    continue;
                }
                if (quebras > kLimiteQuebras && !p.Editor) {
                    r.fim = ResultadoAjuste::Fim::LinhasLongas;
                    return r;
                }
                if (m(linha, bloco).largura <= W) continue;
                if (linha.size() > L) {
                    atual.replace(linha, DivideLinha(linha));
                    if (!quebradas.contains(linha)) {
                        quebradas.insert(linha);
                        ++quebras;
                    }
                    reinicia = true;
                } else if (F > 1) {
                    quebras = 0;
                    quebradas.clear();
                    atual = base;
                    F = F - 1;
                    bloco = F;
                    reinicia = true;
                }
                // At one point a short line that is still too wide is left as it is.
                if (reinicia) break;
            }
            if (reinicia) continue;

            // Height test.
            F = bloco;
            double T = 0;
            bool voltaB = false;
            const QStringList estrofes = atual.split(kDuasQuebras);
            for (qsizetype v = 0; v < estrofes.size(); ++v) {
                const double h = m(estrofes[v], F).altura;
                if (h > H && F > 1) {
                    atual = base;
                    F = F - 1;
                    bloco = F;
                    if (TamanhodaFonte(m, p.larguraTela, p.alturaTela, bloco) >= 100 && edita) {
                        estrofeParaCortar = static_cast<int>(v);
                    } else {
                        ++quebras;
                        voltaB = true;
                    }
                    break;
                }
                const int pct = static_cast<int>(h / H * 100);
                if (pct > T) T = pct;
            }
            if (voltaB) continue;
            if (estrofeParaCortar >= 0) break;

            const int Z = TamanhodaFonte(m, p.larguraTela, p.alturaTela, bloco);
            if (T <= 55 && tentativas < 3) {
                // Every stanza is short: break lines shorter so that a larger font fits. F is
                // kept, so the first decrease after this lands one point below it.
                bloco = S;
                atual = base;
                L -= 2;
                ++tentativas;
                r.comprimentos.append(L);
                continue;
            }
            r.Z = Z;
            r.textoBase = base;
            if (Z > 100) {
                // A load that started adjusting and ran out of stanza cuts shows the box
                // instead of starting itself again, which would go on for ever.
                if (!edita && !p.EditaArquivo && !p.Editor) {
                    r.fim = ResultadoAjuste::Fim::ReiniciarEditando;
                    return r;
                }
                r.letrasPequenas = true;
            }
            r.fim = ResultadoAjuste::Fim::Ajustado;
            r.texto = atual;
            r.tamanho = bloco;
            r.editaArquivoAoFim = edita;
            return r;
        }

        // Stanza cut (automatic-adjust mode).
        QStringList estrofesBase = base.split(kDuasQuebras);
        if (estrofeParaCortar < lembradas.size() && estrofeParaCortar < estrofesBase.size()) {
            estrofesBase[estrofeParaCortar] = DivideEstrofe(lembradas[estrofeParaCortar]);
            base = estrofesBase.join(kDuasQuebras);
        }
        atual = base;
        if (p.Maiusculas) {
            atual = atual.toUpper();
            base = atual;
            r.TextoEmMaiusculas = true;
        } else {
            r.TextoEmMaiusculas = false;
        }
        // The editor has no limit of its own; a stanza that cannot be cut any more still ends.
        if (++cortes >= (p.Editor ? 50 * kLimiteCortes : kLimiteCortes)) {
            cortes = 0;
            edita = false;
        }
    }
}

} // namespace quelvana::referencia
