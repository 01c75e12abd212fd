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

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QTimer>

namespace quelvana {

namespace {
// The program's own pages, from its resources: nothing else is ever served.
bool PaginaDoPrograma(const QByteArray& caminho, ApiRemota::Pagina& p) {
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

QString SemCrLf(QString t) {
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

ControleRemoto::ControleRemoto(Ajustes& ajustes, QString pastaPrograma, Partes partes, QObject* pai)
    : QObject(pai), ajustes_(ajustes), pasta_(std::move(pastaPrograma)), p_(partes),
      acesso_(ajustes.RemotoPin()), api_(acesso_, PaginaDoPrograma), servidor_(acesso_, api_) {
    api_.UsaEstado([this] { return EstadoJson(); });
    connect(&servidor_, &ServidorRemoto::comando, this, &ControleRemoto::Executa);
}

ControleRemoto::~ControleRemoto() = default;

QString ControleRemoto::IniciaSeAtivo() {
    return ajustes_.RemotoAtivo() ? Liga() : QString();
}

QString ControleRemoto::Liga() {
    if (!AcessoRemoto::PinValido(acesso_.Pin())) {
        acesso_.TrocaPin(AcessoRemoto::NovoPin());
        ajustes_.GravaRemotoPin(acesso_.Pin());
    }
    if (servidor_.Ativo()) return {};
    const QString motivo = servidor_.Inicia(static_cast<quint16>(ajustes_.RemotoPorta()));
    if (!motivo.isEmpty()) return motivo;
    ajustes_.GravaRemotoAtivo(true);
    emit ligadoMudou(true);
    return {};
}

void ControleRemoto::Desliga() {
    const bool estava = servidor_.Ativo();
    servidor_.Para();
    ajustes_.GravaRemotoAtivo(false);
    buscasEsperando_.clear();
    if (estava) emit ligadoMudou(false);
}

void ControleRemoto::Encerra() {
    servidor_.Para();
    buscasEsperando_.clear();
}

void ControleRemoto::RenovaPin() {
    acesso_.TrocaPin(AcessoRemoto::NovoPin());
    ajustes_.GravaRemotoPin(acesso_.Pin());
    // The pages still open hear the session ended and ask for the PIN again.
    if (servidor_.Ativo()) {
        const quint16 porta = servidor_.Porta();
        servidor_.Para();
        servidor_.Inicia(porta);
    }
}

QStringList ControleRemoto::Enderecos() const {
    QStringList r;
    if (!servidor_.Ativo()) return r;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (!f.testFlag(QNetworkInterface::IsUp) || !f.testFlag(QNetworkInterface::IsRunning) ||
            f.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                r.append(QStringLiteral("http://%1:%2").arg(e.ip().toString()).arg(Porta()));
    }
    if (r.isEmpty()) r.append(QStringLiteral("http://127.0.0.1:%1").arg(Porta()));
    return r;
}

void ControleRemoto::MensagemParaOPalco(const QString& mensagem) {
    mensagem_ = mensagem.simplified().left(ApiRemota::kMaxTexto);
    AvisaMudanca();
}

void ControleRemoto::AvisaMudanca() {
    if (!servidor_.Ativo() || mudancaAgendada_ || servidor_.PaginasConectadas() == 0) return;
    mudancaAgendada_ = true;
    QTimer::singleShot(0, this, [this] {
        mudancaAgendada_ = false;
        servidor_.Publica(EstadoJson());
    });
}

QByteArray ControleRemoto::EstadoJson() const {
    const SituacaoAoVivo s = p_.aoVivo.Situacao();
    QJsonObject o;
    QString tipo = QStringLiteral("nenhum"), titulo;
    if (s.tipo == TipoItem::Louvor) {
        tipo = QStringLiteral("louvor");
        titulo = NomeDaMusica(p_.musica.MusicaAtual);
    } else if (s.tipo == TipoItem::Leitura) {
        tipo = QStringLiteral("leitura");
        titulo = p_.biblia.ReferenciaAtual();
    }
    o.insert(QStringLiteral("tipo"), tipo);
    o.insert(QStringLiteral("titulo"), titulo);
    QJsonArray estrofes;
    for (const Estrofe& e : s.estrofes)
        estrofes.append(SemCrLf(e.Texto));
    o.insert(QStringLiteral("estrofes"), estrofes);
    o.insert(QStringLiteral("estrofeAtual"), std::max(0, s.estrofeAtual));
    static const char* modos[] = {"nenhum", "titulo", "louvor", "biblia"};
    o.insert(QStringLiteral("modo"), QLatin1String(modos[static_cast<int>(s.modo)]));
    static const char* telas[] = {"fundo", "texto", "preta", "imagem"};
    o.insert(QStringLiteral("tela"), QLatin1String(telas[static_cast<int>(p_.estado.ModoTela)]));
    o.insert(QStringLiteral("textoNaTela"),
             s.modo == ModoExibicao::Nenhum ? QString() : SemCrLf(s.textoNaTela));
    o.insert(QStringLiteral("aviso"), p_.avisos.Ativo() ? p_.avisos.Texto() : QString());
    o.insert(QStringLiteral("avisos"), QJsonArray::fromStringList(ListarAvisos(pasta_)));
    o.insert(QStringLiteral("lista"), QJsonArray::fromStringList(p_.culto.Entradas()));
    o.insert(QStringLiteral("mensagem"), mensagem_);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void ControleRemoto::Executa(const ComandoRemoto& c, quint64 busca, RespostaRemota* resposta) {
    using A = ComandoRemoto::Acao;
    switch (c.acao) {
    case A::Nenhuma:
        break;
    case A::Proxima:
        p_.aoVivo.Navega(Verbo::Proxima);
        break;
    case A::Anterior:
        p_.aoVivo.Navega(Verbo::Anterior);
        break;
    case A::Titulo:
        p_.aoVivo.Navega(Verbo::Titulo);
        break;
    case A::Estrofe:
        p_.aoVivo.Navega(Verbo::Estrofe, c.n);
        break;
    case A::Tela:
        p_.modoDeTela(c.n == 1 ? 1 : c.n == 2 ? 0 : 2);
        break;
    case A::BuscaMusicas:
        if (!busca_) {
            // The operator's search, on a list of its own.
            busca_ = std::make_unique<BuscaBiblioteca>(pasta_, p_.letras());
            busca_->SetBuscaImediata(true);
            busca_->AoMudarLista([this] { RespondeBuscas(); });
        }
        buscasEsperando_.append(busca);
        busca_->TimerFind_Timer(c.texto);
        break;
    case A::ProjetaMusica: {
        const QString arquivo = musicas_.value(c.texto);
        if (arquivo.isEmpty()) {
            *resposta = Erro(404, QStringLiteral("música não encontrada"));
            break;
        }
        // As a double click in the list does: the song and its title screen.
        p_.louvor.ListMusicasDuploClique(arquivo, true, -1);
        break;
    }
    case A::Biblia:
        if (!p_.biblia.MostraReferencia(c.texto))
            *resposta = Erro(404, QStringLiteral("Passagem não encontrada na versão em uso."));
        break;
    case A::Aviso:
        p_.avisos.Exibe(c.texto);
        AvisaMudanca();
        break;
    case A::ItemDaLista:
        if (!p_.culto.MostraEntrada(c.n))
            *resposta = Erro(404, QStringLiteral("item da lista não encontrado"));
        break;
    }
}

void ControleRemoto::RespondeBuscas() {
    if (!busca_ || busca_->BuscaEmCurso() || buscasEsperando_.isEmpty()) return;
    QList<MusicaRemota> achadas;
    const QString pasta = busca_->PastaAtual();
    if (musicas_.size() > 20000) musicas_.clear();
    for (const QString& nome : busca_->Entradas()) {
        const QString id = QString::number(++ultimaMusica_);
        musicas_.insert(id, ArquivoNaPasta(pasta, nome + QStringLiteral(".txt")));
        achadas.append({id, nome});
    }
    const RespostaRemota r = RespostaDasMusicas(achadas);
    for (quint64 b : std::exchange(buscasEsperando_, {}))
        servidor_.RespondeBusca(b, r);
}

} // namespace quelvana
