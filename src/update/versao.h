#pragma once
// The update service's reply and the version comparison.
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
    enum class Tipo { Nova, Atual, SemConexao } tipo = Tipo::SemConexao;
    RespostaUpdate resposta; // when Nova
    // "Você já está utilizando a versão mais recente do " + title, or "Não foi possível
    // conectar ao servidor"; empty when Nova.
    QString mensagem;
};
// The result for a reply text (empty when no fetch answered).
ResultadoVersao AvaliaResposta(const QString& texto, const QString& versaoAtual,
                               const QString& titulo);

} // namespace quelvana
