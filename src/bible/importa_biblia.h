#pragma once
// Importing a Bible from the open formats churches find on the internet, Zefania XML and OSIS
// XML, into a version of the program's own format ("Velho_T.txt" and "Novo_T.txt" in
// "Biblia"). The XML is read as a stream; books are taken by their canonical order.
#include <QMap>
#include <QString>
#include <QStringList>

namespace quelvana {

struct BibliaLida {
    enum class Formato { Nenhum, Zefania, Osis };
    Formato formato = Formato::Nenhum;
    QString erro;         // why nothing can be imported; empty when the file was read
    QString nomeSugerido; // a tag proposed from the file's own name of the Bible
    // livro (1..66) -> capítulo -> versículo -> texto
    QMap<int, QMap<int, QMap<int, QString>>> livros;
    QStringList desconhecidos; // book ids outside the 66 books, skipped
    int foraDoLimite = 0;      // verses skipped: a chapter or verse number no Bible has
    bool Ok() const { return erro.isEmpty(); }
};

// Reads a Zefania or OSIS XML file.
BibliaLida LeBibliaXml(const QString& caminho);
BibliaLida LeBibliaXmlDeBytes(const QByteArray& xml);

struct ResultadoImportacao {
    bool ok = false;
    QString erro;
    int livros = 0, capitulos = 0, versiculos = 0;
    int versiculosAusentes = 0; // gaps in a chapter's numbering, kept as empty verses
    int foraDoLimite = 0;       // verses skipped for a chapter or verse number over 1,000
    QStringList livrosAusentes; // display names of the books the file does not hold
    // The chapters a book the file holds lacks, one entry a book: "Gênesis 2, 4–50".
    QStringList capitulosAusentes;
};

// A tag safe in a version's file names: no "_", no path characters, at most 20 characters.
QString TagSegura(const QString& sugestao);
// Whether a version with this tag is installed in `pasta`.
bool VersaoExiste(const QString& pasta, const QString& tag);
// The two files' texts of a version (Old and New Testament) and what they hold.
struct VersaoMontada {
    QString velho, novo;
    ResultadoImportacao resultado; // its `erro` says when no book is left
};
VersaoMontada MontaVersao(const BibliaLida& b);

// What the operator is told after an import: what was imported and what the file lacks or
// holds that the program skipped.
QString ResumoDaImportacao(const QString& tag, const ResultadoImportacao& r, const BibliaLida& b);

// Writes the version's two files into `pasta` (replacing a version with the same tag, whatever
// the case of its file names). Both files are written whole or the version is left as it was.
[[nodiscard]] ResultadoImportacao GravaVersao(const QString& pasta, const QString& tag,
                                              const BibliaLida& b);

} // namespace quelvana
