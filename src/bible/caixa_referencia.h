#pragma once
// The typing rules of the reference box: "1" + "c" becomes "I c", a book name completes as
// soon as its start is unambiguous ("joa" -> "João "), and right after a completion only a
// digit may follow (one Backspace removes the whole name) — unless the letters typed stop
// spelling that name: then the box holds what was typed, as words ("amor", "deus"), and
// completes nothing more until it is emptied.
#include <QString>

namespace quelvana {

class CaixaReferencia {
public:
    enum class Efeito { Nenhum, IrParaLista, Adicionar };

    // A key pressed, before the box inserts its character. `texto` may be changed (the box
    // then shows it with the caret at the end). `letra` is the key's text.
    Efeito TeclaAntes(int tecla, const QString& letra, QString& texto, bool tudoSelecionado);
    // The box's text changed; returns what it must show (the same text when nothing changes).
    QString Mudou(const QString& texto);

    // Forgets the completion just shown (the box was emptied).
    void EsqueceCompletado() {
        SomenteNumero.clear();
        palavras_ = false;
        romano_.clear();
    }

private:
    // The text shown right after a completion ("Gênesis "), or "".
    QString SomenteNumero;
    QString digitado_;      // what was typed when the name was completed, and after it
    QString romano_;        // "i " when the box put the space after a typed "i"
    bool palavras_ = false; // the box holds words: no completion until it is emptied
    bool pulaProxima_ = false;
};

} // namespace quelvana
