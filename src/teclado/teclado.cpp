#include "teclado.h"

namespace quelvana {

Acao AcaoDaTecla(int tecla, const SituacaoTeclado& s) {
    // The stanza keys leave a passage on screen alone (the verse keys step it).
    const auto estrofe = [&](AcaoTecla a) -> Acao {
        if (s.LeituraNaTela) return {};
        return {a, 0};
    };
    auto botao = [&](int n) -> Acao {
        if (s.focoEmTexto) return {}; // "c2" or "cantai" typed in the search leaves the hymn be
        if (s.EhHinario && s.botoesDoHinario >= n) return {AcaoTecla::BotaoHarpa, n};
        return {};
    };
    // A presenter's key: never while a text box has the focus (it is typed there), nor with
    // Alt or Meta (a shortcut); only the paging keys go with CTRL (its hold steps unseen).
    const auto apresentador = [&](bool vale, AcaoTecla a) -> Acao {
        const bool pagina = a == AcaoTecla::AoVivoProximo || a == AcaoTecla::AoVivoAnterior;
        const Qt::KeyboardModifiers atalho =
            Qt::AltModifier | Qt::MetaModifier | (pagina ? Qt::NoModifier : Qt::ControlModifier);
        if (s.focoEmTexto || !vale || (s.modificadores & atalho)) return {};
        return {a, 0};
    };
    switch (tecla) {
    case Qt::Key_PageDown:
        return apresentador(s.itemAoVivo, AcaoTecla::AoVivoProximo);
    case Qt::Key_PageUp:
        return apresentador(s.itemAoVivo, AcaoTecla::AoVivoAnterior);
    case Qt::Key_Home:
        return apresentador(s.louvorAoVivo, AcaoTecla::TituloAoVivo);
    case Qt::Key_B:
    case Qt::Key_Period:
        return apresentador(true, s.telaPreta ? AcaoTecla::VoltaDoPreto : AcaoTecla::TelaPreta);
    case Qt::Key_F5:
        return apresentador(true, AcaoTecla::MostraTexto);
    case Qt::Key_Escape:
        return apresentador(true, AcaoTecla::EscondeTexto);
    case Qt::Key_1:
        return botao(1);
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
    case Qt::Key_7:
    case Qt::Key_8:
        return botao(tecla - Qt::Key_0 + 1); // the chorus button sits between 1 and 2
    case Qt::Key_C:
        return botao(2);
    case Qt::Key_Control:
        if (s.coberturaVisivel) return {};
        return {AcaoTecla::SegurarCtrl, 0};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (s.painelBiblia && s.LeituraNaTela && s.itensListaBiblia > 0 &&
            !s.selecaoListaBibliaVazia && !s.focoComEnterProprio)
            return {AcaoTecla::MostrarListaBiblia, 0};
        return {};
    case Qt::Key_Up:
        if (s.focoNaListaMusicas) return {};
        if (s.painelBiblia) return {AcaoTecla::ListaBibliaAnterior, 0};
        return estrofe(AcaoTecla::EstrofeAnterior);
    case Qt::Key_Down:
        if (s.focoNaListaMusicas) return {};
        if (s.painelBiblia) return {AcaoTecla::ListaBibliaProxima, 0};
        return estrofe(AcaoTecla::EstrofeProxima);
    case Qt::Key_Left:
        if (s.botoesVersiculo) return {AcaoTecla::VersiculoAnterior, 0};
        if (!s.painelBiblia) return estrofe(AcaoTecla::EstrofeAnterior);
        return {};
    case Qt::Key_Right:
        if (s.botoesVersiculo) return {AcaoTecla::VersiculoProximo, 0};
        if (!s.painelBiblia) return estrofe(AcaoTecla::EstrofeProxima);
        return {};
    default:
        return {};
    }
}

bool TeclaDoApresentador(AcaoTecla a) {
    switch (a) {
    case AcaoTecla::AoVivoProximo:
    case AcaoTecla::AoVivoAnterior:
    case AcaoTecla::TituloAoVivo:
    case AcaoTecla::TelaPreta:
    case AcaoTecla::VoltaDoPreto:
    case AcaoTecla::MostraTexto:
    case AcaoTecla::EscondeTexto:
        return true;
    default:
        return false;
    }
}

} // namespace quelvana
