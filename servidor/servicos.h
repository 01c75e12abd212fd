#pragma once
// The program's services as a folder serves them: the update reply and its package, the
// announcement and its page, the Bible versions list and their files. Each reply is worked out
// from the request's path and query alone (no network here), so the tests ask it directly.
//
// The folder:
//   update/update.ini        versao=1.2.0, arquivo=<package file in update/>, obrigatorio=sim|nao
//                            (beside it the package, its signature and the maker's signed
//                            version file versao.txt and versao.txt.minisig, served as files)
//   comunicado/comunicado.ini  chave=<the announcement's key>, pagina=<page file in comunicado/>
//   biblias/versoes.ini      one line per version: TAG=Name shown (its files Velho_TAG.txt and
//                            Novo_TAG.txt in biblias/)
//   letras/                  song files named "Title (Singer).txt": a lyrics site with its web
//                            search (result pages, lyric pages, singer pages)
//   imagens/                 pictures, their thumbnails in imagens/mini/ (optional), and
//                            etiquetas.ini (name.jpg=words a search finds it by): the picture
//                            service and a web picture search
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUrl>

namespace quelvana {

struct RespostaServico {
    int status = 200;
    QByteArray tipo = "text/html; charset=utf-8";
    QByteArray corpo;
    QString arquivo; // when set, the reply is this file's content
};

class ServicosReferencia {
public:
    // `urlPublica`: the address clients reach the server at (behind a web server); empty: the
    // "Host" the request named, over http.
    ServicosReferencia(QString pasta, QString urlPublica);

    RespostaServico Responde(const QUrl& url, const QByteArray& host) const;

    // The paths the services answer.
    static inline const QString kUpdate = QStringLiteral("/update.php");
    static inline const QString kComunicado = QStringLiteral("/html/getUrlComunicado.php");
    static inline const QString kListaBiblias = QStringLiteral("/Arquivos/Biblia-Texto/listar.php");
    static inline const QString kArquivosBiblias =
        QStringLiteral("/Arquivos/Biblia-Texto/arquivos/");
    static inline const QString kBuscaWeb = QStringLiteral("/search");
    static inline const QString kLetra = QStringLiteral("/letra/");
    static inline const QString kArtista = QStringLiteral("/artista/");
    static inline const QString kServicoImagens = QStringLiteral("/imgs/getimg.php");
    static inline const QString kImagens = QStringLiteral("/imgs/");
    static inline const QString kBuscaImagens = QStringLiteral("/images/search");

private:
    QString Base(const QByteArray& host) const;
    RespostaServico Update(const QString& base) const;
    RespostaServico Comunicado(const QString& base) const;
    RespostaServico ListaBiblias(const QString& termo, const QString& base) const;
    // A plain file name inside `subpasta`, or a 404.
    RespostaServico Arquivo(const QString& subpasta, const QString& nome) const;
    QString Sha256(const QString& caminho) const;
    // The lyrics site (paginas_conteudo.cpp).
    struct Musica {
        QString arquivo, titulo, cantor;
    };
    QList<Musica> Musicas() const;
    RespostaServico BuscaWeb(const QString& consulta, const QString& base) const;
    RespostaServico PaginaDaLetra(const QString& nome) const;
    RespostaServico PaginaDoCantor(const QString& cantor, const QString& base) const;
    // The pictures.
    QStringList Imagens(const QString& termo) const;
    RespostaServico ServicoImagens(int inicio, const QString& termo, const QString& base) const;
    RespostaServico BuscaImagens(int primeira, const QString& termo, const QString& base) const;
    RespostaServico Imagem(const QString& caminho) const;

    QString pasta_;
    QString urlPublica_;
    struct Soma {
        QDateTime mudado;
        qint64 tamanho = -1;
        QString sha;
    };
    mutable QHash<QString, Soma> somas_;
};

// Whether `nome` is one plain file name: not empty, no separator, not "." or "..".
bool NomeSimples(const QString& nome);

} // namespace quelvana
