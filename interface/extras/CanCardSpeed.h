#pragma once

#include "core/mainwindow/MainWindowServices.h"

class QComboBox;

namespace quilmar {

// The speed box of the "VEXAC" interface card: writes the card's CAN bit
// timing for high-speed or low-speed CAN into XvexaC.ini beside the runtime
// INI.
class CanCardSpeed {
public:
    CanCardSpeed(const MainWindowServices& services, QComboBox& Combo7);

    void Combo7_Click();

private:
    MainWindowServices services_;
    QComboBox& Combo7_;
};

}
