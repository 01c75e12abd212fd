#include "importa_hinario.h"

#include "songs/maiusculas.h"
#include "util/arquivo_texto.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QFileInfo>
#include <QSet>

namespace quelvana {

namespace {
QString Limpa(QString l) {
    l = l.trimmed();
    while (l.contains(QLatin1String("  ")))
        l.replace(QLatin1String("  "), QLatin1String(" "));
    return l;
}

bool EhCabecalho(const QString& l) {
    return InteiroInicial(l) > 0 && l.contains(QLatin1String(" - "));
}

void TiraPontuacaoFinal(QString& l) {
    for (QChar c : {u',', u';', u'.'})
        if (l.endsWith(c)) l.chop(1);
}
} // namespace

ResultadoHinario ImportaHinario(const QString& origem, const QString& pastaDestino) {
    ResultadoHinario r;
    const TextoLido lido = LeTexto(origem);
    if (!lido.ok || lido.binario) return r;
    r.lido = true;
    const QStringList linhas = DivideLinhas(lido.texto);
    QString arquivo, texto;
    QSet<QString> escritos;
    auto fecha = [&] {
        if (arquivo.isEmpty()) return;
        if (GravaTexto(arquivo, texto, CodificacaoParaNovo(texto)))
            ++r.hinos;
        else
            r.falhas.append(NomeDoArquivo(arquivo));
        arquivo.clear();
        texto.clear();
    };
    bool coro = false;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString l = Limpa(linhas[i]);
        if (EhCabecalho(l)) {
            coro = false;
            for (const QString& s : {QStringLiteral("?"), QStringLiteral("\"")})
                l = l.remove(s).trimmed();
            l = l.replace(u':', u',').trimmed();
            fecha();
            const QString titulo = Campo(l, QStringLiteral(" - "), 2).trimmed();
            QString nome = NomeDeArquivoSeguro(QString::number(InteiroInicial(l)) +
                                               QStringLiteral(" - ") + titulo) +
                           QStringLiteral(".txt");
            // A number given twice keeps both hymns.
            if (escritos.contains(nome.toLower())) {
                r.repetidos.append(l);
                nome = QFileInfo(NomeLivre(pastaDestino, nome)).fileName();
            }
            escritos.insert(nome.toLower());
            arquivo = pastaDestino + u'/' + nome;
            continue;
        }
        if (arquivo.isEmpty()) continue; // before the first hymn
        if (l.compare(QStringLiteral("[côro]"), Qt::CaseInsensitive) == 0 ||
            l.compare(QStringLiteral("[coro]"), Qt::CaseInsensitive) == 0) {
            l.clear();
            coro = true;
        } else if (l.startsWith(u'[')) {
            coro = false;
            const qint64 n = InteiroInicial(l.mid(1, 4));
            l = i + 1 < linhas.size() ? Limpa(linhas[++i]) : QString();
            l = QString::number(n) + QStringLiteral(". ") + trataw(l);
            texto += QStringLiteral("\r\n");
        }
        TiraPontuacaoFinal(l);
        if (coro)
            texto += l.toUpper() + QStringLiteral("\r\n");
        else if (!l.isEmpty())
            texto += (l == l.toUpper() ? trataw(l) : l) + QStringLiteral("\r\n");
    }
    fecha();
    return r;
}

} // namespace quelvana
