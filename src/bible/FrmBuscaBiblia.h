#pragma once
// "Buscar na Bíblia": verses found by their words in the version on screen. Typing lists them at
// once (the version's index is built on a worker the first time it is searched), with the words
// marked and the hits of each book counted; Enter or a double click puts the verse in the Bible
// list and on the projector, as a typed reference would be.
#include "indice_palavras.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quelvana {

class AcervoBiblias;
class IndicesBiblia;

class FrmBuscaBiblia final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmBuscaBiblia)
public:
    FrmBuscaBiblia(AcervoBiblias& acervo, IndicesBiblia& indices, QWidget* pai = nullptr);
    ~FrmBuscaBiblia() override;

    // Opens the window searching `texto` (the box keeps what was typed when empty).
    void Abre(const QString& texto = {});
    // The version on screen changed: the search runs again in the new one.
    void VersaoMudou();

    // At most this many verses are listed (every hit is counted).
    static constexpr int kMaximoListado = 300;
    static constexpr int kLarguraSobreOPainel = 410;

signals:
    // A verse chosen ("Mateus 13:31").
    void exibir(const QString& referencia);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Posiciona();
    void Procura();
    void Exibe();
    void Mostra(const AchadosBiblia& r, const ConsultaBiblia& c);

    AcervoBiblias& acervo_;
    IndicesBiblia& indices_;
    QLineEdit* TextPalavras = nullptr;
    QComboBox* ComboOnde = nullptr;
    QLabel* LabelResumo = nullptr;
    QListWidget* ListResultados = nullptr;
    QPushButton* CmdExibir = nullptr;
};

} // namespace quelvana
