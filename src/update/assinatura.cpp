/*
 * Parses detached signatures in the minisign format and checks them with libsodium against a
 * public key. Separa takes the signature text apart and compares its key identifier, but verifies
 * nothing, so the public functions pass its parts to Confere before they trust them.
 * VerificaAssinatura reads the package and checks both signatures, while LeComentarioDoFabricante
 * and LeVersaoAssinada check the global one, which covers the trusted comment they return. The
 * compiled-in key is parsed once and shared by later calls.
 */
#include "assinatura.h"

#include "chave_atualizacao.h"

#include <QFile>
#include <QList>
#include <algorithm>

#include <sodium.h>

namespace quelvana {

namespace {
// The identifier follows a two-byte algorithm label in keys and signatures alike. A decoded key is
// therefore 2 + 8 + 32 = 42 bytes and a decoded signature 2 + 8 + 64 = 74.
constexpr qsizetype kTamanhoId = 8;

bool IniciaSodium() {
    // sodium_init gives 0 the first time, 1 when already done and -1 on failure. The static keeps
    // that one answer, so a failure lasts for the whole run.
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

// Drops the "\r" of CRLF files, so both line endings read alike. A final newline leaves an empty
// last entry, which is why callers test for a minimum of lines and not an exact number.
QList<QByteArray> Linhas(const QByteArray& texto) {
    QList<QByteArray> linhas;
    for (QByteArray l : texto.split('\n')) {
        if (l.endsWith('\r')) l.chop(1);
        linhas.append(l);
    }
    return linhas;
}

// Strict decoding: a foreign character gives nothing instead of being skipped. An empty line
// decodes to an empty array, not to a failure, so callers must still check the size.
std::optional<QByteArray> Base64(const QByteArray& linha) {
    const auto r =
        QByteArray::fromBase64Encoding(linha.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    return *r;
}

// libsodium is given no length for the signature or the key and reads 64 and 32 bytes. Separa has
// checked both sizes before its parts get here; another caller would have to do the same.
bool Confere(const QByteArray& assinatura, const QByteArray& mensagem, const ChavePublica& c) {
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(assinatura.constData()),
               reinterpret_cast<const unsigned char*>(mensagem.constData()),
               static_cast<unsigned long long>(mensagem.size()),
               reinterpret_cast<const unsigned char*>(c.chave.constData())) == 0;
}

// Hashes in pieces of 1 MiB, so memory use doesn't grow with the package. Only the `n` bytes just
// read are fed in, as the last piece is usually short; a read error gives nothing rather than the
// digest of a part.
std::optional<QByteArray> Blake2b512(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    crypto_generichash_state estado;
    crypto_generichash_init(&estado, nullptr, 0, crypto_generichash_BYTES_MAX);
    QByteArray pedaco(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(pedaco.data(), pedaco.size());
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(pedaco.data()),
                                  static_cast<unsigned long long>(n));
    }
    QByteArray resumo(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash_final(&estado, reinterpret_cast<unsigned char*>(resumo.data()),
                             static_cast<size_t>(resumo.size()));
    return resumo;
}
} // namespace

std::optional<ChavePublica> LeChavePublica(const QByteArray& texto) {
    QByteArray linha;
    for (const QByteArray& l : Linhas(texto))
        if (!l.trimmed().isEmpty() && !l.startsWith("untrusted comment:")) {
            linha = l;
            break;
        }
    const auto bytes = Base64(linha);
    // The key carries the label "Ed", although the signatures accepted by Separa carry "ED". An
    // input with no key line leaves `linha` empty and fails here on its size.
    if (!bytes || bytes->size() != 2 + kTamanhoId + crypto_sign_PUBLICKEYBYTES ||
        !bytes->startsWith("Ed"))
        return std::nullopt;
    return ChavePublica{bytes->mid(2, kTamanhoId), bytes->mid(2 + kTamanhoId)};
}

const ChavePublica& ChaveDoFabricante() {
    // A built-in text that doesn't parse becomes an empty key. Separa refuses a key that isn't 32
    // bytes long, so in that case no signature is accepted.
    static const ChavePublica chave =
        LeChavePublica(QByteArrayLiteral(QUELVANA_CHAVE_ATUALIZACAO)).value_or(ChavePublica{});
    return chave;
}

namespace {
// A signature file taken apart: the signed digest, the global signature and the trusted
// comment. Only the prehashed form, "ED".
struct Partes {
    QByteArray assinado, global, comentario;
};
std::optional<Partes> Separa(const QByteArray& assinatura, const ChavePublica& chave,
                             ResultadoAssinatura& erro) {
    // `erro` means something only when nothing is returned. It starts as Ilegivel for the early
    // exits, and only a different key identifier changes it.
    erro = ResultadoAssinatura::Ilegivel;
    if (!IniciaSodium() || chave.chave.size() != crypto_sign_PUBLICKEYBYTES) return std::nullopt;
    const QList<QByteArray> l = Linhas(assinatura);
    if (l.size() < 4 || !l[0].startsWith("untrusted comment:") ||
        !l[2].startsWith("trusted comment: "))
        return std::nullopt;
    const auto sig = Base64(l[1]);
    const auto global = Base64(l[3]);
    if (!sig || !global || sig->size() != 2 + kTamanhoId + crypto_sign_BYTES ||
        global->size() != crypto_sign_BYTES)
        return std::nullopt;
    // Tested before the identifier, so a signature with another label is reported as Ilegivel even
    // when another key made it.
    if (sig->left(2) != "ED") return std::nullopt;
    if (sig->mid(2, kTamanhoId) != chave.id) {
        erro = ResultadoAssinatura::OutraChave;
        return std::nullopt;
    }
    // sizeof counts the closing null: 18 - 1 = 17 characters of prefix are cut. The rest is kept
    // untrimmed, because the global signature covers its exact bytes.
    return Partes{sig->mid(2 + kTamanhoId), *global,
                  l[2].mid(int(sizeof("trusted comment: ")) - 1)};
}
} // namespace

ResultadoAssinatura VerificaAssinatura(const QByteArray& assinatura, const QString& arquivo,
                                       const ChavePublica& chave) {
    ResultadoAssinatura erro;
    const auto p = Separa(assinatura, chave, erro);
    if (!p) return erro;
    // The package is read only after the signature file has parsed and named this key, so a
    // malformed one costs no pass over a large file.
    const auto resumo = Blake2b512(arquivo);
    if (!resumo) return ResultadoAssinatura::Ilegivel;
    if (!Confere(p->assinado, *resumo, chave)) return ResultadoAssinatura::NaoConfere;
    // The trusted comment is signed with the signature: changed, it does not match either.
    if (!Confere(p->global, p->assinado + p->comentario, chave))
        return ResultadoAssinatura::NaoConfere;
    return ResultadoAssinatura::Valida;
}

std::optional<ComentarioDoFabricante> LeComentarioDoFabricante(const QByteArray& assinatura,
                                                               const ChavePublica& chave) {
    ResultadoAssinatura erro;
    const auto p = Separa(assinatura, chave, erro);
    if (!p || !Confere(p->global, p->assinado + p->comentario, chave)) return std::nullopt;
    const QList<QByteArray> campos = p->comentario.split(' ');
    // The third field, the file name, is neither checked nor returned. "quelvana 2.1 a.deb" gives
    // three fields and an optional update; with " obrigatorio" added there are four and it is
    // mandatory. Two spaces in a row make an empty field and raise the count.
    if (campos.size() < 3 || campos.size() > 4) return std::nullopt;
    if (campos.size() == 4 && campos[3] != "obrigatorio") return std::nullopt;
    return ComentarioDoFabricante{QString::fromUtf8(campos[0]), QString::fromUtf8(campos[1]),
                                  campos.size() == 4};
}

std::optional<VersaoAssinada> LeComentarioDeVersao(const QByteArray& comentario) {
    const QList<QByteArray> c = comentario.split(' ');
    // The leading "versao" and the eight fields keep this record apart from a package's comment,
    // which has three or four, so neither can be read as the other.
    if (c.size() != 8 || c[0] != "versao" || (c[4] != "obrigatorio" && c[4] != "opcional"))
        return std::nullopt;
    static const QByteArray hex = "0123456789abcdef";
    if (c[5].size() != 64 ||
        !std::all_of(c[5].cbegin(), c[5].cend(), [](char x) { return hex.contains(x); }))
        return std::nullopt;
    // "2030-01-02T03:04:05Z" has exactly 20 characters. Another length, a missing "Z" or an
    // impossible date gives an invalid QDateTime, which the test after the record is built
    // refuses. The expiry is only parsed here, not compared with the clock.
    auto data = [](const QByteArray& t) {
        if (t.size() != 20 || !t.endsWith('Z')) return QDateTime();
        const QDateTime d = QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate);
        return d.isValid() ? d.toUTC() : QDateTime();
    };
    VersaoAssinada v{QString::fromUtf8(c[1]),
                     QString::fromUtf8(c[2]),
                     QString::fromUtf8(c[3]),
                     c[4] == "obrigatorio",
                     QString::fromLatin1(c[5]),
                     data(c[6]),
                     data(c[7])};
    if (v.pacote.isEmpty() || v.versao.isEmpty() || v.arquivo.isEmpty() || !v.assinada.isValid() ||
        !v.vence.isValid())
        return std::nullopt;
    return v;
}

std::optional<VersaoAssinada> LeVersaoAssinada(const QByteArray& assinatura,
                                               const ChavePublica& chave) {
    ResultadoAssinatura erro;
    const auto p = Separa(assinatura, chave, erro);
    if (!p || !Confere(p->global, p->assinado + p->comentario, chave)) return std::nullopt;
    return LeComentarioDeVersao(p->comentario);
}

bool ComentarioConfere(const ComentarioDoFabricante& c, const QString& versao) {
    // The versions are compared as text, so "2.1" and "2.1.0" differ. An empty `versao` is refused
    // first, or it would match a comment whose version field is empty.
    return c.pacote == u"quelvana" && !versao.isEmpty() && c.versao == versao;
}

} // namespace quelvana
