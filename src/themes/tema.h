#pragma once
// The visual themes: sixteen records of background and text look, their built-in defaults, and
// how each is read back from the settings.
#include "projection/tema_visual.h"

#include <QString>
#include <QStringList>

#include <array>

namespace quelvana {

class Ajustes;

constexpr int kNumTemas = 16;
using TabelaTemas = std::array<TemaVisual, kNumTemas>;

// The built-in look of every theme (pictures not yet resolved).
const TabelaTemas& TemasPadrao();

// `nome` when a typeface of exactly that name is installed, or when the program's look-alike for
// that name is; otherwise "Arial".
QString GaranteFonte(const QString& nome, const QStringList& familiasInstaladas);
QString GaranteFonte(const QString& nome); // against the system's typefaces

// Theme i as stored, each field falling back to the theme's default on its own.
TemaVisual LeTema(int i, const Ajustes& ajustes, const QString& pastaPrograma,
                  const QStringList& familiasInstaladas);

// The background for a picture theme whose picture is missing: the theme's colour when its text
// reads well on it, otherwise black or white, whichever contrasts more with the text colour.
CorRef FundoLegivel(const TemaVisual& tema);
// The contrast ratio of two colours (1 to 21; 4.5 and above reads well).
double Contraste(CorRef a, CorRef b);
// The mean colour of a picture (of a small copy of it); black for none.
CorRef CorMedia(const QImage& figura);
// The theme as its text reads on a picture whose mean colour is `media`: as it is when its text
// colour contrasts 3:1 or more with it; otherwise with the text black or white, whichever reads
// better, outlined and shadowed in the other.
TemaVisual LegivelSobre(const TemaVisual& tema, CorRef media);

// The default picture of theme i: "Imagens/<i>.jpg" in the program folder.
QString ImagemPadraoDoTema(int i, const QString& pastaPrograma);

} // namespace quelvana
