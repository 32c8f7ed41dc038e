/*
 * Keeps the remote port within 1000 to 30000 and stores it as the Port of the mode named in the
 * mode box. A click stores only a number already in range and stays silent otherwise. Leaving the
 * box replaces any other text with 3000 after a message, then stores. Both handlers run their work
 * through the step runner with an error-number form that names the handler.
 */
#include "interface/remote/RemotePortBox.h"

#include "common/errors/ErrorForms.h"
#include "core/controls/ControlValue.h"
#include "core/state/Conversions.h"
#include "interface/remote/RemoteModeFile.h"
#include "platform/prompt/Prompter.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

constexpr int lowestPort = 1000;
constexpr int highestPort = 30000;

// Bounds are inclusive: 1000 and 30000 pass, 999 and 30001 fail.
bool inRange(int port)
{
    return port >= lowestPort && port <= highestPort;
}

}

RemotePortBox::RemotePortBox(const Services& services, QComboBox& DD_Port, QComboBox& Combo5,
                             RemoteModeFile& modes)
    : services_(services)
    , DD_Port_(DD_Port)
    , Combo5_(Combo5)
    , modes_(modes)
    , steps_(services.prompter, services.trace)
{
}

void RemotePortBox::DD_Port_Click()
{
    steps_.run(kit::errNrForm(u"DD_Port_Click"_s), [this] {
        bool isNumber = false;
        // Trimmed, so " 3000 " counts; for "30a" isNumber stays false and nothing is stored on
        // click.
        const int port = DD_Port_.currentText().trimmed().toInt(&isNumber);
        // Leaving the box checks and stores any other text.
        if (isNumber && inRange(port))
            store();
    });
}

void RemotePortBox::DD_Port_LostFocus()
{
    const kit::ErrorForm form = kit::errNrForm(u"DD_Port_LostFocus"_s);
    // A text that is no number fails the check itself and counts as out of range.
    bool outOfRange = true;
    // outOfRange is captured by reference and changes only when the check completes, so a check
    // that throws leaves it true.
    steps_.run(form, [this, &outOfRange] { outOfRange = !inRange(toInteger(DD_Port_.currentText())); });
    if (outOfRange) {
        services_.prompter.message(
            u"Der Wert für den Port darf nur zwischen 1000 und 30000 liegen.\n\rWert wurde auf Default: 3000 gestetzt."_s,
            kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, u"PORT Nummer"_s);
        // setValue puts the default into the box itself, so the store below writes "3000".
        setValue(DD_Port_, u"3000"_s);
    }
    // Stored after any correction, so the written port is either the checked text or 3000.
    steps_.run(form, [this] { store(); });
}

void RemotePortBox::store()
{
    modes_.write(Combo5_.currentText(), u"Port"_s, DD_Port_.currentText());
}

}
