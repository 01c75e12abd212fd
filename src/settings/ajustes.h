#pragma once
// One typed accessor per setting, each with its default, so no key string is spelled twice.
#include "config_dat.h"
#include "registro.h"

namespace quelvana {

inline const QString kChavePrograma = QStringLiteral("HKCU\\Software\\Zentavo\\Quelvana");

class Ajustes {
public:
    Ajustes(clsRegistryAccess& registro, const ArquivoConfig& config)
        : registro_(registro), config_(config) {}

    // Per-user values under the program's key.
    int Alinhamento() const; // 1 = left, 2 = centred; default 2
    void GravaAlinhamento(int valor);
    bool TemaHabilitado(int i) const; // "chkim" & i, default "1"
    void GravaTemaHabilitado(int i, bool ligado);
    bool Fundo() const; // "Fundo": new theme per song, default "1"
    void GravaFundo(bool ligado);
    QString ItemListaBiblia(int i) const; // "V" & i, default ""
    void GravaItemListaBiblia(int i, const QString& referencia);
    QString Aviso() const; // default ""
    void GravaAviso(const QString& texto);
    int AvisoVezes() const; // default 2
    void GravaAvisoVezes(int vezes);
    int PorcentoAviso() const; // default 8
    void GravaPorcentoAviso(int porcento);
    int PosicaoAviso() const; // 0 = top, 1 = bottom; default 0
    void GravaPosicaoAviso(int posicao);
    // The remote control on the church's network: off ("0") unless turned on, its port and its
    // six-digit PIN ("" until the first activation makes one).
    // The advice about a projector resolution the program draws badly: shown ("1") until the
    // operator asks for it no more ("0").
    bool AvisoResolucao() const;
    void GravaAvisoResolucao(bool mostrar);
    bool RemotoAtivo() const;
    void GravaRemotoAtivo(bool ativo);
    int RemotoPorta() const; // default 4316; a value out of 1..65535 counts as the default
    void GravaRemotoPorta(int porta);
    QString RemotoPin() const;
    void GravaRemotoPin(const QString& pin);
    // The remote's open sessions, so a phone keeps its session across a restart: ";" between them,
    // each a token's SHA-256, its address and when it was opened (never a token itself); default
    // "".
    QString RemotoSessoes() const;
    void GravaRemotoSessoes(const QString& sessoes);
    // The newest signed version file the update checks saw, "<signed, UTC ISO> <version>": an
    // older one is refused as a replay; default "".
    QString VersaoAssinadaVista() const;
    void GravaVersaoAssinadaVista(const QString& vista);
    // The maker's web site, host of the support page; default "https://www.zentavo.com.br".
    QString SiteFabricante() const;
    // The base addresses of the update and the announcement services; default the maker's site.
    QString ServicoUpdate() const;
    QString ServicoComunicado() const;
    // The base address of the Bible download service; default the maker's site.
    QString ServicoBiblias() const;
    // The lyrics window's web search ("/search?..."), default "https://www.google.com", and
    // the two lyrics sites it knows, defaults "https://www.letras.com.br" and
    // "https://www.letras.mus.br".
    QString ServicoBuscaWeb() const;
    QString SiteLetras() const;
    QString SiteLetras2() const;
    // The picture search: the web image search ("/images/search?..."), default
    // "https://www.bing.com", and the maker's picture service ("/imgs/getimg.php?..."), default
    // the maker's site.
    QString ServicoBuscaImagens() const;
    QString ServicoImagens() const;
    // The command that installs a downloaded update: "%1" stands for the package file, given
    // to the command as one argument (no shell reads it). Default
    // "pkexec apt-get install -y %1"; a user who is root runs it without "pkexec".
    QString ComandoInstalador() const;
    // A field of theme i ("FontName" & i ...); the theme store gives the defaults.
    QString CampoTema(const QString& campo, int i, const QString& padrao) const;
    void GravaCampoTema(const QString& campo, int i, const QString& valor);

    // Values of the system, read only.
    qint32 AppliedDPI() const; // default -1
    // Program folder's configuration file.
    QString PadraoDeFundo() const; // "Config"/"padraodefundo", default ""
    [[nodiscard]] bool GravaPadraoDeFundo(const QString& caminho);
    int BibliaPadrao() const; // "Biblias"/"Default", default 1
    [[nodiscard]] bool GravaBibliaPadrao(int n);
    QString ArquivoBiblia(int n) const; // "Biblias"/"v" & n, default "Velho_JFA"
    [[nodiscard]] bool GravaArquivoBiblia(int n, const QString& arquivo);
    QString TextoBibliaPadrao() const; // "Biblias"/"DefaultText"
    [[nodiscard]] bool GravaTextoBibliaPadrao(const QString& arquivo);
    // The name of the program's own version `tag` ("Bíblia Livre"), as the download service
    // or the imported file gave it: "Biblias"/"Nome_" & tag, default "".
    QString NomeVersaoBiblia(const QString& tag) const;
    [[nodiscard]] bool GravaNomeVersaoBiblia(const QString& tag, const QString& nome);
    QString Anuncio(const QString& chave) const; // "SET"/chave, default ""
    [[nodiscard]] bool GravaAnuncio(const QString& chave, const QString& valor);

    clsRegistryAccess& Registro() { return registro_; }
    const ArquivoConfig& Config() const { return config_; }

private:
    // The value of the program's setting `nome` (`padrao` when it was never stored).
    QString LeValor(const QString& nome, const QString& padrao) const;
    void Grava(const QString& nome, const QString& valor);

    clsRegistryAccess& registro_;
    const ArquivoConfig& config_;
};

} // namespace quelvana
