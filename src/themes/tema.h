#pragma once
// The visual themes: sixteen records of background and text look, their built-in defaults, and
// how each is read back from the settings.
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

namespace quelvana {

class Ajustes;

// A colour as stored: red + 256 x green + 65536 x blue.
using CorRef = qint32;
constexpr CorRef Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
inline QColor ParaQColor(CorRef c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

struct TemaVisual {
    QString Tipo = QStringLiteral("CorDeFundo"); // "Imagem" or "CorDeFundo"
    QString ArquivoImagem;
    QString FontName = QStringLiteral("Arial");
    bool FontBold = true;
    CorRef FontCor = Rgb(255, 255, 255);
    bool FontSombra = true;
    CorRef FontCorSombra = Rgb(0, 0, 0);
    bool FontBorda = true;
    CorRef FontCorBorda = Rgb(0, 0, 0);
    CorRef CordeFundo = Rgb(0, 0, 0);
    bool Efeito = true;
    bool Maiusculas = true;

    // Anything but "CorDeFundo" is a picture theme.
    bool EhImagem() const { return Tipo != QLatin1String("CorDeFundo"); }
    bool operator==(const TemaVisual&) const = default;
};

constexpr int kNumTemas = 16;
using TabelaTemas = std::array<TemaVisual, kNumTemas>;

// The built-in look of every theme (pictures not yet resolved).
const TabelaTemas& TemasPadrao();

// `nome` when a typeface of exactly that name is installed, otherwise "Arial".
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

// The default picture of theme i: "Imagens/<i>.jpg" in the program folder.
QString ImagemPadraoDoTema(int i, const QString& pastaPrograma);

} // namespace quelvana
