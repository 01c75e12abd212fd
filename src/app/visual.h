#pragma once
// The program's one look: a dark palette for every window (the operator window, its dialogs, its
// menus, the message boxes), light boxes to type and read lists in, one blue for what is chosen,
// yellow tips, warnings in one colour; and the style sheet that gives every window of the program
// the same buttons, menus and tips.
class QApplication;
class QPalette;

namespace quelvana {

QPalette PaletaDoPrograma();
// The palette, Qt's Fusion style (which follows a palette on every desktop) and the program's
// style sheet, for the whole application.
void AplicaVisual(QApplication& app);

} // namespace quelvana
