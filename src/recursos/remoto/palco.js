// The stage view: the stanza on the projector large, the next one smaller, the song's title, the
// time of day, the notice gliding on the projector and the operator's message to the stage.
"use strict";

(() => {
  function mostra(e) {
    if (!e) return;
    const estrofes = e.estrofes || [];
    const i = (e.estrofeAtual || 0) - 1;
    Quelvana.texto("titulo", e.titulo);
    Quelvana.texto("atual", e.tela === "texto" ? (e.textoNaTela || "") : "");
    Quelvana.texto("seguinte", i + 1 < estrofes.length ? estrofes[i + 1] : "");
    Quelvana.texto("mensagem", e.mensagem);
    Quelvana.texto("aviso-tela", e.aviso);
  }
  const relogio = () => {
    const d = new Date();
    Quelvana.texto("hora", d.toLocaleTimeString("pt-BR", { hour: "2-digit", minute: "2-digit" }));
  };
  setInterval(relogio, 1000);
  relogio();
  Quelvana.entrar((estado) => {
    mostra(estado);
    Quelvana.eventos(mostra);
  });
})();
