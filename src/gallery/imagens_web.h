#pragma once
// The internet picture search's decisions that need no window: the addresses asked, the two
// result formats of the web image search and the reply of the maker's picture service read
// into a table of at most 20 pictures, the suggested term, and the file name a picture is saved
// under in the pictures folder.
#include <QList>
#include <QString>

namespace quelvana {

class FonteAleatoria;

inline constexpr int kImagensPorPagina = 20;

struct ResultadoImagem {
    QString UrlMiniatura;
    QString UrlImagem;
};

// The table the readers fill, and what one reply leaves for the next: the full-size address of
// entry 20 of the last reply that filled 20 (a next page repeating it starts after it), and
// whether ">" is offered after a reply of the maker's service.
struct ResultadosImagens {
    QList<ResultadoImagem> Resultados;
    QString UltimaDaPaginaCheia;
    bool ProximaHabilitada = true;
};

// The reply of the web image search, the older format ("imgurl:&quot;" ... "src2=", addresses
// decoded twice; entries up to a repetition of the previous page's last picture are dropped)
// or, without that marker, the newer one (getUrlImgsBingNew2). True when an entry was found;
// false also when an address cannot be decoded.
bool getUrlImgsBing(const QString& texto, ResultadosImagens& r);
bool getUrlImgsBingNew2(const QString& texto, ResultadosImagens& r);
// The reply of the maker's picture service: "imgurl=" addresses, thumbnails in their "mini"
// folder.
bool CriaPagina(const QString& texto, ResultadosImagens& r);

// A search term from a text: the search normalisation, spaces to "_", commas removed.
QString TermoDeImagem(const QString& texto);
// The web image search for `termo`, page `pagina` (from 0): first=1 on page 0, else page x 20.
QString EnderecoBuscaImagens(const QString& servico, const QString& termo, int pagina);
// The maker's picture service: start = page x 16.
QString EnderecoServicoImagens(const QString& site, const QString& termo, int pagina);

// One of the suggested terms the window opens with.
QString Sugestao(FonteAleatoria& sorte);

// The name a picture from `nomeDaUrl` is saved under: decoded, ending in ".jpg" (an extension
// in the last five characters replaced, none appended), and made a safe plain file name (no
// folder, "..", control characters; at most 120 characters).
QString nomeGravar(const QString& nomeDaUrl);

} // namespace quelvana
