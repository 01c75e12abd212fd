#pragma once
// The download window of an update: downloads the package with a progress bar into the
// download folder, checks it against the SHA-256 the service gave, and, once the operator
// confirms, hands it to the system's package installer and ends the program. A package that
// cannot be checked is deleted and nothing is run.
#include "net/DL.h"
#include "update/versao.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace quelvana {

class Ajustes;
class ClienteHttp;
class Dialogos;
class ProgressBarXP;

class FrmUp final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmUp)
public:
    FrmUp(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos, RespostaUpdate resposta,
          QString pastaDownload, QString urlDownloadManual, std::function<void(int)> encerra,
          QWidget* pai = nullptr);

    enum class Fim { EmCurso, FalhaNoDownload, NaoConfere, Adiado, Instalador, SemInstalador };
    Fim Resultado() const { return fim_; }
    QString Arquivo() const { return arquivo_; }

    static constexpr QSize kTamanho{420, 130};

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    ProgressBarXP* Barra = nullptr;
    void Executa();
    void Baixou(TransferStatus status);
    void Termina(Fim fim);

    ClienteHttp& cliente_;
    Ajustes& ajustes_;
    Dialogos& dialogos_;
    RespostaUpdate resposta_;
    QString pasta_;
    QString urlManual_;
    std::function<void(int)> encerra_;
    QString arquivo_;
    Fim fim_ = Fim::EmCurso;
    bool iniciado_ = false;
};

} // namespace quelvana
