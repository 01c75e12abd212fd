/*
 * Turns typed settings into text and back, over two stores. Per-user values pass through LeValor
 * and Grava to `registro_`, under the program's key; the background, Bible and announcement values
 * go to `config_`. No value is kept in memory here, so each getter asks its store again and a
 * change shows at the next call. The two stores report failure differently: Grava only logs it,
 * while the setters over `config_` hand the result to the caller, who must look at it.
 */
#include "ajustes.h"

#include "util/texto.h"

namespace quelvana {

namespace {
// The one spelling of on and off that the getters test for; a flag stored as "true" would not read
// as on where "1" is compared.
QString Bool(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}
const QString kWindowMetrics = QStringLiteral("HKCU\\Control Panel\\Desktop\\WindowMetrics");
} // namespace

// The default covers a missing value, not an empty one: a setting stored as "" comes back as ""
// here, unlike the values read through `config_`, where an empty value also gives the default.
QString Ajustes::LeValor(const QString& nome, const QString& padrao) const {
    return registro_.ReadString(kChavePrograma, nome, padrao);
}
// WriteString answers 0 on failure. The caller is not told, so the old value is what the next read
// finds. The warning gives the setting's name without its value, which may be the remote control's
// PIN.
void Ajustes::Grava(const QString& nome, const QString& valor) {
    if (registro_.WriteString(kChavePrograma, nome, valor) == 0)
        qWarning("The setting %s could not be stored", qPrintable(nome));
}

int Ajustes::Alinhamento() const {
    return static_cast<int>(
        InteiroInicial(LeValor(QStringLiteral("Alinhamento"), QStringLiteral("2"))));
}
void Ajustes::GravaAlinhamento(int valor) {
    Grava(QStringLiteral("Alinhamento"), QString::number(valor));
}

// The theme's number is part of the name: theme 3 is "chkim3". A theme never stored counts as
// enabled, and a stored text other than "1" as disabled.
bool Ajustes::TemaHabilitado(int i) const {
    return LeValor(QStringLiteral("chkim") + QString::number(i), QStringLiteral("1")) == u"1";
}
void Ajustes::GravaTemaHabilitado(int i, bool ligado) {
    Grava(QStringLiteral("chkim") + QString::number(i), Bool(ligado));
}

bool Ajustes::Fundo() const {
    return LeValor(QStringLiteral("Fundo"), QStringLiteral("1")) == u"1";
}
void Ajustes::GravaFundo(bool ligado) {
    Grava(QStringLiteral("Fundo"), Bool(ligado));
}

// Entry 4 of the list is the setting "V4". The Bible files use "v" and a number too, but in the
// configuration file, so the two do not meet.
QString Ajustes::ItemListaBiblia(int i) const {
    return LeValor(u'V' + QString::number(i), {});
}
void Ajustes::GravaItemListaBiblia(int i, const QString& referencia) {
    Grava(u'V' + QString::number(i), referencia);
}

// The test is for "0", not for "1" as in Fundo: an empty or odd stored text still shows the
// advice, and only an explicit "0" silences it.
bool Ajustes::AvisoResolucao() const {
    return LeValor(QStringLiteral("AvisoResolucao"), QStringLiteral("1")) != u'0';
}
void Ajustes::GravaAvisoResolucao(bool mostrar) {
    Grava(QStringLiteral("AvisoResolucao"), Bool(mostrar));
}

// Here the doubt goes the other way: only an exact "1" turns the remote on, so a missing or odd
// value leaves it off.
bool Ajustes::RemotoAtivo() const {
    return LeValor(QStringLiteral("RemotoAtivo"), QStringLiteral("0")) == u'1';
}
void Ajustes::GravaRemotoAtivo(bool ativo) {
    Grava(QStringLiteral("RemotoAtivo"), ativo ? QStringLiteral("1") : QStringLiteral("0"));
}
int Ajustes::RemotoPorta() const {
    // The number stays 64 bits wide until its range is checked, so a large one is not cut into a
    // port that looks valid: 70000 gives 4316, and so does 0. The stored text is left as it was.
    const qint64 p = InteiroInicial(LeValor(QStringLiteral("RemotoPorta"), QStringLiteral("4316")));
    return p >= 1 && p <= 65535 ? static_cast<int>(p) : 4316;
}
void Ajustes::GravaRemotoPorta(int porta) {
    Grava(QStringLiteral("RemotoPorta"), QString::number(porta));
}
QString Ajustes::RemotoPin() const {
    return LeValor(QStringLiteral("RemotoPin"), QString());
}
void Ajustes::GravaRemotoPin(const QString& pin) {
    Grava(QStringLiteral("RemotoPin"), pin);
}
QString Ajustes::RemotoSessoes() const {
    return LeValor(QStringLiteral("RemotoSessoes"), QString());
}
// All the sessions are one setting, so the text given replaces the whole list stored before.
void Ajustes::GravaRemotoSessoes(const QString& sessoes) {
    Grava(QStringLiteral("RemotoSessoes"), sessoes);
}

QString Ajustes::SiteFabricante() const {
    return LeValor(QStringLiteral("SiteFabricante"), QStringLiteral("https://www.zentavo.com.br"));
}

// The default is itself a setting: storing another SiteFabricante moves this service, the
// announcements, the Bibles and the pictures with it, except those that have an address of their
// own stored.
QString Ajustes::ServicoUpdate() const {
    return LeValor(QStringLiteral("ServicoUpdate"), SiteFabricante());
}

QString Ajustes::ServicoComunicado() const {
    return LeValor(QStringLiteral("ServicoComunicado"), SiteFabricante());
}

QString Ajustes::ServicoBiblias() const {
    return LeValor(QStringLiteral("ServicoBiblias"), SiteFabricante());
}

QString Ajustes::ServicoBuscaWeb() const {
    return LeValor(QStringLiteral("ServicoBuscaWeb"), QStringLiteral("https://www.google.com"));
}

QString Ajustes::SiteLetras() const {
    return LeValor(QStringLiteral("SiteLetras"), QStringLiteral("https://www.letras.com.br"));
}

QString Ajustes::SiteLetras2() const {
    return LeValor(QStringLiteral("SiteLetras2"), QStringLiteral("https://www.letras.mus.br"));
}

QString Ajustes::ServicoBuscaImagens() const {
    return LeValor(QStringLiteral("ServicoBuscaImagens"), QStringLiteral("https://www.bing.com"));
}

QString Ajustes::ServicoImagens() const {
    return LeValor(QStringLiteral("ServicoImagens"), SiteFabricante());
}

QString Ajustes::VersaoAssinadaVista() const {
    return LeValor(QStringLiteral("VersaoAssinadaVista"), QString());
}
void Ajustes::GravaVersaoAssinadaVista(const QString& vista) {
    Grava(QStringLiteral("VersaoAssinadaVista"), vista);
}

// "-y" answers apt-get's questions, as nobody is at a terminal to do so, and "--no-remove" makes
// it stop rather than remove a package to install this one.
QString Ajustes::ComandoInstalador() const {
    return LeValor(QStringLiteral("ComandoInstalador"),
                   QStringLiteral("pkexec apt-get install -y --no-remove %1"));
}

QString Ajustes::Aviso() const {
    return LeValor(QStringLiteral("Aviso"), {});
}
void Ajustes::GravaAviso(const QString& texto) {
    Grava(QStringLiteral("Aviso"), texto);
}
int Ajustes::AvisoVezes() const {
    return static_cast<int>(
        InteiroInicial(LeValor(QStringLiteral("AvisoVezes"), QStringLiteral("2"))));
}
void Ajustes::GravaAvisoVezes(int vezes) {
    Grava(QStringLiteral("AvisoVezes"), QString::number(vezes));
}
int Ajustes::PorcentoAviso() const {
    return static_cast<int>(
        InteiroInicial(LeValor(QStringLiteral("PorcentoAviso"), QStringLiteral("8"))));
}
void Ajustes::GravaPorcentoAviso(int porcento) {
    Grava(QStringLiteral("PorcentoAviso"), QString::number(porcento));
}
int Ajustes::PosicaoAviso() const {
    return static_cast<int>(
        InteiroInicial(LeValor(QStringLiteral("PosicaoAviso"), QStringLiteral("0"))));
}
void Ajustes::GravaPosicaoAviso(int posicao) {
    Grava(QStringLiteral("PosicaoAviso"), QString::number(posicao));
}

// The number goes straight after the field's name, so "FontName" of theme 2 is "FontName2". The
// getter and the setter must build it alike.
QString Ajustes::CampoTema(const QString& campo, int i, const QString& padrao) const {
    return LeValor(campo + QString::number(i), padrao);
}
void Ajustes::GravaCampoTema(const QString& campo, int i, const QString& valor) {
    Grava(campo + QString::number(i), valor);
}

// This key is outside the program's own, so LeValor cannot be used. The store answers it with the
// desktop's current DPI when it was given a way to ask, and from its file otherwise.
qint32 Ajustes::AppliedDPI() const {
    return registro_.ReadDWORD(kWindowMetrics, QStringLiteral("AppliedDPI"), -1);
}

QString Ajustes::PadraoDeFundo() const {
    return config_.LeConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"), {});
}
bool Ajustes::GravaPadraoDeFundo(const QString& caminho) {
    return config_.GravaConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"), caminho);
}
int Ajustes::BibliaPadrao() const {
    return static_cast<int>(InteiroInicial(config_.LeConfig(
        QStringLiteral("Biblias"), QStringLiteral("Default"), QStringLiteral("1"))));
}
bool Ajustes::GravaBibliaPadrao(int n) {
    return config_.GravaConfig(QStringLiteral("Biblias"), QStringLiteral("Default"),
                               QString::number(n));
}
QString Ajustes::ArquivoBiblia(int n) const {
    return config_.LeConfig(QStringLiteral("Biblias"), u'v' + QString::number(n),
                            QStringLiteral("Velho_JFA"));
}
bool Ajustes::GravaArquivoBiblia(int n, const QString& arquivo) {
    return config_.GravaConfig(QStringLiteral("Biblias"), u'v' + QString::number(n), arquivo);
}
// Falls back in steps: "DefaultText", then the file of the default Bible, then "Velho_JFA". With
// "Default" at 2 and no "DefaultText", the answer is the value of "v2". The fallback is an
// argument, so it is read even when "DefaultText" exists.
QString Ajustes::TextoBibliaPadrao() const {
    return config_.LeConfig(QStringLiteral("Biblias"), QStringLiteral("DefaultText"),
                            ArquivoBiblia(BibliaPadrao()));
}
bool Ajustes::GravaTextoBibliaPadrao(const QString& arquivo) {
    return config_.GravaConfig(QStringLiteral("Biblias"), QStringLiteral("DefaultText"), arquivo);
}
QString Ajustes::NomeVersaoBiblia(const QString& tag) const {
    return config_.LeConfig(QStringLiteral("Biblias"), QStringLiteral("Nome_") + tag.toUpper(), {});
}
// GravaConfig refuses a line break and compares what it reads back, which is cut at 254
// characters. Joining the lines with spaces and keeping 120 characters avoids both refusals.
bool Ajustes::GravaNomeVersaoBiblia(const QString& tag, const QString& nome) {
    // One line of plain text: what a server or a file says is bounded and has no line breaks.
    const QString limpo = nome.simplified().left(120);
    return config_.GravaConfig(QStringLiteral("Biblias"), QStringLiteral("Nome_") + tag.toUpper(),
                               limpo);
}
QString Ajustes::Anuncio(const QString& chave) const {
    return config_.LeConfig(QStringLiteral("SET"), chave, {});
}
// The caller picks the key, and one holding "=" or a line break makes this answer false with
// nothing written.
bool Ajustes::GravaAnuncio(const QString& chave, const QString& valor) {
    return config_.GravaConfig(QStringLiteral("SET"), chave, valor);
}

} // namespace quelvana
