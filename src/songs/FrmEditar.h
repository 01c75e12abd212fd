#pragma once
// The song editor (" Quelvana - Editar"): title, singer and lyrics; beside them a miniature of
// the projection showing the stanza under the caret as it will be projected, at the size the
// whole song gets. The fitting runs at every change; letters too small show a box whose link
// cuts the over-tall stanzas in two.
#include "ajuste_fonte.h"
#include "editor.h"
#include "themes/tema.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quelvana {

class Dialogos;

// What the editor needs to know of the projection: its size, the typeface and look of the
// current theme, its picture, and the operator's alignment.
struct ProjecaoDoEditor {
    int largura = 1920, altura = 1080;
    TemaVisual tema;
    QImage figura; // the theme's picture, or none
    int Alinhamento = 2;
};

class FrmEditar final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmEditar)
public:
    FrmEditar(ProjecaoDoEditor projecao, Dialogos& dialogos, QWidget* dono = nullptr);

    // Set by the caller before the editor opens.
    ModoEditor Modo = ModoEditor::Adicionar;
    QString ArquivoEditado;
    QString Pasta; // the song list's folder
    // After it closes: the path written, or "Cancelar".
    QString ResultadoEditor = QStringLiteral("Cancelar");

    void Preenche(const QString& titulo, const QString& cantor, const QString& letra);
    void Form_Load();

    void Text2_Change();
    void MostraEstrofe();
    void Label22_Click();
    void Command1_Click();
    void Command2_Click();
    // The fitting pass of the editor; returns the fitted text.
    QString AjustaLabel(const QString& texto, bool EditaLetra, bool EditaText);

    // Measures text as projected (tests give their own).
    Medidor medidor;

    QLineEdit* Text1 = nullptr;      // "Titulo:"
    QLineEdit* Text3 = nullptr;      // "Cantor:"
    QPlainTextEdit* Text2 = nullptr; // "Letra:"
    QLabel* PMini = nullptr;
    QLabel* LbTamanho = nullptr; // "Tamanho da fonte: "
    QWidget* PicAdicionar = nullptr;
    QWidget* PicEditar = nullptr;
    QWidget* PicLinhasGrandes = nullptr;
    QLabel* Label22 = nullptr; // "Ou clique aqui para ajustar automaticamente"
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The stanza the miniature shows and its size (points on the projection).
    QString EstrofeMostrada;
    int TamanhoDaFonte = 0;
    // Why there is no font size (shown in its place): "" for empty lyrics.
    QString SemTamanho;
    // The miniature as drawn last.
    const QImage& Miniatura() const { return miniatura_; }

    static constexpr QSize kTamanho{940, 600};

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void DesenhaMiniatura();
    QString LetraComCrLf() const;

    ProjecaoDoEditor projecao_;
    Dialogos& dialogos_;
    bool AvisoLinhaLonga = false;
    bool escrevendo_ = false;
    QImage miniatura_;
};

} // namespace quelvana
