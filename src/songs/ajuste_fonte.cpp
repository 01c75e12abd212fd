#include "ajuste_fonte.h"

#include "letra.h"
#include "util/texto.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace quelvana {

namespace {
const QString kDuasQuebras = QStringLiteral("\r\n\r\n");
constexpr int kLimiteQuebras = 500;
constexpr int kLimiteCortes = 20;
} // namespace

Medidor MedidorDaProjecao(const QString& fonte, bool negrito) {
    return [fonte, negrito](const QString& texto, double tamanho) {
        return MedeTexto(Superficie::Projecao, texto, fonte, tamanho, negrito);
    };
}

int TamanhodaFonte(const Medidor& m, int larguraTela, int alturaTela, double tamanho) {
    const MedidaTexto d = m(QStringLiteral("Deus"), tamanho);
    const double area = d.largura * d.altura;
    if (area <= 0) return 0;
    return static_cast<int>(double(larguraTela) * alturaTela / area);
}

int TamanhodaFonteIdeal(const Medidor& m, int larguraTela, int alturaTela, bool forcar) {
    const int limiar = forcar ? 52 : 84;
    int tamanho = 132;
    while (tamanho > 1 && TamanhodaFonte(m, larguraTela, alturaTela, tamanho) < limiar)
        --tamanho;
    return tamanho;
}

namespace {
// What one fitting pass measures and breaks again and again (each font size tried re-breaks the
// same lines, and the pass tries dozens of sizes up to four times), remembered for the pass.
class MemoriaDoAjuste {
public:
    MemoriaDoAjuste(const Medidor& m, int& medidas) : medidor_(m), medidas_(medidas) {}
    const MedidaTexto& Mede(const QString& texto, int tamanho) {
        QHash<QString, MedidaTexto>& doTamanho = porTamanho_[tamanho];
        auto it = doTamanho.constFind(texto);
        if (it == doTamanho.cend()) {
            ++medidas_;
            it = doTamanho.insert(texto, medidor_(texto, tamanho));
        }
        return *it;
    }
    const QString& Divide(const QString& linha) {
        auto it = divididas_.constFind(linha);
        if (it == divididas_.cend()) it = divididas_.insert(linha, DivideLinha(linha));
        return *it;
    }
    const QStringList& Partes(const QString& dividida) {
        auto it = partes_.constFind(dividida);
        if (it == partes_.cend()) it = partes_.insert(dividida, dividida.split(kCrLf));
        return *it;
    }
    Medidor ComoMedidor() {
        return [this](const QString& t, double s) { return Mede(t, static_cast<int>(s)); };
    }

private:
    const Medidor& medidor_;
    int& medidas_;
    QHash<int, QHash<QString, MedidaTexto>> porTamanho_;
    QHash<QString, QString> divididas_;
    QHash<QString, QStringList> partes_;
};
} // namespace

// The pass tries font sizes from the ideal one down; at each size it scans the lines in order,
// breaks the first too-wide long line it meets (every occurrence of it in the text) and scans
// again, or steps the size down when a short line is too wide; then it tests the stanzas'
// heights. A scan after a break would find every line before the broken one as it was (unless
// the broken text also stood inside one of them), so it goes on from the broken line; and
// measurements and breaks are remembered. The answer is the one the plain rescanning gives.
ResultadoAjuste AjustaLouvor(const QString& textoBase, const Medidor& medidorExterno,
                             const ParametrosAjuste& p) {
    ResultadoAjuste r;
    MemoriaDoAjuste memoria(medidorExterno, r.medidas);
    const Medidor m = memoria.ComoMedidor();

    // A line of thousands of characters is no lyric line: breaking it in halves at every font
    // size would take minutes. It gets the long-lines message at once.
    const int maisLonga = p.Editor && !p.Busca ? kLinhaMaisLongaEditor : kLinhaMaisLonga;
    for (const QString& linha : textoBase.split(kCrLf)) {
        if (linha.size() > maisLonga) {
            r.fim = ResultadoAjuste::Fim::LinhasLongas;
            return r;
        }
    }
    bool edita = p.EditaArquivo;
    const int S = TamanhodaFonteIdeal(p.medidorAmostra ? p.medidorAmostra : medidorExterno,
                                      p.larguraTela, p.alturaTela, p.ForcarLetrasGrandes) +
                  (p.Editor && !p.Busca ? 0 : 10);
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
        // Where the next width scan starts: every line before it is known to pass the scan.
        qsizetype inicio = 0;

        for (;;) { // [B]
            // Width test.
            bool reinicia = false;
            // Past the breaks' limit the first line scanned ends the pass: scan from the top.
            if (quebras > kLimiteQuebras && !p.Editor) inicio = 0;
            QStringList linhas = atual.split(kCrLf);
            qsizetype posicao = 0; // where line i starts in `atual`
            for (qsizetype k = 0; k < inicio && k < linhas.size(); ++k)
                posicao += linhas[k].size() + 2;
            bool tracosMudados = false; // a divider line was rewritten: positions are off
            qsizetype proximoInicio = 0;
            for (qsizetype i = inicio; i < linhas.size(); ++i) {
                const QString linha = linhas[i];
                const qsizetype aqui = posicao;
                posicao += linha.size() + 2;
                if (QStringView(linha).trimmed() == u"-") {
                    const qsizetype antes = atual.size();
                    atual.replace(kCrLf + linha + kCrLf, kCrLf + u'-' + kCrLf);
                    if (atual.size() != antes) tracosMudados = true;
                    continue;
                }
                if (quebras > kLimiteQuebras && !p.Editor) {
                    r.fim = ResultadoAjuste::Fim::LinhasLongas;
                    return r;
                }
                if (memoria.Mede(linha, bloco).largura <= W) continue;
                if (linha.size() > L) {
                    const QString& dividida = memoria.Divide(linha);
                    // The lines before this one stay as they are unless the broken text also
                    // stands inside one of them.
                    const bool soDaquiEmDiante = !tracosMudados && atual.indexOf(linha) == aqui;
                    // Standing nowhere else, the line is replaced by its halves in place and
                    // the scan goes on with them.
                    const bool soAqui = soDaquiEmDiante && !linha.contains(u'\r') &&
                                        !linha.contains(u'\n') &&
                                        atual.indexOf(linha, aqui + linha.size()) < 0;
                    if (!quebradas.contains(linha)) {
                        quebradas.insert(linha);
                        ++quebras;
                    }
                    if (soAqui && !(quebras > kLimiteQuebras && !p.Editor)) {
                        atual.replace(aqui, linha.size(), dividida);
                        const QStringList& partes = memoria.Partes(dividida);
                        linhas.removeAt(i);
                        for (qsizetype k = 0; k < partes.size(); ++k)
                            linhas.insert(i + k, partes[k]);
                        posicao = aqui;
                        --i;
                        continue;
                    }
                    atual.replace(linha, dividida);
                    proximoInicio = soDaquiEmDiante ? i : 0;
                    reinicia = true;
                } else if (F > 1) {
                    quebras = 0;
                    quebradas.clear();
                    atual = base;
                    F = F - 1;
                    bloco = F;
                    proximoInicio = 0;
                    reinicia = true;
                }
                // At one point a short line that is still too wide is left as it is.
                if (reinicia) break;
            }
            inicio = proximoInicio;
            if (reinicia) continue;

            // Height test.
            F = bloco;
            double T = 0;
            bool voltaB = false;
            const QStringList estrofes = atual.split(kDuasQuebras);
            for (qsizetype v = 0; v < estrofes.size(); ++v) {
                const double h = memoria.Mede(estrofes[v], F).altura;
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

bool AjustouTextoLinha(const Medidor& m, double tamanho, const QString& texto, double Altura,
                       double Largura, QString* resultado) {
    QString bloco;
    for (const QString& palavra : texto.split(u' ')) {
        const QString antes = bloco;
        bloco += palavra + u' ';
        if (m(bloco, tamanho).largura > Largura) bloco = antes + kCrLf + palavra + u' ';
    }
    if (resultado) *resultado = bloco;
    return m(bloco, tamanho).altura <= Altura;
}

} // namespace quelvana
