#pragma once

#include "core/controls/ControlSets.h"

#include <QLocale>

namespace kit {
class Prompter;
}

namespace quilmar {

class QuilmarSettings;

// The Komfort/Experten choice, the ZB number field and the series list of the
// flash options. Nothing here writes the flash tool's files: the starts do
// (OptionWrites).
class FlashOptions {
public:
    // The ZB number is read in the locale's number format.
    FlashOptions(kit::Prompter& prompter, QuilmarSettings& settings, FlashOptionControls& controls, QLocale locale);

    // Both: the ZB number field is enabled exactly in the Expert mode.
    void Option1_Click();
    void Option2_Click();

    // Right-button help of the two options.
    void Option1_MouseDown(int button, int shift, float x, float y);
    void Option2_MouseDown(int button, int shift, float x, float y);

    // Rewrites the ZB number by its rule; a number of the wrong length or no
    // number at all is reported and the focus goes back to the field.
    void Text1_LostFocus();

    // Saves the chosen series as BAUREIHE.
    void Combo6_Click();

private:
    void showHelp(int button, const QString& text);

    kit::Prompter& prompter_;
    QuilmarSettings& settings_;
    FlashOptionControls& controls_;
    QLocale locale_;
};

}
