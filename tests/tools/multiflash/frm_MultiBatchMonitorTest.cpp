/*
 * Checks the multi-batch monitor dialog as built: its title, an empty tree, a 0 to 100 progress
 * bar reading 0%, a dark LED, and that each of its two buttons ends exec() with its own result.
 */
#include "tools/multiflash/frm_MultiBatchMonitor.h"

#include "core/widgets/LedIndicator.h"
#include "tests/support/QStringPrinter.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// The window shows an empty tree, a bar at nought percent and a dark lamp.
TEST(frm_MultiBatchMonitor, ShowsItsEmptyParts)
{
    frm_MultiBatchMonitor window;
    EXPECT_EQ(window.windowTitle(), u"Quilmar / Multi Batch Monitor"_s);
    EXPECT_EQ(window.TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(window.ProgressBar1->minimum(), 0);
    EXPECT_EQ(window.ProgressBar1->maximum(), 100);
    EXPECT_EQ(window.ProgressBar1->text(), u"0%"_s);
    EXPECT_FALSE(window.LED1->value());
}

// Either button ends the modal window.
TEST(frm_MultiBatchMonitor, EachButtonClosesIt)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "cmd_OK" : "Cmd_Close");
        frm_MultiBatchMonitor window;
        QPushButton* button = ok ? window.cmd_OK : window.Cmd_Close;
        // The click is queued on a zero timer so that it runs inside exec()'s event loop; a click
        // made before exec() would leave exec() waiting for another one.
        QTimer::singleShot(0, button, &QPushButton::click);
        EXPECT_EQ(window.exec(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(window.isVisible());
    }
}

}
}
