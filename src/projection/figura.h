#pragma once
// Loading pictures for the projection without ever freezing on a huge or broken file.
#include <QImage>
#include <QString>

namespace quelvana {

// The picture at `caminho`, decoded at most `maximo` in size (a larger one is scaled down while
// decoding, keeping its proportions). A null image when the file is missing, truncated or not a
// picture. A file that changes while it is read is read again once it is still. Large pictures
// take long: call it off the user-interface thread when the file is not known to be small.
QImage CarregaFigura(const QString& caminho, QSize maximo = QSize(3840, 2160));

} // namespace quelvana
