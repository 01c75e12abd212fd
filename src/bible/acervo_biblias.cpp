#include "acervo_biblias.h"

#include "leitura.h"
#include "livros.h"
#include "settings/ajustes.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace quelvana {

namespace {

QString SemExtensao(const QString& nome) {
    return nome.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? nome.chopped(4) : nome;
}

// "Velho_T.txt" -> "Novo_T.txt" (whatever the case of "Velho").
QString NomeDoNovo(const QString& velho) {
    // Position 5 is the underscore, so the tag and extension keep their case. The name passed must
    // begin with the five letters of "Velho".
    return QStringLiteral("Novo") + velho.mid(5);
}

// An older format of version files, recognised by a marker ">1 SAM" (any case).
bool FormatoAntigo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return false;
    static const QByteArray procura(">1 sam");
    while (!f.atEnd()) {
        // Each later block starts 6 bytes back, the marker's length, so a marker split between two
        // blocks is whole in the second. The size test keeps a very short read from stepping back
        // for ever.
        const QByteArray bloco = f.read(1 << 20).toLower();
        if (bloco.contains(procura)) return true;
        // A marker cut by the block boundary is found by reading the boundary again.
        if (!f.atEnd() && bloco.size() > procura.size()) f.seek(f.pos() - procura.size());
    }
    return false;
}

// Moves a file into `destino` under a name no file there holds; false when it stays.
bool MoveDeLado(const QString& arquivo, const QString& destino) {
    if (!QDir().mkpath(destino)) return false;
    const QString alvo = NomeLivre(destino, QFileInfo(arquivo).fileName());
    return QFile::rename(arquivo, alvo);
}

// An older book name rewritten in a version's file; a file that cannot be written keeps it (the
// index finds either name).
void TrocaNomeAntigo(const QString& arquivo, const QString& antigo, const QString& novo) {
    if (!SubstituiNoArquivo(arquivo, antigo, novo))
        qWarning("An older book name in %s could not be rewritten", qPrintable(arquivo));
}

// The chapter and verse of a reference after its book (display name of L characters).
int CapituloDaReferencia(const QString& r, qsizetype L) {
    // For "Gênesis 3:16" L is 7, the slice is " 3:16" and reading stops at the colon, giving 3.
    // Without a leading digit the result is 0, which the caller takes as no chapter.
    const QString s = r.mid(L, 6).trimmed();
    int c = 0;
    for (QChar ch : s) {
        if (!ch.isDigit() || ch.unicode() > 127) break;
        c = c * 10 + (ch.unicode() - u'0');
        if (c > 100000) return 0;
    }
    return c;
}

} // namespace

QString TagDoArquivo(const QString& arquivo) {
    // A name on disk can hold what no tag shows: control and direction characters go.
    const QString nome = SemCaracteresDeControle(SemExtensao(arquivo));
    const qsizetype primeiro = nome.indexOf(u'_');
    if (primeiro < 0) return {};
    const qsizetype segundo = nome.indexOf(u'_', primeiro + 1);
    return segundo < 0 ? nome.mid(primeiro + 1) : nome.mid(primeiro + 1, segundo - primeiro - 1);
}

QStringList ArquivosVelhoTestamento(const QString& pasta) {
    QDir d(pasta);
    // Any case of the pattern counts ("VELHO_ARC.TXT").
    QStringList nomes = d.entryList(QDir::Files | QDir::Readable);
    nomes.erase(std::remove_if(nomes.begin(), nomes.end(),
                               [](const QString& n) {
                                   return !n.startsWith(QLatin1String("Velho_"),
                                                        Qt::CaseInsensitive) ||
                                          !n.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
                               }),
                nomes.end());
    // Versions are numbered in this order.
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return nomes;
}

AcervoBiblias::AcervoBiblias(QString pastaPrograma, Ajustes& ajustes, QStringList raizesSword)
    : pastaPrograma_(std::move(pastaPrograma)), ajustes_(ajustes),
      raizesSword_(std::move(raizesSword)) {}

QString AcervoBiblias::Pasta() const {
    return CaminhoPrograma(pastaPrograma_, QStringLiteral("\\Biblia"));
}

AcervoBiblias::Varredura AcervoBiblias::CarregaLivros() {
    Varredura r;
    const QString pasta = Pasta();
    // Files of the older format cannot be read; they are moved aside, never deleted.
    for (const QString& nome : ArquivosVelhoTestamento(pasta)) {
        const QString velho = pasta + u'/' + nome;
        if (!FormatoAntigo(velho)) continue;
        const QString destino = pasta + u'/' + kPastaFormatoAntigo;
        if (MoveDeLado(velho, destino)) r.movidos.append(nome);
        const QString novo = ArquivoNaPasta(pasta, NomeDoNovo(nome));
        if (ArquivoExiste(novo) && MoveDeLado(novo, destino))
            r.movidos.append(QFileInfo(novo).fileName());
    }
    versoes_.clear();
    const QStringList arquivos = ArquivosVelhoTestamento(pasta);
    for (const QString& a : arquivos)
        versoes_.push_back(Instalada{a, TagDoArquivo(a), nullptr, std::nullopt, {}});
    for (InfoModuloSword& m : ModulosSwordInstalados(raizesSword_)) {
        const QString motivo = m.motivo;
        const QString tag = m.abreviacao;
        versoes_.push_back(Instalada{{}, tag, nullptr, std::move(m), motivo});
    }
    // The remembered version: a file's name, or "sword:" and a module's name.
    auto lembrete = [](const Instalada& v) {
        return v.modulo ? kPrefixoModulo + v.modulo->nome : v.arquivo;
    };
    versaoPadrao_ = ajustes_.BibliaPadrao();
    const QString lembrado = SemExtensao(ajustes_.TextoBibliaPadrao());
    int candidato = 0;
    for (int i = 1; i <= NumVersoes(); ++i) {
        const Instalada& v = versoes_[i - 1];
        if (i <= arquivos.size() && ajustes_.ArquivoBiblia(i) != v.arquivo &&
            !ajustes_.GravaArquivoBiblia(i, v.arquivo))
            qWarning("The file of Bible version %d could not be stored", i);
        if (!candidato && SemExtensao(lembrete(v)).compare(lembrado, Qt::CaseInsensitive) == 0 &&
            v.motivo.isEmpty())
            candidato = i;
    }
    // Without the remembered one, the program's first version, else a Portuguese module; a
    // module in another language is current only once the operator chooses it.
    for (int i = 1; i <= NumVersoes() && !candidato; ++i) {
        const Instalada& v = versoes_[i - 1];
        if (v.motivo.isEmpty() &&
            (!v.modulo || v.modulo->idioma.startsWith(QLatin1String("pt"), Qt::CaseInsensitive)))
            candidato = i;
    }
    versaoPadrao_ = candidato;
    if (candidato) {
        LembraVersaoPadrao();
        // A module is opened when a passage is first looked up in it (libsword costs memory).
        if (!EhModulo(versaoPadrao_)) CarregaVersao(versaoPadrao_);
    }
    return r;
}

void AcervoBiblias::LembraVersaoPadrao() {
    const Instalada& v = versoes_[versaoPadrao_ - 1];
    // Both are written even when the first fails: each is read on its own at the next start.
    const bool numero = ajustes_.GravaBibliaPadrao(versaoPadrao_);
    const bool nome =
        ajustes_.GravaTextoBibliaPadrao(v.modulo ? kPrefixoModulo + v.modulo->nome : v.arquivo);
    if (!numero || !nome)
        qWarning("The current Bible version could not be kept for the next start");
}

void AcervoBiblias::ConfereModulos() {
    for (Instalada& v : versoes_) {
        if (!v.modulo || v.texto || !v.motivo.isEmpty()) continue;
        v.motivo = ConfereVersificacao(*v.modulo);
    }
}

void AcervoBiblias::ResetaLivros() {
    versoes_.clear();
}

bool AcervoBiblias::CarregaVersao(int n) {
    if (n < 1 || n > NumVersoes()) return false;
    Instalada& v = versoes_[n - 1];
    if (v.texto) return true;
    if (v.modulo) {
        if (!v.motivo.isEmpty()) return false;
        v.texto = ModuloSword::Abre(*v.modulo, &v.motivo);
        return v.texto != nullptr;
    }
    const QString pasta = Pasta();
    auto versao = std::make_unique<VersaoBiblia>();
    const QString velho = ArquivoNaPasta(pasta, v.arquivo);
    bool renomeia = false;
    if (!versao->Carrega(VersaoBiblia::Testamento::Velho, velho, &renomeia)) return false;
    // Older book names are rewritten in the file once; the index finds them either way.
    if (renomeia) {
        TrocaNomeAntigo(velho, QStringLiteral(">CANTARES DE SALOMÃO"), QStringLiteral(">Cânticos"));
        TrocaNomeAntigo(velho, QStringLiteral(">Lamentações de Jeremias"),
                        QStringLiteral(">Lamentações"));
    }
    const QString novo = ArquivoNaPasta(pasta, NomeDoNovo(v.arquivo));
    if (ArquivoExiste(novo)) {
        renomeia = false;
        versao->Carrega(VersaoBiblia::Testamento::Novo, novo, &renomeia);
        if (renomeia)
            TrocaNomeAntigo(novo, QStringLiteral(">Atos dos Apóstolos"), QStringLiteral(">Atos"));
    }
    v.texto = std::move(versao);
    return true;
}

bool AcervoBiblias::EscolheVersao(int n) {
    if (n < 1 || n > NumVersoes()) return false;
    const Instalada& v = versoes_[n - 1];
    if (v.modulo && !CarregaVersao(n)) return false;
    versaoPadrao_ = n;
    LembraVersaoPadrao();
    CarregaVersao(n);
    return true;
}

bool AcervoBiblias::EhModulo(int n) const {
    return n >= 1 && n <= NumVersoes() && versoes_[n - 1].modulo.has_value();
}

QString AcervoBiblias::Descricao(int n) const {
    if (n < 1 || n > NumVersoes()) return {};
    const Instalada& v = versoes_[n - 1];
    if (v.modulo) return v.modulo->descricao;
    if (QString nome = ajustes_.NomeVersaoBiblia(v.tag); !nome.isEmpty()) return nome;
    // The names of the versions Brazilian churches use most.
    static const QHash<QString, QString> conhecidas{
        {QStringLiteral("BLIVRE"), QStringLiteral("Bíblia Livre")},
        {QStringLiteral("ARC"), QStringLiteral("Almeida Revista e Corrigida")},
        {QStringLiteral("ARA"), QStringLiteral("Almeida Revista e Atualizada")},
        {QStringLiteral("ACF"), QStringLiteral("Almeida Corrigida Fiel")},
        {QStringLiteral("NAA"), QStringLiteral("Nova Almeida Atualizada")},
        {QStringLiteral("NVI"), QStringLiteral("Nova Versão Internacional")},
        {QStringLiteral("NTLH"), QStringLiteral("Nova Tradução na Linguagem de Hoje")},
        {QStringLiteral("NVT"), QStringLiteral("Nova Versão Transformadora")},
        {QStringLiteral("TB"), QStringLiteral("Tradução Brasileira")},
        {QStringLiteral("JFA"), QStringLiteral("João Ferreira de Almeida")},
    };
    return conhecidas.value(v.tag.toUpper());
}

QString AcervoBiblias::Incompleto(int n) const {
    if (!EhModulo(n) || !versoes_[n - 1].motivo.isEmpty()) return {}; // Motivo says it all
    const InfoModuloSword& m = *versoes_[n - 1].modulo;
    auto parte = [](const QString& falta, const QString& testamento, const QString& outro) {
        if (falta.isEmpty()) return QString();
        if (falta == u"ausente") return QStringLiteral("só o ") + outro;
        return QStringLiteral("sem o ") + testamento + QStringLiteral(": ") + falta;
    };
    if (!m.faltaVelho.isEmpty() && !m.faltaNovo.isEmpty()) return {}; // Motivo says it
    const QString velho =
        parte(m.faltaVelho, QStringLiteral("Velho Testamento"), QStringLiteral("Novo Testamento"));
    return !velho.isEmpty() ? velho
                            : parte(m.faltaNovo, QStringLiteral("Novo Testamento"),
                                    QStringLiteral("Velho Testamento"));
}

QString AcervoBiblias::PorQueNaoAcha(const QString& referencia) const {
    if (NumVersoes() == 0)
        return QStringLiteral("Nenhuma Bíblia instalada: clique em \"Tradução:\" e escolha "
                              "\"Pesquisar versões\" ou \"Importar Bíblia…\".");
    if (versaoPadrao_ < 1 || versaoPadrao_ > NumVersoes())
        return QStringLiteral("Nenhuma tradução escolhida: clique em \"Tradução:\" e escolha "
                              "uma das versões.");
    const Instalada& v = versoes_[versaoPadrao_ - 1];
    const int livro = NumeroDoLivro(referencia.trimmed());
    if (v.modulo && livro > 0) {
        const bool velho = livro <= kLivrosVelho;
        const QString falta = velho ? v.modulo->faltaVelho : v.modulo->faltaNovo;
        const QString testamento =
            velho ? QStringLiteral("Velho Testamento") : QStringLiteral("Novo Testamento");
        if (!falta.isEmpty())
            return QStringLiteral(
                       "A passagem %1 não pode ser mostrada: o módulo %2 não traz o %3%4.")
                .arg(referencia.trimmed(), v.tag, testamento,
                     falta == u"ausente" ? QString() : QStringLiteral(" (") + falta + u')');
    }
    if (!v.motivo.isEmpty())
        return QStringLiteral("A tradução %1 não pode ser lida: %2.").arg(v.tag, v.motivo);
    return QStringLiteral("A passagem %1 não existe nesta tradução.").arg(referencia.trimmed());
}

QString AcervoBiblias::Motivo(int n) const {
    return (n >= 1 && n <= NumVersoes()) ? versoes_[n - 1].motivo : QString();
}

std::shared_ptr<const TextoBiblico> AcervoBiblias::Texto(int n) const {
    return (n >= 1 && n <= NumVersoes()) ? versoes_[n - 1].texto : nullptr;
}

QString AcervoBiblias::Tag(int n) const {
    return (n >= 1 && n <= NumVersoes()) ? versoes_[n - 1].tag : QString();
}

const VersaoBiblia* AcervoBiblias::Versao(int n) const {
    return dynamic_cast<const VersaoBiblia*>(Texto(n).get());
}

Passagem AcervoBiblias::TextoDaReferencia(const QString& referencia) {
    const QString r = referencia.trimmed();
    const int b = NumeroDoLivro(r);
    if (b == 0) return {};
    const QString nome = NomeDoLivro(b);
    const int c = CapituloDaReferencia(r, nome.size());
    if (c == 0) return {};
    if (!CarregaVersao(versaoPadrao_)) return {};
    const std::shared_ptr<const TextoBiblico> versao = Texto(versaoPadrao_);
    Passagem p;
    p.LinhasCapitulo = versao->Capitulo(b, c);
    const int v = VersiculoDe(r); // "16e18" and "16 e 18" read as verse 16
    // Verse v is element v; the first and the last elements are no verses.
    if (v < 1 || v > p.LinhasCapitulo.size() - 2) return {};
    p.texto = nome + u' ' + QString::number(c) + QStringLiteral("\r\n\r\n") + p.LinhasCapitulo[v];
    return p;
}

} // namespace quelvana
