/*
 * Finds out whether the service offers a newer release and takes the operator from there to the
 * download window or the web page. The entry points share one pattern: refuse while verificando_
 * is set, mark it with Marca, fetch and judge the answer in VerificaVersao, then act on the
 * result's type. They differ in how much they tell the operator and whether they ask first. The
 * mark lives in the entry point's own scope, so it also covers the dialogs and the download window
 * that follow the fetch.
 */
#include "Atualizacoes.h"

#include "FrmUp.h"
#include "comunicado.h"
#include "console/Ampulheta.h"
#include "instalador.h"
#include "net/DL.h"
#include "net/InternetDown.h"
#include "net/ModSocket.h"
#include "net/cliente_http.h"
#include "net/url.h"
#include "settings/ajustes.h"
#include "util/dialogos.h"
#include "util/pastas.h"

#include <QApplication>
#include <QCursor>
#include <QTime>
#include <QWidget>

namespace quelvana {

namespace {
const QString kTitulo = QStringLiteral("Quelvana");
const QString kVersao = QStringLiteral(QUELVANA_VERSAO);

// Marks a check as running for as long as it lasts.
struct Marca {
    // Sets a plain flag and does not count, so create one only after testing that the flag is
    // clear. A nested Marca would clear it while the outer check still runs. The destructor covers
    // every early return.
    explicit Marca(bool& b) : b_(b) { b_ = true; }
    ~Marca() { b_ = false; }
    Marca(const Marca&) = delete;
    Marca& operator=(const Marca&) = delete;
    bool& b_;
};
} // namespace

Atualizacoes::Atualizacoes(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos,
                           QWidget* janela, std::function<void(int)> encerra)
    : direitosDeAdministrador(DireitosDeAdministrador), cliente_(cliente), ajustes_(ajustes),
      dialogos_(dialogos), janela_(janela) {
    // The parameter has the same name as the member, so this-> is needed to reach the member.
    this->encerra = std::move(encerra);
    pastaDownload = PastaEspecial(PastaSistema::Downloads);
    if (pastaDownload.isEmpty()) pastaDownload = PastaEspecial(PastaSistema::AreaDeTrabalho);
    if (pastaDownload.isEmpty())
        pastaDownload = PastaTemp(
            [this](const QString& nome) { return ajustes_.Registro().PastaDoShell(nome); });
    executaFrmUp = [](FrmUp& f) { return f.exec(); };
}

QString Atualizacoes::UrlDownloadManual() const {
    return UrlDoServico(ajustes_.SiteFabricante(),
                        QStringLiteral("/html/download.php?prog=quelvana"));
}

ResultadoVersao Atualizacoes::VerificaVersao(int timeout) {
    const QString url = UrlUpdate(ajustes_.ServicoUpdate(), kVersao, kTitulo);
    // An answer counts only if it holds this marker. An empty string or some unrelated page sends
    // the check on to the next fetch.
    const auto temResposta = [](const QString& t) { return t.contains(QLatin1String("!*!")); };
    QString resposta;
    {
        // A fresh transfer control per check: one that timed out stays deaf.
        DL dl(cliente_, janela_);
        dl.hide();
        resposta =
            dl.GetConteudo(url, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), timeout);
    }
    if (!temResposta(resposta)) resposta = GetHttpSocket(url, timeout, kUserAgentMsie, portaSocket);
    if (!temResposta(resposta)) resposta = GetConteudoViaArquivo(cliente_, url);
    // The third answer is passed on without the marker test, so AvaliaResposta has to cope with
    // empty or foreign text.
    return AvaliaResposta(resposta, kVersao, kTitulo);
}

bool Atualizacoes::PerguntaSeAtualiza(const QString& versao) {
    return dialogos_.Pergunta(QStringLiteral("Você está utilizando a versão ") + kVersao +
                              QStringLiteral("\r\n\r\nDeseja atualizar para a versão ") + versao +
                              QStringLiteral(" agora?"));
}

// A mandatory release short-circuits the question. FrmUp still asks before it installs anything.
bool Atualizacoes::AceitaOpcional(const RespostaUpdate& r) {
    return r.obrigatorio || PerguntaSeAtualiza(r.versao);
}

// The window lives on the stack, so executaFrmUp must not return before the window has finished
// its work.
void Atualizacoes::MostraFrmUp(const RespostaUpdate& r) {
    FrmUp f(cliente_, ajustes_, dialogos_, r, pastaDownload, UrlDownloadManual(), encerra, janela_);
    executaFrmUp(f);
}

void Atualizacoes::VerifyUpdate(int timeout) {
    if (verificando_) return;
    Marca m(verificando_);
    ResultadoVersao r;
    {
        // The block ends the hourglass before any dialog opens.
        Ampulheta a;
        r = VerificaVersao(timeout);
    }
    if (r.tipo != ResultadoVersao::Tipo::Nova) {
        dialogos_.Mensagem(r.mensagem, IconeMensagem::Informacao);
        return;
    }
    if (!AceitaOpcional(r.resposta)) return;
    // Without the right to install, the program does not download: it opens the page and ends with
    // code 0, whereas FrmUp ends it with code 1.
    if (direitosDeAdministrador()) {
        MostraFrmUp(r.resposta);
        return;
    }
    dialogos_.Mensagem(QStringLiteral("Será aberta a pagina em nosso site, para download da cópia "
                                      "mais recente do ") +
                           kTitulo,
                       IconeMensagem::Informacao);
    dialogos_.AbreNoSistema(UrlDownloadManual());
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    if (encerra) encerra(0);
}

bool Atualizacoes::VerificaUpdateObrigatorio(int timeout) {
    if (verificando_) return false;
    Marca m(verificando_);
    ResultadoVersao r;
    {
        Ampulheta a;
        r = VerificaVersao(timeout);
    }
    // A failed fetch, an up-to-date program and an optional release all return false without a
    // message, so start-up goes on. True says only that the window was shown, not that the update
    // was installed.
    if (r.tipo != ResultadoVersao::Tipo::Nova || !r.resposta.obrigatorio) return false;
    MostraFrmUp(r.resposta);
    return true;
}

void Atualizacoes::AtualizaPeloSobre() {
    if (verificando_) return;
    Marca m(verificando_);
    const ResultadoVersao r = VerificaVersao(4);
    if (r.tipo != ResultadoVersao::Tipo::Nova) {
        dialogos_.Mensagem(r.mensagem, IconeMensagem::Informacao);
        return;
    }
    if (AceitaOpcional(r.resposta)) MostraFrmUp(r.resposta);
}

bool Atualizacoes::VerificaUpdate(bool PorErro, bool& jaVerificou) {
    if (!PorErro && jaVerificou) return false;
    // Set before the verificando_ test, so even a call refused there uses up the once-per-opening
    // offer. A call with PorErro ignores the mark but still sets it.
    jaVerificou = true;
    if (verificando_) return false;
    Marca m(verificando_);
    ResultadoVersao r;
    {
        Ampulheta a;
        r = VerificaVersao(4);
    }
    // Nothing is shown here even when PorErro is true, so on false the caller still has to report
    // its own failed search.
    if (r.tipo != ResultadoVersao::Tipo::Nova) return false;
    bool sim;
    if (PorErro) {
        dialogos_.Mensagem(QStringLiteral("Não foi possível puxar a lista."),
                           IconeMensagem::Informacao);
        sim = dialogos_.Pergunta(QStringLiteral("Há uma atualização disponível para o ") + kTitulo +
                                 QStringLiteral("\r\rDeseja instalar a versão mais recente do ") +
                                 kTitulo + QStringLiteral(" agora?"));
    } else {
        sim = PerguntaSeAtualiza(r.resposta.versao);
    }
    if (sim) MostraFrmUp(r.resposta);
    // True means the offer was made, even if the operator said no.
    return true;
}

} // namespace quelvana
