/*
 * Drives the flash tool's launch panel from the slider position. The modes table maps each
 * position to its slider text, start tooltip, visible controls, list folder and pattern, and the
 * option to select. Slider1_Change applies one row, and Command1_Click reads the same slider value
 * to choose the start routine. Each start builds a kit::CommandLine that begins with the tool's
 * path from flashTool. The batch start takes a protocol stamp before launching and hands it, with
 * the started process, to WaitForBatchEnd.
 */
#include "tools/flash/FlashModes.h"

#include "common/helpers/FileExists.h"
#include "core/controls/ControlValue.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/MousePointer.h"
#include "core/state/ProgramState.h"
#include "core/widgets/FileListBox.h"
#include "core/windowframe/MainWindowFrame.h"
#include "core/windows/SettingsWindows.h"
#include "interface/choice/ChosenInterface.h"
#include "platform/error/FileErrors.h"
#include "platform/process/CommandLine.h"
#include "platform/prompt/Prompter.h"
#include "tools/batch/BatchWatch.h"
#include "tools/flash/FlashOptions.h"
#include "tools/flash/OptionWrites.h"
#include "tools/prologue/DefaultPointerAtEnd.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolTip>

#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// What each slider position shows and where its files lie.
struct Mode {
    QString sliderText;
    QString toolTip;
    bool zbNumberShown;
    bool batchEditorShown;
    QString folder;  // below the flash tool's root; none: the list is hidden
    QString pattern;
    int option;      // 1 Komfort, 2 Experten, 0 none
};

// The row order must match the slider positions and the case numbers in Command1_Click, 0 to 4.
const Mode modes[] = {
    {u"Dialogbetrieb"_s, u"Sparlin im Dialogbetrieb starten."_s, true, false, QString(), QString(), 0},
    {u"Batchbetrieb-Komfort"_s, u"Sparlin im Batchbetrieb-Komfort starten."_s, false, true, u"\\Batch"_s, u"*.ctl"_s, 1},
    {u"Batchbetrieb-Expert"_s, u"Sparlin im Batchbetrieb-Expert starten."_s, false, true, u"\\Batch"_s, u"*.ctl"_s, 2},
    {u"Multi-Batchbetrieb-Expert"_s, u"Sparlin im Multi-Batchbetrieb-Expert starten."_s, false, false, u"\\Batch"_s,
     u"*.ct2"_s, 2},
    {u"Compilerbetrieb"_s, u"Sparlin im Compilerbetrieb starten."_s, false, false, u"\\sgdat"_s, u"*.ips"_s, 0},
};

// The file name without its extension (the last four characters).
QString baseName(const QString& fileName)
{
    // qMin keeps short names from over-chopping: "RUN1.ctl" gives "RUN1", and "AB" gives an empty
    // name.
    return fileName.chopped(qMin<qsizetype>(4, fileName.size()));
}

}

FlashModes::FlashModes(const Services& services, MainWindowFrame& frame, LaunchCalls& calls,
                       const ChosenInterface& chosen, InterfacePanelControls& panel, FlashOptionControls& flash,
                       QPushButton& startButton, FlashOptions& options, OptionWrites& writes, BatchWatch& watch,
                       MultibatchStart multibatch)
    : services_(services)
    , frame_(frame)
    , chosen_(chosen)
    , panel_(panel)
    , flash_(flash)
    , startButton_(startButton)
    , options_(options)
    , writes_(writes)
    , watch_(watch)
    , multibatch_(std::move(multibatch))
    , prologue_(calls, chosen, services.state, frame, panel)
    , editor_(services.state, services.processes)
    , steps_(services.prompter, services.trace)
{
}

void FlashModes::Slider1_Change()
{
    const int position = flash_.Slider1->value();
    // An out-of-range position changes nothing on the panel.
    if (position < 0 || position >= static_cast<int>(std::size(modes)))
        return;
    const Mode& mode = modes[position];
    const kit::ErrorForm form = kit::descriptionForm();
    sliderText_ = mode.sliderText;
    // The slider text pops up only while the handle is being dragged.
    if (flash_.Slider1->isSliderDown())
        QToolTip::showText(QCursor::pos(), sliderText_, flash_.Slider1);
    startButton_.setToolTip(mode.toolTip);
    flash_.Text1->setVisible(mode.zbNumberShown);
    flash_.Label1->setVisible(mode.zbNumberShown);
    flash_.cmd_BatchEditor->setVisible(mode.batchEditorShown);
    FileListBox& list = *flash_.File1;
    // In the dialog mode the early return also skips the option step, so the Komfort or Expert
    // choice stays as it was.
    if (mode.folder.isEmpty()) {
        list.setVisible(false);
        return;
    }
    // The root is the folder of SPARLINT.ini without its last four
    // characters: ...\BIN gives its parent. Read anew at every change.
    steps_.run(form, [&] {
        const ToolPath flashIni = services_.tools.app(toolfile::FlashIniKey);
        if (!flashIni.configured)
            throw kit::pathNotFound();
        // For example, an INI folder "D:\T\BIN" loses "\BIN" and becomes "D:\T", so the batch
        // modes list "D:\T\Batch".
        list.setPath(flashIni.folder.chopped(qMin<qsizetype>(4, flashIni.folder.size())) + mode.folder);
    });
    steps_.run(form, [&] { list.setPattern(mode.pattern); });
    list.setVisible(true);
    // The option is checked and its click handler is passed along, which brings the ZB field's
    // enabled state into line.
    steps_.run(form, [&] {
        if (mode.option == 1)
            setAndRun(*flash_.Option1, true, [this] { options_.Option1_Click(); });
        else if (mode.option == 2)
            setAndRun(*flash_.Option2, true, [this] { options_.Option2_Click(); });
    });
}

void FlashModes::File1_Click()
{
    const QString name = selectedFile();
    // An empty selection keeps the tooltip of the last file clicked.
    if (!name.isEmpty())
        flash_.File1->setToolTip(name);
}

void FlashModes::File1_DblClick()
{
    // The full name is the list's folder, a backslash and the selected file name.
    const QString file = flash_.File1->path() + u'\\' + selectedFile();
    if (!kit::FileExists(services_.paths, file)) {
        services_.prompter.message(u"Keine Datei zum öffnen vorhanden!"_s, kit::BoxStyle::OkOnly, QString());
        return;
    }
    try {
        editor_(file);
    } catch (const kit::AppError& error) {
        services_.prompter.message(kit::numberText(error, u" ; "_s), kit::BoxStyle::OkOnly, QString());
        // Only for error numbers 53 and 5, and only while the main frame is not unloaded, the
        // editor choice is offered after the message.
        if ((error.number == 53 || error.number == 5) && !frame_.isUnloaded())
            services_.settingsWindows.ShowEditorChoice();
    }
}

void FlashModes::Command1_Click()
{
    const int mode = flash_.Slider1->value();
    steps_.run(kit::locationForm(u"form1.Command1_Click"_s), [&] {
        // Held for the whole step, so its destructor runs on every way out, including the early
        // return below.
        const DefaultPointerAtEnd pointer;
        // When the prologue returns false, no mode starts.
        if (!prologue_.run(launchorder::flashTool))
            return;
        switch (mode) {
        case 4:
            startCompiler();
            break;
        case 3:
            startMultibatch();
            break;
        case 2:
        case 1:
            startBatch(mode);
            break;
        case 0:
            startDialog();
            break;
        // Slider values outside 0 to 4 start nothing.
        default:
            break;
        }
    });
}

void FlashModes::startCompiler()
{
    const QString file = selectedFile();
    if (file.isEmpty()) {
        services_.prompter.message(
            u"Bitte wählen Sie eine *.ips Datei aus und wiederholen Sie den Vorgang.\n\rDas Source-File (*ips) muß unter ..\\YRF\\SGDAT abgelegt sein, um im Auswahlfenster zu erscheinen."_s,
            kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
        return;
    }
    // The file's base name is passed after " -C ", so "ENGINE.ips" is passed as "ENGINE".
    services_.processes.start(flashTool().text(u" -C "_s).value(baseName(file)).start());
}

void FlashModes::startMultibatch()
{
    const QString file = selectedFile();
    if (file.isEmpty()) {
        services_.prompter.message(
            u"Keine Multi-Batch Datei selectiert.\n\rMit der rechten Maus Taste starten Sie den Batcheditor."_s,
            kit::BoxStyle::OkOnly, QString());
        return;
    }
    // The multi-batch job is handed over with the list's folder and the selected file name.
    multibatch_(flash_.File1->path(), file);
}

void FlashModes::startBatch(int mode)
{
    const QString folder = flash_.File1->path();
    // A list that never found its folder watches nothing at a drive's root.
    if (folder.isEmpty())
        throw kit::pathNotFound();
    const QString file = selectedFile();
    kit::CommandLine line = flashTool().text(u" -RUN "_s);
    const bool selected = !file.isEmpty();
    if (selected)
        line.text(u"-BATCH="_s).value(folder + u'\\' + baseName(file));
    line.text(u" -INTERFACE="_s).value(chosen_.currentInterface().text()).text(u" -UNIT="_s).value(panel_.Combo3->currentText());
    // The Komfort batch with a control file leaves the tester address out.
    if (!(selected && mode == 1))
        line.text(u" -TESTER_ID="_s).value(panel_.Tester_ID->currentText());
    // The name the protocol watch follows is the control file's base name, or "Sparlint" when no
    // file is selected.
    const QString name = selected ? baseName(file) : u"Sparlint"_s;
    // The stamp is taken before the process starts, so WaitForBatchEnd has the protocol's state
    // from before this run.
    const ProtocolStamp before = watch_.stampProtocol(folder, name);
    const qint64 tool = services_.processes.start(line.start());
    watch_.WaitForBatchEnd(folder, name, true, true, before, tool);
}

void FlashModes::startDialog()
{
    setHourglass();
    // If the coding INI is not written, no process is started.
    if (!writes_.writeCodingIni(u"Sparlin"_s))
        return;
    // The order is fixed: the coding INI first, then FileText is cleared, then the flash INI is
    // written, and only then is the tool started.
    services_.state.FileText.clear();
    writes_.writeFlashIni();
    setDefaultPointer();
    services_.processes.start(flashTool()
                                  .text(u" -INTERFACE="_s)
                                  .value(chosen_.currentInterface().text())
                                  .text(u" -UNIT="_s)
                                  .value(panel_.Combo3->currentText())
                                  .text(u" -TESTER_ID="_s)
                                  .value(panel_.Tester_ID->currentText())
                                  .start());
}

QString FlashModes::flashToolFolder() const
{
    const ToolPath tool = services_.tools.app(toolfile::FlashIniKey);
    // An unconfigured tool raises fileNotFound here, while Slider1_Change raises pathNotFound for
    // the same case.
    if (!tool.configured)
        throw kit::fileNotFound();
    return tool.folder;
}

kit::CommandLine FlashModes::flashTool() const
{
    kit::CommandLine line;
    // The line starts with the INI's folder as a value, followed by a backslash and the program
    // name as text.
    line.value(flashToolFolder()).text(u'\\' + toolfile::FlashToolProgram);
    return line;
}

QString FlashModes::selectedFile() const
{
    return flash_.File1->fileName();
}

}
