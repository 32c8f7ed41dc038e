#pragma once

#include "core/windowframe/MainWindowFrame.h"

#include <QWidget>

namespace quilmar::test {

// A main window for commands that only ask whether it is still there.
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
