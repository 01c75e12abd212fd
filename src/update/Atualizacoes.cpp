/*
 * Asks the update service for a newer version, checks the answer against signed version data and
 * leads the operator to the update window or the download page. VerifyUpdate,
 * VerificaUpdateObrigatorio and AtualizaPeloSobre all start through Inicia, which refuses a second
 * check while one runs, and differ in what they do with the result. VerificaVersao does the
 * network work and reports through callbacks, so nothing here waits for a reply. The marks
 * verificacao_, confirmando_ and frmUp_ decide when `concluida` is emitted; a mandatory update
 * confirmed while something is live stays in obrigatoriaEsperando_ until AoVivoMudou finds nothing
 * live.
 */
#include "Atualizacoes.h"

#include "FrmUp.h"
#include "assinatura.h"
#include "comunicado.h"
#include "instalador.h"
#include "net/cliente_http.h"
#include "net/pedido.h"
#include "net/url.h"
#include "settings/ajustes.h"
#include "util/dialogos.h"
#include "util/pastas.h"

#include <QStandardPaths>
#include <QWidget>
#include <algorithm>

namespace quelvana {

namespace {
// Also sent in the update address and used in reading the reply, so changing it alters the request
// and not just the dialog titles and texts.
const QString kTitulo = QStringLiteral("Quelvana");
const QString kVersao = QStringLiteral(QUELVANA_VERSAO);
} // namespace

Atualizacoes::Atualizacoes(ClienteHttp& cliente, Ajustes& ajustes, Dialogos& dialogos,
                           QWidget* janela, std::function<void(int)> encerra)
    : direitosDeAdministrador(DireitosDeAdministrador), cliente_(cliente), ajustes_(ajustes),
      dialogos_(dialogos), janela_(janela) {
    // The parameter hides the member of the same name, hence `this->`.
    this->encerra = std::move(encerra);
    pastaPrivada_ = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                    QStringLiteral("/atualizacao");
    pastaDownload = PastaEspecial(PastaSistema::Downloads);
    // Downloads first, then the desktop, then the temporary folder: each is tried only when the
    // one before came back empty.
    if (pastaDownload.isEmpty()) pastaDownload = PastaEspecial(PastaSistema::AreaDeTrabalho);
    if (pastaDownload.isEmpty())
        pastaDownload = PastaTemp(
            [this](const QString& nome) { return ajustes_.Registro().PastaDoShell(nome); });
}

QString Atualizacoes::UrlDownloadManual() const {
    return UrlDoServico(ajustes_.SiteFabricante(),
                        QStringLiteral("/html/download.php?prog=quelvana"));
}

// Two stages: a chain of ways to ask the same address (page, plain socket, page again with the
// longest wait), then a request for the signed version data. `fim` runs after the second stage,
// and not at all if `dono` is destroyed first.
void Atualizacoes::VerificaVersao(int timeout, QObject* dono,
                                  std::function<void(const ResultadoVersao&)> fim) {
    const QString url = UrlUpdate(ajustes_.ServicoUpdate(), kVersao, kTitulo);
    ClienteHttp& cliente = cliente_;
    const quint16 porta = portaSocket;
    std::vector<CadeiaDePedidos::Passo> passos{
        // A reply of a few lines: a longer one is no reply of the service.
        [&cliente, url, timeout](QObject* d) -> Pedido* {
            return new PedidoPagina(cliente, url, QString(), timeout, Leitura::Controle, d,
                                    ClienteHttp::kLimiteResposta);
        },
        [url, timeout, porta](QObject* d) -> Pedido* {
            return new PedidoSocket(url, timeout, kUserAgentMsie, d, porta,
                                    ClienteHttp::kLimiteResposta);
        },
        [&cliente, url](QObject* d) -> Pedido* {
            return new PedidoPagina(cliente, url, QString(), kEsperaMaximaSegundos,
                                    Leitura::Arquivo, d, ClienteHttp::kLimiteResposta);
        },
    };
    // A reply counts only if it contains "!*!"; this keeps some other page, such as a network's
    // login page, from being taken for the service's answer.
    auto* cadeia = new CadeiaDePedidos(
        std::move(passos), [](const QString& t) { return t.contains(QLatin1String("!*!")); }, dono);
    // Nothing is reported once this object is gone.
    QPointer<QObject> d(dono);
    connect(cadeia, &CadeiaDePedidos::terminou, this,
            [this, d, timeout, fim = std::move(fim)](const QString& t) {
                if (!d) return;
                // Only a provisional verdict: ConfereVersaoAssinada receives it below, and it is
                // that function's result that reaches `fim`.
                const ResultadoVersao r = AvaliaResposta(t, kVersao, kTitulo);
                const QString base = ajustes_.ServicoUpdate();
                // Asked whatever the first verdict was, with at least two seconds: a `timeout` of
                // 1 becomes 2, one of 4 stays 4.
                auto* p = new PedidoPagina(cliente_, UrlDoServico(base, kCaminhoVersao), QString(),
                                           std::max(timeout, 2), Leitura::Arquivo, d,
                                           FrmUp::kMaiorAssinatura);
                connect(p, &Pedido::pronto, this, [this, r, base, fim](const QString& texto) {
                    const QDateTime agora = relogio_ ? relogio_() : QDateTime::currentDateTimeUtc();
                    const ConferenciaDaVersao c =
                        ConfereVersaoAssinada(r, texto.toUtf8(), ChaveDoFabricante(),
                                              ajustes_.VersaoAssinadaVista(), agora, kVersao, base);
                    // Stored before `fim`, which may open dialogs, so the next check already
                    // compares against it. An empty value is not written and leaves the earlier
                    // record standing.
                    if (!c.vista.isEmpty()) ajustes_.GravaVersaoAssinadaVista(c.vista);
                    fim(c.resultado);
                });
            });
    cadeia->Inicia();
}

Verificacao* Atualizacoes::Inicia(int timeout, QObject* dono,
                                  std::function<void(const ResultadoVersao&)> fim, bool cursor) {
    // On refusal `fim` is never called; a caller that owes someone an answer must test for null,
    // as VerificaUpdateObrigatorio does.
    if (Verificando() || frmUp_) return nullptr;
    // The check's own object, owned by `dono`: closing it stops the check, and the mark goes.
    auto* marca = new Verificacao(dono ? dono : janela_);
    verificacao_ = marca;
    // Guarded, because the window may be closed before the reply comes; an owner that is not a
    // widget gives null and no cursor is changed.
    QPointer<QWidget> janela = cursor ? qobject_cast<QWidget*>(dono ? dono : janela_) : nullptr;
    if (janela) janela->setCursor(Qt::BusyCursor);
    // Reached only when the mark dies before its result, as when its owner is closed; the normal
    // end disconnects this first, so `concluida` is not emitted twice.
    connect(marca, &QObject::destroyed, this, [this] {
        if (!frmUp_) emit concluida();
    });
    VerificaVersao(timeout, marca,
                   [this, marca, janela, fim = std::move(fim)](const ResultadoVersao& r) {
                       if (janela) janela->unsetCursor();
                       // The check is over before anything is shown: a second may start.
                       // (The mark goes later: this very call runs inside it.)
                       marca->disconnect(this);
                       marca->deleteLater();
                       verificacao_ = nullptr;
                       // Before `fim`, which may put a question and return only once it is
                       // answered; whoever shows the check as running can stop doing so by then.
                       emit marca->acabou();
                       fim(r);
                       // Held back when `fim` opened the update window or began confirming a
                       // signature: the window's destruction or the end of ConfirmaObrigatoria
                       // emits it instead.
                       if (!frmUp_ && !confirmando_) emit concluida();
                   });
    return marca;
}

bool Atualizacoes::PerguntaSeAtualiza(const QString& versao) {
    return dialogos_.Pergunta(QStringLiteral("Você está utilizando a versão ") + kVersao +
                              QStringLiteral("\r\n\r\nDeseja atualizar para a versão ") + versao +
                              QStringLiteral(" agora?"));
}

bool Atualizacoes::AceitaOpcional(const RespostaUpdate& r) {
    return r.obrigatorio || PerguntaSeAtualiza(r.versao);
}

// The window deletes itself on closing, and that destruction emits `concluida`. It receives a
// function and not a value for "nothing is live", so it can ask again at any moment.
void Atualizacoes::MostraFrmUp(const RespostaUpdate& r) {
    auto* f = new FrmUp(cliente_, ajustes_, dialogos_, r, pastaDownload, pastaPrivada_,
                        UrlDownloadManual(), encerra, janela_, [this] { return !AlgoAoVivo(); });
    f->setAttribute(Qt::WA_DeleteOnClose);
    frmUp_ = f;
    connect(f, &QObject::destroyed, this, &Atualizacoes::concluida);
    f->show(); // not modal: the operator window goes on answering
}

// To be called whenever the live state changes; while something is still live it does nothing.
void Atualizacoes::AoVivoMudou() {
    if (AlgoAoVivo()) return;
    if (obrigatoriaEsperando_ && !frmUp_) {
        // Emptied before the window is shown, so a further change of state cannot open the same
        // update twice.
        const RespostaUpdate r = *std::exchange(obrigatoriaEsperando_, std::nullopt);
        MostraFrmUp(r);
        return;
    }
    if (frmUp_) frmUp_->TalvezPergunte();
}

// Does nothing, without a message, when Inicia refuses the check. Consent is asked before
// administrator rights are looked at; without them the download page opens and the program is
// asked to end with code 0.
void Atualizacoes::VerifyUpdate(int timeout) {
    Inicia(timeout, janela_, [this](const ResultadoVersao& r) {
        if (r.tipo != ResultadoVersao::Tipo::Nova) {
            dialogos_.Mensagem(r.mensagem, r.tipo == ResultadoVersao::Tipo::Recusada
                                               ? IconeMensagem::Aviso
                                               : IconeMensagem::Informacao);
            return;
        }
        // The notice accompanies a new version and does not stop the update.
        if (!r.aviso.isEmpty()) dialogos_.Mensagem(r.aviso, IconeMensagem::Aviso);
        if (!AceitaOpcional(r.resposta)) return;
        if (direitosDeAdministrador()) {
            MostraFrmUp(r.resposta);
            return;
        }
        dialogos_.Mensagem(
            QStringLiteral("Será aberta a pagina em nosso site, para download da cópia "
                           "mais recente do ") +
                kTitulo,
            IconeMensagem::Informacao);
        dialogos_.AbreOuAvisa(UrlDownloadManual());
        if (encerra) encerra(0);
    });
}

// Shows no message of its own and leaves the cursor alone. `depois(true)` means a mandatory update
// was confirmed, even if its window is still waiting for the live part to end.
void Atualizacoes::VerificaUpdateObrigatorio(int timeout, std::function<void(bool)> depois) {
    const bool iniciou = Inicia(
        timeout, janela_,
        [this, depois](const ResultadoVersao& r) {
            if (r.tipo != ResultadoVersao::Tipo::Nova || !r.resposta.obrigatorio) {
                if (depois) depois(false);
                return;
            }
            ConfirmaObrigatoria(r.resposta, depois);
        },
        false);
    if (!iniciou && depois) depois(false);
}

void Atualizacoes::ConfirmaObrigatoria(const RespostaUpdate& r, std::function<void(bool)> depois) {
    // Mandatory only when the maker signed it so, for exactly the version the reply names: the
    // package's signature, a few hundred bytes, is read first and its trusted comment checked.
    confirmando_ = true;
    // Owned by this object and not by the check's mark, which is already due for deletion when
    // this runs.
    auto* p = new PedidoPagina(cliente_, r.instalador + QStringLiteral(".minisig"), QString(),
                               kSegundosAssinatura, Leitura::Texto, this, FrmUp::kMaiorAssinatura);
    connect(p, &Pedido::pronto, this, [this, r, depois](const QString& texto) {
        confirmando_ = false;
        const auto c = LeComentarioDoFabricante(texto.toUtf8(), ChaveDoFabricante());
        // All three must hold: a readable signed comment, its mandatory mark and the same version.
        // A text that yields no comment therefore ends in `depois(false)`.
        const bool mostra = c && c->obrigatorio && ComentarioConfere(*c, r.versao);
        if (mostra && AlgoAoVivo())
            obrigatoriaEsperando_ = r; // after the service
        else if (mostra)
            MostraFrmUp(r);
        if (depois) depois(mostra);
        // An update left waiting also emits it here, and once more when its window is finally
        // closed.
        if (!frmUp_) emit concluida();
    });
}

// Returns the running check so that the caller can follow it, or null when refused. Unlike
// VerifyUpdate, it goes to the update window without looking at administrator rights.
Verificacao* Atualizacoes::AtualizaPeloSobre(QObject* dono) {
    return Inicia(4, dono, [this](const ResultadoVersao& r) {
        if (r.tipo != ResultadoVersao::Tipo::Nova) {
            dialogos_.Mensagem(r.mensagem, r.tipo == ResultadoVersao::Tipo::Recusada
                                               ? IconeMensagem::Aviso
                                               : IconeMensagem::Informacao);
            return;
        }
        if (!r.aviso.isEmpty()) dialogos_.Mensagem(r.aviso, IconeMensagem::Aviso);
        if (AceitaOpcional(r.resposta)) MostraFrmUp(r.resposta);
    });
}

} // namespace quelvana
