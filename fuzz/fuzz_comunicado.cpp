// The announcement service's reply and the page it points to: the reply's key and address, the
// page cleaned and drawn as rich text (bounded, reading no file), the pictures it names and the
// address of a click anywhere in it.
#include "comum.h"
#include "net/cliente_http.h"
#include "update/comunicado.h"
#include "update/pagina_comunicado.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <functional>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace quelvana;
    if (n > 4096) return 0;
    // Rich text needs a GUI application, as in the program (offscreen here).
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char nome[] = "fuzz_comunicado";
        static char* argv[] = {nome, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QString texto =
        TextoDoCorpo(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(n)), "text/html");
    if (const auto r = LeRespostaComunicado(texto)) {
        fuzz::Exige(!r->chave.isEmpty() && !r->chave.contains(u'=') && !r->chave.contains(u'\n'),
                    "a key the configuration file can hold");
        fuzz::Exige(EnderecoDaWeb(QUrl(r->url)), "the page is a web address");
    }
    // The page as the window shows it: cleaned, in the document that reads no file.
    const QString limpa = LimpaPaginaComunicado(texto, QUrl(QStringLiteral("http://h/d/c.html")));
    DocumentoComunicado pagina;
    pagina.setHtml(limpa);
    pagina.setTextWidth(600);
    pagina.size();
    for (const QString& nome : NomesDasImagens(pagina))
        fuzz::Exige(EnderecoDaWeb(QUrl(nome)), "a picture is asked only from the web");
    std::function<int(QTextFrame*)> fundo = [&](QTextFrame* f) {
        int m = 0;
        for (QTextFrame* filho : f->childFrames())
            m = std::max(m, fundo(filho));
        return m + (qobject_cast<QTextTable*>(f) ? 1 : 0);
    };
    fuzz::Exige(fundo(pagina.rootFrame()) <= kTabelasAninhadas, "tables nest a few deep");
    for (int pos = -1; pos <= pagina.characterCount(); ++pos) {
        const QString e = EnderecoDoClique(pagina, pos, texto.left(40));
        fuzz::Exige(e.isEmpty() || EnderecoDaWeb(QUrl(e)), "a click opens only a web address");
    }
    return 0;
}
