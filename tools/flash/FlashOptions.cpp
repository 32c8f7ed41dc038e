/*
 * Handles the flash options' controls. Both radio handlers set the ZB field's enabled state from
 * Option2 alone, so each gives the same result whichever fires. A right click on an option shows
 * its help text. Leaving the ZB field normalizes its text and keeps the focus there on failure.
 * Choosing a series saves it to the settings.
 */
#include "tools/flash/FlashOptions.h"

#include "core/controls/MouseButtons.h"
#include "core/state/Settings.h"
#include "platform/error/AppError.h"
#include "platform/prompt/Prompter.h"
#include "tools/flash/ZbNumber.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {


const QString komfortHelp = u"Der Komfort-Modus:\n\r\n\r"
                            "Der Komfort-Modus ermöglicht das Flashen von Werksdatenpacketen.\n\r"
                            "Das zu verwendende PABD Format wird auf *.IPO umgestellt."_s;
const QString expertHelp = u"Der Expert-Modus:\n\r\n\r"
                           "Der Expert-Modus ermöglicht das Flashen von Entwicklungsdaten.\n\r"
                           "Das zu verwendende PABD Format wird auf *.IPS umgestellt."_s;

}

FlashOptions::FlashOptions(kit::Prompter& prompter, QuilmarSettings& settings, FlashOptionControls& controls,
                           QLocale locale)
    : prompter_(prompter)
    , settings_(settings)
    , controls_(controls)
    , locale_(std::move(locale))
{
}

void FlashOptions::Option1_Click()
{
    controls_.Text1->setEnabled(controls_.Option2->isChecked());
}

void FlashOptions::Option2_Click()
{
    controls_.Text1->setEnabled(controls_.Option2->isChecked());
}

void FlashOptions::Option1_MouseDown(int button, int, float, float)
{
    showHelp(button, komfortHelp);
}

void FlashOptions::Option2_MouseDown(int button, int, float, float)
{
    showHelp(button, expertHelp);
}

void FlashOptions::showHelp(int button, const QString& text)
{
    // Any button other than the right one shows nothing.
    if (button == rightButton)
        prompter_.message(text, kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString());
}

void FlashOptions::Text1_LostFocus()
{
    QLineEdit& field = *controls_.Text1;
    try {
        const QString number = zbnumber::NormalizeZbNumber(field.text(), locale_);
        // The normalized text is written back before the length check, so the field shows it even
        // when it is rejected.
        field.setText(number);
        if (zbnumber::passes(number))
            return;
        prompter_.message(zbnumber::LengthMessage, kit::BoxStyle::OkOnly, QString());
    } catch (const kit::AppError& error) {
        // A number that cannot be normalized is reported with its error's description.
        prompter_.message(error.description, kit::BoxStyle::OkOnly, QString());
    }
    // Reached only after a failure, because a passing number returns earlier.
    field.setFocus();
}

void FlashOptions::Combo6_Click()
{
    settings_.writeText(setting::Series, controls_.Combo6->currentText());
}

}
