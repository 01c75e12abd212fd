/*
 * Keeps the notices in a text file, one to a line, brings typed settings into their ranges, and
 * works out the band's place and the text's movement. Reading also tells whether the list is
 * whole, which a caller needs to know before saving over the file. The ticker functions keep
 * nothing themselves: the caller holds the Ticker and passes the clock in. AvancaTicker moves the
 * start of the pass on, so it has to run before EsquerdaDoAviso in a frame.
 */
#include "aviso.h"

#include "util/arquivo_texto.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QFileInfo>

#include <cmath>

namespace quelvana {

namespace {
QString ArquivoAvisos(const QString& pastaPrograma) {
    return CaminhoPrograma(pastaPrograma, QStringLiteral("\\Dados\\avisos.txt"));
}
} // namespace

AvisosLidos LeAvisos(const QString& pastaPrograma) {
    AvisosLidos r;
    const QString arquivo = ArquivoAvisos(pastaPrograma);
    if (!QFileInfo::exists(arquivo)) {
        // The empty list it starts with; a folder that takes no file is told at the first save.
        if (!GravaBytes(arquivo, {}))
            qWarning("The notices file %s could not be made", qPrintable(arquivo));
        return r;
    }
    const TextoLido lido = LeTexto(arquivo, 4 * 1024 * 1024);
    // An unreadable file is not a list to write over either.
    r.inteiro = lido.ok && lido.inteiro;
    if (!lido.ok) return r;
    for (const QString& linha : DivideLinhas(lido.texto))
        if (!linha.trimmed().isEmpty()) r.avisos.append(linha);
    return r;
}

QStringList ListarAvisos(const QString& pastaPrograma) {
    return LeAvisos(pastaPrograma).avisos;
}

bool GravaListaAvisos(const QString& pastaPrograma, const QStringList& avisos) {
    QString texto;
    for (const QString& a : avisos) {
        // One notice is one line: line breaks pasted into it would make several.
        QString linha = a;
        linha.replace(u'\r', u' ').replace(u'\n', u' ');
        texto += linha + QStringLiteral("\r\n");
    }
    return GravaTexto(ArquivoAvisos(pastaPrograma), texto, CodificacaoParaNovo(texto));
}

// The clamp is done in 64 bits before the cast: "35" gives 20, and "abc" reads as 0 and gives 1.
int LimitaVezes(const QString& texto) {
    return static_cast<int>(
        std::clamp<qint64>(InteiroInicial(texto.trimmed()), kMinVezes, kMaxVezes));
}

int LimitaPorcento(const QString& texto) {
    return static_cast<int>(
        std::clamp<qint64>(InteiroInicial(texto.trimmed()), kMinPorcento, kMaxPorcento));
}

GeometriaAviso CalculaAviso(int larguraTela, int alturaTela, int porcento, PosicaoFaixa posicao,
                            const AlturaDoTexto& altura) {
    GeometriaAviso g;
    porcento = std::clamp(porcento, kMinPorcento, kMaxPorcento);
    const double h = porcento / 100.0 * alturaTela;
    g.faixa = QRectF(0, posicao == PosicaoFaixa::Base ? alturaTela - h : 0, larguraTela, h);
    g.tamanho = 42;
    // One point is the floor, so the loop ends even for a band of no height. In a band of 108
    // pixels the text must measure less than 86.4.
    while (g.tamanho > 1 && altura(g.tamanho) >= 0.8 * h)
        g.tamanho -= 1;
    const double a = altura(g.tamanho);
    // A text 80 pixels high in a band of 108 starts at 4 when the band is at the bottom and at 24
    // when it is at the top, 4 pixels from the nearer edge either way.
    g.topoTexto = posicao == PosicaoFaixa::Base ? 0.05 * a : h - 1.05 * a;
    return g;
}

double EsquerdaDoAviso(const Ticker& t, qint64 agora, int larguraTela) {
    return larguraTela - std::max<qint64>(0, agora - t.inicioPassagem) * kPixelsPorMs;
}

void AvancaTicker(Ticker& t, qint64 agora, int larguraTela, double larguraTexto,
                  const std::function<int()>& vezes) {
    // A pass covers the screen and 1.3 of the text's width beyond it.
    const double percurso = larguraTela + 1.3 * std::max(0.0, larguraTexto);
    const qint64 duracao =
        std::max<qint64>(1, static_cast<qint64>(std::ceil(percurso / kPixelsPorMs)));
    // A late frame can end several passes: at 18000 ms a pass, with 40000 ms gone and 3 wanted,
    // two are counted and the third is 4000 ms old. Adding the duration, instead of taking the
    // present time, keeps that remainder.
    while (t.ativo && agora - t.inicioPassagem > duracao) {
        ++t.PassagensAviso;
        if (vezes() > t.PassagensAviso)
            t.inicioPassagem += duracao;
        else
            t.ativo = false;
    }
}

} // namespace quelvana
