#pragma once
// Program-wide state of one run: created in main, handed to the windows by reference.
#include <QString>

namespace quelvana {

struct EstadoPrograma {
    QString PastaPrograma;         // every data file lives under it
    QString VersaoWindows;         // the running system's major.minor ("6.1")
    QString VersaoPrograma;        // major.minor.revision
    QString ModoRender = QStringLiteral("Bitblt"); // "Bitblt", "Print" or "Label"
    int ModoTela = 1;              // 0 background, 1 text, 2 black, 3 default picture
    int NumTemas = 16;
    bool DpiAlterado = false;
    bool AtualizaAoVivo = true;    // false while CTRL is held
    int Alinhamento = 2;           // 1 left, 2 centred
    bool UsaMaiusculas = true;
    bool CargaConcluida = false;
    int TemaAtual = -1;
    int ProximoTema = -1;
    int TemaFixo = -1;

    double VersaoWindowsNumero() const;
};

} // namespace quelvana
