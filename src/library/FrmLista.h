#pragma once
// The event list (" Lista de louvores", heading "Lista de eventos"): the running order of a
// service, songs and passages shown one after the other with a double click. A small borderless
// window beside the operator window; the list is written to "Dados/agenda.dat" at every change.
#include <QWidget>

class QListWidget;
class QPushButton;

namespace quelvana {

class Dialogos;

class FrmLista final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmLista)
public:
    FrmLista(QString arquivoAgenda, Dialogos& dialogos, QWidget* dono);

    // Reads the file and places the window beside `operador`.
    void Form_Load();
    // Selects `entrada`, appending it when the list does not hold it yet.
    void PorNaLista(const QString& entrada);
    QStringList Entradas() const;

    static constexpr QSize kTamanho{300, 560};

signals:
    // The operator asked to show an entry.
    void mostrar(const QString& entrada);
    // The entries changed (read, added, removed, cleared).
    void mudou();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    void ButtonZv1_Click(); // "&Exibir" (also a double click or Enter)
    void ButtonZv2_Click(); // "Remover Item"
    void Command1_Click();  // "Limpar"
    QListWidget* List1 = nullptr;
    QPushButton* ButtonZv1 = nullptr;
    QPushButton* ButtonZv2 = nullptr;
    QPushButton* Command1 = nullptr;
    void Grava();
    QString arquivo_;
    Dialogos& dialogos_;
};

} // namespace quelvana
