#include "editor.h"

#include "letra.h"
#include "maiusculas.h"
#include "util/arquivo_texto.h"
#include "util/pastas.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace quelvana {

namespace {
const QString kDuasQuebras = QStringLiteral("\r\n\r\n");
constexpr int kMaiorNome = 120; // characters of a song's file name, without ".txt"
} // namespace

QString LimpaLetraDoEditor(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\t', u' ');
    t.replace(QChar(0x00A0), u' ');
    t.replace(QChar(0x2028), u'\n');
    t.replace(QChar(0x2029), u'\n');
    // Lines made only of spaces are blank lines.
    QStringList linhas = t.split(u'\n');
    for (QString& l : linhas) {
        while (l.endsWith(u' '))
            l.chop(1);
    }
    t = linhas.join(QStringLiteral("\r\n"));
    while (t.contains(QStringLiteral("\r\n\r\n\r\n")))
        t.replace(QStringLiteral("\r\n\r\n\r\n"), kDuasQuebras);
    return AparaTexto(t, false);
}

QString EstrofeNoCursor(const QString& texto, int c) {
    c = std::clamp(c, 0, static_cast<int>(texto.size()));
    qsizetype s = 0;
    if (c > 4) {
        const qsizetype p = texto.lastIndexOf(kDuasQuebras, c - 1);
        s = p < 0 ? 0 : p + 4;
    }
    qsizetype e = texto.indexOf(kDuasQuebras, c);
    if (e < 0) e = texto.size();
    if (e < s) return {};
    return AparaTexto(texto.mid(s, e - s), true);
}

QString AjeitaBloco(const QString& letra, const Medidor& m, double tamanho, int larguraTela) {
    const double W = std::round(0.9 * larguraTela);
    QString t = letra;
    t.replace(QStringLiteral("\r\n-\r\n"), QStringLiteral("\r\n \r\n"));
    for (int voltas = 0; voltas < 1000; ++voltas) {
        bool quebrou = false;
        for (const QString& linha : t.split(QStringLiteral("\r\n"))) {
            if (linha.size() < 2 || m(linha, tamanho).largura <= W) continue;
            t.replace(linha, DivideLinha(linha));
            quebrou = true;
            break;
        }
        if (!quebrou) break;
    }
    return AparaTexto(t, true);
}

QString NomeDaMusicaNova(const QString& titulo, const QString& cantor, bool* trocou) {
    auto limpa = [](QString s) {
        s.remove(u'?');
        s.remove(u'"');
        s.replace(u':', u',');
        for (QChar& c : s) {
            if (c == u'/' || c == u'\\' || c == u'*' || c == u'<' || c == u'>' || c == u'|' ||
                c.category() == QChar::Other_Control)
                c = u'-';
        }
        return s.simplified();
    };
    const QString t = limpa(titulo.trimmed()), c = limpa(cantor.trimmed());
    QString nome = c.isEmpty() ? t : t + QStringLiteral(" (") + c + u')';
    while (nome.startsWith(u'.') || nome.startsWith(u' '))
        nome.remove(0, 1);
    if (nome.size() > kMaiorNome) nome = nome.left(kMaiorNome).trimmed();
    const QString original = cantor.trimmed().isEmpty() ? titulo.trimmed()
                                                        : titulo.trimmed() + QStringLiteral(" (") +
                                                              cantor.trimmed() + u')';
    if (trocou) *trocou = nome != original;
    if (t.isEmpty()) return {};
    return nome;
}

ResultadoSalvar SalvaMusica(const PedidoSalvar& p) {
    ResultadoSalvar r;
    if (p.titulo.trimmed().isEmpty()) {
        r.fim = ResultadoSalvar::Fim::SemTitulo;
        return r;
    }
    if (AparaTexto(p.letra, true).isEmpty()) {
        r.fim = ResultadoSalvar::Fim::SemLetra;
        return r;
    }
    const QString nome = NomeDaMusicaNova(p.titulo, p.cantor, &r.nomeTrocado);
    if (nome.isEmpty()) {
        r.fim = ResultadoSalvar::Fim::SemTitulo;
        return r;
    }
    const QString letra = ReduzLinhasEmBranco(p.letra);
    const QString caminho = p.pasta + u'/' + nome + QStringLiteral(".txt");
    // The file that holds this name now, in any case ("Hino.TXT").
    const QString existente = ArquivoNaPasta(p.pasta, nome + QStringLiteral(".txt"));
    const bool editando = p.modo == ModoEditor::Editar;
    const bool mesmoArquivo = editando && QFileInfo(existente).canonicalFilePath() ==
                                              QFileInfo(p.ArquivoEditado).canonicalFilePath();
    if (ArquivoExiste(existente) && !mesmoArquivo &&
        !(p.substituir && p.substituir(NomeDoArquivo(existente).chopped(4)))) {
        r.fim = ResultadoSalvar::Fim::Recusado;
        return r;
    }
    Codificacao cod = CodificacaoParaNovo(letra);
    if (editando && ArquivoExiste(p.ArquivoEditado)) {
        const TextoLido antes = LeTexto(p.ArquivoEditado);
        if (antes.ok && antes.codificacao != Codificacao::Windows1252) cod = antes.codificacao;
    }
    const QString texto = editando ? PrimeiraLetraMaiuscula(letra) : letra + QStringLiteral("\r\n");
    if (!GravaTexto(caminho, texto, cod)) {
        r.fim = ResultadoSalvar::Fim::Falhou;
        return r;
    }
    // The song is whole under its new name: the old file and another case of the name go.
    if (ArquivoExiste(existente) && existente != caminho && !mesmoArquivo) QFile::remove(existente);
    if (editando && p.ArquivoEditado != caminho && ArquivoExiste(p.ArquivoEditado) &&
        QFileInfo(p.ArquivoEditado).canonicalFilePath() != QFileInfo(caminho).canonicalFilePath())
        QFile::remove(p.ArquivoEditado);
    r.fim = ResultadoSalvar::Fim::Salvo;
    r.caminho = caminho;
    return r;
}

} // namespace quelvana
