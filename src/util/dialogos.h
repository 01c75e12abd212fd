#pragma once
// Everything the program asks of or tells the operator in a box goes through this service, so
// tests can answer questions and read what was shown.
#include <QString>
#include <QStringList>

namespace quelvana {

enum class IconeMensagem { Nenhum, Informacao, Aviso, Erro, Pergunta };

// A message's text as a box shows it: every line end (CR LF, and a lone CR or LF, as the
// program's messages write their paragraphs) becomes one line break.
inline QString TextoDaCaixa(QString texto) {
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

class Dialogos {
public:
    virtual ~Dialogos() = default;
    // A modal box with an OK button, titled "Quelvana".
    virtual void Mensagem(const QString& texto, IconeMensagem icone = IconeMensagem::Nenhum) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Pergunta(const QString& texto) = 0;
    // A question with its own answers, as buttons in that order; the index of the one chosen
    // (the last one when the box is closed). Without a box of its own: Yes is the first answer.
    virtual int Escolha(const QString& texto, const QStringList& respostas) {
        return Pergunta(texto) ? 0 : int(respostas.size()) - 1;
    }
    // A one-line input box with a prompt, a title and a proposed text; empty when cancelled.
    virtual QString Entrada(const QString& pergunta, const QString& titulo,
                            const QString& inicial = {}) = 0;
    // A file-open dialog; empty when cancelled.
    virtual QString EscolheArquivo(const QString& titulo, const QString& filtro) = 0;
    // A file-open dialog taking several files, opening in `pastaInicial` (the dialog's own
    // choice when empty); empty when cancelled.
    virtual QStringList EscolheArquivos(const QString& titulo, const QString& filtro,
                                        const QString& pastaInicial = {}) {
        (void)pastaInicial;
        const QString a = EscolheArquivo(titulo, filtro);
        return a.isEmpty() ? QStringList() : QStringList{a};
    }
    // A folder dialog; empty when cancelled.
    virtual QString EscolhePasta(const QString& titulo) {
        (void)titulo;
        return {};
    }
    // Opens an http(s) address or a local file with the system's default program.
    virtual bool AbreNoSistema(const QString& enderecoOuArquivo) = 0;

    // The same, telling the operator when the system could not open it, with the address to
    // copy into a browser (a click that does nothing visible looks like a program that hangs).
    bool AbreOuAvisa(const QString& enderecoOuArquivo) {
        if (AbreNoSistema(enderecoOuArquivo)) return true;
        Mensagem(QStringLiteral("Não foi possível abrir:\r\n\r\n") + enderecoOuArquivo +
                     QStringLiteral("\r\n\r\nCopie o endereço e abra-o no navegador."),
                 IconeMensagem::Aviso);
        return false;
    }
};

} // namespace quelvana
