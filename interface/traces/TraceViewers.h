#pragma once

#include "core/mainwindow/MainWindowServices.h"

#include <QString>
#include <QStringList>

namespace quilmar {

class TraceFolder;

// The menu commands that open a trace or log in the user's editor: Quilmar's
// own trace, the runtime's API and interface traces, the flash tool's error
// log and the CAN log. Each opens the first of its places that holds the
// file, or says that there is none.
class TraceViewers {
public:
    TraceViewers(const MainWindowServices& services, TraceFolder& traceFolder);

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

    MainWindowServices services_;
    TraceFolder& traceFolder_;
};

}
