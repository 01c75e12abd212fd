#pragma once
// The update service's reply and the version comparison.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace quelvana {

// "a.b.c" newer than "x.y.z", number by number from the left (3.5.10 is newer than 3.5.9,
// 10.0.0 newer than 9.9.9); a missing or non-numeric part counts 0.
bool ComparaVersoes(const QString& versaoAtual, const QString& versaoRemota);

// The update reply: fields separated by "!*!" (the first not used), the latest version, the
// installer's address, "obrigatorio" (any case) for a mandatory update, and the installer's
// SHA-256 in hexadecimal (optional: a reply without one offers nothing that can be checked).
struct RespostaUpdate {
    QString versao;
    QString instalador;
    bool obrigatorio = false;
    QString sha256; // lower case; empty when the reply had none or not 64 hexadecimal digits
};
// Nothing when the text holds no "!*!" (a page of some other server).
std::optional<RespostaUpdate> LeRespostaUpdate(const QString& texto);

// The address of the update service: the site, "/update.php", the version and the program's
// title with spaces as "%20".
QString UrlUpdate(const QString& site, const QString& versao, const QString& titulo);

// What the check found.
struct ResultadoVersao {
    // Recusada: the service's answers disagree with what the maker signed; nothing is offered.
    enum class Tipo { Nova, Atual, SemConexao, Recusada } tipo = Tipo::SemConexao;
    RespostaUpdate resposta; // when Nova
    // "Você já está utilizando a versão mais recente do " + title, or "Não foi possível
    // conectar ao servidor", or why it was refused; empty when Nova.
    QString mensagem;
    // Told to the operator before an offer (the service held the offered release back, or the
    // version file expired); empty otherwise.
    QString aviso;
};
// The result for a reply text (empty when no fetch answered).
ResultadoVersao AvaliaResposta(const QString& texto, const QString& versaoAtual,
                               const QString& titulo);

struct ChavePublica;

// The maker's signed version file (assinatura.h) laid over what the service's reply said. Its
// signature's text `assinaturaVersao`: none (empty, or no minisign file: a service without a
// version file) leaves the reply's result as it is, never mandatory. Otherwise the signed record
// decides: another key, another form or another package refuses; a record signed before
// `vista` (the newest seen, "<signed> <version>") refuses as a replay; an expired one is told
// and leaves the reply's result, never mandatory; a current one refuses an offer of another
// version, turns "no update" into the offer of the signed latest when it is newer than
// `versaoAtual` (its package in `baseUpdate` + "/update/"), and gives the offer the signed
// mandatory flag and checksum.
struct ConferenciaDaVersao {
    ResultadoVersao resultado;
    QString vista; // the newest seen now, for the setting; empty: unchanged
};
ConferenciaDaVersao ConfereVersaoAssinada(ResultadoVersao r, const QByteArray& assinaturaVersao,
                                          const ChavePublica& chave, const QString& vista,
                                          const QDateTime& agora, const QString& versaoAtual,
                                          const QString& baseUpdate);
inline const QString kVersaoSemAssinatura =
    QStringLiteral("O serviço de atualização enviou um arquivo de versão sem a assinatura do "
                   "fabricante; nenhuma atualização será instalada.");
inline const QString kVersaoRepetida =
    QStringLiteral("O serviço de atualização enviou um arquivo de versão mais antigo que um já "
                   "recebido (assinado em %1); nenhuma atualização será instalada.");
inline const QString kVersaoDiferente =
    QStringLiteral("O serviço de atualização ofereceu a versão %1, mas a versão mais recente "
                   "assinada pelo fabricante é a %2; nada será instalado.");
inline const QString kVersaoRetida =
    QStringLiteral("O serviço de atualização não anunciou a versão %1, a mais recente assinada "
                   "pelo fabricante.");
inline const QString kVersaoVencida =
    QStringLiteral("O serviço de atualização não confirmou a versão mais recente (assinatura "
                   "vencida em %1).");

} // namespace quelvana
