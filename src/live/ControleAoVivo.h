#pragma once
// The live column as the operator sees it: a view of the live model (`ModeloAoVivo`). It draws
// the model's column and frame (`PreviaLouvor`), shows its tips, the hymn's jump buttons and the
// alignment buttons, and hands every click, drag and button to the model's verbs. What the
// projection shows comes from the model alone; the composition root connects the two.
#include "modelo_ao_vivo.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace quelvana {

class PreviaLouvor;

class ControleAoVivo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControleAoVivo)
public:
    ControleAoVivo(EstadoAoVivo& estado, const EstadoProjecao& estadoProjecao,
                   QWidget* pai = nullptr);

    ModeloAoVivo& Modelo() { return *modelo_; }
    const ModeloAoVivo& Modelo() const { return *modelo_; }

    // The model's verbs, for the sources and the keys that hold the view.
    void Apresenta(const ItemAoVivo& item) { modelo_->Apresenta(item); }
    void Navega(Verbo verbo, int n = 0) { modelo_->Navega(verbo, n); }
    void ProjetaLeitura() { modelo_->ProjetaLeitura(); }
    void EscondeProjecao() { modelo_->EscondeProjecao(); }
    void Esvazia() { modelo_->Esvazia(); }
    void TrocaFonte(const QString& fonte) { modelo_->TrocaFonte(fonte); }
    void Reajusta(bool porTema = false) { modelo_->Reajusta(porTema); }
    void Redesenha(Redesenho motivo) { modelo_->Redesenha(motivo); }
    void SeguraCtrl(bool segura) { modelo_->SeguraCtrl(segura); }
    void Alinha(Alinhamento a) { modelo_->Alinha(a); }
    void MostraDica(DicaDaPrevia dica, const QString& texto = {}) {
        modelo_->MostraDica(dica, texto);
    }
    SituacaoAoVivo Situacao() const { return modelo_->Situacao(); }
    const BlocoTexto& BlocoProjetado() const { return modelo_->BlocoProjetado(); }

    // The preview as drawn: the column and the frame (read only).
    const PreviaLouvor& Previa() const { return *Picture1; }
    // A layer over the preview for the sources' own controls (a source makes them its children
    // there); the preview under it takes the mouse wherever no such control stands. Focusing
    // the layer gives the keys to the preview.
    QWidget& Sobreposicao() { return *sobreposicao_; }

    static constexpr QSize kTamanho{360, 510};

signals:
    // The focus goes to the content's panel after a stanza key.
    void focoNoPainel();
    // The item on screen must be fitted again by its source.
    void pedeReajuste(TipoItem tipo, bool porTema);
    // What it shows may have changed (the item, the stanza, the title, the text gone).
    void situacaoMudou();

private:
    // The model's tips and alignment shown.
    void AtualizaDicas();
    // The hymn's jump buttons made again from the model's.
    void AtualizaBotoes();
    // The alignment buttons: 1 left, 2 centred.
    void Image4_Click(int Index);

    ModeloAoVivo* modelo_ = nullptr;
    PreviaLouvor* Picture1 = nullptr;
    QWidget* sobreposicao_ = nullptr;
    QLabel* PicAviso = nullptr;      // instructions
    QLabel* PicDica2 = nullptr;      // drag tip
    QLabel* PicDica4 = nullptr;      // quick-press tip
    QLabel* PicDicaExibir = nullptr; // "the projection does not show the text"
    QToolButton* BotaoAEsquerda = nullptr;
    QToolButton* BotaoCentralizado = nullptr;
    QList<QPushButton*> CmdHarpa; // jump buttons, CmdHarpa[0] is button 1
};

// Jump button b (from 1) of a hymn: 495 twips square, the hidden template at (4740, 195) in the
// preview area; button b sits 1.2 button heights below button b - 1 (button 1 below the template).
QRect GeometriaBotaoHinario(int b);

inline const QString kTextoInstrucoes = QStringLiteral(
    "<b>Instruções:</b><br>Utilize as setas do teclado, ou clique na letra da música (abaixo) e "
    "arraste para o local desejado.");
inline const QString kTextoDicaCtrl = QStringLiteral(
    "<b>Pressione a tecla \"CTRL\" para pular estrofes.</b><br>Solte o CTRL quando chegar na "
    "estrofe desejada");

} // namespace quelvana
