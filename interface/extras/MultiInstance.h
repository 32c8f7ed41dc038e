#pragma once

#include "core/mainwindow/MainWindowServices.h"

class QCheckBox;

namespace quilmar {

// The tool set's multi-instance switch: [KONFIGURATION] MULTIINSTANZ of
// rigbox32.ini, "Y" while the box is ticked, else "N".
class MultiInstance {
public:
    MultiInstance(const MainWindowServices& services, QCheckBox& Multiinstanz_Check);

    void Multiinstanz_Check_Click();

private:
    void writeSwitch();

    MainWindowServices services_;
    QCheckBox& Multiinstanz_Check_;
};

}
