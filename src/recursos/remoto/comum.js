// Shared by the remote and the stage view: the session (the QR code's one-time pairing token, or a
// PIN asked once; the token kept by the browser as an HttpOnly cookie), the logout, the API calls
// and the events' WebSocket, which comes back by itself after a drop (a back-off, at most every
// 5 s, forever) while a bar says "sem conexão" and how old what the page shows is. Everything
// from the network is put on the page as text, never as markup.
"use strict";

const Quelvana = {
  recebido: Date.now(), // when the page last heard the program's state
  relogioConexao: null,
  relogioToque: null,

  // Status 0: the request never reached the program (no network, the program closed).
  async api(metodo, caminho, corpo) {
    const opcoes = { method: metodo, headers: {}, credentials: "same-origin" };
    if (corpo !== undefined) {
      opcoes.headers["Content-Type"] = "application/json";
      opcoes.body = JSON.stringify(corpo);
    }
    let r;
    try { r = await fetch(caminho, opcoes); } catch (e) { return { status: 0, dados: null }; }
    let dados = null;
    try { dados = await r.json(); } catch (e) { dados = null; }
    return { status: r.status, dados };
  },

  // A line of its own at the top of the page (made the first time, hidden until used).
  linha(id, papel) {
    let p = document.getElementById(id);
    if (!p) {
      p = document.createElement("p");
      p.id = id;
      p.className = id;
      p.setAttribute("role", papel);
      p.hidden = true;
      document.body.prepend(p);
    }
    return p;
  },
  // The bar at the top of the page while the program cannot be reached.
  faixa() {
    return Quelvana.linha("conexao", "status");
  },
  idade(ms) {
    const s = Math.max(0, Math.round(ms / 1000));
    return s < 60 ? s + " s" : Math.floor(s / 60) + " min";
  },
  conexao(ok) {
    const f = Quelvana.faixa();
    clearInterval(Quelvana.relogioConexao);
    Quelvana.relogioConexao = null;
    f.hidden = ok;
    if (ok) return;
    const escreve = () => {
      f.textContent = "sem conexão com o programa — o que aparece é de " +
        Quelvana.idade(Date.now() - Quelvana.recebido) + " atrás; tentando de novo…";
    };
    escreve();
    Quelvana.relogioConexao = setInterval(escreve, 1000);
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
      if (r.status === 0) { // the program is not there yet: asked again, no PIN asked meanwhile
        Quelvana.conexao(false);
        setTimeout(tenta, 2000);
        return;
      }
      Quelvana.conexao(true);
      if (r.status === 200) {
        Quelvana.recebido = Date.now();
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

  // The pushed changes. After a drop the page asks for the state and opens the socket again,
  // first after 1 s, then twice as long each time up to 5 s, for as long as it takes; a session
  // that ended sends it back to the PIN.
  eventos(aoMudar) {
    let espera = 1000;
    let timer = null;
    let ws = null;
    const recebe = (e) => {
      Quelvana.recebido = Date.now();
      aoMudar(e);
    };
    const agenda = () => {
      clearTimeout(timer);
      timer = setTimeout(tenta, espera);
      espera = Math.min(espera * 2, 5000);
    };
    const abre = () => {
      ws = new WebSocket((location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/api/eventos");
      ws.onopen = () => { espera = 1000; Quelvana.conexao(true); };
      ws.onmessage = (m) => { try { recebe(JSON.parse(m.data)); } catch (e) { /* ignored */ } };
      ws.onclose = () => { ws = null; Quelvana.conexao(false); agenda(); };
    };
    const tenta = async () => {
      timer = null;
      const r = await Quelvana.api("GET", "/api/estado");
      if (r.status === 401) { location.reload(); return; }
      if (r.status !== 200) { Quelvana.conexao(false); agenda(); return; }
      recebe(r.dados);
      if (!ws) abre();
    };
    // The phone's own network back: at once, not at the next try.
    window.addEventListener("online", () => { if (!ws) { clearTimeout(timer); tenta(); } });
    window.addEventListener("offline", () => { if (ws) ws.close(); });
    abre();
  },

  // A tap that did not reach the program is said so on the page.
  toque(r) {
    if (r.status === 401) { location.reload(); return r; }
    const t = Quelvana.linha("toque", "alert");
    clearTimeout(Quelvana.relogioToque);
    t.hidden = r.status !== 0;
    if (r.status === 0) {
      t.textContent = "O toque não chegou ao programa (sem conexão). Tente de novo.";
      Quelvana.relogioToque = setTimeout(() => { t.hidden = true; }, 8000);
    }
    return r;
  },

  texto(id, t) { document.getElementById(id).textContent = t || ""; },
};
