#pragma once
// Qt's own texts in Brazilian Portuguese: the standard buttons of message, input, file and colour
// dialogs ("Cancelar", "Abrir"), whatever language the computer is set to.
class QCoreApplication;

namespace quelvana {

// Installs Qt's Portuguese translations on the application and makes Brazilian Portuguese the
// default locale. False when the translation files are not installed (the program then shows
// Qt's English texts, and works).
bool CarregaTraducoesDoQt(QCoreApplication& app);

} // namespace quelvana
