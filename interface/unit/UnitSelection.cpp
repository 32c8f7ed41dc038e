#include "interface/unit/UnitSelection.h"

#include "common/ini/IniAccess.h"
#include "core/mainwindow/ListEntry.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "interface/choice/ChosenInterface.h"
#include "interface/unit/OsekTesterAddress.h"
#include "interface/unit/Unit.h"

#include <QComboBox>

#include <optional>

using namespace Qt::StringLiterals;

namespace quilmar {

UnitSelection::UnitSelection(const Services& services, const UnitControls& controls)
    : services_(services)
    , controls_(controls)
    , steps_(services.prompter, services.trace)
{
}

void UnitSelection::Combo3_Click()
{
    if (!services_.chosen.currentInterface().showsCan())
        return;
    // Can32.ini keeps one section per unit, numbered as the unit's letter
    // counts, so units missing from the list take no other unit's section.
    const std::optional<int> unit = unitIndex(controls_.Combo3.currentText());
    if (!unit)
        return;
    const kit::ErrorForm form = kit::errNrForm(u"Form1_Combo3_Click"_s);
    const QString section = u"Tester_"_s + QString::number(*unit);
    const auto read = [&] { return services_.ini.ReadIni(section, u"OSEK_ECU"_s, services_.state.Can32IniPath); };
    QString address;
    steps_.run(form, [&] { address = read(); });
    if (address.isEmpty())
        return;
    // Only an address of the list is taken; any other is reported and the
    // address stays as it was.
    steps_.run(form, [&] { selectEntry(controls_.Tester_ID, osekTesterAddress(read())); });
}

void UnitSelection::Tester_ID_Click()
{
    services_.settings.writeText(setting::TesterAddress, controls_.Tester_ID.currentText());
}

}
