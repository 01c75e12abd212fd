/*
 * Turns pictures into JPEG copies of a chosen size and settles where thumbnails sit on disk.
 * CriaMiniaturas goes through the pictures folder and gives each ".jpg" without a thumbnail to
 * CriaMiniatura, which loads it reduced, redraws it with GeraMiniatura and writes it with
 * SalvaJpeg. SalvaImagemViewPic takes the same last two steps for a picture already in memory. The
 * folder itself is the record of what is done: no state is kept between calls.
 */
#include "miniaturas.h"

#include "projection/figura.h"
#include "util/pastas.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cmath>

namespace quelvana {

namespace {
int Arredonda(double v) {
    return static_cast<int>(std::nearbyint(v)); // the default mode: halves to even
}
} // namespace

QString PastaImagens(const QString& pastaPrograma) {
    return CaminhoPrograma(pastaPrograma, QStringLiteral("\\Imagens"));
}

QString PastaMiniaturas(const QString& pastaImagens) {
    return CaminhoPrograma(pastaImagens, QStringLiteral("\\Mini"));
}

// The path returned need not exist: with no match on disk it is where CriaMiniatura will write the
// new thumbnail.
QString CaminhoMiniatura(const QString& pastaImagens, const QString& nome) {
    const QString mini = PastaMiniaturas(pastaImagens);
    const QString exato = QDir(mini).filePath(nome);
    if (QFileInfo::exists(exato)) return exato;
    // A library from a system that ignores case may name a thumbnail in another case: it is
    // this picture's only when no other picture has that very name ("a.jpg" never shows the
    // thumbnail of "A.jpg").
    const QString achado = ArquivoNaPasta(mini, nome);
    if (achado != exato &&
        !QFileInfo::exists(QDir(pastaImagens).filePath(QFileInfo(achado).fileName())))
        return achado;
    return exato;
}

QSize TamanhoReduzido(QSize original, int lf, int af, bool manterProporcao) {
    const double w = original.width(), h = original.height();
    if (w <= 0 || h <= 0) return {};
    if (lf == 0 && af > 0) {
        lf = Arredonda(af * w / h);
    } else if (af == 0 && lf > 0) {
        af = Arredonda(lf * h / w);
    } else if (lf < 0 || af < 0 || (lf == 0 && af == 0)) {
        return original;
    } else if (manterProporcao) {
        // Both sides are above zero here, so the divisions hold. The side that must shrink more
        // decides: 1600 x 900 in 160 x 120 gives 7.5 against 10, so the width stays 160 and the
        // height becomes 90.
        if (h / af <= w / lf)
            af = Arredonda(lf * h / w);
        else
            lf = Arredonda(af * w / h);
    }
    // A very flat picture can round to nothing: 4000 x 10 at width 160 gives a height of 0.4, so
    // 0, raised to 1.
    return QSize(std::max(lf, 1), std::max(af, 1));
}

QImage GeraMiniatura(const QImage& figura, int lf, int af, bool manterProporcao) {
    const QSize t = TamanhoReduzido(figura.size(), lf, af, manterProporcao);
    if (t.isEmpty()) return {};
    QImage r(t, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; the black also shows through where the picture is
    // transparent.
    r.fill(Qt::black);
    QPainter p(&r);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r.rect(), figura);
    return r;
}

bool SalvaJpeg(const QImage& figura, const QString& destino, int qualidade) {
    if (figura.isNull()) return false;
    // The data goes to a temporary file that replaces `destino` only at commit, so a failed write
    // leaves an earlier file as it was.
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QImageWriter w(&f, "jpeg");
    w.setQuality(std::clamp(qualidade, 1, 100));
    if (!w.write(figura.convertToFormat(QImage::Format_RGB32))) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool ProporcaoAceita(QSize t) {
    if (t.isEmpty()) return false;
    // In 64 bits the product below cannot overflow. With a limit of 8, 800 x 100 passes and 801 x
    // 100 does not.
    const qint64 longo = std::max(t.width(), t.height()), curto = std::min(t.width(), t.height());
    return longo <= curto * kProporcaoMaxima;
}

bool SalvaImagemViewPic(const QImage& figura, const QString& destino, int largura, int altura,
                        int qualidade) {
    // With both sides given the result's size is fixed, so the proportion does not matter.
    if ((largura == 0 || altura == 0) && !ProporcaoAceita(figura.size())) return false;
    const QImage escalada = GeraMiniatura(figura, largura, altura, false);
    return !escalada.isNull() && SalvaJpeg(escalada, destino, qualidade);
}

bool CriaMiniatura(const QString& pastaImagens, const QString& nome, bool forcar) {
    const QString destino = CaminhoMiniatura(pastaImagens, nome);
    if (!forcar && ArquivoExiste(destino)) return true;
    // Decoded at a few times the thumbnail's size at most: a 12000 x 9000 photo is read
    // reduced, never whole.
    const QImage figura =
        CarregaFigura(QDir(pastaImagens).filePath(nome), kTamanhoMiniatura * 4, kMemoriaMiniatura);
    if (figura.isNull()) return false;
    QDir().mkpath(QFileInfo(destino).absolutePath());
    return SalvaJpeg(
        GeraMiniatura(figura, kTamanhoMiniatura.width(), kTamanhoMiniatura.height(), false),
        destino, kQualidadeMiniatura);
}

int CriaMiniaturas(const QString& pastaImagens, const std::atomic<bool>* parar) {
    if (!QFileInfo(pastaImagens).isDir()) return 0;
    QDir().mkpath(PastaMiniaturas(pastaImagens));
    const QStringList todas = QDir(pastaImagens).entryList(QDir::Files | QDir::Readable);
    int feitas = 0;
    for (const QString& nome : todas) {
        // Looked at between pictures only: a stop waits for the one in hand.
        if (parar && parar->load()) break;
        if (!nome.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)) continue;
        // Tested here because CriaMiniatura also returns true for a thumbnail already there, which
        // would spoil the count.
        if (ArquivoExiste(CaminhoMiniatura(pastaImagens, nome))) continue;
        feitas += CriaMiniatura(pastaImagens, nome, true) ? 1 : 0;
    }
    return feitas;
}

} // namespace quelvana
