#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QString>

#include <array>
#include <optional>

class QAbstractButton;
class QAction;

namespace kit {
class IniAccess;
}

namespace quilmar {

class LedIndicator;
class ProgramEnd;
class QuilmarSettings;
class ToolFolderTable;
class UserRegister;
class VersionReader;
struct ProgramState;

// The main window's controls that the check works on.
struct VersionCheckControls {
    QAction& online_Versions_check;
    LedIndicator& LED2; // flash tool
    LedIndicator& LED3; // runtime
    LedIndicator& LED4; // newer flash tool
    LedIndicator& LED5; // flash tool's server library
    LedIndicator& LED6; // test-procedure tool
    LedIndicator& LED7; // coding tool
    QAbstractButton& Command1;
    QAbstractButton& Command3;
    QAbstractButton& Command4;
    QAbstractButton& Command7;
    QAbstractButton& Command10;
    QAbstractButton& Command14;
};

// The tool-version check: the version of each tool installed here against
// the reference list Toolversionen.asc, shown on six lamps; it alone enables
// the tool buttons, and it publishes the versions in this user's section of
// the shared user register. Works only while "&Versions-Check" is checked;
// otherwise every lamp shows "no information".
class VersionCheck {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        QuilmarSettings& settings;
        ToolFolderTable& tools;
        VersionReader& versions;
        UserRegister& users;
        // Once the main window is unloaded (a shutdown ran inside one of the
        // check's boxes), the check stops: the shutdown has taken the user
        // out of the register, and nothing writes it back.
        const ProgramEnd& programEnd;
    };

    VersionCheck(const Services& services, const VersionCheckControls& controls);

    // The argument is not used.
    void Versionscheck(const QString& text);

    // Flips "&Versions-Check", keeps its state in VER_CHECK and checks.
    void online_Versions_check_Click();

    // Version found here (IstVersion) and reference version (SollVersion)
    // of each row; "no Info" where there is none.
    static constexpr int RowCount = 6;
    const std::array<QString, RowCount>& found() const { return found_; }
    const std::array<QString, RowCount>& reference() const { return reference_; }

private:
    // The rows, the buttons and the register; false without the reference
    // list.
    bool checkTools();
    // Nothing for a row whose tool is not checked; else whether a version
    // was found.
    std::optional<bool> checkRow(int row, const QString& referenceFile);
    void checkServerLibrary(const QString& referenceFile);
    // The row's version found here, or "no Info"; whether one was found.
    bool findVersion(int row);
    void readReference(int row, const QString& referenceFile);
    void publish();
    void showLamps();

    Services services_;
    VersionCheckControls controls_;
    std::array<QString, RowCount> found_;
    std::array<QString, RowCount> reference_;
};

}
