#pragma once

class QCoreApplication;

namespace kit {

// Loads Qt's own German texts into the application, so that the standard
// buttons of message and input boxes read "Ja", "Nein", "Abbrechen" beside
// the kit's German texts whatever the machine's language. False, and Qt's
// English texts stay, when the translation files are not installed.
bool loadGermanQtTexts(QCoreApplication& app);

}
