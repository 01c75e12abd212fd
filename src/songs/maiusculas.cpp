/*
 * Sets the letter case of titles, lyrics and hymn lines. The three functions are independent of
 * each other and keep no state; two of them lower the whole text before raising chosen letters,
 * while PrimeiraLetraMaiuscula touches only the first character of each line.
 */
#include "maiusculas.h"

#include "util/texto.h"

#include <QStringList>

namespace quelvana {

QString CapitalizaTitulo(const QString& t) {
    QString r;
    r.reserve(t.size());
    bool inicio = true;
    for (QChar c : t) {
        if (inicio) {
            r += c.toUpper();
            inicio = false;
        } else {
            r += c.toLower();
            if (c == u'-' || c == u' ') inicio = true;
        }
    }
    static const char* const palavras[] = {"De",  "Do",  "Da", "Dos", "Das", "A",   "E",
                                           "É",   "Na",  "No", "As",  "Os",  "Te",  "Quem",
                                           "Que", "Com", "Eu", "Me",  "Em",  "Nas", "Nos"};
    // The word must have a space on both sides, so the first and last words keep their capital: "A
    // FORÇA DA FÉ" gives "A Força da Fé".
    for (const char* p : palavras) {
        const QString palavra = QString::fromUtf8(p);
        r = SubstituiUmaPassada(r, u' ' + palavra + u' ', u' ' + palavra.toLower() + u' ');
    }
    return r;
}

// The result always ends with one more CR LF than the input: "a\r\nb" gives "A\r\nB\r\n".
QString PrimeiraLetraMaiuscula(const QString& t) {
    QString r;
    for (QString linha : t.split(QStringLiteral("\r\n"))) {
        if (!linha.isEmpty() && linha[0] != linha[0].toUpper()) linha[0] = linha[0].toUpper();
        r += linha + QStringLiteral("\r\n");
    }
    return r;
}

QString trataw(const QString& linha) {
    static const char* const trocas[][2] = {
        {"jesus", "Jesus"},   {"cristo", "Cristo"},       {"senhor", "Senhor"},
        {"deus", "Deus"},     {"jerusalem", "Jerusalém"}, {"canaã", "Canaã"},
        {"abraão", "Abraão"}, {"jeová", "Jeová"},         {"messias", "Messias"},
        {"israel", "Israel"}, {"emanuel", "Emanuel"},     {"biblia", "Bíblia"},
        {"jordão", "Jordão"}};
    // Lowering first lets names typed in capitals match the table: "GLÓRIA A JESUS" gives "Glória
    // a Jesus".
    QString r = linha.toLower();
    // A sacred name is capitalised where it begins a word ("deuses" too), never inside another
    // word ("caldeus", "adeus", "judeus").
    for (const auto& [de, para] : trocas) {
        const QString procura = QString::fromUtf8(de), troca = QString::fromUtf8(para);
        // Each replacement is as long as the word it replaces, so stepping by procura.size() lands
        // just after it.
        for (qsizetype pos = r.indexOf(procura); pos >= 0;
             pos = r.indexOf(procura, pos + procura.size())) {
            if (pos > 0 && r[pos - 1].isLetterOrNumber()) continue;
            r.replace(pos, procura.size(), troca);
        }
    }
    if (!r.isEmpty()) r[0] = r[0].toUpper();
    return r;
}

} // namespace quelvana
