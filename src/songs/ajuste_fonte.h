#pragma once
// Font fitting: one font size for every stanza of a song, as large as possible, with every line
// within 90 % of the projection's width and every stanza within 90 % of its height. Too-wide long
// lines are broken in two before the font shrinks; in the automatic-adjust mode a stanza that
// would need too small letters is cut into two stanzas.
#include "projection/medida_texto.h"

#include <functional>

namespace quelvana {

// Measures a text block in the projected font at a size (pixels of the projection).
using Medidor = std::function<MedidaTexto(const QString& texto, double tamanho)>;
// The projection's measurer for a typeface.
Medidor MedidorDaProjecao(const QString& fonte, bool negrito);

struct ParametrosAjuste {
    int larguraTela = 1920; // projection scale width, pixels
    int alturaTela = 1080;
    bool ForcarLetrasGrandes = false;
    bool EditaArquivo = false; // automatic-adjust mode
    bool Maiusculas = false;   // the theme's capitals (for stanza cuts)
    // Measures the sample word for the start size in the theme's own boldness (the projected
    // text itself is always bold); empty: the pass's measurer.
    Medidor medidorAmostra;
    // The song editor's pass: it starts at the ideal size itself, a line over
    // kLinhaMaisLongaEditor characters ends it, letters too small show the box (the editor
    // never loads again), and over-tall stanzas are cut while EditaArquivo holds.
    bool Editor = false;
    // The lyrics window's pass: the editor's, but starting 10 points above the ideal size and
    // refusing only the lines a load refuses (text from a page, not typed).
    bool Busca = false;
};

struct ResultadoAjuste {
    enum class Fim {
        Ajustado,         // texto and tamanho hold the result
        LinhasLongas,     // too many breaks: tell the operator and open the editor
        ReiniciarEditando // letters too small: load again in the automatic-adjust mode
    };
    Fim fim = Fim::Ajustado;
    QString texto;
    int tamanho = 0;
    bool letrasPequenas = false;    // show the too-small box
    bool TextoEmMaiusculas = false; // set when a stanza cut turned the text into capitals
    bool editaArquivoAoFim = false; // the automatic-adjust mode may have switched itself off
    int medidas = 0;                // how many measurements the pass made
    QList<int> comprimentos;        // the breaking lengths tried since the last stanza cut
    QString textoBase; // the text with its stanza cuts, without the inserted line breaks
    int Z = 0;         // TamanhodaFonte at the final size (over 100: letters too small)
};

// The longest line the fitting pass breaks; a longer one ends the load with the long-lines
// message (a sung line is well under a hundred characters).
constexpr int kLinhaMaisLonga = 1000;
// In the song editor a line over 200 characters ends the pass with its own message.
constexpr int kLinhaMaisLongaEditor = 200;

inline const QString kMensagemLinhasLongas = QStringLiteral(
    "Existe uma ou mais linhas muito compridas\r\n\r\nEdite a letra desta música, e divida a(s) "
    "linha(s) comprida(s) em partes menores");

// The largest size from 132 down at which the screen is at least 84 (52 when forcing large
// letters) times the area of the word "Deus".
int TamanhodaFonteIdeal(const Medidor& m, int larguraTela, int alturaTela, bool forcar);
// Screen area over the area of "Deus" at `tamanho`; above 100 the letters are too small.
int TamanhodaFonte(const Medidor& m, int larguraTela, int alturaTela, double tamanho);

ResultadoAjuste AjustaLouvor(const QString& textoBase, const Medidor& m, const ParametrosAjuste& p);

// Word-wraps `texto` so that no line is wider than `Largura` and tells whether it is at most
// `Altura` high; `resultado` receives the wrapped text.
bool AjustouTextoLinha(const Medidor& m, double tamanho, const QString& texto, double Altura,
                       double Largura, QString* resultado = nullptr);

} // namespace quelvana
