/*
 * Joins the phone remote's server to the running program. Commands come in through Executa, which
 * drives the parts in partes_; state goes out through AvisaMudanca, which publishes what
 * EstadoJson builds. Song searches leave this thread: BuscaMusicas queues them on fila_, and a
 * queued call brings the result back to BuscaPronta, which matches it by session and number in
 * buscas_. The worker never touches buscas_; it shares only an atomic stop flag with it. Desliga,
 * Encerra and RenovaPin drop the searches before they stop the server.
 */
#include "ControleRemoto.h"

#include "ListaDoCulto.h"

#include "app/estado_programa.h"
#include "bible/PainelBiblia.h"
#include "library/busca.h"
#include "live/modelo_ao_vivo.h"
#include "notices/TickerAviso.h"
#include "notices/aviso.h"
#include "settings/ajustes.h"
#include "songs/PainelLouvor.h"
#include "songs/estado_musica.h"
#include "songs/letra.h"
#include "util/pastas.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QTimer>

#include <array>

namespace quelvana {

namespace {
// The program's own pages, from its resources: nothing else is ever served.
bool PaginaDoPrograma(const QByteArray& caminho, ApiRemota::Pagina& p) {
    // The request's path is only a key, compared whole: "/palco" finds its page, "/palco/" finds
    // nothing. The resource name opened comes from this table, never from the request, and `p` is
    // filled only when true is returned.
    static const QHash<QByteArray, std::pair<const char*, QByteArray>> paginas = {
        {"/", {"remoto.html", "text/html; charset=utf-8"}},
        {"/palco", {"palco.html", "text/html; charset=utf-8"}},
        {"/comum.js", {"comum.js", "text/javascript; charset=utf-8"}},
        {"/remoto.js", {"remoto.js", "text/javascript; charset=utf-8"}},
        {"/palco.js", {"palco.js", "text/javascript; charset=utf-8"}},
        {"/remoto.css", {"remoto.css", "text/css; charset=utf-8"}},
    };
    const auto it = paginas.constFind(caminho);
    if (it == paginas.constEnd()) return false;
    QFile f(QStringLiteral(":/quelvana/remoto/") + QLatin1String(it->first));
    if (!f.open(QIODevice::ReadOnly)) return false;
    p = {it->second, f.readAll()};
    return true;
}

// Taken by value because replace edits in place. "a\r\nb" becomes "a\nb"; a lone "\n" stays.
QString SemCrLf(QString t) {
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The song folders a search's id may name: the id is the folder's name, "/" and the file's
// name as the folder lists it, and it is checked against that listing before it is opened.
constexpr std::array<const char*, 3> kPastasDeMusicas = {"Musicas", "Harpa", "Cantor"};
} // namespace

// Members are built in the order the header declares them: acesso_, then api_, then servidor_,
// each handed the ones before it. Keep that order when adding members.
ControleRemoto::ControleRemoto(Ajustes& ajustes, QString pastaPrograma, Partes partes, QObject* pai)
    : QObject(pai), ajustes_(ajustes), pasta_(std::move(pastaPrograma)), partes_(partes),
      acesso_(ajustes.RemotoPin()), api_(acesso_, PaginaDoPrograma), servidor_(acesso_, api_) {
    api_.UsaEstado([this] { return EstadoJson(); });
    api_.UsaHosts([this](const QByteArray& host) { return servidor_.HostPermitido(host); });
    // One thread, so searches of different sessions run one after another and never read the
    // lyrics side by side.
    fila_.setMaxThreadCount(1);
    // The kept sessions are restored before the handler below is set, so restoring them cannot
    // write the settings again.
    acesso_.RetomaSessoes(ajustes_.RemotoSessoes());
    acesso_.AoMudarSessoes([this] { ajustes_.GravaRemotoSessoes(acesso_.SessoesGuardadas()); });
    acesso_.AoMudarPareamento([this] { emit pareamentoMudou(); });
    acesso_.AoPausarPin([this] { emit pinPausou(); });
    connect(&servidor_, &ServidorRemoto::comando, this, &ControleRemoto::Executa);
}

ControleRemoto::~ControleRemoto() {
    // The sessions kept stay as they are for the next start.
    acesso_.AoMudarSessoes({});
    // These handlers emit signals of this object, while acesso_ and servidor_ are destroyed only
    // after this body ends; cleared here, they cannot run on an object half gone.
    acesso_.AoMudarPareamento({});
    acesso_.AoPausarPin({});
    CancelaBuscas();
    // The worker holds `this` and a reference to the lyrics, so it must finish first. The stop
    // flags raised just before keep the wait short, and a result already posted is discarded with
    // the object.
    fila_.waitForDone();
}

// An empty string also comes back when the setting is off, so it does not prove that the remote
// serves; Ligado tells that.
QString ControleRemoto::IniciaSeAtivo() {
    return ajustes_.RemotoAtivo() ? Liga() : QString();
}

QString ControleRemoto::Liga() {
    // Done before the check for a running server, so a missing or invalid PIN from the settings is
    // replaced and saved in either case.
    if (!AcessoRemoto::PinValido(acesso_.Pin())) {
        acesso_.TrocaPin(AcessoRemoto::NovoPin());
        ajustes_.GravaRemotoPin(acesso_.Pin());
    }
    if (servidor_.Ativo()) return {};
    const QString motivo = servidor_.Inicia(static_cast<quint16>(ajustes_.RemotoPorta()));
    if (!motivo.isEmpty()) return motivo;
    // Reached only once the server runs: a failed start leaves the setting and the signal alone,
    // though a PIN made above stays saved. Calling Liga while already on returns "" earlier,
    // without a second signal.
    ajustes_.GravaRemotoAtivo(true);
    emit ligadoMudou(true);
    return {};
}

int ControleRemoto::PortaEscolhida() const {
    return ajustes_.RemotoPorta();
}

QString ControleRemoto::MudaPorta(int porta) {
    if (porta < 1 || porta > 65535)
        return QStringLiteral("A porta deve ser um número de 1 a 65535.");
    if (servidor_.Ativo() && servidor_.Porta() != porta) {
        // Read before Inicia moves the server, as the way back. Going from 4316 to a port that is
        // taken returns the reason for the new port, tries 4316 again and leaves the setting at
        // 4316.
        const quint16 antes = servidor_.Porta();
        const QString motivo = servidor_.Inicia(static_cast<quint16>(porta));
        if (!motivo.isEmpty()) {
            const QString volta = servidor_.Inicia(antes);
            if (!volta.isEmpty())
                qWarning("The remote could not serve on its port %u again: %s", unsigned(antes),
                         qPrintable(volta));
            return motivo;
        }
        ajustes_.GravaRemotoPorta(porta);
        emit ligadoMudou(true); // the addresses changed
        return {};
    }
    // With the remote off, or already on this port, the number is only stored. Whether the port
    // can be opened shows at the next Liga.
    ajustes_.GravaRemotoPorta(porta);
    return {};
}

void ControleRemoto::Desliga() {
    // Read before Para, so the signal goes out only when the remote really was on. The setting is
    // turned off either way, for instance after a start that failed.
    const bool estava = servidor_.Ativo();
    CancelaBuscas();
    servidor_.Para();
    ajustes_.GravaRemotoAtivo(false);
    if (estava) emit ligadoMudou(false);
}

void ControleRemoto::Encerra() {
    CancelaBuscas();
    servidor_.Para(false);
}

void ControleRemoto::RenovaPin() {
    // The new PIN is in place and saved before the server restarts, so whoever connects afterwards
    // meets the new one.
    acesso_.TrocaPin(AcessoRemoto::NovoPin());
    ajustes_.GravaRemotoPin(acesso_.Pin());
    // The pages still open hear the session ended and ask for the PIN again.
    if (servidor_.Ativo()) {
        // The port being served now, taken before the stop, is the one used for the restart.
        const quint16 porta = servidor_.Porta();
        CancelaBuscas();
        servidor_.Para();
        const QString motivo = servidor_.Inicia(porta);
        if (!motivo.isEmpty())
            qWarning("The remote could not serve again after the new PIN: %s", qPrintable(motivo));
    }
}

QString ControleRemoto::EnderecoDePareamento() const {
    const QStringList enderecos = Enderecos();
    if (enderecos.isEmpty()) return {};
    return enderecos.first() + QStringLiteral("/#p=") + acesso_.Pareamento();
}

QStringList ControleRemoto::Enderecos() const {
    QStringList r;
    if (!servidor_.Ativo()) return r;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        // Only interfaces that are up, running and not loopback count, and of their addresses only
        // IPv4. An interface with two such addresses gives two entries.
        if (!f.testFlag(QNetworkInterface::IsUp) || !f.testFlag(QNetworkInterface::IsRunning) ||
            f.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                r.append(QStringLiteral("http://%1:%2").arg(e.ip().toString()).arg(Porta()));
    }
    // While the server is on the list is therefore never empty, and EnderecoDePareamento finds no
    // address only when it is off.
    if (r.isEmpty()) r.append(QStringLiteral("http://127.0.0.1:%1").arg(Porta()));
    return r;
}

void ControleRemoto::MensagemParaOPalco(const QString& mensagem) {
    // Line breaks and runs of spaces become single spaces before the cut, so they do not use up
    // the limit. An empty message clears the one on the stage.
    mensagem_ = mensagem.simplified().left(ApiRemota::kMaxTexto);
    AvisaMudanca();
}

void ControleRemoto::AvisaMudanca() {
    // Nothing is scheduled while no page listens. The flag folds several calls in one turn into
    // one: five changes lead to a single Publica.
    if (!servidor_.Ativo() || mudancaAgendada_ || servidor_.PaginasConectadas() == 0) return;
    mudancaAgendada_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the state is built, so a change reported from then on schedules another
        // round. The state is read now, not when the change was announced, and so holds the whole
        // turn's changes.
        mudancaAgendada_ = false;
        servidor_.Publica(EstadoJson());
    });
}

// Serves both a page that asks, through UsaEstado, and the pushes from AvisaMudanca. Being const,
// it may change only the mutable notices cache.
QByteArray ControleRemoto::EstadoJson() const {
    const SituacaoAoVivo s = partes_.aoVivo.Situacao();
    QJsonObject o;
    QString tipo = QStringLiteral("nenhum"), titulo;
    if (s.tipo == TipoItem::Louvor) {
        tipo = QStringLiteral("louvor");
        titulo = NomeDaMusica(partes_.musica.MusicaAtual);
    } else if (s.tipo == TipoItem::Leitura) {
        tipo = QStringLiteral("leitura");
        titulo = partes_.biblia.ReferenciaAtual();
    }
    o.insert(QStringLiteral("tipo"), tipo);
    o.insert(QStringLiteral("titulo"), titulo);
    QJsonArray estrofes;
    for (const Estrofe& e : s.estrofes)
        estrofes.append(SemCrLf(e.Texto));
    o.insert(QStringLiteral("estrofes"), estrofes);
    // While the title screen is up no stanza is current: the stage's next one is stanza 1.
    o.insert(QStringLiteral("estrofeAtual"), s.tituloVisivel ? 0 : std::max(0, s.estrofeAtual));
    // The enum's number is the index into this table and into `telas` below. Their order and
    // length must follow the enums: a value added there needs its word here, or the lookup reads
    // past the end.
    static const char* modos[] = {"nenhum", "titulo", "louvor", "biblia"};
    o.insert(QStringLiteral("modo"), QLatin1String(modos[static_cast<int>(s.modo)]));
    static const char* telas[] = {"fundo", "texto", "preta", "imagem"};
    o.insert(QStringLiteral("tela"),
             QLatin1String(telas[static_cast<int>(partes_.estado.ModoTela)]));
    o.insert(QStringLiteral("textoNaTela"),
             s.modo == ModoExibicao::Nenhum ? QString() : SemCrLf(s.textoNaTela));
    o.insert(QStringLiteral("aviso"), partes_.avisos.Ativo() ? partes_.avisos.Texto() : QString());
    // The notices list is read again only when its file changed.
    if (arquivoAvisos_.isEmpty())
        arquivoAvisos_ = CaminhoPrograma(pasta_, QStringLiteral("\\Dados\\avisos.txt"));
    const QFileInfo arquivo(arquivoAvisos_);
    // Time and size joined in one number: 2000 ms and 10 bytes give 2000 * 1000003 + 10 =
    // 2000006010. Present-day times, near 1.8e12 ms, give about 1.8e18, which fits a qint64.
    const qint64 marca = arquivo.exists()
                             ? arquivo.lastModified().toMSecsSinceEpoch() * 1000003 + arquivo.size()
                             : -1;
    // The kept mark starts at -2, which differs from -1, the mark of a missing file. While the
    // file is missing the list is asked for on every call, as there is no time or size to compare.
    if (marca != marcaAvisos_ || marca == -1) {
        avisos_ = ListarAvisos(pasta_);
        marcaAvisos_ = marca;
    }
    o.insert(QStringLiteral("avisos"), QJsonArray::fromStringList(avisos_));
    o.insert(QStringLiteral("lista"), QJsonArray::fromStringList(partes_.culto.Entradas()));
    o.insert(QStringLiteral("mensagem"), mensagem_);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// `resposta` is written only when a command fails, so untouched means accepted, and the pointer
// must stay valid for the whole call. A search is answered later, through RespondeBusca with the
// number `busca`.
void ControleRemoto::Executa(const ComandoRemoto& c, quint64 busca, RespostaRemota* resposta) {
    using A = ComandoRemoto::Acao;
    switch (c.acao) {
    case A::Nenhuma:
        break;
    case A::Proxima:
        partes_.aoVivo.Navega(Verbo::Proxima);
        break;
    case A::Anterior:
        partes_.aoVivo.Navega(Verbo::Anterior);
        break;
    case A::Titulo:
        partes_.aoVivo.Navega(Verbo::Titulo);
        break;
    case A::Estrofe:
        partes_.aoVivo.Navega(Verbo::Estrofe, c.n);
        break;
    case A::Tela:
        // The phone's numbers are not the strip's: 1 stays 1 (text), 2 becomes 0 (background), and
        // any other number, 0 included, becomes 2 (black).
        partes_.modoDeTela(c.n == 1 ? 1 : c.n == 2 ? 0 : 2);
        break;
    case A::BuscaMusicas:
        BuscaMusicas(c.texto, c.sessao, busca);
        break;
    case A::ProjetaMusica: {
        const QString arquivo = ArquivoDaMusica(c.texto);
        if (arquivo.isEmpty()) {
            *resposta = Erro(404, QStringLiteral("música não encontrada"));
            break;
        }
        // As a double click in the list does: the song and its title screen.
        partes_.louvor.ListMusicasDuploClique(arquivo, true, -1);
        break;
    }
    case A::Biblia:
        if (!partes_.biblia.MostraReferencia(c.texto))
            *resposta = Erro(404, QStringLiteral("Passagem não encontrada na versão em uso."));
        break;
    case A::Aviso:
        partes_.avisos.Exibe(c.texto);
        AvisaMudanca();
        break;
    case A::PararAviso:
        partes_.avisos.Cancela();
        AvisaMudanca();
        break;
    case A::ItemDaLista:
        if (!partes_.culto.MostraEntrada(c.n))
            *resposta = Erro(404, QStringLiteral("item da lista não encontrado"));
        break;
    }
}

void ControleRemoto::BuscaMusicas(const QString& texto, const QByteArray& sessao, quint64 busca) {
    // One search per session: a newer one replaces it (its phone no longer waits for it).
    if (const auto velha = buscas_.take(sessao); velha.parar) {
        // `take` gives an empty Busca, with a null flag, when the session had no search. Otherwise
        // the old one is told to stop and its phone is answered at once.
        velha.parar->store(true);
        servidor_.RespondeBusca(velha.busca,
                                Erro(409, QStringLiteral("busca trocada por outra mais nova")));
    }
    // Shared by the map and the worker, so the flag stays valid whichever lets go of it first.
    auto parar = std::make_shared<std::atomic<bool>>(false);
    buscas_.insert(sessao, {busca, parar});
    // Fetched on this thread because the call may create the lyrics cache; the worker gets only
    // the reference. The folder paths are worked out here for the same worker.
    CacheLetras& cache = partes_.letras();
    std::array<QString, kPastasDeMusicas.size()> dirs;
    for (std::size_t i = 0; i < dirs.size(); ++i)
        dirs[i] = CaminhoPrograma(pasta_, u'\\' + QLatin1String(kPastasDeMusicas[i]));
    fila_.start([this, &cache, pasta = pasta_, dirs, texto, sessao, busca, parar] {
        // A search replaced while still waiting its turn ends here, before it reads anything.
        if (parar->load()) return;
        const auto achados = BuscaAvulsa(cache, pasta, texto, [&parar] { return parar->load(); });
        if (!achados) return;
        // The id needs the folder's short name, not its path, so the folder found is matched back
        // to the table; the first name stands when none matches. In folder "Harpa", "Nome.txt"
        // gets the id "Harpa/Nome.txt" and, less the 4 characters of ".txt", the title "Nome".
        QString codigo = QLatin1String(kPastasDeMusicas[0]);
        for (std::size_t i = 0; i < dirs.size(); ++i)
            if (achados->pasta == dirs[i]) codigo = QLatin1String(kPastasDeMusicas[i]);
        QList<MusicaRemota> musicas;
        musicas.reserve(achados->arquivos.size());
        for (const QString& f : achados->arquivos)
            musicas.append({codigo + u'/' + f, f.left(f.size() - 4)});
        // The answer is made here, off the user-interface thread, and handed back whole.
        const RespostaRemota r = RespostaDasMusicas(musicas);
        // Queued so that buscas_ and the server are touched only on this object's thread.
        QMetaObject::invokeMethod(
            this, [this, sessao, busca, r] { BuscaPronta(sessao, busca, r); },
            Qt::QueuedConnection);
    });
}

void ControleRemoto::BuscaPronta(const QByteArray& sessao, quint64 busca, const RespostaRemota& r) {
    // The number is compared as well as the session. If search 7 has posted its result just as
    // search 8 replaces it, the entry holds 8 and the result of 7 is dropped; its phone already
    // had the 409.
    const auto it = buscas_.find(sessao);
    if (it == buscas_.end() || it->busca != busca) return; // replaced or cancelled meanwhile
    buscas_.erase(it);
    servidor_.RespondeBusca(busca, r);
}

// Raises the flags and forgets the entries without waiting for the worker. A result already posted
// finds no entry in BuscaPronta.
void ControleRemoto::CancelaBuscas() {
    for (const Busca& b : std::as_const(buscas_))
        b.parar->store(true);
    buscas_.clear();
}

QString ControleRemoto::ArquivoDaMusica(const QString& id) {
    const qsizetype barra = id.indexOf(u'/');
    if (barra < 0) return {};
    const QString pasta = id.left(barra);
    const QString nome = id.mid(barra + 1);
    // Split at the first "/", "Harpa/Nome.txt" gives "Harpa" and "Nome.txt". In "Harpa/../x.txt"
    // the name still holds a "/" and is refused.
    if (nome.isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome.startsWith(u'.') ||
        !nome.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return {};
    for (const char* conhecida : kPastasDeMusicas) {
        if (pasta != QLatin1String(conhecida)) continue;
        // `pasta` equals one of the known names here, upper and lower case included, so the path
        // is built from a fixed folder.
        const QString dir = CaminhoPrograma(pasta_, u'\\' + pasta);
        // Only a file the folder lists: never a path from the network.
        if (!partes_.letras().Lista(dir).contains(nome)) return {};
        return ArquivoNaPasta(dir, nome);
    }
    return {};
}

} // namespace quelvana
