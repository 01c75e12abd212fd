#pragma once
// Thumbnails: every picture of the pictures folder has a 160 x 120 JPEG copy of the same file
// name in its "Mini" folder (a picture named "x.bmp" has a thumbnail "x.bmp" holding JPEG
// data), so that the gallery never decodes full pictures to show a grid.
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

namespace quelvana {

inline constexpr QSize kTamanhoMiniatura{160, 120};
inline constexpr int kQualidadeMiniatura = 50;

// The pictures folder of the program ("Imagens") and its thumbnails folder ("Imagens/Mini"),
// matched without regard to case on disk.
QString PastaImagens(const QString& pastaPrograma);
QString PastaMiniaturas(const QString& pastaImagens);
QString CaminhoMiniatura(const QString& pastaImagens, const QString& nome);

// The size a reduction gives. A zero width (or height) follows the other by proportion; a
// negative one, or both zero, keeps the picture's size; `manterProporcao` fits the picture
// inside the box. Rounding is to the nearest integer, halves to even. An empty size when the
// picture has none.
QSize TamanhoReduzido(QSize original, int larguraFinal, int alturaFinal, bool manterProporcao);
// The picture reduced (or stretched) to that size on a black background; null when it has none.
QImage GeraMiniatura(const QImage& figura, int larguraFinal, int alturaFinal, bool manterProporcao);

// Writes `figura` as a JPEG file of quality `qualidade` (1..100), whole or not at all.
[[nodiscard]] bool SalvaJpeg(const QImage& figura, const QString& destino, int qualidade);
// Whether a picture of this size may be brought in at a fixed width: its long side at most
// kProporcaoMaxima times its short one (a 2 x 4096 picture made 1024 wide would be 1024 x
// 2,097,152 pixels, 8 GiB).
inline constexpr int kProporcaoMaxima = 8;
bool ProporcaoAceita(QSize tamanho);
// A picture brought in from outside: scaled to `largura` x `altura` (one of them 0 follows the
// other by proportion; a narrower picture is enlarged) and written as a JPEG file of quality
// `qualidade`, whole or not at all. False, and nothing written, for a picture whose proportion
// is refused when one side follows the other.
[[nodiscard]] bool SalvaImagemViewPic(const QImage& figura, const QString& destino, int largura,
                                      int altura, int qualidade);

// Makes the thumbnail of picture `nome` of `pastaImagens` (remade when `forcar`, otherwise only
// when missing). False when the picture cannot be read (a damaged file, not a picture) or the
// thumbnail cannot be written. The picture is decoded at a reduced size: a huge one costs
// little.
[[nodiscard]] bool CriaMiniatura(const QString& pastaImagens, const QString& nome, bool forcar);

// The start-up pass: the missing thumbnails of the JPEG pictures (".jpg" in any case), each
// picture that cannot be read skipped. Stops early when `parar` becomes true. Returns how many
// were made. Meant for a background thread.
int CriaMiniaturas(const QString& pastaImagens, const std::atomic<bool>* parar = nullptr);

} // namespace quelvana
