#pragma once
// One Bible version loaded from its two files ("Velho_T.txt", "Novo_T.txt"). A file holds one
// marker line per chapter (">Gênesis [1]") followed by the chapter's verses, one per line,
// verse n on the n-th line. The bytes are kept as stored and every chapter's place is indexed
// once on loading, so a lookup decodes one chapter only.
#include "texto_biblico.h"
#include "util/arquivo_texto.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

namespace quelvana {

class VersaoBiblia final : public TextoBiblico {
public:
    enum class Testamento { Velho, Novo };

    // Loads and indexes a testament's file; false when it cannot be read (the testament then
    // stays empty). `renomeiaMarcadores` receives true when the file names a book the older
    // way (">CANTARES DE SALOMÃO", ">Lamentações de Jeremias", ">Atos dos Apóstolos"); those
    // chapters are found all the same.
    bool Carrega(Testamento t, const QString& caminho, bool* renomeiaMarcadores = nullptr);
    // Indexes a testament from bytes in memory (tests, benchmarks).
    void CarregaBytes(Testamento t, QByteArray bytes, bool* renomeiaMarcadores = nullptr);
    bool Carregada() const { return carregada_; }

    // The lines of chapter `capitulo` of book `livro` (1..66): element 0 is the rest of the
    // marker line, element v is verse v, and one empty element closes the list (so a chapter
    // of N verses has N + 2 elements). Empty when the version has no such chapter. A ">" that
    // does not start a line is verse text; a line that starts with ">" ends the chapter.
    QStringList Capitulo(int livro, int capitulo) const override;
    int NumCapitulos(int livro) const override;

    // Bytes held in memory (the files as stored plus the index).
    qsizetype BytesEmMemoria() const;

private:
    struct Trecho {
        qsizetype inicio = 0, fim = 0;
    };
    struct Arquivo {
        QByteArray bytes;
        Codificacao codificacao = Codificacao::Windows1252;
        QHash<int, Trecho> capitulos; // livro * 1000 + capitulo
        QHash<int, int> maiorCapitulo;
    };
    const Arquivo& De(int livro) const { return livro <= 39 ? velho_ : novo_; }
    Arquivo velho_, novo_;
    bool carregada_ = false; // the Old Testament file was read
};

// Whether a file holds a testament in this format: at least one chapter of a book of that
// testament (a downloaded file is checked before it joins the Bible folder).
bool ArquivoDeTestamento(const QString& caminho, VersaoBiblia::Testamento t);

// The book a chapter marker's name stands for ("Gênesis", "I Corintios", any case, and the
// three older names), 0 when none; `antigo` is set for an older name.
int LivroDoMarcador(const QString& nome, bool* antigo = nullptr);

} // namespace quelvana
