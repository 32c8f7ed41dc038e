#pragma once

#include "core/mainwindow/MainWindowServices.h"

namespace quilmar {

class TraceFolder;

// "*.trc löschen": deletes the runtime's API and interface traces and their
// previous ones after the user agreed, with the suite's programs closed so
// that none holds a trace open. The test-procedure tool's launcher runs it
// too.
class TraceDeletion {
public:
    TraceDeletion(const MainWindowServices& services, TraceFolder& traceFolder);

    void API_IFH_del_Click();

private:
    MainWindowServices services_;
    TraceFolder& traceFolder_;
};

}
