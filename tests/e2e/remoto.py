# The remote control's pages in a real browser (Debian's chromium through chromium-driver): the
# PIN entered, a song searched and tapped, "Próxima" tapped; the stage view's text read; the
# phone logged out. Prints one line per step: "ok: …" or "FAILED: …"; the shell test reads the
# projector in between.
# Usage: remoto.py BASE_URL PIN [reconexao | hino | reinicio]
# "reinicio": the stage view open while the shell ends the program and starts it again; the page
# comes back by itself with its session, no PIN asked (the shell times it from the moment the
# program answers again), and shows the stanza then put on the projector (the shell reads it).
# "hino": a hymn on the phone: rows at least 44 px tall, the active button's contrast at least
# 4.5:1, the hymn's stanzas numbered once.
# "reconexao": both pages reach the program through a TCP relay of this script, which is cut
# (every connection closed, the port shut) and brought back: the pages say "sem conexão", a tap
# meanwhile is said not to have reached the program, and the stage view comes back by itself
# with what the projector shows now.
import json
import os
import socket
import sys
import threading
import time
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import WebDriverWait

base, pin = sys.argv[1], sys.argv[2]
etapa = sys.argv[3] if len(sys.argv) > 3 else ""


class Rele:
    """A TCP relay on 127.0.0.1 to the program's port, that can be cut and brought back.

    The program answers only requests that name it (its own address and port in Host and
    Origin), so the relay writes the program's port over its own in what the browser sends: a
    port with as many digits, so that no length in the request changes."""

    def __init__(self, destino):
        self.destino = destino
        self.porta = None
        for candidata in list(range(destino[1] + 1, destino[1] + 200)) + [0]:
            s = socket.socket()
            try:
                s.bind(("127.0.0.1", candidata))
                porta = s.getsockname()[1]
            except OSError:
                continue
            finally:
                s.close()
            if len(str(porta)) == len(str(destino[1])):
                self.porta = porta
                break
        assert self.porta, "no free port for the relay"
        self.de = ("127.0.0.1:%d" % self.porta).encode()
        self.para = ("127.0.0.1:%d" % destino[1]).encode()
        self.ouvinte = None
        self.abertos = []
        self.trava = threading.Lock()

    def liga(self):
        self.ouvinte = socket.socket()
        self.ouvinte.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.ouvinte.bind(("127.0.0.1", self.porta))
        self.ouvinte.listen(16)
        threading.Thread(target=self._aceita, args=(self.ouvinte,), daemon=True).start()

    def corta(self):
        self.ouvinte.close()
        with self.trava:
            for c in self.abertos:
                try:
                    c.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                c.close()
            self.abertos = []

    def _aceita(self, ouvinte):
        while True:
            try:
                cliente, _ = ouvinte.accept()
            except OSError:
                return
            try:
                servidor = socket.create_connection(self.destino)
            except OSError:
                cliente.close()
                continue
            with self.trava:
                self.abertos += [cliente, servidor]
            for a, b, troca in ((cliente, servidor, True), (servidor, cliente, False)):
                threading.Thread(target=self._passa, args=(a, b, troca), daemon=True).start()

    def _passa(self, de, para, troca):
        try:
            while True:
                dados = de.recv(65536)
                if not dados:
                    break
                para.sendall(dados.replace(self.de, self.para) if troca else dados)
        except OSError:
            pass
        for c in (de, para):
            try:
                c.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def navegador():
    o = Options()
    o.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--disable-gpu", "--window-size=420,900",
              "--disable-dev-shm-usage"):
        o.add_argument(a)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        o.add_argument("--no-sandbox")  # chromium refuses to start as root without it
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)


def entra(d, caminho, raiz=None):
    d.get((raiz or base) + caminho)
    espera = WebDriverWait(d, 10)
    espera.until(EC.visibility_of_element_located((By.ID, "pin"))).send_keys(pin)
    d.find_element(By.ID, "entrar").click()
    espera.until(EC.visibility_of_element_located((By.ID, "principal")))


def passo(descricao, condicao):
    print(("ok: " if condicao else "FAILED: ") + descricao, flush=True)
    return condicao


def pede(caminho, corpo=None, token=None):
    r = urllib.request.Request(base + caminho, data=None if corpo is None else json.dumps(corpo).encode(),
                               method="POST" if corpo is not None or token else "GET")
    if token:
        r.add_header("Authorization", "Bearer " + token)
    with urllib.request.urlopen(r, timeout=10) as resposta:
        return json.loads(resposta.read() or b"null")


def reconexao():
    rele = Rele(("127.0.0.1", int(base.rsplit(":", 1)[1])))
    rele.liga()
    via = "http://127.0.0.1:%d" % rele.porta
    remoto, palco = navegador(), navegador()
    try:
        entra(palco, "/palco", via)
        entra(remoto, "/", via)
        WebDriverWait(palco, 10).until(lambda d: d.find_element(By.ID, "atual").text.strip())
        antes = palco.find_element(By.ID, "atual").text
        rele.corta()
        WebDriverWait(palco, 10).until(
            lambda d: d.find_elements(By.ID, "conexao") and d.find_element(By.ID, "conexao").is_displayed())
        time.sleep(2.5)  # longer than the drop the pages used to survive
        faixa = palco.find_element(By.ID, "conexao").text
        passo("cut off, the stage view says so and how old its text is: " + faixa,
              "sem conexão" in faixa and " s atrás" in faixa)
        remoto.find_element(By.ID, "proxima").click()
        WebDriverWait(remoto, 10).until(
            lambda d: d.find_elements(By.ID, "toque") and d.find_element(By.ID, "toque").is_displayed())
        passo("a tap that did not reach the program is said so: " +
              remoto.find_element(By.ID, "toque").text,
              "não chegou ao programa" in remoto.find_element(By.ID, "toque").text)
        # Meanwhile the projector moves on (from a device that can still reach the program).
        token = pede("/api/entrar", {"pin": pin})["token"]
        pede("/api/proxima", {}, token)
        time.sleep(1.5)
        rele.liga()
        inicio = time.time()
        try:
            WebDriverWait(palco, 10).until(
                lambda d: "miseric" in d.find_element(By.ID, "atual").text.lower()
                and not d.find_element(By.ID, "conexao").is_displayed())
            passo("the stage view came back by itself with the stanza on the projector in %.1f s "
                  "(was: %s)" % (time.time() - inicio, antes.replace("\n", " / ")), True)
        except Exception:
            passo("the stage view came back by itself within 10 s: " +
                  palco.find_element(By.ID, "atual").text.replace("\n", " / "), False)
        print("RECONEXAO", flush=True)
    finally:
        remoto.quit()
        palco.quit()
        rele.corta()


CONTRASTE_DE = """
const lum = (c) => { const v = c.match(/[0-9.]+/g).slice(0, 3).map(Number).map((x) => {
  x /= 255; return x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4); });
  return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]; };
const contraste = (e) => { const s = getComputedStyle(e);
  const a = lum(s.color), b = lum(s.backgroundColor);
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05); };
"""


def hino():
    """A hymn on the phone: its rows tall enough for a finger, the active button readable, and
    its stanzas numbered once, by their own numbers."""
    remoto = navegador()
    try:
        entra(remoto, "/")
        remoto.find_element(By.ID, "busca").send_keys("navegamos")
        item = WebDriverWait(remoto, 10).until(
            EC.element_to_be_clickable((By.CSS_SELECTOR, "#musicas li")))
        item.click()
        WebDriverWait(remoto, 10).until(lambda d: len(d.find_elements(By.CSS_SELECTOR, "#estrofes li")) >= 3)
        time.sleep(0.5)  # the state pushed after the tap is in
        # Measured in one go: the list is drawn again at every change on screen.
        m = remoto.execute_script(CONTRASTE_DE + """
const alturas = (sel) => [...document.querySelectorAll(sel)].filter((e) => e.offsetParent)
  .map((e) => e.getBoundingClientRect().height);
const ativo = document.querySelector("button.ativo");
const atual = document.querySelector("#estrofes li.atual");
const dois = [...document.querySelectorAll("#estrofes li")].find((l) => l.textContent.trim().startsWith("2."));
return { linhas: Math.min(...alturas("#estrofes li, #musicas li")),
         botoes: Math.min(...alturas("button")),
         ativo: ativo ? contraste(ativo) : 0,
         atual: atual ? contraste(atual) : 99,
         dois: dois ? getComputedStyle(dois).listStyleType : "" };
""")
        passo("every row is at least 44 px tall (the shortest %.0f px)" % m["linhas"], m["linhas"] >= 44)
        passo("every button is at least 44 px tall (the shortest %.0f px)" % m["botoes"], m["botoes"] >= 44)
        passo("the active button's contrast is %.1f:1 (at least 4.5:1)" % m["ativo"], m["ativo"] >= 4.5)
        if m["atual"] != 99:  # a stanza is on the projector (not the title)
            passo("the stanza on the projector is marked with a contrast of %.1f:1" % m["atual"],
                  m["atual"] >= 4.5)
        passo("the hymn's stanza 2 is listed by its own number, and the list adds none (%s)"
              % (m["dois"] or "no stanza 2"), m["dois"] == "none")
        print("HINO", flush=True)
    finally:
        remoto.quit()


def reinicio():
    """The program closed and started again under the stage view: the page comes back by itself
    with the session it had (kept across the restart), never asking for the PIN again, and then
    shows the stanza the projector shows."""
    palco = navegador()
    try:
        entra(palco, "/palco")
        print("PRONTO", flush=True)  # the shell now ends the program and starts it again
        WebDriverWait(palco, 20).until(
            lambda d: d.find_elements(By.ID, "conexao") and d.find_element(By.ID, "conexao").is_displayed())
        passo("with the program gone, the stage view says it is cut off", True)

        def estado(d):
            if d.find_element(By.ID, "entrada").is_displayed():
                return "pin"
            if not d.find_element(By.ID, "conexao").is_displayed() and \
                    d.find_element(By.ID, "principal").is_displayed():
                return "sessao"
            return False
        volta = WebDriverWait(palco, 40, poll_frequency=0.2).until(estado)
        print("VOLTOU %.3f" % time.time(), flush=True)  # the epoch second it came back
        passo("the stage view came back by itself with its session, no PIN asked (%s)"
              % ("its session kept" if volta == "sessao" else "the PIN form came up"), volta == "sessao")
        # A stanza put on the projector now reaches the stage view over the session it kept.
        token = pede("/api/entrar", {"pin": pin})["token"]
        r = urllib.request.Request(base + "/api/musicas?q=fidelidade")
        r.add_header("Authorization", "Bearer " + token)
        with urllib.request.urlopen(r, timeout=10) as resposta:
            musica = [m for m in json.loads(resposta.read()) if m["nome"] == "Fidelidade"][0]
        pede("/api/musicas/projeta", {"id": musica["id"]}, token)
        pede("/api/estrofe/3", {}, token)
        try:
            WebDriverWait(palco, 10).until(
                lambda d: "miseric" in d.find_element(By.ID, "atual").text.lower())
            passo("the stage view follows the projector after the restart: "
                  + palco.find_element(By.ID, "atual").text.replace("\n", " / "), True)
        except Exception:
            passo("the stage view follows the projector after the restart: "
                  + palco.find_element(By.ID, "atual").text.replace("\n", " / "), False)
        print("REINICIO", flush=True)
    finally:
        palco.quit()


# The steps that run alone.
sozinhas = {"reinicio": reinicio, "hino": hino, "reconexao": reconexao}
if etapa in sozinhas:
    try:
        sozinhas[etapa]()
    except Exception as e:  # a step that timed out
        print("FAILED: " + type(e).__name__ + " " + (str(e).splitlines()[0] if str(e) else ""))
    sys.exit(0)

remoto = navegador()
palco = navegador()
try:
    entra(remoto, "/")
    passo("the remote page opens after the PIN, and the PIN form goes",
          remoto.find_element(By.ID, "busca").is_displayed()
          and not remoto.find_element(By.ID, "entrada").is_displayed())
    remoto.find_element(By.ID, "busca").send_keys("fidelidade")
    item = WebDriverWait(remoto, 10).until(
        EC.element_to_be_clickable((By.CSS_SELECTOR, "#musicas li")))
    passo("the search lists the song", "Fidelidade" in item.text)
    item.click()
    WebDriverWait(remoto, 10).until(lambda d: "Fidelidade" in d.find_element(By.ID, "item").text)
    passo("the live item on the remote is the song", True)
    remoto.find_element(By.ID, "proxima").click()
    WebDriverWait(remoto, 10).until(
        lambda d: d.find_elements(By.CSS_SELECTOR, "#estrofes li.atual"))
    atual = remoto.find_element(By.CSS_SELECTOR, "#estrofes li.atual").text
    passo("the remote marks the stanza on the projector: " + atual.replace("\n", " / "),
          atual.startswith("GRANDE FIDELIDADE") or atual.startswith("Grande fidelidade"))
    entra(palco, "/palco")
    WebDriverWait(palco, 10).until(lambda d: d.find_element(By.ID, "atual").text.strip())
    agora = palco.find_element(By.ID, "atual").text
    seguinte = palco.find_element(By.ID, "seguinte").text
    passo("the stage view shows the stanza: " + agora.replace("\n", " / "),
          "fidelidade" in agora.lower())
    passo("and the next one: " + seguinte.replace("\n", " / "), "tua fidelidade" in seguinte.lower())
    remoto.find_element(By.ID, "proxima").click()
    WebDriverWait(palco, 10).until(lambda d: "tua fidelidade" in d.find_element(By.ID, "atual").text.lower())
    passo("the stage view follows the next stanza at once", True)
    remoto.find_element(By.ID, "sair").click()
    WebDriverWait(remoto, 10).until(EC.visibility_of_element_located((By.ID, "pin")))
    passo("\"Sair deste aparelho\" ends the phone's session: the PIN form is back",
          not remoto.find_element(By.ID, "principal").is_displayed())
    print("ESTROFE2", flush=True)
    time.sleep(0.2)
except Exception as e:  # a step that timed out
    print("FAILED: " + type(e).__name__ + " " + str(e).splitlines()[0] if str(e) else type(e).__name__)
finally:
    remoto.quit()
    palco.quit()
