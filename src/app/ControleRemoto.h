#pragma once
// The remote control seen from the program: it turns the server on and off as the operator (or
// the setting `RemotoAtivo`) says, keeps the PIN in the settings, carries out what a phone asks
// through the same verbs as the operator's keys and clicks, and tells the pages of every change
// of the live item, the stanza, the screen mode and the notice (once per turn of the event loop).
// A phone's song search runs on a worker of its own over the library's lyrics in memory, one at
// a time per session (a newer one replaces it), so the operator's keys never wait for it. The
// sessions are kept (hashed) in the settings, so the phones keep them across a restart.
#include "remote/ServidorRemoto.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

namespace quelvana {

class Ajustes;
class CacheLetras;
class ModeloAoVivo;
class ListaDoCulto;
class PainelBiblia;
class PainelLouvor;
class TickerAviso;
struct EstadoMusica;
struct EstadoPrograma;

class ControleRemoto final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControleRemoto)
public:
    // What the remote drives and reads: the program's own parts.
    struct Partes {
        ModeloAoVivo& aoVivo;
        PainelLouvor& louvor;
        PainelBiblia& biblia;
        TickerAviso& avisos;
        ListaDoCulto& culto;
        const EstadoPrograma& estado;
        const EstadoMusica& musica;
        // The lyrics in memory (made when the library is first read).
        std::function<CacheLetras&()> letras;
        // The screen modes as the operator's strip sets them (0 background, 1 text, 2 black).
        std::function<void(int modo)> modoDeTela;
    };
    ControleRemoto(Ajustes& ajustes, QString pastaPrograma, Partes partes, QObject* pai = nullptr);
    ~ControleRemoto() override;

    // Turns the remote on (a PIN is made at the first activation) and keeps the choice: "" when
    // it serves, else why not. Off ends every session.
    [[nodiscard]] QString Liga();
    void Desliga();
    // The program closes: the server stops, the choice stays for the next start.
    void Encerra();
    bool Ligado() const { return servidor_.Ativo(); }
    quint16 Porta() const { return servidor_.Porta(); }
    // The port the remote serves on (or will, once on), as kept in the settings.
    int PortaEscolhida() const;
    // Keeps `porta` for the remote; while on, it serves there from now on: "" when it does,
    // else why not (it then goes on serving on the port it had).
    [[nodiscard]] QString MudaPorta(int porta);
    const QString& Pin() const { return acesso_.Pin(); }
    // A new PIN: every phone must enter again (and PIN entry goes on if it was paused).
    void RenovaPin();
    // Whether PIN entry is paused for everyone after too many wrong PINs.
    bool PinPausado() const { return acesso_.PinPausado(); }
    // The addresses a phone on the church's network opens ("http://192.168.0.10:4316").
    QStringList Enderecos() const;
    // What the QR code carries: the first address with the one-time pairing token, so the
    // phone that scans it is in without the PIN ("http://192.168.0.10:4316/#p=…"); "" when off.
    QString EnderecoDePareamento() const;
    // The remote's searches running or waiting on its worker (for the tests).
    int BuscasEmCurso() const { return static_cast<int>(buscas_.size()); }
    // The operator's short message to the stage view.
    void MensagemParaOPalco(const QString& mensagem);
    const QString& MensagemDoPalco() const { return mensagem_; }

    // Something on screen changed: the pages hear of it once this turn is over.
    void AvisaMudanca();
    // The state the pages show, as JSON.
    QByteArray EstadoJson() const;

    // At start: serves at once when the setting says it was on; "" or why not.
    [[nodiscard]] QString IniciaSeAtivo();

signals:
    void ligadoMudou(bool ligado);
    // The QR code's token was used (a new one is drawn), or PIN entry paused.
    void pareamentoMudou();
    void pinPausou();

private:
    void Executa(const ComandoRemoto& c, quint64 busca, RespostaRemota* resposta);
    void BuscaMusicas(const QString& texto, const QByteArray& sessao, quint64 busca);
    void BuscaPronta(const QByteArray& sessao, quint64 busca, const RespostaRemota& r);
    // Every search running is dropped, unanswered (the server is stopping).
    void CancelaBuscas();
    // The song file a search's id stands for ("" when it stands for none).
    QString ArquivoDaMusica(const QString& id);

    Ajustes& ajustes_;
    QString pasta_;
    Partes partes_;
    AcessoRemoto acesso_;
    ApiRemota api_;
    ServidorRemoto servidor_;
    // The search of each session, running on `fila_`: its waiting answer and its stop flag.
    struct Busca {
        quint64 busca = 0;
        std::shared_ptr<std::atomic<bool>> parar;
    };
    QHash<QByteArray, Busca> buscas_;
    QThreadPool fila_;
    // The notices list as read, and the size and time of its file then: a state asked for
    // reads no file unless the list changed.
    mutable QStringList avisos_;
    mutable QString arquivoAvisos_;
    mutable qint64 marcaAvisos_ = -2;
    QString mensagem_;
    bool mudancaAgendada_ = false;
};

} // namespace quelvana
