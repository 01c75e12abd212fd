#include "ColunaTemas.h"

#include "projection/figura.h"
#include "settings/ajustes.h"
#include "util/pastas.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace quelvana {

namespace {
// The built-in tile picture of a picture theme whose picture is missing.
QPixmap TileSemFigura(QSize t) {
    QPixmap pm(t);
    pm.fill(QColor(60, 64, 72));
    QPainter p(&pm);
    p.setPen(QColor(110, 116, 128));
    for (int x = -t.height(); x < t.width(); x += 10) p.drawLine(x, t.height(), x + t.height(), 0);
    p.setPen(QColor(200, 204, 212));
    p.drawText(QRect(QPoint(), t), Qt::AlignCenter, QStringLiteral("sem imagem"));
    return pm;
}
} // namespace

ColunaTemas::ColunaTemas(Ajustes& ajustes, QString pastaPrograma, QWidget* pai)
    : QWidget(pai), ajustes_(ajustes), pasta_(std::move(pastaPrograma)) {
    setObjectName(QStringLiteral("ColunaTemas"));
    Temas = TemasPadrao();
    carregaObjetos(1);
}

void ColunaTemas::carregaObjetos(int n) {
    n = std::clamp(n, 1, kNumTemas);
    // Two columns of eight tiles, each with its switch below it.
    for (int i = 0; i < n; ++i) {
        if (PicImgFundo[i]) continue;
        const int col = i % 2, lin = i / 2;
        auto* tile = new QWidget(this);
        tile->setObjectName(QStringLiteral("PicImgFundo%1").arg(i));
        tile->setGeometry(col * (kTamanhoTile.width() + 8), lin * (kTamanhoTile.height() + 20),
                          kTamanhoTile.width(), kTamanhoTile.height());
        tile->setAutoFillBackground(true);
        tile->setCursor(Qt::PointingHandCursor);
        tile->installEventFilter(this);
        auto* img = new QLabel(tile);
        img->setObjectName(QStringLiteral("ImgFundo%1").arg(i));
        img->setGeometry(0, 0, kTamanhoTile.width(), kTamanhoTile.height());
        img->setScaledContents(true);
        img->setAttribute(Qt::WA_TransparentForMouseEvents);
        img->setPixmap(TileSemFigura(kTamanhoTile));
        auto* chk = new QCheckBox(QStringLiteral("Tema %1").arg(i + 1), this);
        chk->setObjectName(QStringLiteral("ChkIM%1").arg(i));
        chk->setChecked(true);
        chk->setGeometry(tile->x(), tile->y() + kTamanhoTile.height() + 1, kTamanhoTile.width(), 18);
        chk->setToolTip(QStringLiteral("Incluir este tema no sorteio"));
        PicImgFundo[i] = tile;
        ImgFundo[i] = img;
        ChkIM[i] = chk;
        tile->show();
        chk->show();
    }
    setFixedSize(2 * kTamanhoTile.width() + 8, 8 * (kTamanhoTile.height() + 20));
}

void ColunaTemas::LoadTemas() { LoadTemas(QFontDatabase::families()); }

void ColunaTemas::LoadTemas(const QStringList& familias) {
    for (int i = 0; i < kNumTemas; ++i) {
        Temas[i] = LeTema(i, ajustes_, pasta_, familias);
        VesteTile(i);
    }
}

void ColunaTemas::VesteTile(int i) {
    if (!PicImgFundo[i]) return;
    const TemaVisual& t = Temas[i];
    QPalette pal = PicImgFundo[i]->palette();
    figuras_[i] = QImage();
    usadas_.removeAll(i);
    if (!t.EhImagem()) {
        ImgFundo[i]->hide();
        pal.setColor(QPalette::Window, ParaQColor(t.CordeFundo));
        PicImgFundo[i]->setPalette(pal);
        return;
    }
    if (!t.ArquivoImagem.isEmpty() && ArquivoExiste(t.ArquivoImagem)) {
        const QImage img = CarregaFigura(t.ArquivoImagem, kTamanhoTile * 2);
        if (!img.isNull())
            ImgFundo[i]->setPixmap(QPixmap::fromImage(
                img.scaled(kTamanhoTile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    ImgFundo[i]->show();
}

QImage ColunaTemas::Figura(int i) {
    if (i < 0 || i >= kNumTemas || !Temas[i].EhImagem() || Temas[i].ArquivoImagem.isEmpty()) return {};
    if (figuras_[i].isNull()) figuras_[i] = CarregaFigura(Temas[i].ArquivoImagem, QSize(1920, 1080));
    usadas_.removeAll(i);
    usadas_.prepend(i);
    while (usadas_.size() > 4) figuras_[usadas_.takeLast()] = QImage();
    return figuras_[i];
}

bool ColunaTemas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < kNumTemas; ++i)
            if (o == PicImgFundo[i]) emit temaClicado(i);
    }
    return QWidget::eventFilter(o, e);
}

} // namespace quelvana
