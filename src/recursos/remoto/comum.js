// Shared by the remote and the stage view: the session (the QR code's one-time pairing token, or a
// PIN asked once; the token kept by the browser as an HttpOnly cookie), the logout, the API calls
// and the events' WebSocket. Everything from the
// network is put on the page as text, never as markup.
"use strict";

const Quelvana = {
  async api(metodo, caminho, corpo) {
    const opcoes = { method: metodo, headers: {}, credentials: "same-origin" };
    if (corpo !== undefined) {
      opcoes.headers["Content-Type"] = "application/json";
      opcoes.body = JSON.stringify(corpo);
    }
    const r = await fetch(caminho, opcoes);
    let dados = null;
    try { dados = await r.json(); } catch (e) { dados = null; }
    return { status: r.status, dados };
  },

  // Shows the PIN form until a session exists; then `pronto` runs. An address from the QR code
  // ("#p=…") logs in with its pairing token first, and the token leaves the address at once.
  entrar(pronto) {
    const form = document.getElementById("entrada");
    const caixa = document.getElementById("pin");
    const aviso = document.getElementById("aviso-pin");
    const pareamento = /^#p=([0-9a-f]{32})$/.exec(location.hash);
    if (location.hash) history.replaceState(null, "", location.pathname + location.search);
    const tenta = async () => {
      const r = await Quelvana.api("GET", "/api/estado");
      if (r.status === 200) {
        form.hidden = true;
        document.getElementById("principal").hidden = false;
        pronto(r.dados);
        return;
      }
      form.hidden = false;
      document.getElementById("principal").hidden = true;
      caixa.focus();
    };
    form.addEventListener("submit", async (ev) => {
      ev.preventDefault();
      const r = await Quelvana.api("POST", "/api/entrar", { pin: caixa.value.trim() });
      if (r.status === 200) {
        aviso.textContent = "";
        caixa.value = "";
        tenta();
      } else {
        aviso.textContent = (r.dados && r.dados.erro) ? r.dados.erro : "Não foi possível entrar.";
      }
    });
    if (pareamento) {
      Quelvana.api("POST", "/api/entrar", { pareamento: pareamento[1] }).then((r) => {
        if (r.status !== 200) aviso.textContent = (r.dados && r.dados.erro) || "";
        tenta();
      });
    } else {
      tenta();
    }
  },

  // Ends this phone's session; the PIN form comes back.
  async sair() {
    await Quelvana.api("POST", "/api/sair");
    location.reload();
  },

  // The pushed changes; reconnects after a drop, and goes back to the PIN when the session ends.
  eventos(aoMudar) {
    const abre = () => {
      const ws = new WebSocket((location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/api/eventos");
      ws.onmessage = (m) => { try { aoMudar(JSON.parse(m.data)); } catch (e) { /* ignored */ } };
      ws.onclose = () => setTimeout(async () => {
        const r = await Quelvana.api("GET", "/api/estado");
        if (r.status === 401) { location.reload(); return; }
        if (r.status === 200) aoMudar(r.dados);
        abre();
      }, 1500);
    };
    abre();
  },

  texto(id, t) { document.getElementById(id).textContent = t || ""; },
};
