#pragma once
// What the announcement window reads from its page: the page cleaned to the little rich text it
// may hold, the document that draws it without ever opening a file, the pictures it names, and
// the web address a click at a position of the page opens.
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

namespace quelvana {

// The bounds of a cleaned page: deeper elements, further elements and further pictures lose
// their tags (their text stays); a longer page is cut.
inline constexpr int kProfundidadeComunicado = 24; // elements open at once
inline constexpr int kTabelasAninhadas = 4;        // tables inside tables
inline constexpr int kElementosComunicado = 4000;
inline constexpr int kImagensComunicado = 20;
inline constexpr qsizetype kMaiorPaginaComunicado = 1024 * 1024; // characters

// The page `html`, fetched from `base`, as rich text of a small set of elements (paragraphs,
// headings, emphasis, fonts, lists, tables, links, pictures) with a small set of attributes:
// no style, script, frame, form or background, no class or style attribute. A link keeps its
// href only when it is a web address (resolved against `base`), and its id; a picture keeps its
// src only as an http or https address resolved against `base` (else the picture goes). Entities
// in attribute values are read before they are checked, and every value is written back
// escaped. Nesting, element count and length are bounded as above.
QString LimpaPaginaComunicado(const QString& html, const QUrl& base);

// The document of the page: it shows only the pictures handed to it and never reads anything
// else (no local file, no "data:" address, no style sheet), whatever name the page gives.
class DocumentoComunicado final : public QTextDocument {
public:
    using QTextDocument::QTextDocument;
    void GuardaImagem(const QString& nome, const QImage& img) { imagens_.insert(nome, img); }
    const QHash<QString, QImage>& Imagens() const { return imagens_; }

protected:
    QVariant loadResource(int tipo, const QUrl& nome) override;

private:
    QHash<QString, QImage> imagens_;
};

// The picture names of the page's <img> tags, each once, in the order they appear.
QStringList NomesDasImagens(const QTextDocument& pagina);

// The address a click on character `pos` opens: the id of the link there (Qt keeps it as the
// anchor name of the link's first character), else its href (`href`), when that is an http or
// https address; empty otherwise (a local file, a script, a plain text).
QString EnderecoDoClique(const QTextDocument& pagina, int pos, const QString& href);

} // namespace quelvana
