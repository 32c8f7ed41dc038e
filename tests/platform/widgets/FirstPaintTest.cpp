#include "platform/widgets/FirstPaint.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts its paint events, so that the test sees whether the action ran
// after the paint.
class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(FirstPaintTest, AHiddenWindowRunsTheActionAtOnce)
{
    CountingWindow window;
    int runs = 0;
    kit::afterFirstPaint(window, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(FirstPaintTest, AShownWindowRunsTheActionOnceAfterItsFirstPaint)
{
    CountingWindow window;
    window.show();
    int runs = 0;
    int paintsWhenRun = -1;
    kit::afterFirstPaint(window, [&] {
        ++runs;
        paintsWhenRun = window.paints;
    });
    EXPECT_EQ(runs, 0) << "nothing has painted the window yet";

    ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs == 1; }));
    EXPECT_EQ(paintsWhenRun, 1);
    window.repaint();
    // A second run would be queued by the paint, ahead of the mark.
    bool marked = false;
    QTimer::singleShot(0, &window, [&marked] { marked = true; });
    ASSERT_TRUE(QTest::qWaitFor([&marked] { return marked; }));
    EXPECT_EQ(runs, 1);
}

}
