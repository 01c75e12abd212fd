#pragma once
// Reading and writing the program's text files.
// Files are Windows-1252 unless they are valid UTF-8 holding non-ASCII characters (or start with
// a UTF-8 byte-order mark). A file is written back in the encoding it was read in; a new file is
// Windows-1252 unless its text holds a character that code page cannot store, then UTF-8 with a
// byte-order mark. Every write is atomic: a failure leaves the old file whole.
#include <QByteArray>
#include <QString>

namespace quelvana {

enum class Codificacao { Windows1252, Utf8, Utf8ComBom };

struct TextoLido {
    bool ok = false; // the file could be opened and read
    QString texto;   // decoded text, line ends as stored
    Codificacao codificacao = Codificacao::Windows1252;
    bool binario = false; // the bytes hold NUL characters: not a text file
    bool inteiro = true;  // the whole file was read (false: it is longer than the limit)
};

QString DecodificaWindows1252(const QByteArray& bytes);
// Returns false when a character has no Windows-1252 byte (the bytes are then incomplete).
bool CodificaWindows1252(const QString& texto, QByteArray& saida);

Codificacao DetectaCodificacao(const QByteArray& bytes);
QString Decodifica(const QByteArray& bytes, Codificacao c);
// The bytes of `texto` in `c`; UTF-8 with a byte-order mark instead when they would not read
// back as the same text (a text starting with U+FEFF, Windows-1252 letters that spell UTF-8).
QByteArray Codifica(const QString& texto, Codificacao c);
// The encoding for a new file holding `texto`.
Codificacao CodificacaoParaNovo(const QString& texto);

// Reads at most `limite` bytes (the rest is ignored).
TextoLido LeTexto(const QString& caminho, qint64 limite = 64 * 1024 * 1024);
// Atomic write; `codificacao` is what the file was read in (or CodificacaoParaNovo). When the
// text cannot be stored in Windows-1252 it is written as UTF-8 with a BOM so nothing is lost.
[[nodiscard]] bool GravaTexto(const QString& caminho, const QString& texto,
                              Codificacao codificacao);
[[nodiscard]] bool GravaBytes(const QString& caminho, const QByteArray& bytes);
// Copies `origem` to `destino` whole or not at all (an existing `destino` stays as it was when
// the copy fails).
[[nodiscard]] bool CopiaInteira(const QString& origem, const QString& destino);

// Splits at CR LF, LF or CR.
QStringList DivideLinhas(const QString& texto);
// Every line end made CR LF.
QString NormalizaQuebras(const QString& texto);

// Reads the file, replaces every occurrence of `procura` ignoring case in one pass, and writes
// it back followed by CR LF. A file without `procura` is left untouched (true); a file longer
// than `limite` is not changed (false).
[[nodiscard]] bool SubstituiNoArquivo(const QString& caminho, const QString& procura,
                                      const QString& troca, qint64 limite = 64 * 1024 * 1024);

} // namespace quelvana
