// The remote page: the live item and its stanzas, the verbs, the screen modes, the song search,
// a passage, a notice, the service's list.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  const post = async (caminho, corpo) => Quelvana.toque(await Quelvana.api("POST", caminho, corpo));

  function mostra(e) {
    if (!e) return;
    Quelvana.texto("item", e.titulo || "Nada na tela");
    const lista = $("estrofes");
    lista.replaceChildren();
    (e.estrofes || []).forEach((t, i) => {
      const li = document.createElement("li");
      li.textContent = t;
      if (i + 1 === e.estrofeAtual) li.classList.add("atual");
      // A hymn's stanzas carry their own numbers ("2. NAVEGAMOS"): the list adds none.
      if (/^\s*\d+\s*[.)-]/.test(t)) li.classList.add("numerada");
      li.addEventListener("click", () => post("/api/estrofe/" + (i + 1)));
      lista.appendChild(li);
    });
    for (const b of document.querySelectorAll("[data-tela]"))
      b.classList.toggle("ativo", b.dataset.tela === e.tela);
    $("parar-aviso").disabled = !e.aviso;
    const avisos = $("avisos");
    avisos.replaceChildren();
    (e.avisos || []).forEach((t) => {
      const li = document.createElement("li");
      li.textContent = t;
      li.addEventListener("click", () => { $("texto-aviso").value = t; });
      avisos.appendChild(li);
    });
    const culto = $("lista");
    culto.replaceChildren();
    (e.lista || []).forEach((t, i) => {
      const li = document.createElement("li");
      li.textContent = t;
      li.addEventListener("click", () => post("/api/lista/projeta", { indice: String(i) }));
      culto.appendChild(li);
    });
  }

  $("anterior").addEventListener("click", () => post("/api/anterior"));
  $("proxima").addEventListener("click", () => post("/api/proxima"));
  $("titulo").addEventListener("click", () => post("/api/titulo"));
  $("sair").addEventListener("click", () => Quelvana.sair());
  for (const b of document.querySelectorAll("[data-tela]"))
    b.addEventListener("click", () => post("/api/tela/" + b.dataset.tela));

  let pedida = 0;
  let espera = null;
  $("busca").addEventListener("input", () => {
    clearTimeout(espera);
    espera = setTimeout(async () => {
      const minha = ++pedida;
      const r = Quelvana.toque(await Quelvana.api("GET", "/api/musicas?q=" + encodeURIComponent($("busca").value)));
      if (minha !== pedida || r.status !== 200) return;
      const ul = $("musicas");
      ul.replaceChildren();
      for (const m of r.dados || []) {
        const li = document.createElement("li");
        li.textContent = m.nome;
        li.dataset.id = m.id;
        li.addEventListener("click", () => post("/api/musicas/projeta", { id: m.id }));
        ul.appendChild(li);
      }
    }, 150);
  });

  $("form-biblia").addEventListener("submit", async (ev) => {
    ev.preventDefault();
    const r = await post("/api/biblia", { referencia: $("referencia").value });
    Quelvana.texto("aviso-biblia", r.status === 200 || r.status === 0 ? "" : (r.dados && r.dados.erro) || "Passagem não encontrada.");
  });
  $("parar-aviso").addEventListener("click", () => post("/api/aviso/parar"));
  $("form-aviso").addEventListener("submit", async (ev) => {
    ev.preventDefault();
    const r = await post("/api/aviso", { texto: $("texto-aviso").value });
    if (r.status === 200) $("texto-aviso").value = "";
  });

  Quelvana.entrar((estado) => {
    mostra(estado);
    Quelvana.eventos(mostra);
  });
})();
