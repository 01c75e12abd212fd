#include "FrmUp.h"

#include "console/ProgressBarXP.h"
#include "instalador.h"
#include "net/DL.h"
#include "settings/ajustes.h"
#include "util/dialogos.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

namespace quelvana {

namespace {
const QString kTitulo = QStringLiteral("Quelvana");
const QString kFalhaDownload = QStringLiteral("Não foi possivel fazer o download da atualização");
} // namespace

FrmUp::FrmUp(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos, RespostaUpdate resposta,
             QString pastaDownload, QString urlDownloadManual, std::function<void(int)> encerra,
             QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), cliente_(cliente),
      ajustes_(ajustes), dialogos_(dialogos), resposta_(std::move(resposta)),
      pasta_(std::move(pastaDownload)), urlManual_(std::move(urlDownloadManual)),
      encerra_(std::move(encerra)) {
    setObjectName(QStringLiteral("FrmUp"));
    setWindowTitle(QStringLiteral(" Zentavo Update"));
    setModal(true);
    setFixedSize(kTamanho);
    auto* titulo = new QLabel(QStringLiteral("Zentavo - Update do ") + kTitulo, this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    titulo->setFont(f);
    auto* texto = new QLabel(QStringLiteral("Fazendo o download da versão mais recente..."), this);
    Barra = new ProgressBarXP(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setObjectName(QStringLiteral("ProgressBarXP"));
    Barra->setFixedHeight(18);
    Barra->SetShowText(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(texto);
    l->addWidget(Barra);
}

void FrmUp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (iniciado_) return;
    iniciado_ = true;
    QTimer::singleShot(0, this, &FrmUp::Executa);
}

// No close box and no Escape: the window ends when its work ends.
void FrmUp::closeEvent(QCloseEvent* e) {
    if (fim_ == Fim::EmCurso)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void FrmUp::reject() {
    if (fim_ != Fim::EmCurso) QDialog::reject();
}

void FrmUp::Termina(Fim fim) {
    fim_ = fim;
    done(fim == Fim::Instalador ? QDialog::Accepted : QDialog::Rejected);
}

void FrmUp::Executa() {
    QDir().mkpath(pasta_);
    arquivo_ = QDir(pasta_).filePath(NomeDoInstalador(kTitulo));
    QFile::remove(arquivo_);

    // A fresh transfer control: one that timed out before would stay deaf.
    auto* dl = new DL(cliente_, this);
    dl->hide();
    connect(dl, &DL::porcento, Barra, &ProgressBarXP::SetValue);
    connect(dl, &DL::terminado, this, [this, dl](TransferStatus status) {
        dl->deleteLater();
        Baixou(status);
    });
    if (!dl->Download(resposta_.instalador, arquivo_, QStringLiteral("Id"), 30).isEmpty())
        Baixou(TransferStatus::TempoEsgotado);
}

void FrmUp::Baixou(TransferStatus status) {
    if (status != TransferStatus::Completo) {
        QFile::remove(arquivo_);
        dialogos_.Mensagem(kFalhaDownload + QStringLiteral("\r\r") +
                               QStringLiteral("Baixe e instale a versão mais recente do ") +
                               kTitulo + QStringLiteral(" no nosso site: ") + urlManual_,
                           IconeMensagem::Aviso);
        Termina(Fim::FalhaNoDownload);
        return;
    }
    if (!QFile::exists(arquivo_)) {
        dialogos_.Mensagem(kFalhaDownload + QStringLiteral("\r\r") +
                               QStringLiteral("Para atualizar, acesse nosso site e faça o download "
                                              "e instalação da cópia mais recente do ") +
                               kTitulo,
                           IconeMensagem::Aviso);
        dialogos_.AbreOuAvisa(urlManual_);
        Termina(Fim::FalhaNoDownload);
        return;
    }
    // Nothing downloaded is run unless it is the very file the service announced.
    if (resposta_.sha256.isEmpty() || Sha256DoArquivo(arquivo_) != resposta_.sha256) {
        QFile::remove(arquivo_);
        dialogos_.Mensagem(
            resposta_.sha256.isEmpty()
                ? QStringLiteral("O servidor de atualização não informou a assinatura (SHA-256) "
                                 "do arquivo baixado. Por segurança, o arquivo foi apagado e "
                                 "nada foi instalado.")
                : QStringLiteral("O arquivo baixado não confere com a assinatura (SHA-256) "
                                 "informada pelo servidor de atualização. Por segurança, o "
                                 "arquivo foi apagado e nada foi instalado."),
            IconeMensagem::Aviso);
        Termina(Fim::NaoConfere);
        return;
    }
    if (!dialogos_.Pergunta(QStringLiteral("O ") + kTitulo +
                            QStringLiteral(" será fechado para que a atualização seja feita") +
                            QStringLiteral("\r\rDeseja instalar a versão ") + resposta_.versao +
                            QStringLiteral(" agora?"))) {
        dialogos_.Mensagem(QStringLiteral("A atualização não foi instalada. O arquivo de "
                                          "instalação ficou em ") +
                               QDir::toNativeSeparators(arquivo_),
                           IconeMensagem::Informacao);
        Termina(Fim::Adiado);
        return;
    }
    const QStringList comando =
        ComandoDoInstalador(ajustes_.ComandoInstalador(), arquivo_, geteuid() == 0);
    const bool iniciado =
        !comando.isEmpty() && QProcess::startDetached(comando.first(), comando.mid(1));
    if (!iniciado) {
        // Ending the program would leave the church with neither version running.
        dialogos_.Mensagem(QStringLiteral("Se a instalação não iniciar automaticamente, instale "
                                          "manualmente através do arquivo de instalação que foi "
                                          "baixado para a pasta ") +
                               QDir::toNativeSeparators(pasta_),
                           IconeMensagem::Informacao);
        Termina(Fim::SemInstalador);
        return;
    }
    const auto encerra = encerra_; // the window may go once it is done
    Termina(Fim::Instalador);
    if (encerra) encerra(1);
}

} // namespace quelvana
