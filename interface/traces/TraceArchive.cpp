/*
 * Runs the trace menu's archive entries. API_IFH_copy_del_Click reads the trace folder, dispatches
 * on the index, and calls cleanUp only when the entry returns true. values_ carries the base,
 * folder name and description from one call to the next, so the folder that entry 1 names is
 * offered again and reused by entries 2 to 6. archiveFolder joins the folder name and base as
 * "name_base" under the trace folder. An AppError from any step is shown in a box and ends the
 * command before cleanup.
 */
#include "interface/traces/TraceArchive.h"

#include "core/state/ProgramState.h"
#include "interface/traces/ArchiveNames.h"
#include "interface/traces/TraceFolder.h"
#include "platform/error/AppError.h"
#include "platform/files/FileOperations.h"
#include "platform/prompt/Prompter.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// The AppError number that copyIntoArchive treats as a folder that exists already.
constexpr int fileAlreadyExists = 58;

struct RunEntry {
    const char16_t* name;
    const char16_t* boxTitle;
};

// Entries 2 to 5.
const RunEntry runEntries[] = {
    {u"ap", u"Zielordner für Abbruch_Programm-Traces eingeben."},
    {u"np", u"Zielordner für Nachher_Programm-Traces eingeben."},
    {u"ad", u"Zielordner für Abbruch_Daten-Traces eingeben."},
    {u"nd", u"Zielordner für Nachher-Daten-Traces eingeben."},
};

}

TraceArchive::TraceArchive(const Services& services, TraceFolder& traceFolder, kit::FileOperations& files,
                           Now now)
    : services_(services)
    , traceFolder_(traceFolder)
    , files_(files)
    , now_(std::move(now))
{
}

void TraceArchive::API_IFH_copy_del_Click(int index)
{
    // Any other index does nothing, so runEntries[index - 2] is only ever read for 2 to 5.
    if (index < 1 || index > 6)
        return;
    services_.state.FileText.clear();
    const std::optional<QString> folder = traceFolder_.read();
    if (!folder)
        return;
    try {
        // Index 1 goes to entryV and index 6 to entryFlashAbort. Indexes 2 to 5 share entryOfRun.
        const bool goesOn = index == 1 ? entryV(*folder) : index == 6 ? entryFlashAbort(*folder) : entryOfRun(*folder, index);
        if (!goesOn)
            return;
    } catch (const kit::AppError& error) {
        // Nothing is deleted after a failed step.
        services_.prompter.message(error.description, kit::BoxStyle::OkOnly, QString());
        return;
    }
    cleanUp(*folder);
}

void TraceArchive::WDP_Folder_Rename_Click()
{
    services_.state.FileText.clear();
}

bool TraceArchive::entryV(const QString& folder)
{
    // Without api.trc there is nothing to archive, but returning true still lets cleanup delete
    // the other traces.
    if (!apiTraceThere(folder))
        return true;
    // A new base is made each time entry 1 runs, and the later entries of the run reuse it.
    values_.base = archive::archiveBase(services_.state.UserName, now_());
    const QString title = u"Zielordner für v-ap-np-ad-nd Traces angeben."_s;
    const QString name = services_.prompter.input(archive::folderPrompt(folder), title, values_.base);
    // An empty answer ends the entry silently, while a refused one ends it after accepted()'s box.
    if (name.isEmpty() || !accepted(name, title))
        return false;
    values_.name = name;
    // A folder that exists already is not written into (58 ends the entry).
    const QString target = archiveFolder(folder);
    // Unlike in copyIntoArchive, an AppError for an existing folder is not caught here. The caller
    // shows it and deletes nothing.
    files_.createFolder(target);
    files_.copyFile(TraceFolder::file(folder, u"api.trc"_s), TraceFolder::file(target, u"v.trc"_s));
    return true;
}

bool TraceArchive::entryOfRun(const QString& folder, int index)
{
    if (!apiTraceThere(folder))
        return true;
    // Index 2 gives "ap" and index 5 gives "nd".
    const RunEntry& entry = runEntries[index - 2];
    return copyIntoArchive(folder, u"api.trc"_s, QString::fromUtf16(entry.name) + u".trc"_s,
                           QString::fromUtf16(entry.boxTitle));
}

bool TraceArchive::entryFlashAbort(const QString& folder)
{
    const QString title = u"Flashabbruch! --> Filename"_s;
    // The box offers the previous description again.
    const QString description = services_.prompter.input(archive::descriptionPrompt(), title, values_.description);
    if (!accepted(description, title))
        return false;
    values_.description = description;
    // A missing trace is reported and skipped while the other is still copied. For example, only
    // ifh.trc present copies it as "<description>_ifh.trc".
    for (const QString& trace : {u"api"_s, u"ifh"_s}) {
        const QString file = trace + u".trc"_s;
        if (!files_.fileExists(TraceFolder::file(folder, file))) {
            reportMissing(file);
            continue;
        }
        if (!copyIntoArchive(folder, file, description + u'_' + file, u"Zielordner für Flashfehler-Traces eingeben."_s))
            return false;
    }
    return true;
}

bool TraceArchive::copyIntoArchive(const QString& folder, const QString& trace, const QString& copyName,
                                   const QString& boxTitle)
{
    const int answer = services_.prompter.message(
        copyName + u"\n\rwird in den Ordner "_s + archiveFolder(folder) + u" verschoben."_s, kit::BoxStyle::YesNo, QString());
    // Any answer but Yes asks for another folder name. Yes keeps the name in values_.name.
    if (answer != kit::BoxButton::Yes) {
        const QString name = services_.prompter.input(archive::folderPrompt(folder), boxTitle, values_.name);
        if (!accepted(name, boxTitle))
            return false;
        values_.name = name;
    }
    // The entry also ends here after Yes when no name has been set yet, or after an empty typed
    // name, which acceptableName lets pass. The command then ends without cleanup.
    if (values_.name.isEmpty())
        return false;
    const QString target = archiveFolder(folder);
    // createFolder can throw for a folder that exists already.
    try {
        files_.createFolder(target);
    } catch (const kit::AppError& error) {
        // The folder of an earlier entry of the run is used again.
        if (error.number != fileAlreadyExists)
            throw;
    }
    // A copy error propagates to the caller, which shows it and skips cleanup.
    files_.copyFile(TraceFolder::file(folder, trace), TraceFolder::file(target, copyName));
    return true;
}

bool TraceArchive::apiTraceThere(const QString& folder)
{
    if (files_.fileExists(TraceFolder::file(folder, u"api.trc"_s)))
        return true;
    reportMissing(u"api.trc"_s);
    return false;
}

void TraceArchive::reportMissing(const QString& trace)
{
    services_.prompter.message(u"Kein "_s + trace + u" zum Verschieben vorhanden !"_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
}

bool TraceArchive::accepted(const QString& name, const QString& boxTitle)
{
    if (archive::acceptableName(name))
        return true;
    services_.prompter.message(archive::refusedNameText(name), kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                               boxTitle);
    return false;
}

QString TraceArchive::archiveFolder(const QString& folder) const
{
    // For example, name "Run1" and base "user_05.03.24_14-35" give
    // "<folder>/Run1_user_05.03.24_14-35".
    return TraceFolder::file(folder, values_.name + u'_' + values_.base);
}

void TraceArchive::cleanUp(const QString& folder)
{
    const int style = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;
    // The interface traces are deleted before the API traces, each pair reported in a critical box
    // if it survives.
    traceFolder_.deleteAndReport(folder, {u"ifh.trc"_s, u"ifhold.trc"_s}, style);
    traceFolder_.deleteAndReport(folder, {u"api.trc"_s, u"apiold.trc"_s}, style);
}

}
