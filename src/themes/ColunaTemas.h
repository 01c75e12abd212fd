#pragma once
// The theme column of the operator window: the sixteen theme tiles (picture or colour, and the
// check box that takes the theme into the rotation) and the table of themes behind them.
#include "tema.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;

namespace quelvana {

class Ajustes;
class FrmQuelvana;

class ColunaTemas : public QWidget {
    Q_OBJECT
public:
    ColunaTemas(Ajustes& ajustes, QString pastaPrograma, QWidget* pai = nullptr);

    // Creates the tiles 1..n-1 as copies of tile 0.
    void carregaObjetos(int n);
    // Fills the table from the settings and dresses the tiles.
    void LoadTemas(const QStringList& familiasInstaladas);
    void LoadTemas();

    TabelaTemas Temas;
    std::array<QWidget*, kNumTemas> PicImgFundo{};
    std::array<QLabel*, kNumTemas> ImgFundo{};
    std::array<QCheckBox*, kNumTemas> ChkIM{};
    // The picture theme i shows on the projection, decoded when first asked for; the few
    // used last stay decoded. Null for a colour theme or a picture that cannot be read.
    QImage Figura(int i);

    static constexpr QSize kTamanhoTile{104, 52};

signals:
    void temaClicado(int i);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void VesteTile(int i);
    Ajustes& ajustes_;
    QString pasta_;
    std::array<QImage, kNumTemas> figuras_;
    QList<int> usadas_; // most recent first
};

} // namespace quelvana
