/*
 * Checks reportMachineConfig against machine configuration files in six states, from a usable one
 * to several faulty ones. Each case writes or leaves out a file in a temporary folder and points
 * KIT_MACHINE_CONFIG at it through ScopedEnv. It then builds a PathMapper from that configuration
 * and scripts the box the report must show, or no box at all. The box text is the file path, then
 * "\n\r", then the case's problem, with %1 replaced by the folder given for drive C:.
 */
#include "common/machine/MachineConfigCheck.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The machine configuration file as the case leaves it.
enum class Config { Serving, Missing, AFolder, NoDriveC, DriveCEmpty, DriveCNotThere };

struct MachineCase {
    const char* label;
    Config config;
    QString problem; // empty: no message; %1 stands for the folder the file gives drive C:
};

class MachineConfigCheck : public testing::TestWithParam<MachineCase> {};

TEST_P(MachineConfigCheck, NamesTheFileAndWhatIsWrongWithIt)
{
    const MachineCase& c = GetParam();
    kit::test::TempFolder folder;
    const auto file = folder / "machine.ini";
    // ScopedEnv sets the variable for this test only, so fromMachineConfig below reads this case's
    // file.
    kit::test::ScopedEnv config("KIT_MACHINE_CONFIG", file.string());
    switch (c.config) {
    case Config::Serving:
        std::filesystem::create_directory(folder / "c");
        // The Serving case uses a lower-case key c and expects no message, so the drive letter
        // must match without regard to case.
        kit::test::writeFile(file, "[Drives]\nc=" + (folder / "c").string() + "\n");
        break;
    case Config::Missing:
        break;
    case Config::AFolder:
        // A folder at the file's path makes the path exist but leaves nothing readable.
        std::filesystem::create_directory(file);
        break;
    case Config::NoDriveC:
        // Other drives and another section are present, but there is no C entry.
        kit::test::writeFile(file, "[Drives]\nD=" + (folder / "d").string() + "\n[System]\nUserName=tester\n");
        break;
    case Config::DriveCEmpty:
        kit::test::writeFile(file, "[Drives]\nC=\n");
        break;
    case Config::DriveCNotThere:
        // Folder c is never created in this case, so the folder the file names is absent.
        kit::test::writeFile(file, "[Drives]\nC=" + (folder / "c").string() + "\n");
        break;
    }

    kit::test::ScriptedPrompter prompter;
    const QString driveFolder = QString::fromStdString((folder / "c").string());
    // An empty problem scripts no box, so the check must stay silent.
    if (!c.problem.isEmpty())
        prompter.expectMessage(QString::fromStdString(file.string()) + u"\n\r"_s
                                   + QString(c.problem).replace(u"%1"_s, driveFolder),
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    kit::reportMachineConfig(prompter, kit::PathMapper::fromMachineConfig());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MachineConfigCheck,
    testing::Values(MachineCase{"serving", Config::Serving, {}},
                    MachineCase{"missing", Config::Missing, u"Die Maschinenkonfiguration wurde nicht gefunden."_s},
                    MachineCase{"a folder", Config::AFolder, u"Die Maschinenkonfiguration kann nicht gelesen werden."_s},
                    MachineCase{"no drive C", Config::NoDriveC,
                                u"Die Maschinenkonfiguration nennt keinen Ordner für das Laufwerk C:."_s},
                    MachineCase{"drive C empty", Config::DriveCEmpty,
                                u"Die Maschinenkonfiguration nennt keinen Ordner für das Laufwerk C:."_s},
                    MachineCase{"drive C not there", Config::DriveCNotThere,
                                u"Der Ordner %1 für das Laufwerk C: ist nicht vorhanden."_s}),
    [](const auto& info) {
        // Test names may not contain spaces, so spaces in the label become underscores: "drive C
        // not there" gives drive_C_not_there.
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}
