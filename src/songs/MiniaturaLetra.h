#pragma once
// The fit preview of lyrics being typed, shared by the song editor and the lyrics window: a
// miniature of the projection showing the stanza under the caret as it will be projected, at
// the size the whole song gets, the font size line below it, and the box that appears when the
// letters come out too small, whose link cuts the over-tall stanzas in two.
#include "ajuste_fonte.h"
#include "projection/bloco_texto.h"
#include "themes/tema.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace quelvana {

class Dialogos;

// What the preview needs to know of the projection: its size, the typeface and look of the
// current theme, its picture, and the operator's alignment.
struct ProjecaoDoEditor {
    int largura = 1920, altura = 1080;
    TemaVisual tema;
    QImage figura; // the theme's picture, or none
    Alinhamento alinhamento = Alinhamento::Centro;
};

class MiniaturaLetra final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MiniaturaLetra)
public:
    // The editor fits as the song will load in the theme's typeface and refuses lines over
    // 200 characters. The lyrics window previews text from a page: it always draws in Arial,
    // starts the fitting 10 points above the ideal size, refuses only what a load refuses, and
    // shows the too-small box 300 ms after the last change rather than at every keystroke.
    enum class Uso { Editor, Busca };
    MiniaturaLetra(ProjecaoDoEditor projecao, Dialogos& dialogos, QPlainTextEdit* letra, Uso uso,
                   QWidget* pai);

    // The lyrics changed: fit them again and show the stanza under the caret.
    void Atualiza();
    void MostraEstrofe();
    // The fitting pass; returns the fitted text.
    QString AjustaLabel(const QString& texto, bool EditaLetra, bool EditaText);
    // The lyrics box's text with lines ending in CR LF.
    QString LetraComCrLf() const;

    // Measures text as projected (tests give their own).
    void UsaMedidor(Medidor m) { medidor = std::move(m); }

    // The stanza the miniature shows and its size (points on the projection).
    const QString& EstrofeMostrada() const { return estrofeMostrada_; }
    int TamanhoDaFonte() const { return tamanhoDaFonte_; }
    // Why there is no font size (shown in its place): "" for empty lyrics.
    const QString& SemTamanho() const { return semTamanho_; }
    // The miniature as drawn last.
    const QImage& Miniatura() const { return miniatura_; }

    static constexpr QSize kTamanho{368, 492};

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The box's link ("Ou clique aqui para ajustar automaticamente"): cut the over-tall
    // stanzas, in the lyrics box too.
    void Label22_Click();
    Medidor medidor;
    QString estrofeMostrada_;
    int tamanhoDaFonte_ = 0;
    QString semTamanho_;
    QLabel* PMini = nullptr;
    QLabel* LbTamanho = nullptr; // "Tamanho da fonte: "
    QWidget* PicLinhasGrandes = nullptr;
    QLabel* Label22 = nullptr;               // "Ou clique aqui para ajustar automaticamente"
    QTimer* TimerPicLetrasGrandes = nullptr; // the lyrics window's
    void DesenhaMiniatura();
    QString Fonte() const;

    ProjecaoDoEditor projecao_;
    Dialogos& dialogos_;
    QPlainTextEdit* letra_;
    Uso uso_;
    bool AvisoLinhaLonga = false;
    int z_ = 0; // TamanhodaFonte of the last fitting
    QImage miniatura_;
};

} // namespace quelvana
