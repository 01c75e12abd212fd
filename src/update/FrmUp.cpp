/*
 * Downloads an update package, checks it and, with the operator's consent, hands it to an
 * installer. Showing the window starts Executa, and from there the steps follow one another
 * through callbacks: package, SHA-256, signature file, signature check in the background, the
 * fields read by dpkg-deb, the signed comment, then Confirma. fim_ is the shared state: it stays
 * EmCurso until Termina sets an outcome, and the callbacks test it so that a cancelled window does
 * nothing more. A failed check goes through Recusa, which deletes what was downloaded.
 */
#include "FrmUp.h"

#include "assinatura.h"
#include "controles/ProgressBarXP.h"
#include "instalador.h"
#include "settings/ajustes.h"
#include "transferencias/DL.h"
#include "util/dialogos.h"
#include "util/segundo_plano.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

namespace quelvana {

namespace {
// Used in the messages and also in the file name given by NomeDoInstalador, so a change here
// reaches the downloaded file too.
const QString kTitulo = QStringLiteral("Quelvana");
const QString kFalhaDownload = QStringLiteral("Não foi possível fazer o download da atualização");
} // namespace

FrmUp::FrmUp(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos, RespostaUpdate resposta,
             QString pastaDownload, QString pastaPrivada, QString urlDownloadManual,
             std::function<void(int)> encerra, QWidget* pai, std::function<bool()> podePerguntar)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint),
      cliente_(cliente), ajustes_(ajustes), dialogos_(dialogos), resposta_(std::move(resposta)),
      pasta_(std::move(pastaDownload)), privada_(std::move(pastaPrivada)),
      urlManual_(std::move(urlDownloadManual)), encerra_(std::move(encerra)),
      podePerguntar_(std::move(podePerguntar)) {
    setObjectName(QStringLiteral("FrmUp"));
    setWindowTitle(QStringLiteral(" Zentavo Update"));
    setModal(false);
    setWindowModality(Qt::NonModal);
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
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("CmdCancelar"));
    connect(cancelar, &QPushButton::clicked, this, &FrmUp::Cancela);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(texto);
    l->addWidget(Barra);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    baixo->addWidget(cancelar);
    l->addLayout(baixo);
}

void FrmUp::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (iniciado_) return;
    iniciado_ = true;
    // Started from the event loop, once this event is over, because Executa may bring up a message
    // and end the dialog.
    QTimer::singleShot(0, this, &FrmUp::Executa);
}

// The close box and Escape cancel, as "Cancelar" does.
void FrmUp::closeEvent(QCloseEvent* e) {
    Cancela();
    QDialog::closeEvent(e);
}

// Escape arrives here. While the work runs it must go through Cancela to stop the transfer; once
// an outcome is set, only the plain closing is left.
void FrmUp::reject() {
    if (fim_ == Fim::EmCurso)
        Cancela();
    else
        QDialog::reject();
}

void FrmUp::Cancela() {
    // A second call, such as the closing of a window already cancelled, finds the outcome set and
    // leaves the files alone. After a postponed or started installation they are still needed.
    if (fim_ != Fim::EmCurso) return;
    delete dl_.data(); // its transfer stops, its partial file goes
    // The transfer is deleted first, so that nothing writes to the file while it is removed.
    QFile::remove(arquivo_);
    QFile::remove(assinatura_);
    esperaPergunta_ = false;
    Termina(Fim::Cancelado);
}

void FrmUp::Termina(Fim fim) {
    // Set before done, whose signals may lead to code that asks how the window ended.
    fim_ = fim;
    done(fim == Fim::Instalador ? QDialog::Accepted : QDialog::Rejected);
}

void FrmUp::Executa() {
    // Downloaded, checked and installed from a folder only this user can enter: nobody can
    // change the file between its check and the installer.
    if (PastaPrivada(privada_).isEmpty()) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível preparar uma pasta segura para a "
                                          "atualização em ") +
                               QDir::toNativeSeparators(privada_),
                           IconeMensagem::Aviso);
        Termina(Fim::FalhaNoDownload);
        return;
    }
    arquivo_ = QDir(privada_).filePath(NomeDoInstalador(kTitulo));
    assinatura_ = arquivo_ + QStringLiteral(".minisig");
    // A file left from an earlier run would pass the existence test in Baixou although nothing new
    // had arrived.
    QFile::remove(arquivo_);
    QFile::remove(assinatura_);
    Baixa(resposta_.instalador, arquivo_, kMaiorPacote, kDuracaoPacoteSegundos,
          [this](TransferStatus s) { Baixou(s); });
}

void FrmUp::Baixa(const QString& url, const QString& destino, qint64 limite, int duracao,
                  std::function<void(TransferStatus)> fim) {
    // A fresh transfer control: one that timed out before would stay deaf.
    auto* dl = new DL(cliente_, this);
    dl_ = dl;
    dl->hide();
    dl->LimitaArquivo(limite);
    dl->LimitaDuracao(duracao);
    connect(dl, &DL::porcento, Barra, &ProgressBarXP::SetValue);
    connect(dl, &DL::terminado, this, [this, dl, fim](TransferStatus status) {
        dl->deleteLater();
        if (fim_ == Fim::EmCurso) fim(status);
    });
    // A non-empty text returned here is taken as a transfer that did not begin, so fim is called
    // directly. Both callbacks treat a status other than Completo as a failure, so the exact one
    // passed makes no difference to them.
    if (!dl->Download(url, destino, QStringLiteral("Id"), kInatividadeSegundos).isEmpty())
        fim(TransferStatus::TempoEsgotado);
}

void FrmUp::Recusa(const QString& mensagem) {
    QFile::remove(arquivo_);
    QFile::remove(assinatura_);
    dialogos_.Mensagem(mensagem, IconeMensagem::Aviso);
    Termina(Fim::NaoConfere);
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
    // The file the service announced arrived whole...
    if (resposta_.sha256.isEmpty() || Sha256DoArquivo(arquivo_) != resposta_.sha256) {
        Recusa(resposta_.sha256.isEmpty()
                   ? QStringLiteral("O servidor de atualização não informou a assinatura "
                                    "(SHA-256) do arquivo baixado. Por segurança, o arquivo foi "
                                    "apagado e nada foi instalado.")
                   : QStringLiteral("O arquivo baixado não confere com a assinatura (SHA-256) "
                                    "informada pelo servidor de atualização. Por segurança, o "
                                    "arquivo foi apagado e nada foi instalado."));
        return;
    }
    // ... and the maker made it: its signature, beside it on the server, checked against the
    // maker's key built into the program.
    Baixa(resposta_.instalador + QStringLiteral(".minisig"), assinatura_, kMaiorAssinatura,
          kDuracaoAssinaturaSegundos, [this](TransferStatus s) { BaixouAssinatura(s); });
}

void FrmUp::BaixouAssinatura(TransferStatus status) {
    QFile f(assinatura_);
    // The size is tested before anything is read, so a longer file is refused rather than cut to
    // the limit.
    if (status != TransferStatus::Completo || f.size() > kMaiorAssinatura ||
        !f.open(QIODevice::ReadOnly)) {
        Recusa(kSemAssinatura);
        return;
    }
    const QByteArray assinatura = f.read(kMaiorAssinatura);
    f.close();
    // LeCampos reads the maker's comment from these same bytes, not from the file again, so the
    // signature checked and the comment read belong together.
    assinaturaLida_ = assinatura;
    // The background work gets copies, as it must not touch the window's fields from another
    // thread. The package is read there, so the window keeps answering.
    const QString arquivo = arquivo_;
    auto verificacao = EmSegundoPlano([assinatura, arquivo] {
        return VerificaAssinatura(assinatura, arquivo, ChaveDoFabricante());
    });
    QuandoPronto(this, std::move(verificacao), [this](ResultadoAssinatura r) {
        if (fim_ != Fim::EmCurso) return;
        if (r != ResultadoAssinatura::Valida) {
            Recusa(kSemAssinatura);
            return;
        }
        LeCampos();
    });
}

void FrmUp::LeCampos() {
    // What the package says it is: read by dpkg itself, not from the service's reply.
    auto* dpkg = new QProcess(this);
    // Both handlers are connected before start, as a failed start can be reported from within it.
    connect(dpkg, &QProcess::finished, this, [this, dpkg](int codigo, QProcess::ExitStatus s) {
        dpkg->deleteLater();
        if (fim_ != Fim::EmCurso) return;
        const CamposDoPacote c = LeCamposDoPacote(dpkg->readAllStandardOutput());
        // An empty text means that nothing is wrong. A crash or an exit code other than 0 counts
        // as not being a package, and the fields are then not judged.
        const QString problema =
            s == QProcess::NormalExit && codigo == 0
                ? ProblemaDosCampos(c, resposta_.versao, QStringLiteral(QUELVANA_VERSAO),
                                    ArquiteturaDaMaquina())
                : QStringLiteral("um arquivo que não é um pacote");
        if (!problema.isEmpty()) {
            Recusa(QStringLiteral("A atualização baixada não é um pacote do ") + kTitulo +
                   QStringLiteral(" para este computador (") + problema +
                   QStringLiteral(") e não será instalada."));
            return;
        }
        // The maker signed this package as this very version (an older release replayed as
        // the latest is refused).
        const auto comentario = LeComentarioDoFabricante(assinaturaLida_, ChaveDoFabricante());
        if (!comentario || !ComentarioConfere(*comentario, resposta_.versao)) {
            Recusa(kOutraVersao.arg(resposta_.versao));
            return;
        }
        Confirma();
    });
    connect(dpkg, &QProcess::errorOccurred, this, [this, dpkg](QProcess::ProcessError e) {
        // QProcess emits no finished when it fails to start, so that case is refused here; a crash
        // is reported by finished as well and is left to the handler above.
        if (e != QProcess::FailedToStart) return;
        dpkg->deleteLater();
        if (fim_ != Fim::EmCurso) return;
        Recusa(QStringLiteral("Não foi possível ler o pacote baixado (dpkg-deb) e ele não será "
                              "instalado."));
    });
    dpkg->start(QStringLiteral("dpkg-deb"),
                {QStringLiteral("-f"), arquivo_, QStringLiteral("Package"),
                 QStringLiteral("Architecture"), QStringLiteral("Version")});
}

// Acts only when Confirma has put its question off. Confirma asks podePerguntar_ anew, so the
// question can be put off again.
void FrmUp::TalvezPergunte() {
    if (esperaPergunta_ && fim_ == Fim::EmCurso) Confirma();
}

void FrmUp::Confirma() {
    // Never a question over a service under way: it waits for the live item to end.
    esperaPergunta_ = podePerguntar_ && !podePerguntar_();
    if (esperaPergunta_) return;
    if (!dialogos_.Pergunta(QStringLiteral("O ") + kTitulo +
                            QStringLiteral(" será fechado para que a atualização seja feita") +
                            QStringLiteral("\r\rDeseja instalar a versão ") + resposta_.versao +
                            QStringLiteral(" agora?"))) {
        // The checked package, for the operator to install later.
        QDir().mkpath(pasta_);
        const QString copia = QDir(pasta_).filePath(NomeDoInstalador(kTitulo));
        // QFile::copy does not overwrite, so an older copy has to go first or the copy would fail.
        QFile::remove(copia);
        const bool copiado = QFile::copy(arquivo_, copia);
        // The private files go whether or not the copy succeeded; after a failed copy no package
        // is left, and the message names no folder.
        QFile::remove(arquivo_);
        QFile::remove(assinatura_);
        if (copiado) arquivo_ = copia;
        dialogos_.Mensagem(copiado ? QStringLiteral("A atualização não foi instalada. O arquivo de "
                                                    "instalação ficou em ") +
                                         QDir::toNativeSeparators(copia)
                                   : QStringLiteral("A atualização não foi instalada."),
                           IconeMensagem::Informacao);
        Termina(Fim::Adiado);
        return;
    }
    const QStringList comando =
        ComandoDoInstalador(ajustes_.ComandoInstalador(), arquivo_, geteuid() == 0);
    // The first item is the program and the rest are its arguments. It is started detached because
    // it has to outlive this program, which ends below.
    const bool iniciado =
        !comando.isEmpty() && QProcess::startDetached(comando.first(), comando.mid(1));
    if (!iniciado) {
        // Ending the program would leave the church with neither version running.
        dialogos_.Mensagem(QStringLiteral("Se a instalação não iniciar automaticamente, instale "
                                          "manualmente através do arquivo de instalação que foi "
                                          "baixado para a pasta ") +
                               QDir::toNativeSeparators(privada_),
                           IconeMensagem::Informacao);
        // The files are kept here, as the message sends the operator to them.
        Termina(Fim::SemInstalador);
        return;
    }
    const auto encerra = encerra_; // the window may go once it is done
    Termina(Fim::Instalador);
    if (encerra) encerra(1);
}

} // namespace quelvana
