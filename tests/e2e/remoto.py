# The remote control's pages in a real browser (Debian's chromium through chromium-driver): the
# PIN entered, a song searched and tapped, "Próxima" tapped; the stage view's text read; the
# phone logged out. Prints one line per step: "ok: …" or "FAILED: …"; the shell test reads the
# projector in between.
# Usage: remoto.py BASE_URL PIN STEP   (STEP: musica | palco | proxima)
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as EC
from selenium.webdriver.support.ui import WebDriverWait

base, pin = sys.argv[1], sys.argv[2]


def navegador():
    o = Options()
    o.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=420,900",
              "--disable-dev-shm-usage"):
        o.add_argument(a)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)


def entra(d, caminho):
    d.get(base + caminho)
    espera = WebDriverWait(d, 10)
    espera.until(EC.visibility_of_element_located((By.ID, "pin"))).send_keys(pin)
    d.find_element(By.ID, "entrar").click()
    espera.until(EC.visibility_of_element_located((By.ID, "principal")))


def passo(descricao, condicao):
    print(("ok: " if condicao else "FAILED: ") + descricao, flush=True)
    return condicao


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
