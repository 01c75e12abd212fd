#pragma once
// The theme dialog's sample: «Deus é Fiel» drawn the way the projection draws it (the same
// composite drawing, outline, shadow and colours), on the theme's picture or colour, in a
// rectangle of the projection's proportions.
#include "projection/tema_visual.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

namespace quelvana {

inline const QString kTextoDaPrevia = QStringLiteral("Deus é Fiel");

// The preview inside its area: 90 % of the area's width with the projection's proportions, or
// 90 % of its height when that is too tall; centred.
QRect GeometriaDaPrevia(QSize area, QSize projecao);

// From 38 points down by one point while the text is at least 70 % of the preview's width.
double TamanhoDaPrevia(const QString& texto, const QString& fonte, bool negrito, int largura);

// The sample at `tamanho`: `figura` stretched when the theme is a picture theme and it is not
// null, else the theme's colour (or `fundo` when given: the background swatch being dragged).
// The outline and the shadow are drawn at the sample's scale of a projection
// `larguraProjecao` pixels wide.
QImage DesenhaPrevia(QSize tamanho, const TemaVisual& tema, const QImage& figura,
                     std::optional<QColor> fundo = std::nullopt,
                     const QString& texto = kTextoDaPrevia, int larguraProjecao = 1920);

} // namespace quelvana
