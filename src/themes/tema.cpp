/*
 * Builds the default themes once, lays the stored settings over them, and judges by contrast
 * whether text can be read on a background. LeTema starts from a copy of the TemasPadrao entry and
 * hands each default to CampoTema as the fallback; the font then passes through GaranteFonte and
 * the picture through ArquivoExiste. The colour functions share no state: they return a new colour
 * or a changed copy, so neither the table nor the settings are altered.
 */
#include "tema.h"

#include <cmath>

#include "settings/ajustes.h"
#include "themes/fontes_tema.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QFontDatabase>

namespace quelvana {

// The lambda fills the table on the first call, and C++ runs such an initialisation once even when
// threads race for it. A field that a row does not set keeps TemaVisual's own initial value, as
// CordeFundo does everywhere but in theme 14.
const TabelaTemas& TemasPadrao() {
    static const TabelaTemas tabela = [] {
        TabelaTemas t;
        // Returns the entry itself, not a copy, so a row can go on setting fields on the result;
        // binding it with plain `auto` would change a copy and lose them.
        auto tema = [&](int i, const char* tipo, const char* fonte) -> TemaVisual& {
            t[i].Tipo = QString::fromLatin1(tipo);
            t[i].FontName = QString::fromLatin1(fonte);
            return t[i];
        };
        // One theme a line reads as the table it is.
        // clang-format off
        tema(0, "CorDeFundo", "Myriad Pro").FontCorBorda = Rgb(22, 24, 23);
        { auto& e = tema(1, "CorDeFundo", "Myriad Pro"); e.FontCorBorda = Rgb(36, 37, 32); e.FontCorSombra = Rgb(100, 100, 100); }
        { auto& e = tema(2, "Imagem", "Myriad Pro"); e.FontCor = Rgb(0, 0, 0); e.FontCorBorda = Rgb(220, 220, 220); e.FontCorSombra = Rgb(40, 40, 40); e.Efeito = false; }
        { auto& e = tema(3, "Imagem", "Myriad Pro"); e.FontCorBorda = Rgb(22, 24, 23); e.FontCorSombra = Rgb(98, 103, 99); }
        { auto& e = tema(4, "Imagem", "Tekton Pro"); e.FontCorBorda = Rgb(0, 170, 255); e.Maiusculas = false; }
        tema(5, "CorDeFundo", "Myriad Pro Cond").FontCorSombra = Rgb(46, 78, 63);
        tema(6, "Imagem", "Tahoma").FontBorda = false;
        tema(7, "Imagem", "Myriad Pro Cond").FontBorda = false;
        tema(8, "Imagem", "Arial");
        tema(9, "Imagem", "Tahoma");
        tema(10, "Imagem", "Tahoma");
        for (int i : {11, 12}) {
            auto& e = tema(i, "Imagem", "Tahoma");
            e.FontCor = Rgb(0, 0, 0); e.FontCorBorda = Rgb(255, 255, 255); e.FontCorSombra = Rgb(23, 25, 24);
        }
        { auto& e = tema(13, "Imagem", "Comic Sans MS"); e.FontCor = Rgb(0, 0, 0); e.FontCorBorda = Rgb(255, 255, 255); e.FontCorSombra = Rgb(255, 255, 255); e.Maiusculas = false; }
        { auto& e = tema(14, "CorDeFundo", "Tahoma"); e.CordeFundo = Rgb(80, 162, 202); e.Maiusculas = false; }
        { auto& e = tema(15, "CorDeFundo", "Georgia"); e.FontCorBorda = Rgb(36, 37, 32); e.FontCorSombra = Rgb(211, 155, 20); e.Maiusculas = false; }
        // clang-format on
        return t;
    }();
    return tabela;
}

QString GaranteFonte(const QString& nome, const QStringList& familiasInstaladas) {
    if (familiasInstaladas.contains(nome, Qt::CaseSensitive)) return nome;
    const QString parecida = SubstitutasDoPrograma().value(nome);
    // The requested name is returned, not the look-alike's: an installed look-alike is enough to
    // keep the theme's own font name, and swapping it in is left to others.
    if (!parecida.isEmpty() && familiasInstaladas.contains(parecida, Qt::CaseSensitive))
        return nome;
    return QStringLiteral("Arial");
}

QString GaranteFonte(const QString& nome) {
    return GaranteFonte(nome, QFontDatabase::families());
}

namespace {
// Relative luminance as WCAG defines it, 0 for black to 1 for white. Each channel is made linear
// before weighting, since the stored values are not proportional to light.
double Luminancia(CorRef c) {
    auto canal = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const QColor q = ParaQColor(c);
    return 0.2126 * canal(q.red()) + 0.7152 * canal(q.green()) + 0.0722 * canal(q.blue());
}
} // namespace

double Contraste(CorRef a, CorRef b) {
    const double la = Luminancia(a), lb = Luminancia(b);
    // The 0.05 keeps the divisor above zero when the darker colour is black: white on black gives
    // 1.05 / 0.05 = 21, and equal colours give 1. The order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

CorRef CorMedia(const QImage& figura) {
    if (figura.isNull()) return Rgb(0, 0, 0);
    // Shrinking first bounds the work to 1024 pixels whatever the picture's size; proportions do
    // not matter to a mean.
    const QImage p = figura.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    qint64 r = 0, g = 0, b = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const QRgb c = p.pixel(x, y);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    const qint64 n = qint64(p.width()) * p.height();
    return Rgb(int(r / n), int(g / n), int(b / n));
}

// White text on a mean of (200, 200, 200) contrasts only about 1.7, while black reaches about
// 12.6, so the text turns black with a white outline and shadow.
TemaVisual LegivelSobre(const TemaVisual& tema, CorRef media) {
    if (Contraste(tema.FontCor, media) >= 3.0) return tema;
    const CorRef preto = Rgb(0, 0, 0), branco = Rgb(255, 255, 255);
    const bool claro = Contraste(branco, media) >= Contraste(preto, media);
    TemaVisual t = tema;
    t.FontCor = claro ? branco : preto;
    // Switched on even for a theme that has them off, such as theme 6 without its outline: the
    // mean says nothing of local patches as dark or light as the new text.
    t.FontBorda = true;
    t.FontCorBorda = claro ? preto : branco;
    t.FontSombra = true;
    t.FontCorSombra = claro ? preto : branco;
    return t;
}

// Here the text colour stays and the background gives way, the reverse of LegivelSobre. Black text
// on a black CordeFundo has contrast 1, so white (21) is returned.
CorRef FundoLegivel(const TemaVisual& tema) {
    if (Contraste(tema.FontCor, tema.CordeFundo) >= 4.5) return tema.CordeFundo;
    const CorRef preto = Rgb(0, 0, 0), branco = Rgb(255, 255, 255);
    return Contraste(tema.FontCor, preto) >= Contraste(tema.FontCor, branco) ? preto : branco;
}

QString ImagemPadraoDoTema(int i, const QString& pastaPrograma) {
    return CaminhoPrograma(pastaPrograma, QStringLiteral("\\Imagens\\") + QString::number(i) +
                                              QStringLiteral(".jpg"));
}

namespace {
// Only the exact text "1" is true; any other text that CampoTema returns, such as "true", reads as
// false and not as `padrao`.
bool LeBool(const Ajustes& a, const char* campo, int i, bool padrao) {
    return a.CampoTema(QString::fromLatin1(campo), i,
                       padrao ? QStringLiteral("1") : QStringLiteral("0")) == u"1";
}
// The leading number, rounded; a value that is no 24-bit colour keeps the theme's colour.
CorRef LeCor(const Ajustes& a, const char* campo, int i, CorRef padrao) {
    const qint64 v =
        InteiroInicial(a.CampoTema(QString::fromLatin1(campo), i, QString::number(padrao)));
    // -1 and 16777216 both fall outside the range and give `padrao`; 16777215 (white) is the last
    // value accepted.
    return (v < 0 || v > 0xFFFFFF) ? padrao : static_cast<CorRef>(v);
}
} // namespace

TemaVisual LeTema(int i, const Ajustes& a, const QString& pastaPrograma,
                  const QStringList& familiasInstaladas) {
    // An index outside the table starts from a plain TemaVisual instead of reading past the array.
    TemaVisual t = (i >= 0 && i < kNumTemas) ? TemasPadrao()[i] : TemaVisual{};
    const QString img = a.CampoTema(QStringLiteral("img"), i, ImagemPadraoDoTema(i, pastaPrograma));
    // A picture that is not on disk leaves the path empty while Tipo is read on its own, so a
    // theme can be "Imagem" without a picture; FundoLegivel serves that case.
    t.ArquivoImagem = ArquivoExiste(img) ? img : QString();
    t.FontName =
        GaranteFonte(a.CampoTema(QStringLiteral("FontName"), i, t.FontName), familiasInstaladas);
    t.Tipo = a.CampoTema(QStringLiteral("Tipo"), i, t.Tipo);
    t.Maiusculas = LeBool(a, "Maiusculas", i, t.Maiusculas);
    t.Efeito = LeBool(a, "Efeito", i, t.Efeito);
    t.FontBold = LeBool(a, "FontBold", i, t.FontBold);
    t.FontSombra = LeBool(a, "FontSombra", i, t.FontSombra);
    t.FontBorda = LeBool(a, "FontBorda", i, t.FontBorda);
    t.FontCorSombra = LeCor(a, "FontCorSombra", i, t.FontCorSombra);
    t.FontCorBorda = LeCor(a, "FontCorBorda", i, t.FontCorBorda);
    t.FontCor = LeCor(a, "FontCor", i, t.FontCor);
    t.CordeFundo = LeCor(a, "CordeFundo", i, t.CordeFundo);
    return t;
}

} // namespace quelvana
