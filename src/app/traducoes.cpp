#include "traducoes.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quelvana {

namespace {
// The few texts of Qt's file dialogs that Qt's Portuguese file leaves in English: the type
// column's "Folder" (its context was renamed in Qt 6 and not translated again).
class TraducoesQueFaltam final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* = nullptr,
                      int = -1) const override {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0 || !texto) return {};
        static const QHash<QByteArray, QString> textos{
            {"Folder", QStringLiteral("Pasta")},         {"Drive", QStringLiteral("Unidade")},
            {"File", QStringLiteral("Arquivo")},         {"%1 File", QStringLiteral("Arquivo %1")},
            {"Unknown", QStringLiteral("Desconhecido")},
        };
        return textos.value(QByteArray(texto));
    }
};
} // namespace

bool CarregaTraducoesDoQt(QCoreApplication& app) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    auto* traducao = new QTranslator(&app);
    // "qtbase_pt_BR.qm" from Debian's qt6-translations-l10n.
    if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    QCoreApplication::installTranslator(new TraducoesQueFaltam(&app));
    return QCoreApplication::installTranslator(traducao);
}

} // namespace quelvana
