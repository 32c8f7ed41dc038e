/*
 * Checks the window's three form layouts at the default font and at 16 pt. For each layout, the
 * rows inside the frame must fit whole, keep their hinted height and be visible, and rows past the
 * layout's count must lie below the frame. The menu bar must show every item. A second test checks
 * that the central widget's height orders layout 0 below 2 below 1, and comes back when layout 0
 * is set again. Layouts are switched through the panel's SetFormLayout, and geometry is read from
 * the widgets once pending events are processed.
 */
#include "tests/core/support/MainWindowFixture.h"
#include "tools/wiring/QuilmarWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// The frame's rows, top to bottom, with the control that the local
// interfaces show in the second row's first place.
std::vector<std::vector<QWidget*>> rows(Form1& f, int layout)
{
    // Layout 0 puts Command8 in this place and the other layouts put Combo2 there, so the row list
    // follows the layout under test.
    QWidget* secondRowFirst = layout == 0 ? static_cast<QWidget*>(f.Command8) : f.Combo2;
    return {
        {f.Combo1, f.Combo3, f.APItrc_Value},
        {secondRowFirst, f.Label_Interface_Version, f.Combo_RetryComm, f.IfhTrc_Value},
        {f.Combo5, f.DD_Port},
        {f.Command12, f.Option3, f.Label3},
        {f.Command13, f.Option4, f.Label4},
    };
}

// Number of rows each layout shows, indexed by layout: layout 0 shows the first 2, layout 1 all 5,
// layout 2 the first 3.
constexpr int rowsShown[] = {2, 5, 3};

// Shows every control of every row, as no selection ever does, so that a row
// outside the layout would show if it reached into the frame.
void showEverything(Form1& f, int layout)
{
    for (const auto& row : rows(f, layout)) {
        for (QWidget* control : row)
            control->setVisible(true);
    }
    // Long captions, a long title and a version text give the width checks below their widest
    // content.
    f.Command12->setText(u"WERKSTATT01 IFH EIN"_s);
    f.Command13->setText(u"WERKSTATT01 IFH AUS"_s);
    f.Frame2->setTitle(u"CORVANE-Interface: BRIMO"_s);
    f.Label_Interface_Version->setText(u"624"_s);
}

class FormLayoutTest : public testing::TestWithParam<int>, public MainWindowSetup {
protected:
    // The font is application-wide, so it is restored after each run; otherwise the 16 pt font
    // would reach later tests.
    void TearDown() override { QApplication::setFont(defaultFont); }
    QFont defaultFont = QApplication::font();
};

TEST_P(FormLayoutTest, EachLayoutShowsItsRowsWholeAndTheMenuBarFits)
{
    // Parameter 0 keeps the default font; any other value is taken as a point size.
    if (GetParam() != 0)
        QApplication::setFont(QFont(defaultFont.family(), GetParam()));
    QuilmarWindow window(services(), procedures);
    Form1& f = window.form;
    f.show();
    // Starts at the tallest layout (1), then goes to the shortest (0), then the middle one (2), so
    // both shrinking and growing are checked.
    for (const int layout : {1, 0, 2}) {
        showEverything(f, layout);
        window.panel.SetFormLayout(layout);
        // Pending events are processed so that the geometry read below belongs to the new layout.
        QCoreApplication::processEvents();
        const QRect frame = f.Frame2->geometry();
        const QRect area = f.centralWidget()->rect();
        EXPECT_TRUE(area.contains(frame)) << "layout " << layout;
        EXPECT_GT(f.Frame2->contentsRect().top(), 0);

        const auto shownRows = rows(f, layout);
        for (int row = 0; row < static_cast<int>(shownRows.size()); ++row) {
            for (QWidget* control : shownRows[row]) {
                const std::string name = "layout " + std::to_string(layout) + ", row " + std::to_string(row) + ", "
                                       + control->metaObject()->className();
                const QRect place = control->geometry();
                if (row < rowsShown[layout]) {
                    EXPECT_TRUE(f.Frame2->contentsRect().contains(place)) << name;
                    EXPECT_GE(place.height(), control->sizeHint().height()) << name;
                    EXPECT_TRUE(control->isVisibleTo(&f)) << name;
                } else {
                    // showEverything made this row visible, so it must start at or below the
                    // frame's bottom edge to stay out of the frame.
                    EXPECT_GE(place.top(), f.Frame2->height()) << name << " reaches into the frame";
                }
            }
        }
        EXPECT_GE(f.Command12->width(), f.Command12->sizeHint().width()) << "layout " << layout;
        EXPECT_LE(f.Frame2->fontMetrics().horizontalAdvance(f.Frame2->title()), f.Frame2->width());
        for (QWidget* beside : std::initializer_list<QWidget*> {f.Tester_ID, f.Combo6, f.Multiinstanz_Check})
            EXPECT_TRUE(area.contains(beside->geometry())) << "layout " << layout;
        EXPECT_GE(f.Tester_ID->height(), f.Tester_ID->sizeHint().height());

        QMenuBar& menus = *f.menuBar();
        for (QAction* item : menus.actions()) {
            const QRect place = menus.actionGeometry(item);
            // An empty action geometry means the item was moved into the menu bar's overflow.
            EXPECT_FALSE(place.isEmpty()) << item->text().toStdString() << " in the overflow, layout " << layout;
            EXPECT_TRUE(menus.rect().contains(place)) << item->text().toStdString();
        }
    }
}

// The default font, and a large one that needs a larger window.
INSTANTIATE_TEST_SUITE_P(Fonts, FormLayoutTest, testing::Values(0, 16));

TEST(FormLayout, GrowsAndShrinksTheWindowWithTheFrame)
{
    MainWindowSetup setup;
    QuilmarWindow window(setup.services(), setup.procedures);
    Form1& f = window.form;
    int heights[3] = {};
    for (const int layout : {0, 1, 2}) {
        window.panel.SetFormLayout(layout);
        heights[layout] = f.centralWidget()->height();
    }
    // Heights must rise from layout 0 through 2 to 1.
    EXPECT_LT(heights[0], heights[2]);
    EXPECT_LT(heights[2], heights[1]);
    window.panel.SetFormLayout(0);
    EXPECT_EQ(f.centralWidget()->height(), heights[0]);
    // Only layouts 0 to 2 exist; any other number throws std::out_of_range.
    EXPECT_THROW(window.panel.SetFormLayout(3), std::out_of_range);
}

}
}
