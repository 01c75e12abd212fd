/*
 * Reads and writes text files whose encoding is told from their bytes alone, and splits and
 * replaces text in them. LeTexto detects the encoding, decodes with it and returns it with the
 * text, so a caller can hand it back to GravaTexto and keep the file's form. Codifica checks its
 * own output against DetectaCodificacao and Decodifica, so a change to detection also changes what
 * gets written. Writes go through QSaveFile, which replaces the target only on commit.
 */
#include "arquivo_texto.h"

#include "texto.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace quelvana {

namespace {
// 0x80..0x9F of Windows-1252. The five unassigned bytes map to the C1 control of the same value,
// as the system's own conversion does, so any byte survives a round trip.
constexpr char16_t kAlto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// `temNaoAscii` tells apart two valid cases, plain ASCII and real multibyte text; it may already
// be true when the answer is false, so it means something only after a true answer.
bool Utf8Valido(const QByteArray& bytes, bool& temNaoAscii) {
    temNaoAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        temNaoAscii = true;
        int seguem;
        unsigned minimo;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) {
            seguem = 1;
            cp = c & 0x1F;
            minimo = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            seguem = 2;
            cp = c & 0x0F;
            minimo = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            seguem = 3;
            cp = c & 0x07;
            minimo = 0x10000;
        } else
            return false;
        for (int k = 1; k <= seguem; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Refuses overlong forms, values past Unicode's end and surrogates. C3 A9 gives (3 << 6) |
        // 0x29 = 0xE9, above the minimum 0x80, and passes; C0 AF gives 0x2F, below it, and fails.
        if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += seguem + 1;
    }
    return true;
}
} // namespace

QString DecodificaWindows1252(const QByteArray& bytes) {
    QString s(bytes.size(), Qt::Uninitialized);
    QChar* d = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kAlto[b - 0x80]) : QChar(b);
    }
    return s;
}

// On false, `saida` already has its full size but is only partly filled, so it must not be used.
bool CodificaWindows1252(const QString& texto, QByteArray& saida) {
    saida.resize(texto.size());
    char* d = saida.data();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // The range 0x80 to 0x9F is left to the table: U+0081 is found there and becomes byte
        // 0x81, while U+0080 is not, since that byte belongs to the euro sign.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            d[i] = static_cast<char>(c);
            continue;
        }
        int achado = -1;
        for (int k = 0; k < 32; ++k) {
            if (kAlto[k] == c) {
                achado = k;
                break;
            }
        }
        if (achado < 0) return false;
        d[i] = static_cast<char>(0x80 + achado);
    }
    return true;
}

Codificacao DetectaCodificacao(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return Codificacao::Utf8ComBom;
    bool temNaoAscii = false;
    // Pure ASCII, and an empty file, go to Windows-1252 on purpose of the second test: the bytes
    // read the same either way, and only a valid multibyte sequence is evidence of UTF-8.
    if (Utf8Valido(bytes, temNaoAscii) && temNaoAscii) return Codificacao::Utf8;
    return Codificacao::Windows1252;
}

QString Decodifica(const QByteArray& bytes, Codificacao c) {
    // Only the file's own mark is taken off: a U+FEFF after it is part of the text (Qt's plain
    // conversion would drop it too).
    const auto utf8 = [](QByteArrayView b) {
        QStringDecoder d(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return QString(d(b));
    };
    switch (c) {
    case Codificacao::Utf8ComBom:
        return utf8(bytes.mid(3));
    case Codificacao::Utf8:
        return utf8(bytes);
    case Codificacao::Windows1252:
        break;
    }
    return DecodificaWindows1252(bytes);
}

QByteArray Codifica(const QString& texto, Codificacao c) {
    // Bytes without a mark are read back by their look: text whose bytes would read otherwise
    // (a mark at the start, Windows-1252 letters that spell UTF-8) is written with the mark.
    const auto voltaIgual = [&](const QByteArray& b) {
        return Decodifica(b, DetectaCodificacao(b)) == texto;
    };
    // The text "Ã©" encodes to C3 A9, which would be read back as "é", so it fails the check.
    // Changing `c` then skips the unmarked UTF-8 return below and leads to the marked form, as
    // does a letter the table lacks.
    if (c == Codificacao::Windows1252) {
        QByteArray b;
        if (CodificaWindows1252(texto, b) && voltaIgual(b)) return b;
        c = Codificacao::Utf8ComBom;
    }
    QByteArray b = texto.toUtf8();
    // Text that itself starts with U+FEFF would lose it on reading as the file's mark; it gets a
    // second mark in front, and Decodifica takes off just one.
    if (c == Codificacao::Utf8 && voltaIgual(b)) return b;
    b.prepend("\xEF\xBB\xBF");
    return b;
}

// Looks only at whether the letters fit; Codifica may still add the mark when the bytes would read
// back differently.
Codificacao CodificacaoParaNovo(const QString& texto) {
    QByteArray b;
    return CodificaWindows1252(texto, b) ? Codificacao::Windows1252 : Codificacao::Utf8ComBom;
}

TextoLido LeTexto(const QString& caminho, qint64 limite) {
    TextoLido r;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return r;
    // Read what the file holds (a buffer of the whole limit would be allocated otherwise).
    const qint64 tamanho = f.size();
    const QByteArray bytes =
        tamanho > 0 && !f.isSequential() ? f.read(std::min(limite, tamanho)) : f.read(limite);
    if (f.error() != QFileDevice::NoError && bytes.isEmpty()) return r;
    r.ok = true;
    // Tries one byte beyond what was read, so a file of exactly `limite` bytes still counts as
    // whole.
    r.inteiro = f.atEnd() || f.read(1).isEmpty();
    r.binario = bytes.contains('\0');
    r.codificacao = DetectaCodificacao(bytes);
    r.texto = Decodifica(bytes, r.codificacao);
    return r;
}

bool GravaBytes(const QString& caminho, const QByteArray& bytes) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // A short write drops the temporary file and leaves the existing target as it was.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool CopiaInteira(const QString& origem, const QString& destino) {
    QFile de(origem);
    if (!de.open(QIODevice::ReadOnly)) return false;
    QSaveFile para(destino);
    if (!para.open(QIODevice::WriteOnly)) return false;
    char bloco[1 << 16];
    for (;;) {
        const qint64 n = de.read(bloco, sizeof bloco);
        // A negative count is a read error and zero is the end; mixing them up would commit a
        // truncated copy.
        if (n < 0 || (n > 0 && para.write(bloco, n) != n)) {
            para.cancelWriting();
            return false;
        }
        if (n == 0) break;
    }
    return para.commit();
}

bool GravaTexto(const QString& caminho, const QString& texto, Codificacao codificacao) {
    return GravaBytes(caminho, Codifica(texto, codificacao));
}

QStringList DivideLinhas(const QString& texto) {
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            linhas.append(texto.mid(inicio, i - inicio));
            // Steps over the LF of a CRLF pair so it makes one break, not two. "a\r\nb\n" gives
            // "a", "b" and a last empty line; empty text gives one empty line.
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n') ++i;
            inicio = i + 1;
        }
    }
    linhas.append(texto.mid(inicio));
    return linhas;
}

QString NormalizaQuebras(const QString& texto) {
    return DivideLinhas(texto).join(QStringLiteral("\r\n"));
}

bool SubstituiNoArquivo(const QString& caminho, const QString& procura, const QString& troca,
                        qint64 limite) {
    const TextoLido lido = LeTexto(caminho, limite);
    // A file read in part is never written back: its tail would be lost.
    if (!lido.ok || !lido.inteiro) return false;
    // Success without writing: the file keeps its exact bytes, and no line break is appended.
    if (!lido.texto.contains(procura, Qt::CaseInsensitive)) return true; // nothing to change
    const QString novo = SubstituiUmaPassada(lido.texto, procura, troca, Qt::CaseInsensitive);
    return GravaTexto(caminho, novo + QStringLiteral("\r\n"), lido.codificacao);
}

} // namespace quelvana
