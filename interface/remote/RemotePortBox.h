#pragma once

#include "common/errors/StepRunner.h"

class QComboBox;

namespace quilmar {

class RemoteModeFile;

// The remote port box: the port of the remote mode in REMOTE.INI, 1000 to
// 30000. A port is written only once it passed the range check, under the
// mode the mode box names, as the mode's host is; a missing REMOTE.INI is
// reported at every write.
class RemotePortBox {
public:
    struct Services {
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
    };

    RemotePortBox(const Services& services, QComboBox& DD_Port, QComboBox& Combo5, RemoteModeFile& modes);

    // A port chosen from the list.
    void DD_Port_Click();

    // The port left: a text out of range, or no number, is reported and
    // set to 3000; then it is stored.
    void DD_Port_LostFocus();

private:
    void store();

    Services services_;
    QComboBox& DD_Port_;
    QComboBox& Combo5_;
    RemoteModeFile& modes_;
    kit::StepRunner steps_;
};

}
