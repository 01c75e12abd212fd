/*
 * Drives the remote control's access rules and its request router in memory, with no socket. Some
 * tests talk to AcessoRemoto directly and give it a clock they move by hand, so lockouts and
 * session lifetimes pass without waiting. The others hand whole requests to ApiRemota through the
 * Roteador helper and check the status, the headers and the command that comes out. The router
 * reads its sessions from the AcessoRemoto it was built on, so a logout or a used-up error budget
 * on one side shows in the answers of the other. Every test builds its own objects, so none
 * depends on what another left behind.
 */
#include "remote/acesso_remoto.h"
#include "remote/api_remota.h"
#include "remote/qr.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

using namespace quelvana;

// QTest keeps table cells as QVariant, so the enum needs this before comandos_data can make a
// column of it. The macro has to stand at global scope with the full name.
Q_DECLARE_METATYPE(quelvana::ComandoRemoto::Acao)

namespace {
// The router over one page of its own, a state and a session opened with the PIN.
struct Roteador {
    // Milliseconds. Declared first because members are initialised in this order: the clock below
    // reads it, and api takes a reference to acesso.
    qint64 agora = 0;
    // The clock captures this, so a copied Roteador would go on reading the time of the first one.
    // Build one per test and leave it in place.
    AcessoRemoto acesso{QStringLiteral("123456"), [this] { return agora; }};
    // Knows the path "/" and nothing else. A false here is what becomes the 404 for "/index.html"
    // in limites.
    ApiRemota api{acesso, [](const QByteArray& caminho, ApiRemota::Pagina& p) {
                      if (caminho != "/") return false;
                      p = {"text/html; charset=utf-8", "<!doctype html><p>Quelvana</p>"};
                      return true;
                  }};
    QString token;
    Roteador() {
        // entrarEPortadores compares the body of /api/estado with this text byte for byte.
        api.UsaEstado([] { return QByteArrayLiteral("{\"estrofeAtual\":2}"); });
        api.UsaHosts([](const QByteArray& host) {
            return HostNaLista(host, 4316,
                               {QStringLiteral("localhost"), QStringLiteral("igreja-pc"),
                                QStringLiteral("igreja-pc.local")},
                               {QHostAddress(QStringLiteral("192.168.0.10")),
                                QHostAddress(QStringLiteral("fe80::1")), QHostAddress::LocalHost,
                                QHostAddress::LocalHostIPv6});
        });
        token = acesso.Entra(QStringLiteral("10.0.0.9"), QStringLiteral("123456")).token;
    }
    // Sends one request through the router and returns its answer. A status of 0 is no HTTP
    // status: the search gives it together with the command BuscaMusicas.
    RespostaRemota Pede(const QByteArray& metodo, const QByteArray& alvo,
                        const QByteArray& corpo = {}, CabecalhosHttp extra = {},
                        ComandoRemoto* comando = nullptr) {
        // The headers come by value and are moved in, so a caller can pass the same list to
        // several calls, as limites does with mesmo.
        PedidoRemoto p{metodo, alvo, std::move(extra), corpo, QStringLiteral("10.0.0.9")};
        // Added to every request, so extra must not bring a Host of its own. A test that needs
        // another Host builds its PedidoRemoto by hand.
        p.cabecalhos.append(QPair<QByteArray, QByteArray>{"Host", "192.168.0.10:4316"});
        ComandoRemoto c;
        RespostaRemota r = api.Trata(p, c);
        // The command starts fresh in each call and is copied out even on a refusal, so a refused
        // request overwrites what an earlier call left in the caller's variable.
        if (comando) *comando = c;
        return r;
    }
    // Still sends the token after its session has ended, which is how sairEParear gets its 401.
    CabecalhosHttp Portador() const { return {{"Authorization", "Bearer " + token.toLatin1()}}; }
};
} // namespace

// QTest runs the private slots as tests. A slot named like another plus _data fills the table for
// it, and that test then runs once per row.
class TstRemoto : public QObject {
    Q_OBJECT

private slots:
    void pinNovoTemSeisDigitos() {
        // A set keeps one of each PIN. Of 200 fair draws from a million values hardly any repeat,
        // so the bound of 150 leaves ample room for chance.
        QSet<QString> vistos;
        for (int i = 0; i < 200; ++i) {
            const QString pin = AcessoRemoto::NovoPin();
            QVERIFY2(AcessoRemoto::PinValido(pin), qPrintable(pin));
            vistos.insert(pin);
        }
        QVERIFY(vistos.size() > 150); // drawn, not a constant
        // Length alone does not make a PIN: " 12345" has six characters, and so has the last one,
        // whose full-width digits are digits to Unicode but not ASCII. It needs fromUtf8 to arrive
        // as six characters.
        for (const char* ruim : {"", "12345", "1234567", "12a456", " 12345", "１２３４５６"})
            QVERIFY2(!AcessoRemoto::PinValido(QString::fromUtf8(ruim)), ruim);
    }

    // A right PIN opens a session of its own, with a token of 128 random bits.
    void pinCertoAbreSessao() {
        AcessoRemoto a(QStringLiteral("123456"), [] { return qint64(0); });
        const auto um = a.Entra(QStringLiteral("10.0.0.2"), QStringLiteral("123456"));
        const auto dois = a.Entra(QStringLiteral("10.0.0.3"), QStringLiteral("123456"));
        QCOMPARE(um.resultado, AcessoRemoto::Resultado::Aceito);
        QCOMPARE(um.token.size(), 32);
        // fromHex skips characters that are not hex digits, so 16 bytes out of 32 characters also
        // proves that each one is a hex digit.
        QVERIFY(QByteArray::fromHex(um.token.toLatin1()).size() == 16);
        QVERIFY(um.token != dois.token);
        // The second login leaves the first session open; several phones may be in at once.
        QVERIFY(a.SessaoValida(um.token) && a.SessaoValida(dois.token));
        QVERIFY(!a.SessaoValida(QString()));
        // A token matches whole or not at all: 31 of its 32 characters open nothing.
        QVERIFY(!a.SessaoValida(um.token.left(31)));
        QCOMPARE(a.Entra(QStringLiteral("10.0.0.2"), QStringLiteral("654321")).resultado,
                 AcessoRemoto::Resultado::PinErrado);
        // No PIN made yet: nothing gets in, not even an empty one.
        AcessoRemoto semPin(QString(), [] { return qint64(0); });
        QCOMPARE(semPin.Entra(QStringLiteral("10.0.0.2"), QString()).resultado,
                 AcessoRemoto::Resultado::PinErrado);
    }

    // Five wrong PINs from one address lock it out for 60 s, the right one too; another address
    // goes on; after the minute it may try again, and a right PIN clears its count.
    void cincoErrosBloqueiam() {
        // The clock captures this variable by reference, so adding to it moves the time that the
        // object sees.
        qint64 agora = 1000;
        AcessoRemoto a(QStringLiteral("123456"), [&agora] { return agora; });
        const QString fone = QStringLiteral("192.168.0.20");
        for (int i = 0; i < 4; ++i)
            QCOMPARE(a.Entra(fone, QStringLiteral("000000")).resultado,
                     AcessoRemoto::Resultado::PinErrado);
        // The fifth error itself already answers Bloqueado, not PinErrado. The lockout starts
        // here, at 1000 ms, and so ends at 61000.
        auto r = a.Entra(fone, QStringLiteral("000000"));
        QCOMPARE(r.resultado, AcessoRemoto::Resultado::Bloqueado);
        QCOMPARE(r.segundosRestantes, 60);
        // Now 60000 ms, which leaves 1000 ms of the lockout, reported as 1 second. The right PIN
        // is refused and yields no token.
        agora += 59000;
        r = a.Entra(fone, QStringLiteral("123456"));
        QCOMPARE(r.resultado, AcessoRemoto::Resultado::Bloqueado);
        QCOMPARE(r.segundosRestantes, 1);
        QVERIFY(r.token.isEmpty());
        QCOMPARE(a.Entra(QStringLiteral("192.168.0.21"), QStringLiteral("123456")).resultado,
                 AcessoRemoto::Resultado::Aceito);
        // Now 61000 ms, exactly the end: the address is free at that instant, not one tick later.
        agora += 1000;
        QCOMPARE(a.Entra(fone, QStringLiteral("000000")).resultado,
                 AcessoRemoto::Resultado::PinErrado); // a fresh count after the lockout
        QCOMPARE(a.Entra(fone, QStringLiteral("123456")).resultado,
                 AcessoRemoto::Resultado::Aceito);
        // The error at the fresh start made one. Had the right PIN not cleared it, the fourth of
        // these would be the fifth in all and answer Bloqueado.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(a.Entra(fone, QStringLiteral("000000")).resultado,
                     AcessoRemoto::Resultado::PinErrado); // the right PIN cleared the count
    }

    // Renewing the PIN or turning the remote off ends every session.
    void novoPinEncerraSessoes() {
        AcessoRemoto a(QStringLiteral("123456"), [] { return qint64(0); });
        const QString token = a.Entra(QStringLiteral("10.0.0.2"), QStringLiteral("123456")).token;
        a.TrocaPin(QStringLiteral("777777"));
        QVERIFY(!a.SessaoValida(token));
        // The old PIN is now a wrong one like any other, and counts as an error.
        QCOMPARE(a.Entra(QStringLiteral("10.0.0.2"), QStringLiteral("123456")).resultado,
                 AcessoRemoto::Resultado::PinErrado);
        const QString outro = a.Entra(QStringLiteral("10.0.0.2"), QStringLiteral("777777")).token;
        QVERIFY(a.SessaoValida(outro));
        a.EncerraSessoes();
        QVERIFY(!a.SessaoValida(outro));
        // The sessions are removed from the table, not merely refused.
        QCOMPARE(a.Sessoes(), 0);
    }

    // A flood of logins and of addresses is bounded: the oldest session goes, a lockout under
    // way is never forgotten.
    void inundacaoLimitada() {
        qint64 agora = 0;
        AcessoRemoto a(QStringLiteral("123456"), [&agora] { return agora; });
        // This session and the kMaxSessoes logins below make one too many, so exactly one has to
        // go. The clock stands still, so all have the same time and the order of opening decides.
        const QString primeiro = a.Entra(QStringLiteral("a"), QStringLiteral("123456")).token;
        QString ultimo;
        for (int i = 0; i < AcessoRemoto::kMaxSessoes; ++i)
            ultimo = a.Entra(QStringLiteral("a"), QStringLiteral("123456")).token;
        QCOMPARE(a.Sessoes(), AcessoRemoto::kMaxSessoes);
        QVERIFY(!a.SessaoValida(primeiro));
        QVERIFY(a.SessaoValida(ultimo));
        // Locks this address out before the flood of others, which must not push its entry from
        // the table. The addresses in this test need not be real IP addresses.
        for (int i = 0; i < AcessoRemoto::kTentativas; ++i)
            a.Entra(QStringLiteral("atacante"), QStringLiteral("000000"));
        // Three times as many addresses as the table holds, with one error each and none locked
        // out. The check after it expects Bloqueado, which must win over Pausado should these
        // errors use up the budget.
        for (int i = 0; i < 3 * AcessoRemoto::kMaxEnderecos; ++i)
            a.Entra(QStringLiteral("10.%1").arg(i), QStringLiteral("000000"));
        QCOMPARE(a.Entra(QStringLiteral("atacante"), QStringLiteral("123456")).resultado,
                 AcessoRemoto::Resultado::Bloqueado);
        // Wrong pairing tokens go on counting after the pause: the table stays within its bound
        // even when every address in it is locked out.
        for (int i = 0; i < 3 * AcessoRemoto::kMaxEnderecos; ++i)
            for (int k = 0; k < AcessoRemoto::kTentativas; ++k)
                a.EntraPareando(QStringLiteral("10.9.%1.%2").arg(i / 256).arg(i % 256),
                                QStringLiteral("errado"));
        // The loops above give 3 * kMaxEnderecos different addresses enough errors for a lockout
        // each; i = 300, for example, is 10.9.1.44. Keeping every lockout would break the bound,
        // so here the bound wins.
        QVERIFY(a.EnderecosContados() <= AcessoRemoto::kMaxEnderecos);
    }

    // The budget of wrong PINs is everyone's: spread over many addresses (none locked out), it
    // pauses PIN entry for all, the right PIN too, and says so once; the QR code's token still
    // lets a phone in; a new PIN renews the budget.
    void orcamentoDeErros() {
        qint64 agora = 0;
        AcessoRemoto a(QStringLiteral("123456"), [&agora] { return agora; });
        int pausas = 0;
        a.AoPausarPin([&pausas] { ++pausas; });
        int enderecos = 0;
        // Each address stops one error short of its lockout, so only the common budget can end
        // this loop. The limit of 1000 keeps it from running for ever if the pause never comes;
        // the next check then fails.
        while (!a.PinPausado() && enderecos < 1000) {
            const QString e = QStringLiteral("10.1.0.%1").arg(++enderecos);
            for (int i = 0; i < AcessoRemoto::kTentativas - 1; ++i)
                a.Entra(e, QStringLiteral("000000"));
        }
        QVERIFY(a.PinPausado());
        // The budget divided by the errors per address, rounded up. With five attempts an address
        // makes four errors, so a budget of 10 would take (10 + 3) / 4 = 3 addresses, making 4, 4
        // and 2 errors.
        QCOMPARE(enderecos, (AcessoRemoto::kOrcamentoErros + AcessoRemoto::kTentativas - 2) /
                                (AcessoRemoto::kTentativas - 1));
        QCOMPARE(pausas, 1);
        // This address has made no error of its own and brings the right PIN, so only the common
        // pause can refuse it.
        QCOMPARE(a.Entra(QStringLiteral("10.2.0.1"), QStringLiteral("123456")).resultado,
                 AcessoRemoto::Resultado::Pausado);
        agora += 24LL * 3600 * 1000; // time alone does not renew it
        QCOMPARE(a.Entra(QStringLiteral("10.2.0.1"), QStringLiteral("123456")).resultado,
                 AcessoRemoto::Resultado::Pausado);
        // Pairing does not depend on the PIN budget, so the person at the computer can still let a
        // phone in while PIN entry is paused.
        QCOMPARE(a.EntraPareando(QStringLiteral("10.2.0.1"), a.Pareamento()).resultado,
                 AcessoRemoto::Resultado::Aceito);
        a.TrocaPin(QStringLiteral("654321"));
        QVERIFY(!a.PinPausado());
        // The whole budget is back, not just enough for one more try.
        QCOMPARE(a.ErrosRestantes(), AcessoRemoto::kOrcamentoErros);
        QCOMPARE(a.Entra(QStringLiteral("10.2.0.1"), QStringLiteral("654321")).resultado,
                 AcessoRemoto::Resultado::Aceito);
        // Neither the refused tries during the pause nor the new PIN call the handler again.
        QCOMPARE(pausas, 1);
    }

    // What an address counts as: an IPv6 address with its /64, IPv4 as itself (also mapped).
    void grupoDoEndereco_data() {
        // The second column is the key under which errors are counted, so two addresses with the
        // same group share one count.
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("grupo");
        QTest::newRow("IPv4") << "192.168.0.20"
                              << "192.168.0.20";
        // A socket that serves both families reports IPv4 peers in this form. Left as IPv6, they
        // would all have 64 leading zero bits and share the group ::/64, so one phone's errors
        // would lock out every other.
        QTest::newRow("IPv4 mapped") << "::ffff:192.168.0.20"
                                     << "192.168.0.20";
        // The first four groups are the network's 64 bits; the rest, which a device can change at
        // will, is dropped.
        QTest::newRow("IPv6") << "2001:db8:1:2:aaaa:bbbb:cccc:dddd"
                              << "2001:db8:1:2::/64";
        QTest::newRow("IPv6, same /64") << "2001:db8:1:2::1"
                                        << "2001:db8:1:2::/64";
        // The first 64 bits of ::1 are all zero, so nothing is left to write before the mask.
        QTest::newRow("loopback IPv6") << "::1"
                                       << "::/64";
    }
    void grupoDoEndereco() {
        QFETCH(QString, endereco);
        QFETCH(QString, grupo);
        QCOMPARE(AcessoRemoto::GrupoDoEndereco(endereco), grupo);
    }

    // Wrong PINs from the addresses of one /64 lock out the whole /64, not another one.
    void ipv6PorBarra64() {
        AcessoRemoto a(QStringLiteral("123456"), [] { return qint64(0); });
        // Four errors, from ::1 to ::4, each from an address not seen before. Counted singly, none
        // would come near a lockout.
        for (int i = 1; i < AcessoRemoto::kTentativas; ++i)
            QCOMPARE(a.Entra(QStringLiteral("2001:db8:1:2::%1").arg(i), QStringLiteral("000000"))
                         .resultado,
                     AcessoRemoto::Resultado::PinErrado);
        // ffff is the fifth group and so lies outside the /64 prefix. This is the fifth error of
        // the same network and locks it.
        QCOMPARE(
            a.Entra(QStringLiteral("2001:db8:1:2:ffff::9"), QStringLiteral("000000")).resultado,
            AcessoRemoto::Resultado::Bloqueado);
        QCOMPARE(a.Entra(QStringLiteral("2001:db8:1:2::77"), QStringLiteral("123456")).resultado,
                 AcessoRemoto::Resultado::Bloqueado);
        // Differs in the fourth group, 3 instead of 2, and is therefore another network with no
        // errors.
        QCOMPARE(a.Entra(QStringLiteral("2001:db8:1:3::1"), QStringLiteral("123456")).resultado,
                 AcessoRemoto::Resultado::Aceito);
    }

    // A PIN holder logging in again and again pushes out its own idle sessions, never the
    // operator's phone; with every session from other addresses, the oldest idle goes.
    void sessaoDoOperadorFica() {
        qint64 agora = 0;
        AcessoRemoto a(QStringLiteral("123456"), [&agora] { return agora; });
        // Opened at time 0, before all others. Dropping simply the oldest would throw this one out
        // as soon as the table is full.
        const QString operador =
            a.Entra(QStringLiteral("10.0.0.5"), QStringLiteral("123456")).token;
        QStringList outros;
        for (int i = 0; i < 3 * AcessoRemoto::kMaxSessoes; ++i) {
            // Each login gets its own time, so which session is the oldest is never a tie.
            ++agora;
            outros.append(a.Entra(QStringLiteral("10.0.0.9"), QStringLiteral("123456")).token);
        }
        QCOMPARE(a.Sessoes(), AcessoRemoto::kMaxSessoes);
        QVERIFY(a.SessaoValida(operador));
        // The newcomer gets its place each time; the one that goes is an older session of its own
        // address.
        QVERIFY(a.SessaoValida(outros.last()));
        QVERIFY(!a.SessaoValida(outros.first()));
        // Each of 64 other addresses: the least recently used goes, the phone just used stays.
        ++agora;
        // Marks the session as used now, later than every session of 10.0.0.9. From here on it is
        // the last in line to go.
        QVERIFY(a.UsaSessao(operador));
        // Just enough logins to replace every other session. One more would find the operator's
        // phone the least recently used.
        for (int i = 0; i < AcessoRemoto::kMaxSessoes - 1; ++i) {
            ++agora;
            a.Entra(QStringLiteral("10.0.1.%1").arg(i), QStringLiteral("123456"));
        }
        QVERIFY(a.SessaoValida(operador));
        QCOMPARE(a.Sessoes(), AcessoRemoto::kMaxSessoes);
    }

    // A session lasts 12 hours and a logout ends it; the settings keep the sessions by their
    // SHA-256 only, and a new start takes back the open ones (not the expired, the malformed or
    // those of a clock set back); a new PIN leaves nothing kept.
    void sessoesExpiramEVoltam() {
        // A time of this size does not fit in 32 bits, so the kept text and the comparisons have
        // to carry 64.
        qint64 agora = 1'700'000'000'000;
        AcessoRemoto a(QStringLiteral("123456"), [&agora] { return agora; });
        int gravacoes = 0;
        a.AoMudarSessoes([&gravacoes] { ++gravacoes; });
        const QString velho = a.Entra(QStringLiteral("10.0.0.2"), QStringLiteral("123456")).token;
        // One second before the first session's end, so velho is still valid and expires when the
        // clock moves on by 1000 below.
        agora += AcessoRemoto::kDuracaoSessaoMs - 1000;
        const QString novo = a.Entra(QStringLiteral("10.0.0.3"), QStringLiteral("123456")).token;
        const QString sai = a.Entra(QStringLiteral("10.0.0.4"), QStringLiteral("123456")).token;
        QVERIFY(a.SessaoValida(velho));
        QVERIFY(a.Sai(sai));
        QVERIFY(!a.SessaoValida(sai));
        QVERIFY(!a.Sai(sai));
        // Three logins and one logout. The second logout with the same token changed nothing, so
        // it must not ask for another write.
        QCOMPARE(gravacoes, 4);
        const QString guardadas = a.SessoesGuardadas();
        QVERIFY(!guardadas.contains(velho) && !guardadas.contains(novo));
        QVERIFY(guardadas.contains(QString::fromLatin1(AcessoRemoto::Resumo(novo))));

        // A second object with the same PIN and clock plays the program after a restart.
        AcessoRemoto depois(QStringLiteral("123456"), [&agora] { return agora; });
        // Entries are parted by semicolons and hold a digest, an address and a time. "lixo" has no
        // such parts, and g is no hex digit. The entry of 64 a's is well formed, but its time is a
        // minute ahead of the clock. That time is when the session was opened, so it counts as one
        // from a clock set back.
        depois.RetomaSessoes(guardadas + QStringLiteral(";lixo;") + QString(64, u'a') +
                             QStringLiteral(" 10.0.0.8 ") + QString::number(agora + 60000) + u';' +
                             QString(64, u'g') + QStringLiteral(" x 1"));
        QCOMPARE(depois.Sessoes(), 2);
        QVERIFY(depois.SessaoValida(velho) && depois.SessaoValida(novo));
        // velho is now exactly kDuracaoSessaoMs old and no longer valid. It took its opening time
        // along: the restart did not give it another 12 hours.
        agora += 1000;
        QVERIFY(!depois.SessaoValida(velho));
        QVERIFY(depois.SessaoValida(novo));
        // SessaoValida refuses the expired session before this runs; Expira is what takes it out
        // of the count, and says that it did.
        QVERIFY(depois.Expira());
        QCOMPARE(depois.Sessoes(), 1);
        depois.TrocaPin(QStringLiteral("999999"));
        // With nothing kept, a later start cannot bring back a session from before the new PIN.
        QVERIFY(depois.SessoesGuardadas().isEmpty());
    }

    // The QR code's token opens a session once; a used or wrong one counts as a wrong PIN.
    void pareamentoUmaVez() {
        AcessoRemoto a(QStringLiteral("123456"), [] { return qint64(0); });
        int desenhos = 0;
        a.AoMudarPareamento([&desenhos] { ++desenhos; });
        const QString qr = a.Pareamento();
        QCOMPARE(qr.size(), 32);
        // Using the token replaces it at once and calls the handler once, so that the code on the
        // screen can be drawn again.
        const auto e = a.EntraPareando(QStringLiteral("10.0.0.2"), qr);
        QCOMPARE(e.resultado, AcessoRemoto::Resultado::Aceito);
        QVERIFY(a.SessaoValida(e.token));
        QVERIFY(a.Pareamento() != qr);
        QCOMPARE(desenhos, 1);
        // The used token is as wrong as an invented one: four tries with it and the empty one
        // below make the five that lock the address.
        for (int i = 1; i < AcessoRemoto::kTentativas; ++i)
            QCOMPARE(a.EntraPareando(QStringLiteral("10.0.0.3"), qr).resultado,
                     AcessoRemoto::Resultado::PinErrado);
        QCOMPARE(a.EntraPareando(QStringLiteral("10.0.0.3"), QString()).resultado,
                 AcessoRemoto::Resultado::Bloqueado);
        // Only the five wrong tries were taken from the budget; the pairing that worked cost
        // nothing.
        QCOMPARE(a.ErrosRestantes(), AcessoRemoto::kOrcamentoErros - AcessoRemoto::kTentativas);
    }

    // DNS rebinding: only this server's names and addresses with its port reach it (421
    // otherwise, and nothing runs); an Origin must be one of those too (403), whatever Host says.
    void hosts_data() {
        QTest::addColumn<QByteArray>("host");
        // An empty value means that the POST goes out without an Origin header.
        QTest::addColumn<QByteArray>("origem");
        QTest::addColumn<int>("status");
        QTest::newRow("its address") << QByteArray("192.168.0.10:4316") << QByteArray() << 200;
        QTest::newRow("its name") << QByteArray("igreja-pc:4316") << QByteArray() << 200;
        // Host names do not depend on case, and a final dot marks a full DNS name, so this is
        // still igreja-pc.local.
        QTest::newRow(".local, any case, final dot")
            << QByteArray("IGREJA-PC.Local.:4316") << QByteArray() << 200;
        QTest::newRow("localhost") << QByteArray("localhost:4316") << QByteArray() << 200;
        QTest::newRow("IPv6 loopback") << QByteArray("[::1]:4316") << QByteArray() << 200;
        QTest::newRow("another name of its own as origin")
            << QByteArray("192.168.0.10:4316") << QByteArray("http://igreja-pc.local:4316") << 200;
        QTest::newRow("rebound name") << QByteArray("mal.example:4316") << QByteArray() << 421;
        // Host and Origin agree with each other here, which proves nothing: both carry the foreign
        // name. The Host is judged first, hence 421 and not 403.
        QTest::newRow("rebound name, its own origin")
            << QByteArray("mal.example:4316") << QByteArray("http://mal.example:4316") << 421;
        QTest::newRow("other port") << QByteArray("192.168.0.10:80") << QByteArray() << 421;
        // Without a port, http means 80, which is not this server's.
        QTest::newRow("no port") << QByteArray("192.168.0.10") << QByteArray() << 421;
        QTest::newRow("no host") << QByteArray() << QByteArray() << 421;
        QTest::newRow("another address") << QByteArray("192.168.0.11:4316") << QByteArray() << 421;
        // The name is compared whole; ending in a known name is not enough.
        QTest::newRow("suffix of its name")
            << QByteArray("x.igreja-pc:4316") << QByteArray() << 421;
        // An IPv6 address needs brackets in a Host, since otherwise nothing tells its last group
        // from the port.
        QTest::newRow("bare IPv6") << QByteArray("::1:4316") << QByteArray() << 421;
        QTest::newRow("open bracket") << QByteArray("[::1:4316") << QByteArray() << 421;
        QTest::newRow("port with letters") << QByteArray("igreja-pc:43x6") << QByteArray() << 421;
        QTest::newRow("origin of another site")
            << QByteArray("192.168.0.10:4316") << QByteArray("http://mal.example:4316") << 403;
        // Browsers send the word null for pages with an opaque origin, such as a sandboxed frame.
        // It names no site, so it does not pass for a missing Origin.
        QTest::newRow("origin null")
            << QByteArray("192.168.0.10:4316") << QByteArray("null") << 403;
        // The scheme is part of an origin, so the right address under https is still another one.
        QTest::newRow("origin https")
            << QByteArray("192.168.0.10:4316") << QByteArray("https://192.168.0.10:4316") << 403;
    }
    void hosts() {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, origem);
        QFETCH(int, status);
        Roteador r;
        CabecalhosHttp h = r.Portador();
        if (!origem.isEmpty()) h.append(QPair<QByteArray, QByteArray>{"Origin", origem});
        // Built by hand because Pede would add a Host of its own beside the one under test.
        PedidoRemoto p{"POST", "/api/proxima", h, {}, QStringLiteral("10.0.0.9")};
        p.cabecalhos.append(QPair<QByteArray, QByteArray>{"Host", host});
        ComandoRemoto c;
        QCOMPARE(r.api.Trata(p, c).status, status);
        // The command is filled in only for the rows that answer 200; a refusal leaves it without
        // Proxima.
        QCOMPARE(c.acao == ComandoRemoto::Acao::Proxima, status == 200);
        // The events' WebSocket the same way, its Origin required.
        p.metodo = "GET";
        p.alvo = "/api/eventos";
        // Rows without an Origin get one that matches their Host, or the socket would be refused
        // for lack of it even where the Host is right.
        if (origem.isEmpty())
            p.cabecalhos.append(QPair<QByteArray, QByteArray>{"Origin", "http://" + host});
        QCOMPARE(r.api.EventosPermitidos(p), status == 200);
        // EventosPermitidos only says yes or no; this gives the answer for a no, with the same
        // status as the POST got.
        if (status != 200) QCOMPARE(r.api.EventosRecusados(p).status, status);
    }

    // The logout ends the session and clears the cookie; the QR code's token logs in once; a
    // paused PIN entry answers 503; each command names the session that asked.
    void sairEParear() {
        Roteador r;
        ComandoRemoto c;
        QCOMPARE(r.Pede("GET", "/api/musicas?q=x", {}, r.Portador(), &c).status, 0);
        // The command carries the digest of the token, the same form in which sessions are kept,
        // and not the token itself.
        QCOMPARE(c.sessao, AcessoRemoto::Resumo(r.token));
        QCOMPARE(r.Pede("POST", "/api/tela/preta", {}, r.Portador(), &c).status, 200);
        QCOMPARE(c.sessao, AcessoRemoto::Resumo(r.token));
        // A GET must not log out, or a mere link could do it. The session survives this one, as
        // the POST after it succeeds.
        QCOMPARE(r.Pede("GET", "/api/sair", {}, r.Portador()).status, 405);
        const RespostaRemota fim = r.Pede("POST", "/api/sair", {}, r.Portador());
        QCOMPARE(fim.status, 200);
        // A browser drops a cookie when it is set again with an age of 0; the empty value removes
        // the token as well.
        QVERIFY(Cabecalho(fim.cabecalhos, "Set-Cookie").startsWith("quelvana=;"));
        QVERIFY(Cabecalho(fim.cabecalhos, "Set-Cookie").contains("Max-Age=0"));
        QCOMPARE(r.Pede("GET", "/api/estado", {}, r.Portador()).status, 401);
        QCOMPARE(r.Pede("POST", "/api/sair", {}, r.Portador()).status, 401);

        const QByteArray qr = r.acesso.Pareamento().toLatin1();
        // Sent without a session: the pairing token stands in the PIN's place in the login body.
        RespostaRemota e = r.Pede("POST", "/api/entrar", "{\"pareamento\": \"" + qr + "\"}");
        QCOMPARE(e.status, 200);
        const QString token = QJsonDocument::fromJson(e.corpo).object().value("token").toString();
        QVERIFY(r.acesso.SessaoValida(token));
        QVERIFY(Cabecalho(e.cabecalhos, "Set-Cookie").contains("HttpOnly"));
        e = r.Pede("POST", "/api/entrar", "{\"pareamento\": \"" + qr + "\"}");
        QCOMPARE(e.status, 401);
        QVERIFY(QString::fromUtf8(e.corpo).contains(QStringLiteral("já foi usado")));
        // One error from each of many addresses uses up the budget without locking any out. The
        // limit of 100 only keeps the loop finite.
        for (int i = 0; r.acesso.ErrosRestantes() > 0 && i < 100; ++i)
            r.acesso.Entra(QStringLiteral("10.3.%1.1").arg(i), QStringLiteral("000000"));
        e = r.Pede("POST", "/api/entrar", "{\"pin\": \"123456\"}");
        QCOMPARE(e.status, 503);
        QVERIFY(QString::fromUtf8(e.corpo).contains(QStringLiteral("renovar o PIN")));
    }

    // What an authorised request asks of the program; a table of paths, bodies and answers.
    void comandos_data() {
        QTest::addColumn<QByteArray>("metodo");
        QTest::addColumn<QByteArray>("alvo");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<int>("status");
        QTest::addColumn<ComandoRemoto::Acao>("acao");
        // What the command's number should be: the stanza, the screen mode or the list index, and
        // 0 where the command has none.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("texto");
        using A = ComandoRemoto::Acao;
        QTest::newRow("next") << QByteArray("POST") << QByteArray("/api/proxima") << QByteArray()
                              << 200 << A::Proxima << 0 << QString();
        QTest::newRow("previous") << QByteArray("POST") << QByteArray("/api/anterior")
                                  << QByteArray() << 200 << A::Anterior << 0 << QString();
        QTest::newRow("title") << QByteArray("POST") << QByteArray("/api/titulo") << QByteArray()
                               << 200 << A::Titulo << 0 << QString();
        QTest::newRow("stanza 3") << QByteArray("POST") << QByteArray("/api/estrofe/3")
                                  << QByteArray() << 200 << A::Estrofe << 3 << QString();
        // The path is known but its number is not usable, hence 400 and not 404. Zero is refused
        // because stanzas count from 1, and 1000 is already too large.
        for (const char* ruim : {"/api/estrofe/0", "/api/estrofe/x", "/api/estrofe/1000",
                                 "/api/estrofe/", "/api/estrofe/-1"})
            QTest::newRow(ruim) << QByteArray("POST") << QByteArray(ruim) << QByteArray() << 400
                                << A::Nenhuma << 0 << QString();
        // The screen commands differ only in n: 3 for black, 2 for the background and 1 for the
        // text.
        QTest::newRow("black") << QByteArray("POST") << QByteArray("/api/tela/preta")
                               << QByteArray() << 200 << A::Tela << 3 << QString();
        QTest::newRow("background") << QByteArray("POST") << QByteArray("/api/tela/fundo")
                                    << QByteArray() << 200 << A::Tela << 2 << QString();
        QTest::newRow("text") << QByteArray("POST") << QByteArray("/api/tela/texto") << QByteArray()
                              << 200 << A::Tela << 1 << QString();
        QTest::newRow("a verb by GET") << QByteArray("GET") << QByteArray("/api/proxima")
                                       << QByteArray() << 405 << A::Nenhuma << 0 << QString();
        QTest::newRow("unknown") << QByteArray("POST") << QByteArray("/api/apaga") << QByteArray()
                                 << 404 << A::Nenhuma << 0 << QString();
        // The q is found behind another parameter. %C3%A7 is the UTF-8 form of ç and the plus sign
        // stands for a space. Status 0 comes with a command that still has to produce the answer.
        QTest::newRow("search") << QByteArray("GET")
                                << QByteArray("/api/musicas?x=1&q=gra%C3%A7a+sublime")
                                << QByteArray() << 0 << A::BuscaMusicas << 0
                                << QStringLiteral("graça sublime");
        // A number or a text may serve as the id; the command carries both as text.
        QTest::newRow("song by number")
            << QByteArray("POST") << QByteArray("/api/musicas/projeta")
            << QByteArray("{\"id\": 12}") << 200 << A::ProjetaMusica << 0 << QStringLiteral("12");
        QTest::newRow("song by text id")
            << QByteArray("POST") << QByteArray("/api/musicas/projeta")
            << QByteArray("{\"id\": \"Harpa/5 - Longa Jornada.txt\"}") << 200 << A::ProjetaMusica
            << 0 << QStringLiteral("Harpa/5 - Longa Jornada.txt");
        QTest::newRow("service list entry")
            << QByteArray("POST") << QByteArray("/api/lista/projeta")
            << QByteArray("{\"indice\": 2}") << 200 << A::ItemDaLista << 2 << QString();
        // A negative index is refused by the router and never reaches the program as a command.
        QTest::newRow("service list, no index")
            << QByteArray("POST") << QByteArray("/api/lista/projeta")
            << QByteArray("{\"indice\": -1}") << 400 << A::Nenhuma << 0 << QString();
        QTest::newRow("stop the notice") << QByteArray("POST") << QByteArray("/api/aviso/parar")
                                         << QByteArray() << 200 << A::PararAviso << 0 << QString();
        // The spaces around the reference are trimmed, those inside it stay.
        QTest::newRow("passage") << QByteArray("POST") << QByteArray("/api/biblia")
                                 << QByteArray("{\"referencia\": \" jo 3 16 \"}") << 200
                                 << A::Biblia << 0 << QStringLiteral("jo 3 16");
        // Markup stays text: showing it as text is the pages' and the projector's part.
        QTest::newRow("notice") << QByteArray("POST") << QByteArray("/api/aviso")
                                << QByteArray("{\"texto\": \"<b>Culto</b>\\n\\u0007 às 19h\"}")
                                << 200 << A::Aviso << 0 << QStringLiteral("<b>Culto</b> às 19h");
        // In order: no body, an array instead of an object, a number where text belongs, the key
        // missing, nothing left after trimming, and broken JSON.
        for (const char* ruim :
             {"", "[]", "{\"texto\": 3}", "{\"outro\": \"x\"}", "{\"texto\": \"  \"}", "{texto: 1"})
            QTest::newRow(
                qPrintable(QStringLiteral("notice body %1").arg(QString::fromLatin1(ruim))))
                << QByteArray("POST") << QByteArray("/api/aviso") << QByteArray(ruim) << 400
                << A::Nenhuma << 0 << QString();
    }
    void comandos() {
        QFETCH(QByteArray, metodo);
        QFETCH(QByteArray, alvo);
        QFETCH(QByteArray, corpo);
        QFETCH(int, status);
        QFETCH(ComandoRemoto::Acao, acao);
        QFETCH(int, n);
        QFETCH(QString, texto);
        Roteador r;
        ComandoRemoto c;
        const RespostaRemota resposta = r.Pede(metodo, alvo, corpo, r.Portador(), &c);
        QCOMPARE(resposta.status, status);
        QCOMPARE(c.acao, acao);
        QCOMPARE(c.n, n);
        // In the notice row the line break, the control character and the space after them arrive
        // as a single space, while the markup comes through unchanged.
        QCOMPARE(c.texto, texto);
        // Without the session, the same request changes nothing.
        ComandoRemoto sem;
        // Rows that expect 400, 404 or 405 get 401 here too: the session is checked before path,
        // method and body, so the answer does not tell a stranger which commands exist.
        QCOMPARE(r.Pede(metodo, alvo, corpo, {}, &sem).status, 401);
        QCOMPARE(sem.acao, ComandoRemoto::Acao::Nenhuma);
    }

    // The PIN gives the token as JSON and as the pages' cookie; the cookie serves as well as the
    // bearer header; five wrong PINs answer 429 with the wait.
    void entrarEPortadores() {
        Roteador r;
        RespostaRemota e = r.Pede("POST", "/api/entrar", "{\"pin\": \"123456\"}");
        QCOMPARE(e.status, 200);
        const QString token = QJsonDocument::fromJson(e.corpo).object().value("token").toString();
        QVERIFY(r.acesso.SessaoValida(token));
        const QByteArray cookie = Cabecalho(e.cabecalhos, "Set-Cookie");
        QVERIFY(cookie.startsWith("quelvana=" + token.toLatin1()));
        // HttpOnly keeps the token from scripts in the page, and SameSite=Strict keeps the browser
        // from sending it with requests that other sites start.
        QVERIFY(cookie.contains("HttpOnly") && cookie.contains("SameSite=Strict"));
        // The cookie is found behind another one in the same header, and it is enough without an
        // Authorization header.
        QCOMPARE(r.Pede("GET", "/api/estado", {}, {{"Cookie", "a=b; quelvana=" + token.toLatin1()}})
                     .corpo,
                 QByteArray("{\"estrofeAtual\":2}"));
        QCOMPARE(r.Pede("GET", "/api/estado", {}, {{"Authorization", "Bearer errado"}}).status,
                 401);
        // A cookie of the phone's own choosing is no session.
        QCOMPARE(r.Pede("GET", "/api/estado", {}, {{"Cookie", "quelvana=" + QByteArray(32, 'a')}})
                     .status,
                 401);
        QCOMPARE(r.Pede("GET", "/api/entrar").status, 405);
        // Four errors still answer 401, so the wrong bearer token and the made-up cookie above did
        // not count as PIN errors.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(r.Pede("POST", "/api/entrar", "{\"pin\": \"000000\"}").status, 401);
        e = r.Pede("POST", "/api/entrar", "{\"pin\": \"000000\"}");
        QCOMPARE(e.status, 429);
        QCOMPARE(Cabecalho(e.cabecalhos, "Retry-After"), QByteArray("60"));
        QCOMPARE(r.Pede("POST", "/api/entrar", "{\"pin\": \"123456\"}").status, 429);
        // This body is not even JSON, yet the answer is 429 and not 400: a locked-out address is
        // turned away first.
        QCOMPARE(r.Pede("POST", "/api/entrar", "nada").status, 429);
    }

    // Only the program's own pages; no other method; a body over 64 KB or a page of another
    // site asking is refused; no CORS header ever.
    void limites() {
        Roteador r;
        // The page loads without a session, since the phone needs it to ask for the PIN.
        RespostaRemota p = r.Pede("GET", "/");
        QCOMPARE(p.status, 200);
        QVERIFY(p.tipo.startsWith("text/html"));
        QVERIFY(Cabecalho(p.cabecalhos, "Content-Security-Policy").contains("default-src 'self'"));
        QVERIFY(Cabecalho(p.cabecalhos, "Content-Security-Policy")
                    .contains("frame-ancestors 'none'")); // never inside another site's frame
        QCOMPARE(Cabecalho(p.cabecalhos, "X-Content-Type-Options"), QByteArray("nosniff"));
        QVERIFY(r.Pede("HEAD", "/").corpo.isEmpty());
        // Sent with a session because unknown paths under /api answer 401 without one, which would
        // hide whether the path was found.
        for (const char* fora : {"/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/index.html",
                                 "//", "/api", "/api/../"})
            QCOMPARE(r.Pede("GET", fora, {}, r.Portador()).status, 404);
        QCOMPARE(r.Pede("DELETE", "/").status, 405);
        QCOMPARE(r.Pede("PUT", "/api/proxima", {}, r.Portador()).status, 405);
        ComandoRemoto c;
        // The text alone fills the limit and the JSON around it adds 13 bytes, so the body is just
        // over.
        QCOMPARE(r.Pede("POST", "/api/aviso",
                        "{\"texto\": \"" + QByteArray(ApiRemota::kMaxCorpo, 'a') + "\"}",
                        r.Portador(), &c)
                     .status,
                 413);
        QCOMPARE(c.acao, ComandoRemoto::Acao::Nenhuma);
        CabecalhosHttp enorme = r.Portador();
        // Twenty nines overflow 64 bits. A length that cannot be read as a number has to count as
        // too large, although the body here is empty.
        enorme.append(QPair<QByteArray, QByteArray>{"Content-Length", "99999999999999999999"});
        QCOMPARE(r.Pede("POST", "/api/proxima", {}, enorme).status, 413);
        // Session and Host are both right, so only the foreign Origin can cause the 403.
        CabecalhosHttp outroSite = r.Portador();
        outroSite.append(QPair<QByteArray, QByteArray>{"Origin", "http://mal.example"});
        QCOMPARE(r.Pede("POST", "/api/proxima", {}, outroSite, &c).status, 403);
        QCOMPARE(c.acao, ComandoRemoto::Acao::Nenhuma);
        CabecalhosHttp mesmo = r.Portador();
        mesmo.append(QPair<QByteArray, QByteArray>{"Origin", "http://192.168.0.10:4316"});
        QCOMPARE(r.Pede("POST", "/api/proxima", {}, mesmo, &c).status, 200);
        // One answer for a page and one for a command, the latter to a request that did bring an
        // Origin.
        for (const auto& resposta : {p, r.Pede("POST", "/api/proxima", {}, mesmo)})
            QVERIFY(Cabecalho(resposta.cabecalhos, "Access-Control-Allow-Origin").isEmpty());
        // A notice longer than a notice may be is cut.
        QCOMPARE(r.Pede("POST", "/api/aviso", "{\"texto\": \"" + QByteArray(2000, 'b') + "\"}",
                        r.Portador(), &c)
                     .status,
                 200);
        // Too long a notice is cut and accepted, while too large a body is refused with 413.
        QCOMPARE(c.texto.size(), ApiRemota::kMaxTexto);
    }

    // The address's QR code: square, its quiet zone white, its three finder patterns' dark
    // corners where a camera looks for them, and more modules for a longer address.
    void qrDoEndereco() {
        const QImage curto = QrDoTexto(QStringLiteral("http://192.168.0.10:4316"), 4);
        QVERIFY(!curto.isNull());
        QCOMPARE(curto.width(), curto.height());
        const int m = 4 * 4; // the quiet zone: four modules of four pixels
        // Reads one line through the middle of the top margin and one through the middle of the
        // left margin, 8 pixels in.
        for (int i = 0; i < curto.width(); ++i) {
            QCOMPARE(curto.pixel(i, m / 2), qRgb(255, 255, 255));
            QCOMPARE(curto.pixel(m / 2, i), qRgb(255, 255, 255));
        }
        // The side of the code itself in pixels, without the margins.
        const int n = curto.width() - 2 * m;
        // One pixel inside each corner. With 25 modules n would be 100 and the points would lie at
        // 17 and 114. The fourth corner, at the bottom right, has no finder pattern and is left
        // out.
        for (const QPoint canto :
             {QPoint(m + 1, m + 1), QPoint(m + n - 2, m + 1), QPoint(m + 1, m + n - 2)})
            QCOMPARE(curto.pixel(canto), qRgb(0, 0, 0));
        const QImage longo =
            QrDoTexto(QStringLiteral("http://192.168.100.200:4316/palco?") + QString(60, u'x'), 4);
        // The modules keep their size of four pixels, so more of them means a wider image.
        QVERIFY(longo.width() > curto.width());
        QVERIFY(QrDoTexto(QString(8000, u'x')).isNull()); // more than a QR code holds
    }

    // The events' WebSocket: a valid session from a page of this host only.
    void eventos() {
        Roteador r;
        // Adds the right Host to every request, so the checks below vary only in cookie and
        // Origin.
        auto pedido = [&](CabecalhosHttp h) {
            h.append(QPair<QByteArray, QByteArray>{"Host", "192.168.0.10:4316"});
            return PedidoRemoto{"GET", "/api/eventos", h, {}, QStringLiteral("10.0.0.9")};
        };
        // The events are tested with the cookie because a browser page cannot set an Authorization
        // header on a WebSocket.
        const QByteArray cookie = "quelvana=" + r.token.toLatin1();
        QVERIFY(r.api.EventosPermitidos(
            pedido({{"Cookie", cookie}, {"Origin", "http://192.168.0.10:4316"}})));
        // A missing Origin is refused here even with a valid cookie; browsers send one with every
        // WebSocket handshake.
        QVERIFY(!r.api.EventosPermitidos(pedido({{"Cookie", cookie}})));
        QVERIFY(!r.api.EventosPermitidos(
            pedido({{"Cookie", cookie}, {"Origin", "http://mal.example"}})));
        QVERIFY(!r.api.EventosPermitidos(pedido({{"Origin", "http://192.168.0.10:4316"}})));
        r.acesso.EncerraSessoes();
        // The very request that was let in at the start: only the session's end makes the
        // difference.
        QVERIFY(!r.api.EventosPermitidos(
            pedido({{"Cookie", cookie}, {"Origin", "http://192.168.0.10:4316"}})));
    }
};

// Runs without a GUI application, so no display is needed; QImage works without one. The moc file
// is included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TstRemoto)
#include "tst_remoto.moc"
