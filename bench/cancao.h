#pragma once
// The song the benchmarks fit, lay out and edit: 12 stanzas of four lines of 33-45 characters.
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
