#pragma once
// The song editor (" Quelvana - Editar"): title, singer and lyrics, with the fit preview beside
// them, which fits again at every change.
#include "MiniaturaLetra.h"
#include "editor.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quelvana {

class Dialogos;

class FrmEditar final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmEditar)
public:
    FrmEditar(ProjecaoDoEditor projecao, Dialogos& dialogos, QWidget* dono = nullptr);

    // What it edits, set before it opens: a new song for the song list's folder `pasta`, or
    // the song in `arquivo`.
    void Edita(ModoEditor modo, const QString& pasta, const QString& arquivo = {});
    // After it closes: the path written, or "Cancelar".
    const QString& ResultadoEditor() const { return resultado_; }

    void Preenche(const QString& titulo, const QString& cantor, const QString& letra);
    void Form_Load();

    void MostraEstrofe() { Mini->MostraEstrofe(); }

    // The fit preview: miniature, font size, the too-small box.

    static constexpr QSize kTamanho{940, 600};

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Its controls' handlers.
    void Text2_Change();
    void Command1_Click();
    void Command2_Click();
    ModoEditor Modo = ModoEditor::Adicionar;
    QString ArquivoEditado;
    QString Pasta; // the song list's folder
    QString resultado_ = QStringLiteral("Cancelar");
    QLineEdit* Text1 = nullptr;      // "Titulo:"
    QLineEdit* Text3 = nullptr;      // "Cantor:"
    QPlainTextEdit* Text2 = nullptr; // "Letra:"
    MiniaturaLetra* Mini = nullptr;
    QWidget* PicAdicionar = nullptr;
    QWidget* PicEditar = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    Dialogos& dialogos_;
    bool escrevendo_ = false;
};

} // namespace quelvana
