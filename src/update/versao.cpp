/*
 * Turns the update service's text reply into a result, then lets a signed version record confirm,
 * replace or refuse it. AvaliaResposta splits the reply through LeRespostaUpdate; its result is
 * then handed to ConfereVersaoAssinada. Both order versions with ComparaVersoes, so an offer and a
 * replay are judged by one rule. Nothing is kept here between calls: the newest record seen comes
 * in as text and goes back in `vista`.
 */
#include "versao.h"

#include "assinatura.h"
#include "net/url.h"
#include "util/texto.h"

#include <QStringList>
#include <QUrl>

namespace quelvana {

namespace {
const QString kSeparador = QStringLiteral("!*!");

// An empty version gives one part, 0; parts such as "2b", "-1" or a number too large for qint64
// also count 0, so no text is rejected.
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
        // The shorter list reads as if padded with zeros: "3.5" against "3.5.1" ends at 0 against
        // 1 and answers true; against "3.5.0" it ties and answers false.
        const qint64 x = a.value(i, 0), y = b.value(i, 0);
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
    // Lowered above, so a checksum in capitals passes; another length or character leaves `sha256`
    // empty without failing the reply.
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

ConferenciaDaVersao ConfereVersaoAssinada(ResultadoVersao r, const QByteArray& assinaturaVersao,
                                          const ChavePublica& chave, const QString& vista,
                                          const QDateTime& agora, const QString& versaoAtual,
                                          const QString& baseUpdate) {
    ConferenciaDaVersao c;
    // Starts from an empty result, so nothing of the offer stays in a refusal, but keeps
    // `c.vista`: a refusal after the record was noted still hands the new mark to the caller.
    auto recusa = [&c](const QString& mensagem) {
        c.resultado = ResultadoVersao{};
        c.resultado.tipo = ResultadoVersao::Tipo::Recusada;
        c.resultado.mensagem = mensagem;
        return c;
    };
    // A service without a version file: the reply as it is, nothing mandatory.
    if (!assinaturaVersao.trimmed().startsWith("untrusted comment:")) {
        r.resposta.obrigatorio = false;
        c.resultado = r;
        return c;
    }
    const auto v = LeVersaoAssinada(assinaturaVersao, chave);
    if (!v || v->pacote != u"quelvana") return recusa(kVersaoSemAssinatura);
    // Without a space `espaco` is -1 and left(-1) gives the whole text. An empty `vista` thus
    // yields an invalid date and no version, and the replay test lets the record pass.
    const qsizetype espaco = vista.indexOf(u' ');
    const QDateTime vistaEm = QDateTime::fromString(vista.left(espaco), Qt::ISODate).toUTC();
    const QString vistaVersao = espaco < 0 ? QString() : vista.mid(espaco + 1);
    // Date and version each refuse alone: once 3.5.9 was seen, a record for 3.5.8 is refused even
    // if signed later. The same record again passes. Tested before expiry, so an older record is
    // refused, not just reported as expired.
    if ((vistaEm.isValid() && v->assinada < vistaEm) ||
        (!vistaVersao.isEmpty() && ComparaVersoes(v->versao, vistaVersao)))
        return recusa(kVersaoRepetida.arg(v->assinada.toString(QStringLiteral("dd/MM/yyyy"))));
    if (agora.toUTC() > v->vence) {
        r.resposta.obrigatorio = false;
        const QString aviso = kVersaoVencida.arg(v->vence.toString(QStringLiteral("dd/MM/yyyy")));
        if (r.tipo == ResultadoVersao::Tipo::Nova)
            r.aviso = aviso;
        else
            r.mensagem = aviso;
        c.resultado = r;
        return c;
    }
    // Noted before the offer is compared, so a mismatched offer does not stop the mark from
    // advancing; an expired record has already returned.
    if (!vistaEm.isValid() || v->assinada > vistaEm || vistaVersao != v->versao)
        c.vista = v->assinada.toString(Qt::ISODate) + u' ' + v->versao;
    // An offer of another version than the signed latest (an older release replayed).
    if (r.tipo == ResultadoVersao::Tipo::Nova && r.resposta.versao != v->versao)
        return recusa(kVersaoDiferente.arg(r.resposta.versao, v->versao));
    if (r.tipo != ResultadoVersao::Tipo::Nova) {
        if (!ComparaVersoes(versaoAtual, v->versao)) {
            c.resultado = r;
            return c;
        }
        // The service answered "no update" (or nothing) while the maker signed a newer release.
        r = ResultadoVersao{};
        r.tipo = ResultadoVersao::Tipo::Nova;
        r.resposta.versao = v->versao;
        r.resposta.instalador =
            UrlDoServico(baseUpdate, QStringLiteral("/update/") +
                                         QString::fromLatin1(QUrl::toPercentEncoding(v->arquivo)));
        r.aviso = kVersaoRetida.arg(v->versao);
    }
    // Here `r` is an offer either way, the service's own or the one built above; the signed values
    // replace the reply's flag and checksum.
    r.resposta.obrigatorio = v->obrigatorio;
    r.resposta.sha256 = v->sha256;
    c.resultado = r;
    return c;
}

} // namespace quelvana
