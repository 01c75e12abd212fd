#pragma once
// The song the benchmarks fit, lay out and edit: 12 stanzas of four lines of 33-45 characters.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

inline QString CancaoDeDozeEstrofes() {
    QStringList estrofes;
    for (int e = 0; e < 12; ++e) {
        estrofes.append(QStringLiteral("Grande é o Senhor e mui digno de louvor %1\r\n"
                                       "Na cidade do nosso Deus, no seu santo monte\r\n"
                                       "Alegria de toda a terra é o monte Sião\r\n"
                                       "Cantai ao Senhor um cântico novo")
                            .arg(e + 1));
    }
    return estrofes.join(QStringLiteral("\r\n\r\n"));
}

// The shape of the longest real hymns: 7 stanzas of 8 lines of 38-45 characters, words drawn
// with a fixed seed. At 1920x1080 its letters come out too small, so opening it fits it twice
// (the second time cutting stanzas), and every size tried breaks nearly every line.
inline QString HinoLongo(quint32 semente = 1) {
    const QStringList palavras =
        QStringLiteral("Deus Senhor graça amor luz caminho eterno glória paz fé santo cantai "
                       "louvor Jesus vida mão coração céu terra mar aleluia vitória esperança "
                       "salvação Cristo Rei cruz sangue oh a e o de que em para com não se na os "
                       "as um uma teu meu sempre hoje")
            .split(u' ');
    QRandomGenerator g(semente);
    QStringList estrofes;
    for (int e = 0; e < 7; ++e) {
        QStringList linhas;
        for (int l = 0; l < 8; ++l) {
            const int alvo = 38 + static_cast<int>(g.bounded(8));
            QString linha;
            while (linha.size() < alvo)
                linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) +
                         palavras[static_cast<int>(g.bounded(palavras.size()))];
            linhas.append(linha.left(45).trimmed());
        }
        estrofes.append(linhas.join(QStringLiteral("\r\n")));
    }
    return estrofes.join(QStringLiteral("\r\n\r\n"));
}
