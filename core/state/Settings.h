#pragma once

#include "platform/prompt/Prompter.h"
#include "common/errors/ValueOrigin.h"
#include "platform/settings/SettingsStore.h"

#include <QString>

namespace quilmar {

// A key of Quilmar's per-user settings and the default its reader passes.
struct Setting {
    const char* key;
    const char* defaultValue;
};

namespace setting {
// online_update has two readers with different defaults.
inline constexpr Setting OnlineUpdateAtStart{"online_update", "True"};
inline constexpr Setting OnlineUpdateMenu{"online_update", "False"};
inline constexpr Setting WindowTopMost{"Window_Top_Most", "False"};
inline constexpr Setting UserScan{"USER_SCAN", "False"};
inline constexpr Setting VersionCheck{"VER_CHECK", "False"};
inline constexpr Setting VmControl{"VM_Control", "False"};
inline constexpr Setting Series{"BAUREIHE", "K40"};
inline constexpr Setting TesterAddress{"TESTERADRESSE", "F1"};
inline constexpr Setting Editor{"EDITOR", "c:\\windows\\system32\\notepad.exe"};
inline constexpr Setting UserEditor{"User_EDITOR", ""};
inline constexpr Setting ShowTipsAtStartup{"Show Tips at Startup", "1"};
inline constexpr Setting UseSparlint{"USE_SPARLINT", "0"};
inline constexpr Setting UseYrf{"USE_YRF", "0"};
inline constexpr Setting UseCorvane{"USE_CORVANE", "0"};
inline constexpr Setting UseQxn{"USE_QXN", "0"};
inline constexpr Setting UseRigbox32{"USE_RIGBOX32", "0"};
inline constexpr Setting UseBrax{"USE_BRAX", "0"};
inline constexpr Setting PabdTemplateShown{"PABD_Vorlage_ANZEIGEN", "False"};
inline constexpr Setting PabdProtocolShown{"PABD_PROTOKOLL_ANZEIGEN", "False"};
}

// Quilmar's values in the per-user settings store (application "Quilmar",
// section "Options"). Every value is stored as text. A store that cannot keep
// a value (a read-only file) is reported once per run, naming its file; the
// program goes on without the change.
class QuilmarSettings {
public:
    QuilmarSettings(kit::SettingsStore& store, kit::Prompter& prompter);

    QString readText(const Setting& setting) const;
    // Where a box names the value read for the setting.
    kit::ValueOrigin origin(const Setting& setting) const;
    void writeText(const Setting& setting, const QString& value);

    // Written as "True" or "False"; a stored text that is no Boolean throws
    // the conversion's error with where the text was read (kit::ValueError).
    bool readBoolean(const Setting& setting) const;
    void writeBoolean(const Setting& setting, bool value);

    // A check box's value, written as "0" or "1" and read as a number; a
    // stored text that is none throws as readBoolean does.
    int readCheckBox(const Setting& setting) const;
    void writeCheckBox(const Setting& setting, bool checked);

private:
    kit::SettingsStore& store_;
    kit::Prompter& prompter_;
    bool notKeptReported_ = false;
};

}
