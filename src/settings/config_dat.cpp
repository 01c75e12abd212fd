/*
 * Reads and changes single keys in a sectioned text file, scanning the file again on each call and
 * caching nothing between calls. Two line parsers, one for headers and one for key lines, serve
 * both directions, so a written key is found by the same rules that read it. Writing loads the
 * lines, replaces or inserts one of them, saves the whole text and then reads the key back through
 * the normal path to decide the result.
 */
#include "config_dat.h"

#include "util/arquivo_texto.h"
#include "util/pastas.h"

#include <QDir>
#include <QFileInfo>

namespace quelvana {

namespace {

// Only the first "]" counts, so "[ Tela ] x" gives "Tela". `nome` is left alone when the line is
// no header.
bool EhSecao(const QString& linha, QString& nome) {
    const QString t = linha.trimmed();
    if (!t.startsWith(u'[')) return false;
    const qsizetype fim = t.indexOf(u']');
    if (fim < 0) return false;
    nome = t.mid(1, fim - 1).trimmed();
    return true;
}

// Splits at the first "=", so "a=b=c" gives the value "b=c".
bool EhChave(const QString& linha, QString& nome, QString& valor) {
    const qsizetype igual = linha.indexOf(u'=');
    if (igual <= 0) return false;
    nome = linha.left(igual).trimmed();
    valor = linha.mid(igual + 1).trimmed();
    // Quotes go after the trim, so blanks inside them survive. A lone quote mark is kept, because
    // the size test stops it from serving as both ends.
    if (valor.size() >= 2 && valor.startsWith(u'"') && valor.endsWith(u'"'))
        valor = valor.mid(1, valor.size() - 2);
    return !nome.isEmpty();
}

bool TemQuebra(const QString& s) {
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

} // namespace

QString LeIni(const QString& secao, const QString& chave, const QString& arquivo,
              const QString& padrao) {
    const TextoLido lido = LeTexto(arquivo, 16 * 1024 * 1024);
    if (!lido.ok) return padrao;
    bool naSecao = false;
    QString nome, valor;
    for (const QString& linha : DivideLinhas(lido.texto)) {
        if (EhSecao(linha, nome)) {
            // A later header with the same name switches the search on again, so a section split
            // in two is read whole.
            naSecao = nome.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!naSecao || !EhChave(linha, nome, valor)) continue;
        if (nome.compare(chave, Qt::CaseInsensitive) != 0) continue;
        const qsizetype nul = valor.indexOf(QChar(0));
        if (nul >= 0) valor.truncate(nul);
        valor.truncate(ArquivoConfig::kTamanhoMaximo);
        // The first match decides: an empty one gives `padrao` without a look at later duplicates.
        return valor.isEmpty() ? padrao : valor;
    }
    return padrao;
}

QString ArquivoConfig::ArquivoPadrao() const {
    return CaminhoPrograma(pastaPrograma_, QStringLiteral("\\Dados\\Config.dat"));
}

QString ArquivoConfig::Resolve(const QString& arquivo) const {
    return arquivo.isEmpty() ? ArquivoPadrao() : arquivo;
}

QString ArquivoConfig::LeConfig(const QString& secao, const QString& chave, const QString& padrao,
                                const QString& arquivo) const {
    return LeIni(secao, chave, Resolve(arquivo), padrao);
}

bool ArquivoConfig::GravaConfig(const QString& secao, const QString& chave, const QString& valor,
                                const QString& arquivo) const {
    // A "]" in the section or a "[" opening the key would make EhSecao read the written line
    // differently, so both are refused before the file is touched.
    if (secao.isEmpty() || chave.trimmed().isEmpty() || TemQuebra(secao) || TemQuebra(chave) ||
        TemQuebra(valor) || secao.contains(u']') || chave.contains(u'=') ||
        chave.trimmed().startsWith(u'['))
        return false;
    const QString caminho = Resolve(arquivo);
    const TextoLido lido = LeTexto(caminho, 16 * 1024 * 1024);
    QStringList linhas;
    if (lido.ok && !lido.texto.isEmpty()) linhas = DivideLinhas(lido.texto);
    while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();

    const QString novaLinha = chave.trimmed() + u'=' + valor;
    qsizetype fimSecao = -1; // index after the last line of the section
    bool naSecao = false, gravado = false;
    QString nome, v;
    for (qsizetype i = 0; i < linhas.size() && !gravado; ++i) {
        if (EhSecao(linhas[i], nome)) {
            // Stops at the next header, so only the first section of that name is changed.
            if (naSecao) break;
            naSecao = nome.compare(secao, Qt::CaseInsensitive) == 0;
            if (naSecao) fimSecao = i + 1;
            continue;
        }
        if (!naSecao) continue;
        // Blank lines do not advance fimSecao: with "[A]", "x=1", "", "[B]" it stays at 2, and a
        // new key goes in before the blank line.
        if (!linhas[i].trimmed().isEmpty()) fimSecao = i + 1;
        if (EhChave(linhas[i], nome, v) && nome.compare(chave.trimmed(), Qt::CaseInsensitive) == 0) {
            linhas[i] = novaLinha;
            gravado = true;
        }
    }
    if (!gravado) {
        if (fimSecao < 0) {
            linhas.append(u'[' + secao + u']');
            linhas.append(novaLinha);
        } else {
            linhas.insert(fimSecao, novaLinha);
        }
    }
    const QString texto = linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // A text that was read keeps its encoding; otherwise one is picked from the new content.
    const Codificacao cod = lido.ok && !lido.texto.isEmpty() ? lido.codificacao
                                                             : CodificacaoParaNovo(texto);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    if (!GravaTexto(caminho, texto, cod)) return false;
    // The file is already saved here, so false does not mean it is unchanged: a value with outer
    // blanks, or longer than the read limit, comes back different.
    return LeConfig(secao, chave, QString(), arquivo) == valor;
}

} // namespace quelvana
