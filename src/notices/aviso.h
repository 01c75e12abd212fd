#pragma once
// Notices: the stored list, the band's geometry and the ticker's passes, as plain functions.
// The ticker moves the notice 3 pixels every 20 ms (150 pixels per second) from the right edge
// until it has gone 1.3 of its own width past the left edge; that is one pass. Here the place is
// a function of the time since the pass began, so the text glides evenly at any frame rate.
#include <QRectF>
#include <QStringList>

#include <functional>

namespace quelvana {

// ---- The notices file "Dados/avisos.txt" ----
// The notices in order; blank lines are skipped. A missing file is created empty.
struct AvisosLidos {
    QStringList avisos;
    // The whole file was read. A file over the size read (4 MB) gives its beginning only, and
    // such a list is never written back: the rest would be lost.
    bool inteiro = true;
};
AvisosLidos LeAvisos(const QString& pastaPrograma);
QStringList ListarAvisos(const QString& pastaPrograma);
// Writes every notice as one line (atomically); false when the file could not be written.
[[nodiscard]] bool GravaListaAvisos(const QString& pastaPrograma, const QStringList& avisos);

// ---- Settings and their ranges ----
constexpr int kMinVezes = 1, kMaxVezes = 20;
constexpr int kMinPorcento = 6, kMaxPorcento = 15;
// A count or a percentage as typed: not a number reads as 0; then clamped to its range.
int LimitaVezes(const QString& texto);
int LimitaPorcento(const QString& texto);

// ---- The band ----
enum class PosicaoFaixa { Topo = 0, Base = 1 };
struct GeometriaAviso {
    QRectF faixa;         // the band, in pixels of the projection
    double tamanho = 42;  // points of the notice text
    double topoTexto = 0; // the text's top inside the band
};
// Measures the notice's height at a size (pixels).
using AlturaDoTexto = std::function<double(double tamanho)>;
// The band `porcento` of the projection's height at the top or the bottom; the text from 42
// points down until it is less than 0.8 of the band's height; at the bottom the text sits near
// the band's upper edge, at the top near its lower edge.
GeometriaAviso CalculaAviso(int larguraTela, int alturaTela, int porcento, PosicaoFaixa posicao,
                            const AlturaDoTexto& altura);

// ---- The ticker ----
constexpr double kPixelsPorMs = 3.0 / 20.0; // 3 pixels every 20 ms
struct Ticker {
    bool ativo = false;
    int PassagensAviso = 0;
    qint64 inicioPassagem = 0; // milliseconds: when the text last stood at the right edge
};
// Where the text's left edge is at `agora`.
double EsquerdaDoAviso(const Ticker& t, qint64 agora, int larguraTela);
// The passes ended by `agora`: each pass that ended counts; while fewer than `vezes` have ended,
// the next one begins at the right edge the moment the last one ended; after that the ticker
// stops. `vezes` is read at every pass end.
void AvancaTicker(Ticker& t, qint64 agora, int larguraTela, double larguraTexto,
                  const std::function<int()>& vezes);

} // namespace quelvana
