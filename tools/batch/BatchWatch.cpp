/*
 * Watches a flash batch run until its control file is gone or holds only the end marker, or until
 * the flash tool's process has ended, then saves the run's protocol and marks the control file as
 * ended. stampProtocol must be called before the tool starts: WaitForBatchEnd compares the
 * protocol's stat status against that stamp to tell a new protocol from an older one. While it
 * waits the watch keeps ProgramState::BatchRun set. Timer3_Timer shows that flag on the lamp,
 * batchRunGoing hands it to the shutdown, and Check1_Click sets it from the check box.
 */
#include "tools/batch/BatchWatch.h"

#include "core/helpers/WaitSeconds.h"
#include "core/state/ProgramState.h"
#include "core/widgets/FileListBox.h"
#include "core/paths/ToolFileNames.h"
#include "core/widgets/LedIndicator.h"
#include "core/windowframe/MainWindowFrame.h"
#include "platform/command/ModalSession.h"
#include "platform/error/AppError.h"
#include "platform/files/FileOperations.h"
#include "platform/paths/PathMapper.h"
#include "platform/process/ProcessStarter.h"
#include "platform/prompt/Prompter.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// The exact lines of an ended control file, compared line by line with what readLines returns.
const QStringList endMarker {u"[Batch]"_s, u"END=on"_s};
// "[Batch]" CR LF "END=on" CR LF; a longer file is never read to compare.
constexpr off_t endMarkerSize = 17;

// Windows-style join of folder and file name.
QString fileIn(const QString& folder, const QString& name)
{
    return folder + u'\\' + name;
}

// Same device, inode and size, and the same modification and change times to the nanosecond. Any
// difference counts as a new write, even when the file was rewritten with the same bytes.
bool sameStatus(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
        && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}

BatchWatch::BatchWatch(const Services& services, MainWindowFrame& frame, FlashOptionControls& controls)
    : services_(services)
    , frame_(frame)
    , controls_(controls)
    , editor_(services.state, services.processes)
    , steps_(services.prompter, services.trace)
    , runEnd_(services.processes, services.clock, services.notice, toolfile::FlashToolProgram)
{
}

ProtocolStamp BatchWatch::stampProtocol(const QString& folder, const QString& name) const
{
    return stampOf(fileIn(folder, name + u".prt"_s));
}

// Existed is false whenever stat fails, for whatever reason.
ProtocolStamp BatchWatch::stampOf(const QString& file) const
{
    ProtocolStamp stamp;
    const std::string native = services_.paths.toNative(file.toStdString()).string();
    stamp.existed = ::stat(native.c_str(), &stamp.status) == 0;
    return stamp;
}

void BatchWatch::WaitForBatchEnd(const QString& folder, const QString& name, bool showProtocol, bool writeEndMarker,
                                 const ProtocolStamp& before, std::optional<qint64> tool)
{
    // If the watch throws, its description is shown and BatchRun is cleared. RunEnd forgets the
    // processes it tracked either way.
    if (!steps_.run(kit::descriptionForm(), [&] { watch(folder, name, showProtocol, writeEndMarker, before, tool); }))
        services_.state.BatchRun = false;
    runEnd_.forgetAll();
}

void BatchWatch::watch(const QString& folder, const QString& name, bool showProtocol, bool writeEndMarker,
                       const ProtocolStamp& before, std::optional<qint64> tool)
{
    ProgramState& state = services_.state;
    const QString controlFile = fileIn(folder, name + u".ctl"_s);
    // One existence test per cycle; the waits sleep in the event loop. A
    // window unloaded meanwhile is closing the program: the watch leaves.
    bool toolEnded = false;
    // BatchRun is set again at the top of each cycle, so unticking Check1 during a run is undone
    // at the next cycle. The exit flag is checked before the wait, so setting it ends the watch
    // without another two seconds.
    for (;;) {
        state.BatchRun = true;
        showCurrentState();
        if (state.BatchRunExit || frame_.isUnloaded())
            break;
        WaitSeconds(services_.clock, 2);
        // Asked before the protocol is looked for: a tool writes it before it ends.
        toolEnded = tool && runEnd_.state(*tool) == kit::RunState::Ended;
        if (frame_.isUnloaded() || toolEnded || runEnded(controlFile))
            break;
    }
    // The list is refreshed and its selection restored only while the window still exists.
    if (!frame_.isUnloaded()) {
        FileListBox& list = *controls_.File1;
        const QString selected = list.fileName();
        list.Refresh();
        list.selectFile(selected);
        showCurrentState();
    }
    const QString protocol = fileIn(folder, name + u".prt"_s);
    const bool written = writtenSince(protocol, before);
    if (written) {
        // For name "Run1", Run1.prt is copied to Run1_.prt, and the editor opens the copy.
        const QString copy = fileIn(folder, name + u"_.prt"_s);
        services_.files.copyFile(protocol, copy);
        if (showProtocol)
            editor_(copy);
    }
    // The flag is cleared before the termination test, so even an early return leaves no run
    // marked as going.
    state.BatchRun = false;
    // Nobody answered for a termination: the tool goes on with its list.
    if (kit::ModalSession::ended() && !runEnded(controlFile)
        && !(tool && runEnd_.state(*tool) == kit::RunState::Ended))
        return;
    // Reported only when the tool's process was seen ended and no new protocol appeared. A run
    // ended through the control file is never reported.
    const bool withoutProtocol = toolEnded && !written;
    // The tool did not get through the user's list: it is kept before the
    // marker takes its place.
    QString listCopy;
    // The user's list is saved to name & "_.ctl" only when the control file still holds more than
    // the marker.
    if (withoutProtocol && writeEndMarker && !runEnded(controlFile)) {
        listCopy = fileIn(folder, name + u"_.ctl"_s);
        services_.files.copyFile(controlFile, listCopy);
    }
    // Without writeEndMarker the control file stays as the run left it.
    if (writeEndMarker)
        services_.files.writeLines(controlFile, endMarker);
    if (withoutProtocol && !frame_.isUnloaded())
        services_.prompter.message(u"Das Flash-Tool wurde beendet, ohne ein Protokoll zu schreiben:\r\n"_s + protocol
                                       + (listCopy.isEmpty() ? QString()
                                                             : u"\r\nDie Steuerdatei ist gesichert als:\r\n"_s + listCopy),
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
}

bool BatchWatch::runEnded(const QString& controlFile) const
{
    // A missing control file counts as an ended run, just as one holding only the marker does.
    return !services_.files.fileExists(controlFile) || holdsOnlyEndMarker(controlFile);
}

bool BatchWatch::holdsOnlyEndMarker(const QString& controlFile) const
{
    const ProtocolStamp file = stampOf(controlFile);
    // Larger files are never read, so each cycle's check of a full list costs one stat.
    if (!file.existed || file.status.st_size > endMarkerSize)
        return false;
    try {
        return services_.files.readLines(controlFile) == endMarker;
    } catch (const kit::AppError&) {
        // Gone or being replaced between the two looks: the next cycle tells.
        return false;
    }
}

bool BatchWatch::writtenSince(const QString& protocol, const ProtocolStamp& before) const
{
    // If no stamp existed before and the protocol exists now, it counts as written. If a stamp
    // existed and the status is unchanged, the old protocol is not taken.
    if (!services_.files.fileExists(protocol))
        return false;
    const ProtocolStamp now = stampOf(protocol);
    return now.existed && (!before.existed || !sameStatus(now.status, before.status));
}

void BatchWatch::showCurrentState()
{
    // Repaints the main window during the wait so the lamp and the list show the current state.
    if (!frame_.isUnloaded())
        frame_.window().update();
}

bool BatchWatch::batchRunGoing() const
{
    return services_.state.BatchRun;
}

void BatchWatch::Timer3_Timer()
{
    // The lamp blinks with colour 0 while a run is marked, and is steady with colour 1 otherwise.
    // Option5 mirrors the exit flag.
    const bool running = services_.state.BatchRun;
    controls_.LED1->setBlink(running);
    controls_.LED1->setLedcolor(running ? 0 : 1);
    controls_.Option5->setChecked(services_.state.BatchRunExit);
}

void BatchWatch::Check1_Click()
{
    // Sets the run flag by hand; a running watch sets it back on its next cycle.
    services_.state.BatchRun = controls_.Check1->isChecked();
}

}
