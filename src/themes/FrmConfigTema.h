#pragma once
// The theme dialog: edits one theme's background (picture or colour), typeface, colours,
// outline, shadow, capitals and fade on a working copy, with a sample drawn the way the
// projection draws it. "&OK" stores the theme (memory and settings) and shows it again when it
// is on the projection; "&Cancelar" and the close image discard everything.
#include "tema.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quelvana {

class AmostraCor;
class Dialogos;
class ModeloTemas;

inline const QString kMensagemFundoNaoEncontrado =
    QStringLiteral("Arquivo de imagem de fundo não encontrado");

class FrmConfigTema final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmConfigTema)
public:
    using EscolheImagem = std::function<void(std::function<void(const QString&)> escolhida)>;
    // `escolheImagem`: the picture chooser ("Trocar Imagem"); it hands the function it is given
    // a path, or "" when none was chosen, once it closes.
    // `projecao`: the projection's size, for the sample's proportions.
    FrmConfigTema(ModeloTemas& modelo, int indice, QSize projecao, Dialogos& dialogos,
                  EscolheImagem escolheImagem, QWidget* pai = nullptr);

    void UsaEscolheImagem(EscolheImagem escolhe) { escolheImagem_ = std::move(escolhe); }

    // The working copy, and the sample as last drawn (for tests and the benchmark).
    const TemaVisual& Copia() const { return copia_; }
    const QImage& Previa() const { return previa_; }
    // Draws the sample again from the working copy.
    void Escreve();

    // The picture chosen: its path kept, its file name shown.
    void DefineFigura(const QString& caminho);

signals:
    // The background picture was read (in the background) and the sample drawn with it.
    void figuraLida();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    // The handlers, as the controls reach them.
    void Check1_Click();
    void Command1_Click();
    void PicFundo_Click();
    void Text1_Change();
    void Command2_Click();
    void Command3_Click();
    void Form_Load();
    void MontaControles();
    void LeFigura(const QString& caminho);
    // A swatch that writes `campo` of the working copy as it changes (none: the caller wires it).
    AmostraCor* NovaAmostra(const char* nome, QPoint onde, CorRef TemaVisual::*campo);
    bool TemFigura() const;

    ModeloTemas& modelo_;
    int indice_;
    QSize projecao_;
    Dialogos& dialogos_;
    EscolheImagem escolheImagem_;
    TemaVisual copia_;
    QImage figura_;                   // the chosen background picture, read at the sample's scale
    QString figuraPedida_;            // the picture being read for it
    std::optional<QColor> fundoTemp_; // the background swatch held down
    QImage previa_;
    bool carregando_ = false;

    QCheckBox* Check1 = nullptr;
    QWidget* Pic1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QString caminhoFigura_; // the picture's whole path
    QPushButton* Command1 = nullptr;
    AmostraCor* Picture6 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* PicFundo = nullptr;
    QComboBox* Combo1 = nullptr;
    QCheckBox* CheckMaiusculas = nullptr;
    AmostraCor* Picture2 = nullptr;
    QCheckBox* CheckContorno = nullptr;
    AmostraCor* PicContorno = nullptr;
    QCheckBox* CheckSombra = nullptr;
    AmostraCor* PicSombra = nullptr;
    QCheckBox* CheckEfeito = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};

} // namespace quelvana
