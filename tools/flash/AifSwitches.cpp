/*
 * Toggles and displays the four AIF keys. The flash INI is looked up anew in the tool-folder table
 * at each press. Its value is read and the opposite is written.
 */
#include "tools/flash/AifSwitches.h"

#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/widgets/LedIndicator.h"
#include "tools/files/ToolFiles.h"

using namespace Qt::StringLiterals;

namespace quilmar {

const std::array<QString, AifSwitches::Count> AifSwitches::Keys = {
    u"AIF_SCHREIBEN_NACH_DATEN"_s, u"AIF_SCHREIBEN_NACH_PROGRAMM"_s, u"EXPERT_MIT_AIF"_s, u"KOMFORT_MIT_AIF"_s};

AifSwitches::AifSwitches(ToolFiles& files, ToolFolderTable& tools, const std::array<LedIndicator*, Count>& lamps)
    : files_(files)
    , tools_(tools)
    , lamps_(lamps)
{
}

void AifSwitches::AIF_Click(int index)
{
    // An index outside 0 to 3 is ignored.
    if (index < 0 || index >= Count)
        return;
    const QString& key = Keys[index];
    const ToolPath flashIni = tools_.app(toolfile::FlashIniKey, toolfile::FlashIniName);
    // A file that reads as empty, or holds any value but "ON", counts as off, so the press writes
    // "ON".
    const bool on = files_.read(flashIni, u"EINSTELLUNGEN"_s, key) == u"ON"_s;
    const QString value = on ? u"OFF"_s : u"ON"_s;
    if (!files_.write(flashIni, u"EINSTELLUNGEN"_s, key, value))
        return;
    show(index, !on);
}

void AifSwitches::show(int index, bool on)
{
    // For example, the tooltip reads "EXPERT_MIT_AIF = ON", and the LED colour is 1 when lit and 0
    // when dark.
    lamps_[index]->setToolTip(Keys[index] + (on ? u" = ON"_s : u" = OFF"_s));
    lamps_[index]->setLedcolor(on ? 1 : 0);
}

}
