#include "figura.h"

#include <QImageReader>

namespace quelvana {

QImage CarregaFigura(const QString& caminho, QSize maximo) {
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    if (!leitor.canRead()) return {};
    const QSize tamanho = leitor.size();
    if (tamanho.isValid() &&
        (tamanho.width() > maximo.width() || tamanho.height() > maximo.height()))
        leitor.setScaledSize(tamanho.scaled(maximo, Qt::KeepAspectRatio));
    QImage img = leitor.read();
    if (img.isNull()) return {};
    img = img.convertToFormat(QImage::Format_RGB32);
    // 96 DPI, as every frame the projection draws on: a stretched copy can then share it.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

} // namespace quelvana
