#pragma once
// "Pesquisar versões": looks up the Bible versions the download service offers, ticks the ones
// installed, and in one pass downloads the ticked ones and removes the unticked installed ones
// (after asking). A version joins the Bible folder whole or not at all: its two files are
// received under temporary names, checked as Bible files, and only then moved in together.
#include "lista_versoes.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quelvana {

class ClienteHttp;
class DL;
class Dialogos;
class ProgressBarXP;

class FrmBaixarBiblia final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmBaixarBiblia)
public:
    // `site`: the download service's base address; `pastaBiblia`: where versions live.
    FrmBaixarBiblia(ClienteHttp& cliente, Dialogos& dialogos, QString site, QString pastaBiblia,
                    QWidget* dono = nullptr);
    ~FrmBaixarBiblia() override;

    void Command1_Click(); // "Pesquisar"
    void Command3_Click(); // "Iniciar Download" / "Interromper"
    void Command2_Click(); // "Fechar"
    void Image4_Click();   // folds the search part away and back
    // Fetches the two files of row k (1-based); true when both are now in the Bible folder.
    bool BaixarArquivos(int k);
    // Stops a running pass as "Interromper" does (the operator window closing).
    void Interrompe();

    bool PassoEmCurso() const { return emCurso_; }
    bool Interrompido() const { return parar_; }
    bool Dobrada() const { return dobrada_; }
    const QList<VersaoOferecida>& Oferecidas() const { return oferecidas_; }

    // The plain socket fetch's port (80; tests run their own server).
    void UsaPortaSocket(quint16 porta) { portaSocket = porta; }
    // Pause after "Já existe: …", in milliseconds.
    void SetPausaJaExiste(int ms) { pausaJaExiste = ms; }

    static constexpr int kLargura = 430;
    // Up, in front, with the search box focused.
    void Mostra();

signals:
    // A pass downloaded or removed something: the version set is to be read again.
    void versoesMudaram();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    quint16 portaSocket = 80;
    int pausaJaExiste = 400;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr; // the copyright warning
    QListWidget* List1 = nullptr;
    QWidget* Painel = nullptr;
    QPushButton* Command3 = nullptr;
    ProgressBarXP* Progress1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Image4 = nullptr;
    void List1_Click(QListWidgetItem* item);
    QString Pesquisa(const QString& url);
    // Shows the status line and lets it be read for `ms`.
    void MostraStatus(const QString& texto, int pausaMs);
    void FimDoPasso();
    void Reposiciona();
    bool Instalada(const QString& tag) const;

    ClienteHttp& cliente_;
    Dialogos& dialogos_;
    QString site_;
    QString pasta_;
    QList<VersaoOferecida> oferecidas_;
    std::unique_ptr<DL> dlArquivo_; // made again for every file
    QStringList falhas_;            // versions of this pass that could not be installed
    bool parar_ = false;
    // From the start of a pass to the end of its loop, which an interruption only hastens.
    bool emCurso_ = false;
    bool pesquisando_ = false;
    bool dobrada_ = false;
    bool ajustandoMarca_ = false;
};

} // namespace quelvana
