#pragma once
// The remote control seen from the program: it turns the server on and off as the operator (or
// the setting `RemotoAtivo`) says, keeps the PIN in the settings, carries out what a phone asks
// through the same verbs as the operator's keys and clicks, and tells the pages of every change
// of the live item, the stanza, the screen mode and the notice (once per turn of the event loop).
#include "remote/ServidorRemoto.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace quelvana {

class Ajustes;
class BuscaBiblioteca;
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
    QString Liga();
    void Desliga();
    // The program closes: the server stops, the choice stays for the next start.
    void Encerra();
    bool Ligado() const { return servidor_.Ativo(); }
    quint16 Porta() const { return servidor_.Porta(); }
    const QString& Pin() const { return acesso_.Pin(); }
    // A new PIN: every phone must enter again.
    void RenovaPin();
    // The addresses a phone on the church's network opens ("http://192.168.0.10:4316").
    QStringList Enderecos() const;
    // The operator's short message to the stage view.
    void MensagemParaOPalco(const QString& mensagem);
    const QString& MensagemDoPalco() const { return mensagem_; }

    // Something on screen changed: the pages hear of it once this turn is over.
    void AvisaMudanca();
    // The state the pages show, as JSON.
    QByteArray EstadoJson() const;

    // At start: serves at once when the setting says it was on; "" or why not.
    QString IniciaSeAtivo();

signals:
    void ligadoMudou(bool ligado);

private:
    void Executa(const ComandoRemoto& c, quint64 busca, RespostaRemota* resposta);
    void RespondeBuscas();

    Ajustes& ajustes_;
    QString pasta_;
    Partes p_;
    AcessoRemoto acesso_;
    ApiRemota api_;
    ServidorRemoto servidor_;
    std::unique_ptr<BuscaBiblioteca> busca_;
    QList<quint64> buscasEsperando_;
    // The songs the pages were given, by their id (never a path from the network).
    QHash<QString, QString> musicas_;
    quint64 ultimaMusica_ = 0;
    QString mensagem_;
    bool mudancaAgendada_ = false;
};

} // namespace quelvana
