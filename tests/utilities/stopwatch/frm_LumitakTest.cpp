/*
 * Drives the stopwatch window with a FakeClock under a German default locale. The tests click
 * buttons and call Timer1_Timer directly rather than waiting for the 500 ms timer, and compare the
 * texts of each row's boxes. The window is also rendered to check that the hours boxes are wide
 * enough for every digit and that both rows' hours boxes keep the same width and distance to their
 * colon.
 */
#include "tests/support/FakeClock.h"
#include "utilities/stopwatch/frm_Lumitak.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace lumitak {
namespace {

class LumitakWindowTest : public ::testing::Test {
protected:
    // The default locale decides the decimal comma in the totals; TearDown restores C so later
    // tests don't inherit German.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Gathers one row's hours, minutes and seconds from Text1 and its three totals from Text2, by
    // the indices given.
    QStringList row(int h, int m, int s, int ts, int tm, int th) const
    {
        return {window.Text1[h]->text(), window.Text1[m]->text(), window.Text1[s]->text(),
            window.Text2[ts]->text(), window.Text2[tm]->text(), window.Text2[th]->text()};
    }
    QStringList row1() const { return row(0, 1, 2, 0, 3, 4); }
    // The second row's boxes sit at these indices in Text1 and Text2.
    QStringList row2() const { return row(5, 4, 3, 1, 2, 5); }

    kit::FakeClock clock;
    // The second argument ends up in the window title, as the first test checks.
    frm_Lumitak window{clock, QStringLiteral("www.example.test")};
};

TEST_F(LumitakWindowTest, RunsTogglesAndKeepsStoppedRows)
{
    EXPECT_EQ(window.windowTitle(), "Timer /  www.example.test");
    EXPECT_EQ(window.Command1[0]->text(), "Start Stop");
    EXPECT_EQ(window.Command1[1]->text(), "Start Stop");
    EXPECT_EQ(window.Command1[2]->text(), "Start Toggle Stop");
    EXPECT_EQ(window.Timer1->interval(), 500);
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Text2[3]->toolTip(), "Minuten gesamt.");
    EXPECT_EQ(window.Label2[9]->text(), "Sekunden gesamt:");

    window.Command1[0]->click();
    EXPECT_EQ(window.Command1[0]->text(), "Stop 1");
    EXPECT_EQ(window.Command1[1]->text(), "Start Stop");
    clock.advance(90s);
    // Calling the timer slot directly refreshes the rows at once, with no event loop or real
    // waiting.
    window.Timer1_Timer();
    EXPECT_EQ(row1(), QStringList({"00", "01", "30", "90", "1,50", "0,03"}));
    // A row whose watch has never run shows empty boxes, not zeros.
    EXPECT_EQ(row2(), QStringList({"", "", "", "", "", ""}));

    window.Command1[2]->click();
    EXPECT_EQ(window.Command1[0]->text(), "Start 1");
    EXPECT_EQ(window.Command1[1]->text(), "Stop 2");
    EXPECT_EQ(window.Command1[2]->text(), "Start Toggle Stop");
    clock.advance(3618s);
    window.Timer1_Timer();
    // After the toggle, row 1 keeps its last reading while row 2 counts the new 3618 s.
    EXPECT_EQ(row1(), QStringList({"00", "01", "30", "90", "1,50", "0,03"}));
    EXPECT_EQ(row2(), QStringList({"01", "00", "18", "3618", "60,30", "1,01"}));

    window.Command1[0]->click();
    EXPECT_EQ(window.Command1[0]->text(), "Stop 1");
    clock.advance(2s);
    window.Timer1_Timer();
    // Starting row 1 again counts from zero: 2 s, 2/60 = 0.033 minutes shown as "0,03".
    EXPECT_EQ(row1(), QStringList({"00", "00", "02", "2", "0,03", "0,00"}));
}

// Whether the box's digits stay clear of its frame and inner margin: a text
// too wide for the box runs under its edges.
bool showsWholeText(QLineEdit* box)
{
    // Renders the box as it looks on screen, including frame and text.
    const QImage image = box->grab().toImage();
    const QRgb ink = box->palette().color(QPalette::Text).rgb();
    // The strip to check is the frame width plus 2 pixels of inner margin on each side.
    const int edge = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) + 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < edge; ++x) {
            // Only pixels exactly in the text colour count as ink, so blended edge pixels of the
            // glyphs are not caught.
            if (image.pixel(x, y) == ink || image.pixel(image.width() - 1 - x, y) == ink)
                return false;
        }
    }
    return true;
}

TEST_F(LumitakWindowTest, TheHoursBoxShowsEveryDigit)
{
    window.show();
    window.Command1[1]->click();
    std::chrono::hours elapsed{};
    // The clock keeps its total, so it is advanced only by the difference to the next target: 99
    // h, then 901 h more, and so on.
    for (const auto hours : {99h, 1000h, 123456h}) {
        SCOPED_TRACE(hours.count());
        clock.advance(hours - elapsed);
        elapsed = hours;
        window.Timer1_Timer();
        // Forces the layout to apply the new widths before the boxes are grabbed.
        window.layout()->activate();
        EXPECT_EQ(window.Text1[5]->text(), QString::number(hours.count()));
        for (const int box : {5, 4, 3})
            EXPECT_TRUE(showsWholeText(window.Text1[box])) << window.Text1[box]->text().toStdString();
    }
}


// The rows' hours boxes share a column: when one grows, both rows keep their
// boxes against their ":", whichever row runs.
TEST_F(LumitakWindowTest, BothHoursBoxesGrowTogether)
{
    window.show();
    // Horizontal gap from a box's right edge to the left edge of the ":" label after it.
    const auto gapBeforeColon = [this](int box, int colon) {
        return window.Label1[colon]->geometry().left() - window.Text1[box]->geometry().right();
    };
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        // Start, run 123456 h, stop: the row keeps a six-digit hours value while the other row
        // stays empty.
        window.Command1[row]->click();
        clock.advance(123456h);
        window.Timer1_Timer();
        window.Command1[row]->click();
        window.layout()->activate();
        EXPECT_EQ(window.Text1[0]->width(), window.Text1[5]->width());
        EXPECT_EQ(gapBeforeColon(0, 1), gapBeforeColon(5, 4));
    }
}

}
}
