#include "caixa_referencia.h"

#include "livros.h"
#include "util/texto.h"

#include <Qt>

#include <algorithm>

namespace quelvana {

CaixaReferencia::Efeito CaixaReferencia::TeclaAntes(int tecla, const QString& letra, QString& texto,
                                                    bool tudoSelecionado) {
    if (tecla == Qt::Key_Down) return Efeito::IrParaLista;
    const QString l = letra.toLower();
    const bool j = l == u"j";
    const bool tcprs = l.size() == 1 && QStringLiteral("tcprs").contains(l);
    // "1", "2", "3" before the letter of a numbered book become roman numerals.
    if (j || tcprs) {
        if (texto == u"1") {
            texto = QStringLiteral("I ");
        } else if (texto == u"2") {
            texto = QStringLiteral("II ");
        } else if (texto == u"3" && j) {
            texto = QStringLiteral("III ");
        } else {
            const QString t = texto.toLower();
            if (t == u"i" || t == u"ii" || (t == u"iii" && j)) {
                texto += u' ';
                romano_ = texto; // the box's space, not the operator's
            }
        }
    }
    if (tudoSelecionado || tecla == Qt::Key_Delete) SomenteNumero.clear();
    if (tudoSelecionado) palavras_ = false;
    if (tecla == Qt::Key_Backspace) {
        pulaProxima_ = !texto.isEmpty();
        if (!texto.isEmpty() && texto == SomenteNumero) {
            SomenteNumero.clear();
            texto.clear(); // one Backspace removes a whole completed book name
        }
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return Efeito::Adicionar;
    if (tecla == Qt::Key_Space) {
        const QString t = texto.toLower();
        if (t == u"1" || t == u"l")
            texto = QStringLiteral("I");
        else if (t == u"2" || t == u"ll")
            texto = QStringLiteral("II");
        else if (t == u"3" || t == u"lll")
            texto = QStringLiteral("III");
        else if (t == u"jo") // the printed abbreviations: "Jo" is João, "Jó" is Jó
            texto = QStringLiteral("João");
        else if (t == u"jó")
            texto = QStringLiteral("Jó");
    }
    return Efeito::Nenhum;
}

QString CaixaReferencia::Mudou(const QString& original) {
    if (pulaProxima_) {
        pulaProxima_ = false;
        if (original.isEmpty()) {
            palavras_ = false;
            romano_.clear();
        }
        return original;
    }
    QString texto = original;
    while (texto.startsWith(u' '))
        texto.remove(0, 1);
    if (texto.isEmpty()) {
        palavras_ = false;
        romano_.clear();
    }
    if (!SomenteNumero.isEmpty()) {
        const QChar ultimo = texto.isEmpty() ? QChar() : texto.back();
        if (!(ultimo >= u'1' && ultimo <= u'9')) {
            // A letter after the completed name: while what was typed still spells the book's
            // name the completion stays; otherwise the box gets back what was typed, as words
            // ("am" + "or" is "amor", not "Amós").
            const QString acrescimo =
                texto.startsWith(SomenteNumero) ? texto.mid(SomenteNumero.size()) : QString();
            const bool letra = std::any_of(acrescimo.cbegin(), acrescimo.cend(),
                                           [](QChar c) { return c.isLetter(); });
            if (!letra) {
                texto = SomenteNumero; // the keystroke is undone
            } else {
                QString digitado = digitado_ + acrescimo;
                if (NormalizaBusca(PuxaLivro(digitado_)).startsWith(NormalizaBusca(digitado))) {
                    digitado_ = digitado;
                    texto = SomenteNumero;
                } else {
                    SomenteNumero.clear();
                    palavras_ = true;
                    // "i" + "s" had become "i s": the word typed was "is...".
                    if (!romano_.isEmpty() && digitado.startsWith(romano_, Qt::CaseInsensitive))
                        return digitado.remove(romano_.size() - 1, 1);
                    return digitado;
                }
            }
        }
    }
    if (texto != SomenteNumero) SomenteNumero.clear();
    if (palavras_) return texto;
    // Completion of a book name from its first 2 to 5 characters, when only one book starts so.
    if (texto.size() < 2 || texto.size() > 5 || texto.endsWith(u' ')) return texto;
    const QString q = NormalizaBusca(texto);
    if (q.isEmpty()) return texto;
    const QStringList& nomes = NomesParaCompletar();
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        if (!nomes[i].startsWith(q)) continue;
        if (i + 1 < nomes.size() && nomes[i + 1].startsWith(q)) return texto; // ambiguous
        const QString livro = PuxaLivro(texto);
        if (livro.isEmpty()) return texto;
        digitado_ = texto;
        SomenteNumero = livro + u' ';
        return SomenteNumero;
    }
    return texto;
}

} // namespace quelvana
