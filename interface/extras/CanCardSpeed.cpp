/*
 * Writes one of two sets of CAN timing values into the [InterfacePara] section of XvexaC.ini,
 * picked by the speed box's text, then sets the box's tooltip to the matching pin assignment. Each
 * key is written in its own step of the step runner, and the loop ignores each step's result, so
 * it goes on with the next key after any of them.
 */
#include "interface/extras/CanCardSpeed.h"

#include "common/errors/StepRunner.h"
#include "common/ini/IniAccess.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "platform/text/UpperCase.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// One INI key with the value written for high speed and the one written for low speed; each value
// keeps its trailing ';'.
struct TimingKey {
    const char16_t* key;
    const char16_t* highSpeed;
    const char16_t* lowSpeed;
};

// In the order they are written.
const TimingKey timing[] = {
    {u"Interface", u"1;", u"2;"},
    {u"Presc", u"0x01;", u"0x0A;"},
    {u"SJW", u"0x01;", u"0x02;"},
    {u"TSEG1", u"0x08;", u"0x05;"},
    {u"TSEG2", u"0x07;", u"0x02;"},
};

}

CanCardSpeed::CanCardSpeed(const MainWindowServices& services, QComboBox& Combo7)
    : services_(services)
    , Combo7_(Combo7)
{
}

void CanCardSpeed::Combo7_Click()
{
    kit::StepRunner steps(services_.prompter, services_.trace);
    const kit::ErrorForm form = kit::errNrForm(u"Form1_Combo7_Click"_s);
    // Only the text HIGHSPEED, in any letter case, selects the high-speed values; any other text
    // selects low speed.
    const bool highSpeed = kit::text::upperCase(Combo7_.currentText()) == u"HIGHSPEED"_s;
    for (const TimingKey& entry : timing) {
        steps.run(form, [&] {
            // The folder is looked up again for every key.
            const ToolPath file = services_.tools.app(toolfile::RuntimeIniKey).beside(u"XvexaC.ini"_s);
            // When the runtime INI's folder is not configured, nothing is written for this key and
            // nothing is shown here.
            if (file.configured)
                services_.ini.WriteIni(u"InterfacePara"_s, QString::fromUtf16(entry.key),
                                       QString::fromUtf16(highSpeed ? entry.highSpeed : entry.lowSpeed), file.path);
        });
    }
    // The tooltip is set even when writes were skipped.
    Combo7_.setToolTip(highSpeed ? u"HighSpeed CAN / VEXA-Card2: Pin 7 = high / Pin 8 = low"_s
                                 : u"LowSpeed CAN / VEXA-Card2: Pin 9 = high / Pin 10 = low"_s);
}

}
