#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace kit {
class FileOperations;
class Prompter;
}

namespace quilmar {

struct ProgramState;
class TraceFolder;

// The archive entries of the trace menu: they copy the runtime's API trace
// (entry 6 also the interface trace) of a flash run into a named folder under
// the trace folder, then delete the runtime's four traces, so that the next
// run starts with empty ones; a missing trace is reported and the others are
// deleted all the same. An entry that ends (no folder name, a refused name)
// or fails deletes nothing.
class TraceArchive {
public:
    using Now = std::function<QDateTime()>;
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
    };

    TraceArchive(const Services& services, TraceFolder& traceFolder, kit::FileOperations& files, Now now);

    // Index 1 (v.trc), 2 to 5 (ap, np, ad, nd) or 6 (flash abort).
    void API_IFH_copy_del_Click(int index);

    // The disabled entry: it promises nothing.
    void WDP_Folder_Rename_Click();

private:
    // Kept for the rest of the run, so that the entries of one flash run
    // land in one folder.
    struct Values {
        QString base;        // user, date and time of the last entry 1
        QString name;        // the folder name last entered
        QString description; // the last fault description
    };

    // Each entry says whether the command goes on with the cleanup.
    bool entryV(const QString& folder);
    bool entryOfRun(const QString& folder, int index);
    bool entryFlashAbort(const QString& folder);
    // Asks where the trace goes and copies it there as copyName.
    bool copyIntoArchive(const QString& folder, const QString& trace, const QString& copyName, const QString& boxTitle);
    bool apiTraceThere(const QString& folder);
    void reportMissing(const QString& trace);
    // A typed name is used only when it passes; otherwise a box says so.
    bool accepted(const QString& name, const QString& boxTitle);
    QString archiveFolder(const QString& folder) const;
    void cleanUp(const QString& folder);

    Services services_;
    TraceFolder& traceFolder_;
    kit::FileOperations& files_;
    Now now_;
    Values values_;
};

}
