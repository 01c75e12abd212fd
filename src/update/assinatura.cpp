#include "assinatura.h"

#include <QFile>
#include <QList>

#include <sodium.h>

namespace quelvana {

namespace {
constexpr qsizetype kTamanhoId = 8;
// The file signed whole ("Ed") is read into memory: no package of the program is this large.
constexpr qint64 kMaiorArquivoInteiro = 512LL * 1024 * 1024;

bool IniciaSodium() {
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

QList<QByteArray> Linhas(const QByteArray& texto) {
    QList<QByteArray> linhas;
    for (QByteArray l : texto.split('\n')) {
        if (l.endsWith('\r')) l.chop(1);
        linhas.append(l);
    }
    return linhas;
}

std::optional<QByteArray> Base64(const QByteArray& linha) {
    const auto r =
        QByteArray::fromBase64Encoding(linha.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    return *r;
}

bool Confere(const QByteArray& assinatura, const QByteArray& mensagem, const ChavePublica& c) {
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(assinatura.constData()),
               reinterpret_cast<const unsigned char*>(mensagem.constData()),
               static_cast<unsigned long long>(mensagem.size()),
               reinterpret_cast<const unsigned char*>(c.chave.constData())) == 0;
}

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
    if (!bytes || bytes->size() != 2 + kTamanhoId + crypto_sign_PUBLICKEYBYTES ||
        !bytes->startsWith("Ed"))
        return std::nullopt;
    return ChavePublica{bytes->mid(2, kTamanhoId), bytes->mid(2 + kTamanhoId)};
}

const ChavePublica& ChaveDoFabricante() {
    static const ChavePublica chave =
        LeChavePublica(QByteArrayLiteral(QUELVANA_CHAVE_ATUALIZACAO)).value_or(ChavePublica{});
    return chave;
}

ResultadoAssinatura VerificaAssinatura(const QByteArray& assinatura, const QString& arquivo,
                                       const ChavePublica& chave) {
    if (!IniciaSodium() || chave.chave.size() != crypto_sign_PUBLICKEYBYTES)
        return ResultadoAssinatura::Ilegivel;
    const QList<QByteArray> l = Linhas(assinatura);
    if (l.size() < 4 || !l[0].startsWith("untrusted comment:") ||
        !l[2].startsWith("trusted comment: "))
        return ResultadoAssinatura::Ilegivel;
    const auto sig = Base64(l[1]);
    const auto global = Base64(l[3]);
    if (!sig || !global || sig->size() != 2 + kTamanhoId + crypto_sign_BYTES ||
        global->size() != crypto_sign_BYTES)
        return ResultadoAssinatura::Ilegivel;
    const QByteArray algoritmo = sig->left(2);
    if (algoritmo != "Ed" && algoritmo != "ED") return ResultadoAssinatura::Ilegivel;
    if (sig->mid(2, kTamanhoId) != chave.id) return ResultadoAssinatura::OutraChave;
    const QByteArray assinado = sig->mid(2 + kTamanhoId);

    QByteArray mensagem;
    if (algoritmo == "ED") {
        const auto resumo = Blake2b512(arquivo);
        if (!resumo) return ResultadoAssinatura::Ilegivel;
        mensagem = *resumo;
    } else {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly) || f.size() > kMaiorArquivoInteiro)
            return ResultadoAssinatura::Ilegivel;
        mensagem = f.readAll();
    }
    if (!Confere(assinado, mensagem, chave)) return ResultadoAssinatura::NaoConfere;
    // The trusted comment is signed with the signature: changed, it does not match either.
    const QByteArray comentario = l[2].mid(int(sizeof("trusted comment: ")) - 1);
    if (!Confere(*global, assinado + comentario, chave)) return ResultadoAssinatura::NaoConfere;
    return ResultadoAssinatura::Valida;
}

} // namespace quelvana
