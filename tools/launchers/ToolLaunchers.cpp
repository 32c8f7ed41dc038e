/*
 * Starts the suite's tools from the main window buttons. Each Command*_Click hands launch its
 * prologue order, hooks for questions, option forcing or INI writes, and a lambda building the
 * command line; launch runs it all inside the StepRunner, so a throw such as toolFolder's ends the
 * click with a description box. The lambda runs only after the prologue succeeded, so a tool
 * folder is looked up only then. Panel and flash controls are changed here when the user accepts a
 * question.
 */
#include "tools/launchers/ToolLaunchers.h"

#include "common/helpers/FileExists.h"
#include "core/controls/ControlValue.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/state/ProgramState.h"
#include "interface/choice/ChosenInterface.h"
#include "platform/error/FileErrors.h"
#include "platform/process/CommandLine.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/UpperCase.h"
#include "tools/files/ToolFiles.h"
#include "tools/flash/FlashOptions.h"
#include "tools/flash/OptionWrites.h"
#include "tools/flash/SeriesName.h"
#include "tools/prologue/DefaultPointerAtEnd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// firstUnit is the unit text a tool needs; defaultTester is the tester address shown to the user
// as 0xF1.
const QString firstUnit = u"_"_s;
const QString defaultTester = u"F1"_s;

}

ToolLaunchers::ToolLaunchers(const Services& services, MainWindowFrame& frame, LaunchCalls& calls,
                             const ChosenInterface& chosen, InterfacePanelControls& panel, FlashOptionControls& flash,
                             FlashOptions& options, OptionWrites& writes, ToolFiles& files)
    : services_(services)
    , chosen_(chosen)
    , panel_(panel)
    , flash_(flash)
    , options_(options)
    , writes_(writes)
    , files_(files)
    , prologue_(calls, chosen, services.state, frame, panel)
    , steps_(services.prompter, services.trace)
{
}

void ToolLaunchers::Command14_Click()
{
    launch(launchorder::handlerServer,
           {.questions = [this] {
               return unitAndTesterQuestion(
                   u"IFH-Server kann momentan nur mit der Testeradresse 0xF1 und der Unit _ betrieben werden"_s);
           }},
           [this] { return kit::CommandLine().value(toolFolder(toolfile::RuntimeIniKey)).text(u"\\ifhsrv32.EXE"_s); });
}

void ToolLaunchers::Command3_Click()
{
    launch(launchorder::toolSet, {.questions = [this] { return toolSetQuestions(); }},
           [this] { return kit::CommandLine().value(toolFolder(toolfile::RuntimeIniKey)).text(u"\\rigbox32.EXE"_s); });
}

void ToolLaunchers::Command4_Click()
{
    // Asks nothing; it forces Komfort mode and writes the INI files through the prologue's hooks.
    launch(launchorder::newerFlashTool,
           {.optionForcing = [this] { forceKomfort(); }, .toolIniWrites = [this] { return newerFlashToolWrites(); }},
           [this] { return kit::CommandLine().value(toolFolder(toolfile::NewerFlashToolIni)).text(u"\\yrf.exe"_s); });
}

void ToolLaunchers::Command7_Click()
{
    launch(launchorder::testProcedureTool,
           {.questions = [this] {
               return unitAndTesterQuestion(
                   u"BRAX kann momentan nur mit der Testeradresse 0xF1 und der Unit _ betrieben werden"_s);
           }},
           [this]() -> std::optional<kit::CommandLine> {
               // The list's series is upper-cased and checked; a refused one gives no command
               // line, so the prologue has run but nothing starts. Example: "k40" puts K40 after "
               // qvr_".
               const std::optional<QString> series = checkedSeries(kit::text::upperCase(flash_.Combo6->currentText()));
               if (!series)
                   return std::nullopt;
               return kit::CommandLine()
                   .value(toolFolder(toolfile::TestProcedureToolKey))
                   .text(u"\\Braxload.EXE"_s)
                   .text(u" qvr_"_s)
                   .value(*series);
           });
}

void ToolLaunchers::Command10_Click()
{
    launch(launchorder::codingTool, {.toolIniWrites = [this] { return codingToolWrites(); }},
           [this] { return kit::CommandLine().value(toolFolder(toolfile::CodingToolIni)).text(u"\\QXNEXPER.EXE"_s); });
}

void ToolLaunchers::Command5_Click()
{
    services_.closeToolWindows();
}

void ToolLaunchers::Codierdaten_update_Click()
{
    steps_.run(kit::descriptionForm(), [this] {
        // Unlike the test-procedure tool, the series is used as the list shows it, not
        // upper-cased. Example: folder D:\cd and series K40 give D:\cd\K40\laden.bat.
        const std::optional<QString> series = checkedSeries(flash_.Combo6->currentText());
        if (!series)
            return;
        const ToolPath data = services_.tools.tool(u"cdpath"_s);
        const QString script = data.folder + u'\\' + *series + u"\\laden.bat"_s;
        // An unconfigured cdpath or a missing script is reported as a file that cannot be opened;
        // nothing starts.
        if (!data.configured || !kit::FileExists(services_.paths, script)) {
            files_.reportCannotOpen(script);
            return;
        }
        services_.processes.start(kit::CommandLine().value(script).start());
    });
}

void ToolLaunchers::launch(const LaunchOrder& order, const LaunchHooks& hooks,
                           const std::function<std::optional<kit::CommandLine>()>& commandLine)
{
    steps_.run(kit::descriptionForm(), [&] {
        const DefaultPointerAtEnd pointer;
        // A false prologue ends the launch here without a start; an empty command line also starts
        // nothing.
        if (!prologue_.run(order, hooks))
            return;
        if (const std::optional<kit::CommandLine> line = commandLine())
            services_.processes.start(line->start());
    });
}

QString ToolLaunchers::toolFolder(const QString& key) const
{
    const ToolPath tool = services_.tools.app(key);
    // The StepRunner around the launch shows fileNotFound's description.
    if (!tool.configured)
        throw kit::fileNotFound();
    return tool.folder;
}

std::optional<QString> ToolLaunchers::checkedSeries(const QString& series)
{
    if (seriesname::isSafe(series))
        return series;
    services_.prompter.message(seriesname::refusedText(series), kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                               QString());
    return std::nullopt;
}

bool ToolLaunchers::ask(const QString& text)
{
    // Only Ok counts as yes; Cancel gives false and stops the launch.
    return services_.prompter.message(text, kit::BoxStyle::OkCancel, QString()) == kit::BoxButton::Ok;
}

bool ToolLaunchers::unitAndTesterQuestion(const QString& text)
{
    // Index 0 is the first unit and -1 means none selected; both pass without a question when the
    // tester is already F1.
    if (panel_.Tester_ID->currentText() == defaultTester && panel_.Combo3->currentIndex() <= 0)
        return true;
    if (!ask(text))
        return false;
    // Accepting resets both controls, so the tool then runs with tester F1 and the first unit.
    setValue(*panel_.Tester_ID, defaultTester);
    selectFirstUnit();
    return true;
}

bool ToolLaunchers::toolSetQuestions()
{
    // Two separate questions; cancelling either stops the launch, and accepting the first does not
    // skip the second.
    if (panel_.Combo3->currentIndex() > 0) {
        if (!ask(u"Rigbox32 kann momentan nur mit der Unit _ betrieben werden"_s))
            return false;
        selectFirstUnit();
    }
    // A tester other than F1 is kept only with an interface that showsCan.
    if (panel_.Tester_ID->currentText() != defaultTester && !chosen_.currentInterface().showsCan()) {
        if (!ask(u"Rigbox32 kann momentan nur beim STD:CAN Interface \n\rmit einer anderen Testeradresse als 0xF1 betrieben werden"_s))
            return false;
        setValue(*panel_.Tester_ID, defaultTester);
    }
    return true;
}

// The unit's text becomes "_"; where the list holds it, it is selected, so the
// unit's list index is 0 again as when the user chose it.
void ToolLaunchers::selectFirstUnit()
{
    QComboBox& unit = *panel_.Combo3;
    // Exact, case-sensitive match, so only the entry "_" itself is selected.
    const int first = unit.findText(firstUnit, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (first >= 0)
        setValue(unit, first);
    else
        setValue(unit, firstUnit);
}

void ToolLaunchers::forceKomfort()
{
    // setAndRun also runs Option1's click handler, so the option's effects follow as if the user
    // chose it.
    setAndRun(*flash_.Option1, true, [this] { options_.Option1_Click(); });
    flash_.Text1->setEnabled(false);
    setValue(*flash_.Option2, false);
}

bool ToolLaunchers::newerFlashToolWrites()
{
    // A failed coding INI write stops the launch; a missing tool INI afterwards is only reported
    // and the launch goes on.
    if (!writes_.writeCodingIni(u"YRF"_s))
        return false;
    writes_.writeFlashIni();
    // anlage.ini lies beside the flash INI and gets the user name under KONFIGURATION, key Anlage.
    files_.write(services_.tools.app(toolfile::FlashIniKey).beside(u"anlage.ini"_s), u"KONFIGURATION"_s, u"Anlage"_s,
                 services_.state.UserName);
    const ToolPath toolIni = services_.tools.app(toolfile::NewerFlashToolIni);
    if (!files_.exists(toolIni))
        files_.reportCannotOpen(toolIni.path);
    return true;
}

bool ToolLaunchers::codingToolWrites()
{
    const ToolPath tool = services_.tools.app(toolfile::CodingToolIni);
    const QString folder = tool.folder;
    // The INI path is built from the tool's folder and the INI name joined with "/".
    const ToolPath codingIni {folder, folder + u'/' + toolfile::CodingToolIni, tool.configured};
    if (!codingIni.configured) {
        files_.reportCannotOpen(codingIni.path);
        // Returning true lets the tool start even when its INI was not configured.
        return true;
    }
    files_.write(codingIni, u"Pfadangaben"_s, u"PFAD_TEXTE"_s, folder);
    // The profiles lie beside the texts: the folder's last three characters become "PFL".
    const QString profiles = folder.size() >= 3 ? folder.chopped(3) : QString();
    files_.write(codingIni, u"Pfadangaben"_s, u"PFAD_PROFILE"_s, profiles + u"PFL"_s);
    return true;
}

}
