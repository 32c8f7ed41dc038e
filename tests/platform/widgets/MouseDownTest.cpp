/*
 * Tests kit::onMouseDown on a window holding a button, label, list, combo box and line edit. A
 * fixture-made recorder stores each handler call as a Press, together with the list's selection at
 * that moment. The tests then compare the recorded presses, the list's current row and spied
 * signals against expected values.
 */
#include "platform/widgets/MouseDown.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One handler call as recorded.
struct Press {
    int button;
    int shift;
    float x;
    float y;
    QStringList selected; // the list's selection when the handler ran

    // Equality is defaulted so that EXPECT_EQ can compare whole vectors of presses.
    friend bool operator==(const Press&, const Press&) = default;
};

// Google Test uses this function to print a Press when an expectation fails.
void PrintTo(const Press& p, std::ostream* out)
{
    *out << "{" << p.button << ", " << p.shift << ", " << p.x << ", " << p.y << ", [" << p.selected.join(u',').toStdString()
         << "]}";
}

class MouseDownTest : public testing::Test {
protected:
    // Waits until the window is exposed, so the synthetic mouse events reach widgets that are
    // really shown. Row 0 is selected first, so every press records a known selection.
    MouseDownTest()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control : std::initializer_list<QWidget*>{button, label, list, combo, edit})
            layout->addWidget(control);
        list->addItems({u"BatchKom.CTL"_s, u"BatchExp.CTL"_s, u"job.ct2"_s});
        list->setCurrentRow(0);
        combo->addItems({u"STD:OBD"_s, u"REMOTE"_s});
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Reads the selection inside the handler, which shows whether the list had already changed it
    // before the handler ran.
    kit::MouseDownHandler recorder()
    {
        return [this](int b, int s, float x, float y) {
            QStringList selected;
            for (const QListWidgetItem* item : list->selectedItems())
                selected.append(item->text());
            presses.push_back({b, s, x, y, selected});
        };
    }

    // A double click as a widget gets it: the second press comes as the
    // double click event alone.
    static void doubleClick(QWidget* target, Qt::MouseButton button, QPoint point)
    {
        QTest::mouseClick(target, button, {}, point);
        QTest::mouseDClick(target, button, {}, point);
        QTest::mouseRelease(target, button, {}, point);
    }

    // visualItemRect is in viewport coordinates, so this point is meant for presses sent to
    // list->viewport().
    QPoint itemCentre(int row) const { return list->visualItemRect(list->item(row)).center(); }

    // The layout hands the controls made with new to the window, which deletes them when the
    // fixture goes.
    QWidget window;
    QPushButton* button = new QPushButton(u"Sparlin"_s);
    QLabel* label = new QLabel(u"Interface Version"_s);
    QListWidget* list = new QListWidget;
    QComboBox* combo = new QComboBox;
    QLineEdit* edit = new QLineEdit;
    std::vector<Press> presses;
};

TEST_F(MouseDownTest, RightPressOnAButtonReachesTheHandlerInTwipsWithTheKeysHeld)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    kit::onMouseDown(button, recorder());

    QTest::mousePress(button, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier, QPoint(4, 6));
    QTest::mouseRelease(button, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier, QPoint(4, 6));
    QTest::mouseClick(button, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 3));
    QTest::mousePress(button, Qt::MiddleButton, {}, QPoint(1, 2));

    const QStringList first{u"BatchKom.CTL"_s};
    // The pixel point times 15 gives the reported value: (4,6) becomes (60,90) and (10,3) becomes
    // (150,45). Right is 2, left 1 and middle 4. Shift with Alt gives 5, Control gives 2, and no
    // keys give 0.
    EXPECT_EQ(presses, (std::vector<Press>{{2, 5, 60, 90, first}, {1, 2, 150, 45, first}, {4, 0, 15, 30, first}}));
    // The handler runs for the left press and the button still emits clicked.
    EXPECT_EQ(clicked.count(), 1); // the left click still clicks
}

TEST_F(MouseDownTest, EveryKindOfControlReportsInItsOwnCoordinates)
{
    // An editable combo box has a line edit child, and that child is where the press lands.
    combo->setEditable(true);
    for (QWidget* control : std::initializer_list<QWidget*>{label, list, combo, edit})
        kit::onMouseDown(control, recorder());

    QTest::mousePress(label, Qt::RightButton, {}, QPoint(2, 3));
    // The press goes to the viewport, but the expected value is the same point mapped into the
    // list, times 15.
    const QPoint inList = list->viewport()->mapTo(list, QPoint(5, 7));
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, QPoint(5, 7));
    const QPoint inCombo = combo->lineEdit()->mapTo(combo, QPoint(1, 1));
    QTest::mousePress(combo->lineEdit(), Qt::RightButton, {}, QPoint(1, 1));
    // (8,1) pixels becomes (120,15).
    QTest::mousePress(edit, Qt::RightButton, {}, QPoint(8, 1));

    const QStringList first{u"BatchKom.CTL"_s};
    EXPECT_EQ(presses, (std::vector<Press>{{2, 0, 30, 45, first},
                           {2, 0, float(inList.x() * 15), float(inList.y() * 15), first},
                           {2, 0, float(inCombo.x() * 15), float(inCombo.y() * 15), first},
                           {2, 0, 120, 15, first}}));
}

TEST_F(MouseDownTest, ListSelectsBeforeTheHandlerUnlessTheButtonIsWithheld)
{
    // The third argument withholds the right button: a right press runs the handler but does not
    // move the selection.
    kit::onMouseDown(list, recorder(), Qt::RightButton);

    QTest::mousePress(list->viewport(), Qt::RightButton, {}, itemCentre(2));
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, itemCentre(2));
    // The right press on row 2 left the current row at 0.
    EXPECT_EQ(list->currentRow(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemCentre(1));
    EXPECT_EQ(list->currentRow(), 1);
    doubleClick(list->viewport(), Qt::RightButton, itemCentre(2));
    EXPECT_EQ(list->currentRow(), 1);

    // Three calls: the right press, the left click, and the first press of the double click. The
    // double-click event itself adds none.
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].selected, QStringList{u"BatchKom.CTL"_s});
    // A left press, which is not withheld, selects row 1 before the handler runs.
    EXPECT_EQ(presses[1].selected, QStringList{u"BatchExp.CTL"_s});
    EXPECT_EQ(presses[2].button, 2);
    EXPECT_EQ(presses[2].selected, QStringList{u"BatchExp.CTL"_s});
}

TEST_F(MouseDownTest, WithheldRightPressOpensNoContextMenu)
{
    auto* other = new QLineEdit;
    window.layout()->addWidget(other);
    // With a custom policy, each menu request becomes a signal the spies can count.
    for (QLineEdit* box : {edit, other})
        box->setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy editMenu(edit, &QWidget::customContextMenuRequested);
    QSignalSpy otherMenu(other, &QWidget::customContextMenuRequested);
    kit::onMouseDown(edit, recorder(), Qt::RightButton);
    kit::onMouseDown(other, recorder());

    // The window system follows a right press with the menu request.
    for (QLineEdit* box : {edit, other}) {
        QContextMenuEvent byMouse(QContextMenuEvent::Mouse, QPoint(3, 3), box->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(box, &byMouse);
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(3, 3), box->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(box, &byKey);
    }

    // edit, whose right button is withheld, raises one of its two requests. other raises both.
    EXPECT_EQ(editMenu.count(), 1);
    EXPECT_EQ(otherMenu.count(), 2);
}

TEST_F(MouseDownTest, PressStaysWithTheControlAndDoubleClickRunsOneHandler)
{
    std::vector<Press> outer;
    kit::onMouseDown(&window, [&outer](int b, int s, float x, float y) { outer.push_back({b, s, x, y, {}}); });
    kit::onMouseDown(button, recorder());

    doubleClick(button, Qt::RightButton, QPoint(3, 3));
    QTest::mousePress(label, Qt::RightButton, {}, QPoint(3, 3));

    // The button's double click called its handler once, and that press did not also reach the
    // window's handler.
    EXPECT_EQ(presses.size(), 1u);
    EXPECT_EQ(outer.size(), 1u); // the label has no handler: its press goes on to the window
}

}
