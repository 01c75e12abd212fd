#pragma once
// A synthetic song library: N songs in the song file format (Windows-1252, CR LF), Portuguese-like
// words, five stanzas of four lines, names with accents and singers. About 1 % of the songs hold
// the word "relicário" in their lyrics (for a search that matches that share).
#include "util/arquivo_texto.h"

#include <QDir>
#include <QString>

#include <random>

namespace quelvana {

inline int GeraBiblioteca(const QString& pasta, int n, unsigned semente = 7) {
    static const char* const palavras[] = {
        "graça", "luz", "caminho", "senhor", "glória", "amor", "paz", "céu", "coração", "fé",
        "vida", "mão", "esperança", "canção", "louvor", "terra", "mar", "monte", "fonte", "água",
        "rocha", "vitória", "alegria", "perdão", "força", "promessa", "aliança", "manhã", "noite",
        "estrela", "vento", "fogo", "pão", "vinho", "cruz", "trono", "reino", "povo", "nação", "irmão",
        "santo", "eterno", "fiel", "justo", "bom", "grande", "forte", "novo", "puro", "belo"};
    static const char* const cantores[] = {"Coral", "Ministério Aliança", "Grupo Sião", "Irmã Conceição",
                                           "Banda Refúgio", "Quarteto Esperança"};
    std::mt19937 g(semente);
    auto palavra = [&] { return QString::fromUtf8(palavras[g() % std::size(palavras)]); };
    QDir().mkpath(pasta);
    for (int i = 0; i < n; ++i) {
        QString titulo = palavra() + u' ' + palavra() + u' ' + QString::number(i);
        titulo[0] = titulo[0].toUpper();
        if (g() % 3 == 0) titulo += QStringLiteral(" (") + QString::fromUtf8(cantores[g() % std::size(cantores)]) + u')';
        QStringList estrofes;
        for (int e = 0; e < 5; ++e) {
            QStringList linhas;
            for (int l = 0; l < 4; ++l) {
                QString linha;
                for (int w = 0; w < 6; ++w) linha += (w ? QStringLiteral(" ") : QString()) + palavra();
                linha[0] = linha[0].toUpper();
                linhas.append(linha);
            }
            estrofes.append(linhas.join(QStringLiteral("\r\n")));
        }
        if (i % 100 == 50) estrofes[2] += QStringLiteral(" relicário");
        const QString arquivo = pasta + u'/' + titulo + QStringLiteral(".txt");
        if (!GravaTexto(arquivo, estrofes.join(QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n"),
                        Codificacao::Windows1252))
            qFatal("The synthetic library could not write %s", qPrintable(arquivo));
    }
    return n;
}

} // namespace quelvana
