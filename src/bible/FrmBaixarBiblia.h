#pragma once
// "Pesquisar versões": looks up the Bible versions the download service offers, ticks the ones
// installed, and in one pass downloads the ticked ones and removes the unticked installed ones
// (after asking). A version joins the Bible folder whole or not at all: its two files are
// received under temporary names, checked as Bible files, and only then moved in together.
#include "lista_versoes.h"
#include "net/pedido.h"
#include "transferencias/DL.h"

#include <QList>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

namespace quelvana {

class CadeiaDePedidos;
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

    // Stops a running pass as "Interromper" does (the operator window closing).
    void Interrompe();

    bool PassoEmCurso() const { return emCurso_; }
    bool Pesquisando() const { return !pesquisa_.isNull(); }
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
    // Version `tag` was installed under the name the service gave it.
    void versaoInstalada(const QString& tag, const QString& nome);
    // A pass downloaded or removed something: the version set is to be read again.
    void versoesMudaram();
    // A search, or a pass, came to its end (done, failed or stopped).
    void pesquisaTerminada();
    void passoTerminado();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Its controls' handlers.
    void Command1_Click(); // "Pesquisar"
    void Command3_Click(); // "Iniciar Download" / "Interromper"
    void Command2_Click(); // "Fechar"
    void Image4_Click();   // folds the search part away and back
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
    // The search: the plain socket fetch, a fresh transfer control, the request object.
    void Pesquisa(const QString& url);
    void ListaChegou(const QString& resposta);
    void FimDaPesquisa();
    void MostraStatus(const QString& texto);
    // The pass, one step at a time: the next ticked version (or removal), its two files, and
    // moving them in together.
    void ProximaVersao();
    void IniciaVersao();
    void ProximaParte();
    void InstalaVersao();
    void TerminaPasso();
    void FimDoPasso();
    void Reposiciona();
    bool Instalada(const QString& tag) const;

    ClienteHttp& cliente_;
    Dialogos& dialogos_;
    QString site_;
    QString pasta_;
    QList<VersaoOferecida> oferecidas_;
    QPointer<CadeiaDePedidos> pesquisa_;
    QPointer<DL> dlArquivo_;  // made again for every file
    QTimer* pausa_ = nullptr; // lets "Já existe: …" be read
    std::unique_ptr<QTemporaryDir> recebidos_;
    QStringList chegaram_;
    QStringList falhas_;     // versions of this pass that could not be installed
    QStringList instaladas_; // versions this pass installed: "Bíblia Livre (BLIVRE)"
    int indice_ = 0, parte_ = 0;
    bool falhouVersao_ = false;
    bool semPasta_ = false; // the Bible folder could not be written
    bool baixou_ = false, removeu_ = false;
    bool parar_ = false;
    bool emCurso_ = false;
    bool dobrada_ = false;
    bool ajustandoMarca_ = false;
};

} // namespace quelvana
