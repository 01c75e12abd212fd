#pragma once
// Update packages signed by the maker: a detached signature in the minisign format (Ed25519), made
// with the maker's secret key by the standard tool, checked here against the maker's public key
// built into the program. Nothing the update service says can stand in for it: a hash in the
// same reply that names the package proves only that the file arrived whole.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace quelvana {

// A minisign public key: its 8-byte identifier and the 32-byte Ed25519 key.
struct ChavePublica {
    QByteArray id;
    QByteArray chave;
};

// The key in a minisign public key file ("untrusted comment: ..." and the base64 line), or the
// base64 line alone. None when it is not one.
std::optional<ChavePublica> LeChavePublica(const QByteArray& texto);

// The maker's key, built into the program (the build names the key file; no setting, variable or
// reply changes it).
const ChavePublica& ChaveDoFabricante();

enum class ResultadoAssinatura {
    Valida,
    Ilegivel,   // not a minisign signature, or a file that cannot be read
    OutraChave, // made with another key
    NaoConfere, // the signature does not cover this file (or its trusted comment changed)
};

// Checks the signature file's contents `assinatura` over the file at `arquivo` with `chave`.
// Only the form the maker's script writes: the file's BLAKE2b-512 signed ("ED", what minisign
// makes by default); any other algorithm label, the file signed whole ("Ed") included, is
// refused as unreadable. Reads the file in pieces; call it off the user-interface thread.
ResultadoAssinatura VerificaAssinatura(const QByteArray& assinatura, const QString& arquivo,
                                       const ChavePublica& chave);

// What the maker's script writes as the signature's trusted comment:
// "<package> <version> <file name> [obrigatorio]". The comment is signed with the signature, so
// the version and the mandatory mark are the maker's, not the update service's.
struct ComentarioDoFabricante {
    QString pacote;
    QString versao;
    bool obrigatorio = false;
};
// The trusted comment of `assinatura`, when its own signature by `chave` holds (checked without
// the package: the signature of the file inside is checked by VerificaAssinatura). None for
// anything else: another key, a changed comment, another form.
std::optional<ComentarioDoFabricante> LeComentarioDoFabricante(const QByteArray& assinatura,
                                                               const ChavePublica& chave);
// Whether the comment names this program's package and exactly `versao`.
bool ComentarioConfere(const ComentarioDoFabricante& c, const QString& versao);

// The maker's signed version file (`versao.txt`, published with its signature
// `versao.txt.minisig` beside update.ini): what the latest release is, whatever the update
// service's reply says. Its signature's trusted comment, written by the maker's script, is
// "versao <package> <version> <file> <obrigatorio|opcional> <SHA-256> <signed> <expires>", the
// two dates in UTC as "yyyy-MM-ddTHH:mm:ssZ". Only the signature is read: its trusted comment,
// under the maker's global signature, is the record (the text file holds the same line for
// people). The service cannot hold back a newer release or offer an older one unnoticed, and
// the maker re-signs it before it expires.
struct VersaoAssinada {
    QString pacote;
    QString versao;
    QString arquivo;
    bool obrigatorio = false;
    QString sha256; // lower-case hexadecimal
    QDateTime assinada;
    QDateTime vence;
};
// The record of a version file's trusted comment (not checked: LeVersaoAssinada checks it).
std::optional<VersaoAssinada> LeComentarioDeVersao(const QByteArray& comentario);
// The version file's record from its signature `assinatura`, when the maker's global signature
// by `chave` covers it ("ED" form only). None for anything else.
std::optional<VersaoAssinada> LeVersaoAssinada(const QByteArray& assinatura,
                                               const ChavePublica& chave);

} // namespace quelvana
