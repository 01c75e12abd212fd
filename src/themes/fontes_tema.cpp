/*
 * Puts one embedded fontconfig document to two uses: the whole text is loaded into this process's
 * fontconfig, and its aliases are parsed here into a map from stored name to look-alike. The theme
 * list is then built from the installed families plus the map's keys whose look-alike is among
 * them. The map comes straight from the document, so it is filled even when loading into
 * fontconfig failed.
 */
#include "fontes_tema.h"

#include <QFile>
#include <QFontDatabase>
#include <QXmlStreamReader>

#include <fontconfig/fontconfig.h>

namespace quelvana {

namespace {
QByteArray ConfigDoPrograma() {
    QFile f(QStringLiteral(":/quelvana/fontes-quelvana.conf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each <alias> gives its <family> and the first family of its <prefer>.
QMap<QString, QString> LeSubstitutas(const QByteArray& xml) {
    QMap<QString, QString> mapa;
    QXmlStreamReader r(xml);
    QString nome, preferida;
    bool emPrefer = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"alias") {
                nome.clear();
                preferida.clear();
            } else if (r.name() == u"prefer") {
                emPrefer = true;
            } else if (r.name() == u"family") {
                // This also consumes the closing tag, so the end branch below never sees a family.
                const QString f = r.readElementText().trimmed();
                if (!emPrefer && nome.isEmpty())
                    nome = f;
                else if (emPrefer && preferida.isEmpty())
                    preferida = f;
            }
        } else if (r.isEndElement()) {
            // An alias is stored only at its closing tag and with both names found; a later alias
            // of the same name replaces it.
            if (r.name() == u"prefer")
                emPrefer = false;
            else if (r.name() == u"alias" && !nome.isEmpty() && !preferida.isEmpty())
                mapa.insert(nome, preferida);
        }
    }
    return mapa;
}
} // namespace

bool CarregaFontesDoPrograma() {
    const QByteArray xml = ConfigDoPrograma();
    // FcInit has to succeed before the current configuration is asked for below.
    if (xml.isEmpty() || !FcInit()) return false;
    return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                          reinterpret_cast<const FcChar8*>(xml.constData()),
                                          FcTrue) == FcTrue;
}

const QMap<QString, QString>& SubstitutasDoPrograma() {
    static const QMap<QString, QString> mapa = LeSubstitutas(ConfigDoPrograma());
    return mapa;
}

QStringList FamiliasParaTemas(const QStringList& familiasInstaladas) {
    // A family installed by several foundries is listed by Qt once per foundry ("Nimbus Sans
    // [UKWN]", "Nimbus Sans [urw]"): the theme stores the family, so it is listed once.
    QStringList instaladas;
    for (QString nome : familiasInstaladas) {
        const qsizetype fundicao = nome.lastIndexOf(QLatin1String(" ["));
        // "Nimbus Sans [urw]" has " [" at 11 and is cut to "Nimbus Sans"; requiring a position
        // above 0 keeps a name from becoming empty.
        if (fundicao > 0 && nome.endsWith(u']')) nome.truncate(fundicao);
        instaladas.append(nome);
    }
    QStringList lista = instaladas;
    // Look-alikes are sought in the installed names, not in the growing list, so one added alias
    // cannot justify another.
    for (auto it = SubstitutasDoPrograma().cbegin(); it != SubstitutasDoPrograma().cend(); ++it)
        if (instaladas.contains(it.value()) && !lista.contains(it.key())) lista.append(it.key());
    lista.sort(Qt::CaseInsensitive);
    lista.removeDuplicates();
    return lista;
}

QStringList FamiliasParaTemas() {
    return FamiliasParaTemas(QFontDatabase::families());
}

} // namespace quelvana
