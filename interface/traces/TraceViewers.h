#pragma once

#include <QString>
#include <QStringList>

namespace kit {
class IniAccess;
class PathMapper;
class ProcessStarter;
class Prompter;
class TraceWriter;
}

namespace quilmar {

struct ProgramState;
class ToolFolderTable;
class TraceFolder;

// The menu commands that open a trace or log in the user's editor: Quilmar's
// own trace, the runtime's API and interface traces, the flash tool's error
// log and the CAN log. Each opens the first of its places that holds the
// file, or says that there is none.
class TraceViewers {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
        kit::ProcessStarter& processes;
        // The program folder in Windows form.
        QString programFolder;
    };

    TraceViewers(const Services& services, TraceFolder& traceFolder);

    void Quilmar1trc_anzeigen_Click();
    void IFH_anzeigen_Click();
    void API_anzeigen_Click();
    void error_anzeigen_Click();
    void CANtrc_anzeigen_Click();

private:
    void runtimeTrace(const QString& procedure, const QString& name, const QString& notFound);
    // The flash tool's log folder, [Einstellungen] ErrorLogPath of its INI.
    QString logFolder();
    QStringList logPlaces(const QString& file, const QString& iniKey);
    void open(const QString& procedure, const QStringList& places, const QString& notFound);

    Services services_;
    TraceFolder& traceFolder_;
};

}
