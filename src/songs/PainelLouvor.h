#pragma once
// The song panel of the operator window (PicLouvor): opening a song, fitting it, laying its
// stanzas out in the preview, the title screen, and moving through the stanzas with the mouse,
// the jump buttons and the stanza keys, each move projected when its scroll ends.
#include "PreviaLouvor.h"
#include "estado_musica.h"
#include "estrofes.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace quelvana {

class ColunaTemas;
class Dialogos;
class FrmQuelvana;
struct EstadoPrograma;
struct TemaVisual;

class PainelLouvor : public QWidget {
    Q_OBJECT
public:
    PainelLouvor(EstadoPrograma& estado, EstadoMusica& musica, FrmQuelvana& projecao,
                 ColunaTemas& temas, Dialogos& dialogos, QListWidget* ListMusicas,
                 QWidget* pai = nullptr);

    // Opening and loading.
    void ListMusicasDuploClique(const QString& Musica, bool MudaTema, int nEstrofe);
    void CarregaLouvor(const QString& arquivo, bool mudaFundo, bool EditaArquivo);
    void ExibeTitulo(QString titulo);
    void RecarregaMusica();

    // The preview and the projection step.
    void Label1MouseUp(int Button, int Shift, double X, double Y);
    void movem(int i, bool visivel);
    void TimerMove_Timer();
    void MouseUp_Finaliza(bool force, bool semtexto);
    int fimdolabel() const;
    void Image4_Click(int Index);
    void GaranteExibe();
    void AjustaQuadro(bool Ajusta);

    // Stanza layout and navigation.
    void AjustarEstrofes();
    void SomeCmdHarpa();
    void CmdHarpa_Click(int Index);
    void TeclaEstrofe(int n);

    void EscondeDicaExibir();

    // What other areas hand in: the theme change per song, the song editor, the lyrics search.
    std::function<void()> TrocaTema;
    std::function<void(const QString& arquivo)> AbreEditor;
    std::function<void(const QString& entrada)> BuscaLetraNaInternet;
    // Milliseconds of a monotonic clock (tests give their own).
    std::function<qint64()> Agora;

    PreviaLouvor* Picture1 = nullptr;
    QLabel* PicAviso = nullptr;      // instructions
    QLabel* PicDica2 = nullptr;      // drag tip
    QLabel* PicDica4 = nullptr;      // quick-press tip
    QLabel* PicDicaExibir = nullptr; // "the projection does not show the text"
    QWidget* PicLinhasGrandes = nullptr;
    QPushButton* Command14 = nullptr; // "&Auto Ajustar", never made visible
    QCheckBox* Check3 = nullptr;      // "Forçar Letras Grandes", on a panel never shown
    QTimer* TimerMove = nullptr;
    QTimer* TimerReexibe = nullptr;
    QTimer* TimerDicaExibir = nullptr;
    QTimer* TimerDica4 = nullptr;
    QList<QPushButton*> CmdHarpa;     // jump buttons, CmdHarpa[0] is button 1
    QList<int> BotoesHinario;

    int TopoAoPressionar = 0;
    double YAoPressionar = 0;
    bool CliqueNaLetra = false;
    bool LayoutFeito = false;
    int AlvoRolagem = 0;
    int PassoRolagem = 0;
    bool ForcarLetrasGrandes = false;
    bool MaiusculasNoTitulo = true;
    bool PicDica3Visivel = false; // the CTRL tip of the keyboard, shown by the console

    static constexpr QSize kTamanho{360, 510};

signals:
    // A song starts loading: the operator window hides its own tips.
    void carregando();

private:
    void Label1_MouseDown(int Button, int Shift, double X, double Y);
    void Label1_MouseMove(int Button, int Shift, double X, double Y);
    void Label1_DblClick();
    void AcabouRolagem();
    void FontePrevia(double tamanho);
    void EscondeBlocosDaProjecao();
    const TemaVisual& Tema() const;
    QString FonteDoTema() const;

    EstadoPrograma& estado_;
    EstadoMusica& m_;
    FrmQuelvana& q_;
    ColunaTemas& temas_;
    Dialogos& dialogos_;
    QListWidget* ListMusicas_;
    qint64 ultimaTecla_ = -100000;
    int rapidas_ = 0;
};

inline const QString kTextoInstrucoes = QStringLiteral(
    "<b>Instruções:</b><br>Utilize as setas do teclado, ou Clique na letra da musica (abaixo) e "
    "arraste para o local desejado.");
inline const QString kTextoDicaCtrl = QStringLiteral(
    "<b>Pressione a tecla \"CTRL\" para pular estrofes.</b><br>Solte o CTRL quando chegar na "
    "estrofe desejada");

} // namespace quelvana
