#pragma once

#include "common/errors/StepRunner.h"

#include <QString>

class QAction;
class QComboBox;

namespace kit {
class HtmlDialog;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class MainWindowFrame;

// The connection manager on the remote host of a "REMOTE:" interface, which
// switches the remote interface handler through two web pages on that host:
// "/vmdeactivate" (Command12, "<host> IFH EIN") frees the interface for this
// PC, "/vmactivate" (Command13, "<host> IFH AUS") gives it back. The pages
// open in a modal dialog of 350 by 500 pixels, only while the menu item
// "BRIMO Verbindungsmanager Steuern" is checked; a host that is no valid
// host name or address opens nothing, and the caller goes on.
class ConnectionManager {
public:
    struct Services {
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        kit::HtmlDialog& htmlDialog;
        MainWindowFrame& frame;
    };

    ConnectionManager(const Services& services, QComboBox& Combo2, QAction& VM_Control_check);

    void Command12_Click();
    void Command13_Click();

private:
    void showPage(const QString& path);

    Services services_;
    QComboBox& host_;
    QAction& vmControl_;
    kit::StepRunner steps_;
};

}
