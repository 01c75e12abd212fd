/*
 * Builds a two-column grid of theme tiles and turns mouse input on them into calls on ModeloTemas,
 * whose signals in turn restyle the tiles, tick their switches and move the two frames. A tile's
 * own events arrive through eventFilter, while its check box reports through clicked. Both menus
 * end in AgeNoComando, which changes the model or emits configurar. Tiles are created on demand,
 * so the slots test for a missing one before using it. Pictures are decoded on another thread and
 * reach a tile only if its theme still names the same file.
 */
#include "ColunaTemas.h"

#include "modelo_temas.h"
#include "projection/figura.h"
#include "projection/medida_texto.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/segundo_plano.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFutureWatcher>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace quelvana {

namespace {
constexpr int kTileL = 1125, kTileA = 780, kMargem = 75, kVao = 130;
constexpr int kFolgaMoldura = 8; // pixels the marks stand out around a tile

// The built-in tile picture of a picture theme whose picture is missing.
QPixmap TileSemFigura(QSize t) {
    // Stripes the tile at 45 degrees: each line climbs from the bottom edge to the top while
    // moving right by the tile's height. The loop starts at -height so the upper left corner is
    // striped too; for a tile 52 high the first line ends at (0, 0).
    QPixmap pm(t);
    pm.fill(QColor(60, 64, 72));
    QPainter p(&pm);
    p.setPen(QColor(110, 116, 128));
    for (int x = -t.height(); x < t.width(); x += 10)
        p.drawLine(x, t.height(), x + t.height(), 0);
    return pm;
}

// A frame drawn around a tile: the current theme (normal or fixed) or the chosen next theme.
class Moldura : public QWidget {
public:
    enum class Tipo { Ativo, Fixo, Proximo };
    Moldura(QWidget* pai, Tipo t) : QWidget(pai), tipo_(t) {
        // The frame is raised above its tile, so without this it would take the clicks meant for
        // the tile, the switch and the menu button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void SetTipo(Tipo t) {
        tipo_ = t;
        update();
    }
    Tipo tipo() const { return tipo_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor cor = tipo_ == Tipo::Fixo    ? QColor(240, 180, 40)
                           : tipo_ == Tipo::Ativo ? QColor(70, 160, 255)
                                                  : QColor(90, 210, 120);
        QPen pen(cor, 3);
        // Dashes tell the next theme from the current one by more than colour, also when both
        // frames surround the same tile.
        if (tipo_ == Tipo::Proximo) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        // Half the pen's width is taken off each side, so the 3 pixel stroke falls wholly inside
        // the widget and isn't clipped at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        if (tipo_ == Tipo::Fixo) {
            // The tag sits inside the lower right corner: 28 x 12 pixels, ending 2 pixels from the
            // right edge and 1 from the bottom. The text below uses the same rectangle, so the two
            // must change together.
            p.fillRect(QRect(width() - 30, height() - 13, 28, 12), cor);
            QFont f = font();
            f.setPixelSize(9);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRect(width() - 30, height() - 13, 28, 12), Qt::AlignCenter,
                       QStringLiteral("FIXO"));
        }
    }

private:
    Tipo tipo_;
};
} // namespace

// Tiles run left to right, then down, two to a row. Tile 3 is column 1, row 1: x = 75 + 1255 =
// 1330 and y = 75 + 910 = 985 twips. Position and size are converted to pixels separately, after
// the sums.
QRect ColunaTemas::GeometriaTile(int i) {
    const int col = i % 2, lin = i / 2;
    const int x = kMargem + col * (kTileL + kVao);
    const int y = kMargem + lin * (kTileA + kVao);
    return QRect(PixelsDeTwips(x), PixelsDeTwips(y), PixelsDeTwips(kTileL), PixelsDeTwips(kTileA));
}

// The flag is kept as a reference and read at the moment of a click, so the caller's variable must
// outlive the column and may turn true later. The frames and the notice are made before any tile,
// which leaves them lower in the stacking order until PoeMarca raises them.
ColunaTemas::ColunaTemas(ModeloTemas& modelo, const bool& cargaConcluida, Dialogos& dialogos,
                         QWidget* pai)
    : QWidget(pai), modelo_(modelo), cargaConcluida_(cargaConcluida), dialogos_(dialogos) {
    setObjectName(QStringLiteral("PicContainer"));
    marcaAtual_ = new Moldura(this, Moldura::Tipo::Ativo);
    marcaAtual_->setObjectName(QStringLiteral("PicTemaAtual"));
    marcaAtual_->hide();
    marcaProximo_ = new Moldura(this, Moldura::Tipo::Proximo);
    marcaProximo_->setObjectName(QStringLiteral("PicTemaAtivado"));
    marcaProximo_->hide();
    avisoProximo_ = new QLabel(QStringLiteral("Próximo tema definido"), this);
    avisoProximo_->setObjectName(QStringLiteral("PicAvisoProximo"));
    avisoProximo_->adjustSize();
    avisoProximo_->setAttribute(Qt::WA_TransparentForMouseEvents);
    avisoProximo_->hide();
    timerAviso_ = new QTimer(this);
    timerAviso_->setObjectName(QStringLiteral("TimerProximoTema"));
    timerAviso_->setInterval(3000);
    connect(timerAviso_, &QTimer::timeout, this, &ColunaTemas::TimerProximoTema_Timer);
    // The default blocks until the menu closes. A replacement must do the same, because MenuPopup
    // reads the chosen command as soon as this returns.
    executaMenu_ = [](QMenu& m) { m.exec(QCursor::pos()); };
    connect(&modelo_, &ModeloTemas::temaMudou, this, &ColunaTemas::VesteTile);
    // setChecked emits toggled but not clicked, so following the model here doesn't run
    // ChkIM_Click and start a loop. The index is used unchecked and must lie within the tile
    // array.
    connect(&modelo_, &ModeloTemas::habilitacaoMudou, this, [this](int i, bool sim) {
        if (tiles_[i].chave) tiles_[i].chave->setChecked(sim);
    });
    connect(&modelo_, &ModeloTemas::marcasMudaram, this, &ColunaTemas::MarcaAtual);
    connect(&modelo_, &ModeloTemas::proximoMarcado, this, &ColunaTemas::MarcaProximo);
    connect(&modelo_, &ModeloTemas::temaAplicado, avisoProximo_, &QWidget::hide);
    carregaObjetos(1);
}

// Can be called again with a larger n: tiles that exist are skipped and only the new ones are
// built. A count outside 1..kNumTemas is clamped, so 0 still gives one tile.
void ColunaTemas::carregaObjetos(int n) {
    n = std::clamp(n, 1, kNumTemas);
    for (int i = 0; i < n; ++i) {
        if (tiles_[i].fundo) continue;
        const QRect g = GeometriaTile(i);
        auto* tile = new QWidget(this);
        tile->setObjectName(QStringLiteral("PicImgFundo%1").arg(i));
        tile->setGeometry(g);
        tile->setAutoFillBackground(true);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setToolTip(QStringLiteral("Tema %1: clique para o próximo, duplo clique para aplicar "
                                        "já, botão direito para o menu")
                             .arg(i + 1));
        tile->installEventFilter(this);
        auto* img = new QLabel(tile);
        img->setObjectName(QStringLiteral("ImgFundo%1").arg(i));
        img->setGeometry(1, 1, g.width() - 2, g.height() - 2);
        img->setScaledContents(true);
        // Lets the mouse through to the tile below, the object whose events the filter handles.
        img->setAttribute(Qt::WA_TransparentForMouseEvents);
        img->setPixmap(TileSemFigura(g.size()));
        auto* chk = new QCheckBox(tile);
        chk->setObjectName(QStringLiteral("ChkIM%1").arg(i));
        chk->setChecked(modelo_.Habilitado(i));
        chk->move(2, 2);
        chk->setToolTip(QStringLiteral("Ativado: o tema entra no sorteio"));
        connect(chk, &QCheckBox::clicked, this, [this, i] { ChkIM_Click(i); });
        auto* config = new QLabel(QStringLiteral("▾"), tile);
        config->setObjectName(QStringLiteral("PicConfigTema%1").arg(i));
        config->setAlignment(Qt::AlignCenter);
        config->setGeometry(g.width() - 16, 2, 14, 14);
        config->setProperty("menuTema", true);
        config->setCursor(Qt::PointingHandCursor);
        config->setToolTip(QStringLiteral("Menu do tema"));
        config->installEventFilter(this);
        // The widgets must be stored before VesteTile runs, since it finds them through tiles_ and
        // returns at once when fundo is null.
        tiles_[i] = {tile, img, chk, config};
        VesteTile(i);
        tile->show();
    }
    // The last two tiles together always reach the right column and the bottom row. With n = 3,
    // tile 1 gives the right edge and tile 2 the lower one; n = 1 is treated as 2, so the column
    // is two tiles wide from the start.
    const QRect ultimo =
        GeometriaTile(std::max(n, 2) - 1).united(GeometriaTile(std::max(n, 2) - 2));
    // QRect::right() and bottom() are the last pixel inside the rectangle, so one is added to turn
    // them into a width and a height.
    setFixedSize(ultimo.right() + PixelsDeTwips(kMargem) + 1,
                 ultimo.bottom() + PixelsDeTwips(kMargem) + 1);
}

// A colour theme hides the picture label and shows the tile's own background. A picture theme gets
// a dark background and the label, which keeps the pixmap it had until the reading ends; on a new
// tile that is the striped one.
void ColunaTemas::VesteTile(int i) {
    const Tile& tile = tiles_[i];
    if (!tile.fundo) return;
    const TemaVisual& t = modelo_.Tema(i);
    QPalette pal = tile.fundo->palette();
    if (!t.EhImagem()) {
        tile.figura->hide();
        pal.setColor(QPalette::Window, ParaQColor(t.CordeFundo));
        tile.fundo->setPalette(pal);
        return;
    }
    pal.setColor(QPalette::Window, QColor(30, 32, 38));
    tile.fundo->setPalette(pal);
    if (!t.ArquivoImagem.isEmpty() && ArquivoExiste(t.ArquivoImagem)) {
        // Read off this thread: a huge picture takes seconds to decode.
        const QString arquivo = t.ArquivoImagem;
        // File name and size are copied here for the worker, which must not touch widgets or the
        // model. It hands back a QImage, and the QPixmap is made on the user-interface thread.
        const QSize tamanho = tile.figura->size();
        auto* vigia = new QFutureWatcher<QImage>(this);
        connect(vigia, &QFutureWatcherBase::finished, this, [this, i, arquivo, vigia] {
            vigia->deleteLater();
            const QImage img = vigia->result();
            // Only if the tile still shows that picture.
            const TemaVisual& agora = modelo_.Tema(i);
            // If the theme goes from picture A to B while A is still being read, A's result no
            // longer matches the theme and is dropped. A picture that could not be decoded leaves
            // the label as it was.
            if (!img.isNull() && agora.EhImagem() && agora.ArquivoImagem == arquivo)
                tiles_[i].figura->setPixmap(QPixmap::fromImage(img));
        });
        // The future is set after the connection, so a reading that ends at once is still
        // reported. The picture is asked for at twice the label's size and then smoothly scaled to
        // exactly that size, stretched if its proportions differ.
        vigia->setFuture(EmSegundoPlano([arquivo, tamanho] {
            const QImage img = CarregaFigura(arquivo, tamanho * 2, kMemoriaMiniatura);
            return img.isNull()
                       ? img
                       : img.scaled(tamanho, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }));
    }
    tile.figura->show();
}

// An index out of range or a tile not built yet leaves the mark where it was, shown or hidden.
void ColunaTemas::PoeMarca(QWidget* marca, int i) {
    if (i < 0 || i >= kNumTemas || !tiles_[i].fundo) return;
    // The frame stands out 8 / 2 + 1 = 5 pixels on each side, so a tile of 75 x 52 gets a frame of
    // 85 x 62.
    marca->setGeometry(
        tiles_[i].fundo->geometry().adjusted(-kFolgaMoldura / 2 - 1, -kFolgaMoldura / 2 - 1,
                                             kFolgaMoldura / 2 + 1, kFolgaMoldura / 2 + 1));
    marca->show();
    marca->raise(); // it only paints its border (and the fixed tag), the tile shows through
    avisoProximo_->raise();
}

void ColunaTemas::MarcaAtual() {
    const IndicesTema& ind = modelo_.Indices();
    PoeMarca(marcaAtual_, ind.TemaAtual);
    // The member is a plain QWidget pointer because Moldura is known only in this source file. The
    // cast holds as long as the constructor puts a Moldura there.
    static_cast<Moldura*>(marcaAtual_)
        ->SetTipo(ind.TemaAtual == ind.TemaFixo ? Moldura::Tipo::Fixo : Moldura::Tipo::Ativo);
}

// An index without a tile, such as -1, means that no next theme is chosen and takes the frame
// away.
void ColunaTemas::MarcaProximo(int i) {
    if (i < 0 || i >= kNumTemas || !tiles_[i].fundo) {
        marcaProximo_->hide();
        return;
    }
    PoeMarca(marcaProximo_, i);
    const QPoint centro = tiles_[i].fundo->geometry().center();
    // The notice starts at the tile's centre unless it would run over the right edge. In a column
    // 170 wide with a notice of 120, a centre at x = 126 is pulled back to 50, while one at 42
    // stays.
    avisoProximo_->move(std::min(centro.x(), width() - avisoProximo_->width()), centro.y());
    avisoProximo_->show();
    avisoProximo_->raise();
    // Starting a running timer restarts it, so each new choice keeps the notice up for the full
    // three seconds.
    timerAviso_->start();
}

void ColunaTemas::ImgFundo_Click(int i) {
    if (cargaConcluida_) modelo_.EscolheProximo(i);
}

void ColunaTemas::ImgFundo_DblClick(int i) {
    if (cargaConcluida_) modelo_.AplicaAgora(i, true);
}

void ColunaTemas::TimerProximoTema_Timer() {
    avisoProximo_->hide();
    // The timer repeats by default, so it is stopped by hand after its first shot.
    timerAviso_->stop();
}

void ColunaTemas::ChkIM_Click(int i) {
    if (i < 0 || i >= kNumTemas || !tiles_[i].chave) return;
    // The box has already flipped when clicked arrives, so its state is the one the operator
    // wants.
    PoeChave(i, tiles_[i].chave->isChecked());
}

// Shared by the tile's check box and the menu entry. A false from Desliga means the model refused,
// and the operator is told why.
void ColunaTemas::PoeChave(int i, bool ligada) {
    if (ligada)
        modelo_.Habilita(i, true);
    else if (!modelo_.Desliga(i))
        dialogos_.Mensagem(kMensagemUmTemaAtivo);
}

// The small button asks for the partial menu, which hides the apply entry and its separator; a
// right click gets the whole one. Ticks are read from the model on each build. The menu is a child
// of the column, so the caller should delete it after use or it stays until the column goes.
QMenu* ColunaTemas::MontaMenu(int index, bool parcial) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mntrocar"));
    menu->setTitle(QStringLiteral("Trocar"));
    auto* usar = menu->addAction(QStringLiteral("Aplicar Tema"));
    usar->setObjectName(QStringLiteral("mnUsarImagem"));
    auto* separa1 = menu->addSeparator();
    usar->setVisible(!parcial);
    separa1->setVisible(!parcial);
    auto* configurar = menu->addAction(QStringLiteral("Configurar Tema"));
    configurar->setObjectName(QStringLiteral("MnConfigurarTema"));
    menu->addSeparator();
    auto* ativado = menu->addAction(QStringLiteral("Ativado"));
    ativado->setObjectName(QStringLiteral("MntemaAtivado"));
    ativado->setCheckable(true);
    ativado->setChecked(modelo_.Habilitado(index));
    menu->addSeparator();
    auto* fixar = menu->addAction(QStringLiteral("Fixar neste Tema"));
    fixar->setObjectName(QStringLiteral("mnFixarTema"));
    fixar->setCheckable(true);
    fixar->setChecked(modelo_.Indices().TemaFixo == index);
    // Each entry carries its command as a number, which MenuPopup turns back into a ComandoTema.
    // An entry without data would read as 0, which is Nenhum.
    usar->setData(static_cast<int>(ComandoTema::UsarImagem));
    configurar->setData(static_cast<int>(ComandoTema::Configurar));
    ativado->setData(static_cast<int>(ComandoTema::StatusAtivar));
    fixar->setData(static_cast<int>(ComandoTema::FixarTema));
    return menu;
}

void ColunaTemas::MenuPopup(int index, bool parcial) {
    if (index < 0 || index >= kNumTemas) return;
    QMenu* menu = MontaMenu(index, parcial);
    ComandoTema comando = ComandoTema::Nenhum;
    // The lambda holds a reference to a local variable, which is valid because the menu has closed
    // before this function ends. Closing the menu without a choice leaves Nenhum, and AgeNoComando
    // then does nothing.
    connect(menu, &QMenu::triggered, menu,
            [&comando](QAction* a) { comando = static_cast<ComandoTema>(a->data().toInt()); });
    executaMenu_(*menu);
    menu->deleteLater();
    // Acting only now means that a dialog or message opened by the command doesn't appear while
    // the menu is still up.
    AgeNoComando(index, comando);
}

void ColunaTemas::AgeNoComando(int t, ComandoTema comando) {
    if (t < 0 || t >= kNumTemas) return;
    if (comando == ComandoTema::Configurar) {
        emit configurar(t);
    } else if (comando == ComandoTema::UsarImagem) {
        modelo_.AplicaAgora(t, false);
    } else if (comando == ComandoTema::StatusAtivar) {
        // The new state is the opposite of the model's, not the tick of the menu entry, which Qt
        // has already flipped by then.
        PoeChave(t, !modelo_.Habilitado(t));
    } else if (comando == ComandoTema::FixarTema) {
        modelo_.AlternaFixo(t);
    }
}

bool ColunaTemas::eventFilter(QObject* o, QEvent* e) {
    // Tiles not built yet hold null pointers and match no object, so the loop can run over the
    // whole array.
    for (int i = 0; i < kNumTemas; ++i) {
        if (o == tiles_[i].menu && e->type() == QEvent::MouseButtonRelease) {
            MenuPopup(i, true);
            // Consuming the release stops it from going on to the parent tile, where it would
            // count as a click and choose the next theme.
            return true;
        }
        if (o != tiles_[i].fundo) continue;
        if (e->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            if (cargaConcluida_) MenuPopup(i, false);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            ImgFundo_Click(i);
            return true;
        }
        // Qt sends a press and a release before the double click, so ImgFundo_Click has already
        // run for this tile when the theme is applied.
        if (e->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            ImgFundo_DblClick(i);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace quelvana
