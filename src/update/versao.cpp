/*
 * Decides from the update service's reply whether a newer version is offered. AvaliaResposta
 * drives the work: the text is cut into fields, the version found there is compared with the
 * running one as lists of numbers, and the result carries either the offer or a message for the
 * user.
 */
#include "versao.h"

#include "net/url.h"
#include "util/texto.h"

#include <QStringList>

namespace quelvana {

namespace {
const QString kSeparador = QStringLiteral("!*!");

// "3.5b.1" gives 3, 0, 1. A negative part or one too large for 64 bits is also 0, and an empty
// text gives a single 0, so a reply without a version is never newer.
QList<qint64> Partes(const QString& versao) {
    QList<qint64> r;
    for (const QString& p : versao.trimmed().split(u'.')) {
        bool ok = false;
        const qint64 n = p.trimmed().toLongLong(&ok);
        r.append(ok && n >= 0 ? n : 0);
    }
    return r;
}
} // namespace

bool ComparaVersoes(const QString& versaoAtual, const QString& versaoRemota) {
    const QList<qint64> a = Partes(versaoAtual), b = Partes(versaoRemota);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qint64 x = a.value(i, 0), y = b.value(i, 0);
        // The first difference decides: 3.9.7 against 3.10.0 stops at 9 and 10 and gives true.
        // Equal versions run through the loop and give false.
        if (x != y) return y > x;
    }
    return false;
}

std::optional<RespostaUpdate> LeRespostaUpdate(const QString& texto) {
    if (!texto.contains(kSeparador)) return std::nullopt;
    RespostaUpdate r;
    r.versao = Campo(texto, kSeparador, 2).trimmed();
    r.instalador = Campo(texto, kSeparador, 3).trimmed();
    r.obrigatorio = Campo(texto, kSeparador, 4)
                        .trimmed()
                        .compare(QLatin1String("obrigatorio"), Qt::CaseInsensitive) == 0;
    const QString sha = Campo(texto, kSeparador, 5).trimmed().toLower();
    static const QString hex = QStringLiteral("0123456789abcdef");
    if (sha.size() == 64 &&
        std::all_of(sha.cbegin(), sha.cend(), [](QChar c) { return hex.contains(c); }))
        r.sha256 = sha;
    return r;
}

QString UrlUpdate(const QString& site, const QString& versao, const QString& titulo) {
    return UrlDoServico(site, QStringLiteral("/update.php?vl=") + versao +
                                  QStringLiteral("&prog=") +
                                  QString(titulo).replace(u' ', QStringLiteral("%20")));
}

ResultadoVersao AvaliaResposta(const QString& texto, const QString& versaoAtual,
                               const QString& titulo) {
    // The type starts as SemConexao, so an unreadable reply needs only its message.
    ResultadoVersao r;
    const auto resposta = LeRespostaUpdate(texto);
    if (!resposta) {
        r.mensagem = QStringLiteral("Não foi possível conectar ao servidor");
        return r;
    }
    if (ComparaVersoes(versaoAtual, resposta->versao)) {
        r.tipo = ResultadoVersao::Tipo::Nova;
        r.resposta = *resposta;
        return r;
    }
    r.tipo = ResultadoVersao::Tipo::Atual;
    r.mensagem = QStringLiteral("Você já está utilizando a versão mais recente do ") + titulo;
    return r;
}

} // namespace quelvana
