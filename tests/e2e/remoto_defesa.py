# The remote control's defences on the real program, from many addresses of 127.0.0.0/8 (never
# another machine), bounded in count and time: idle and slow connections never shut out a phone
# with a session, and are cut; "Connection: close" is kept; a name rebound to this computer (DNS
# rebinding) and another site's page are refused, the events' WebSocket before its upgrade; PIN
# guessing spread over many addresses pauses PIN entry for everyone. Prints one line per check:
# "ok: …" or "FAILED: …".
# Usage: remoto_defesa.py PORT PIN
import json
import socket
import sys
import time

porta, pin = int(sys.argv[1]), sys.argv[2]
host = "127.0.0.1:%d" % porta


def passo(descricao, condicao):
    print(("ok: " if condicao else "FAILED: ") + descricao, flush=True)
    return condicao


def conecta(origem="127.0.0.1"):
    s = socket.socket()
    s.bind((origem, 0))
    s.settimeout(5)
    s.connect(("127.0.0.1", porta))
    return s


def le_resposta(s):
    """One whole answer (by its Content-Length): status, headers (lower case), body."""
    dados = b""
    while b"\r\n\r\n" not in dados:
        parte = s.recv(65536)
        if not parte:
            return 0, {}, b""
        dados += parte
    cabeca, corpo = dados.split(b"\r\n\r\n", 1)
    linhas = cabeca.decode("latin-1").split("\r\n")
    cabecalhos = {}
    for l in linhas[1:]:
        k, _, v = l.partition(":")
        cabecalhos[k.strip().lower()] = v.strip()
    tamanho = int(cabecalhos.get("content-length", "0"))
    while len(corpo) < tamanho:
        parte = s.recv(65536)
        if not parte:
            break
        corpo += parte
    return int(linhas[0].split()[1]), cabecalhos, corpo


def pede(metodo, caminho, corpo=b"", token=None, origem="127.0.0.1", extra="", host_=None):
    s = conecta(origem)
    try:
        h = "%s %s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\nContent-Length: %d\r\n" % (
            metodo, caminho, host_ or host, len(corpo))
        if token:
            h += "Authorization: Bearer %s\r\n" % token
        s.sendall((h + extra + "\r\n").encode() + corpo)
        return le_resposta(s)
    except OSError:
        return 0, {}, b""
    finally:
        s.close()


def fechada(s, prazo):
    """Whether the server closed `s` within `prazo` seconds (what it sent before is read)."""
    fim = time.time() + prazo
    recebido = b""
    while time.time() < fim:
        s.settimeout(max(0.05, fim - time.time()))
        try:
            parte = s.recv(65536)
        except socket.timeout:
            continue
        except OSError:
            return True, recebido
        if not parte:
            return True, recebido
        recebido += parte
    return False, recebido


status, _, corpo = pede("POST", "/api/entrar", json.dumps({"pin": pin}).encode())
token = json.loads(corpo or b"{}").get("token", "")
passo("the phone enters with the PIN", status == 200 and len(token) == 32)

# DNS rebinding: a name rebound to this computer is not this server's; another site's page is
# refused whatever Host says; the events' WebSocket the same, before any upgrade.
status, _, _ = pede("GET", "/api/estado", token=token, host_="rebind.example:%d" % porta)
passo("a rebound name is refused (421), with the session: %d" % status, status == 421)
status, _, _ = pede("GET", "/", host_="rebind.example:%d" % porta)
passo("and gets no page either (421): %d" % status, status == 421)
status, _, _ = pede("POST", "/api/proxima", token=token,
                    extra="Origin: http://rebind.example:%d\r\n" % porta)
passo("another site's page is refused (403): %d" % status, status == 403)
ws = ("Upgrade: websocket\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
      "Sec-WebSocket-Version: 13\r\nOrigin: http://rebind.example:%d\r\n"
      "Cookie: quelvana=%s\r\n" % (porta, token))
status, _, _ = pede("GET", "/api/eventos", extra=ws, host_="rebind.example:%d" % porta)
passo("the events' WebSocket on a rebound name: %d, never 101" % status, status == 421)
status, _, _ = pede("GET", "/api/eventos", extra=ws.replace("rebind.example", "127.0.0.1")
                    .replace("Cookie: quelvana=%s\r\n" % token, ""))
passo("the events' WebSocket without a session: %d before the upgrade" % status, status == 403)

# "Connection: close" is kept: the answer, then the end of the connection.
s = conecta()
s.sendall(("GET / HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n" % host).encode())
fim, recebido = fechada(s, 5)
s.close()
passo("Connection: close ends the connection after its answer",
      fim and recebido.startswith(b"HTTP/1.1 200"))

# 300 idle connections from 150 addresses and 64 slow ones from one address: the phone's new
# connections are served all the same, and the server cuts what it does not have to hold.
ociosas = []
for i in range(300):
    try:
        ociosas.append(conecta("127.0.%d.%d" % (10 + i // 150, 1 + (i % 150) // 2 * 2)))
    except OSError:
        pass
lentas = []
for _ in range(64):
    try:
        s = conecta("127.0.30.30")
        s.sendall(b"GET / HTTP/1.1\r\nHo")
        lentas.append(s)
    except OSError:
        pass
servidas = sum(pede("GET", "/api/estado", token=token)[0] == 200 for _ in range(20))
passo("with %d idle and %d slow connections open, the phone is served %d of 20 times"
      % (len(ociosas), len(lentas), servidas), servidas == 20)
inicio = time.time()
cortadas_lentas = [fechada(s, 13 - (time.time() - inicio)) for s in lentas]
lentas_408 = sum(1 for fim, r in cortadas_lentas if fim and r.startswith(b"HTTP/1.1 408"))
lentas_fechadas = sum(1 for fim, _ in cortadas_lentas if fim)
passo("the slow requests from one address are cut: %d of %d closed, %d of them with 408"
      % (lentas_fechadas, len(lentas), lentas_408), lentas_fechadas == len(lentas) and lentas_408 >= 1)
ociosas_fechadas = sum(1 for s in ociosas if fechada(s, 0.05)[0])
passo("the idle connections past the bound are closed: %d of %d" % (ociosas_fechadas, len(ociosas)),
      ociosas_fechadas >= len(ociosas) - 256)
for s in ociosas + lentas:
    s.close()

# PIN guessing spread over 13 addresses, 4 tries each (none locked out): PIN entry pauses for
# everyone, the right PIN too; the phone already in goes on.
erradas = [pede("POST", "/api/entrar", b'{"pin":"000000"}', origem="127.0.40.%d" % (1 + i // 4))[0]
           for i in range(52)]
passo("52 wrong PINs from 13 addresses: %d refused (401/503)" % sum(e in (401, 503) for e in erradas),
      all(e in (401, 503) for e in erradas) and 503 in erradas)
status, _, corpo = pede("POST", "/api/entrar", json.dumps({"pin": pin}).encode(), origem="127.0.41.1")
passo("then the right PIN from a new address is refused too (503): %d" % status, status == 503)
status, _, _ = pede("GET", "/api/estado", token=token)
passo("and the phone with its session goes on: %d" % status, status == 200)
status, _, _ = pede("POST", "/api/sair", token=token)
passo("the phone logs out: %d" % status, status == 200)
status, _, _ = pede("GET", "/api/estado", token=token)
passo("and its session is over (401): %d" % status, status == 401)
print("FIM", flush=True)
