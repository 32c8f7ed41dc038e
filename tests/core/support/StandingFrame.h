#pragma once

#include "core/windowframe/MainWindowFrame.h"

#include <QWidget>

namespace quilmar::test {

// The main window as the commands see it, for commands that only ask whether
// it is still there: unloaded when the test says so.
class StandingFrame : public MainWindowFrame {
public:
    QWidget& window() override { return widget; }
    bool isUnloaded() const override { return unloaded; }
    void unload() override { unloaded = true; }
    void setTopMost(bool) override {}
    void setWindowSizeTwips(int, int) override {}

    QWidget widget;
    bool unloaded = false;
};

}
