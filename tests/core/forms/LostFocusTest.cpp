/*
 * Checks onLostFocus on an editable combo box. The callback should count a focus-out only when
 * focus moves to another control, not when a popup opens or the window is deactivated. The fixture
 * installs the hook once; leaveWith sends a synthetic FocusOut event, and the second test moves
 * focus for real.
 */
#include "core/forms/LostFocus.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class LostFocusTest : public testing::Test {
protected:
    LostFocusTest()
    {
        // Editable, so the box contains its own line edit and the hook must still notice focus
        // leaving the whole box.
        box->setEditable(true);
        quilmar::onLostFocus(*box, [this] { ++lost; });
    }

    void leaveWith(Qt::FocusReason reason)
    {
        QFocusEvent event(QEvent::FocusOut, reason);
        // Sent straight to the box without any real focus change, so only the reason decides the
        // outcome.
        QApplication::sendEvent(box, &event);
    }

    QWidget window;
    QComboBox* box = new QComboBox(&window);
    QLineEdit* other = new QLineEdit(&window);
    int lost = 0;
};

TEST_F(LostFocusTest, CountsOnlyWhenTheFocusMovesToAnotherControl)
{
    // Popup and window-activation reasons must not count; each of the other five reasons counts
    // once.
    const std::pair<Qt::FocusReason, int> cases[] = {
        {Qt::MouseFocusReason, 1},    {Qt::TabFocusReason, 1},     {Qt::BacktabFocusReason, 1},
        {Qt::ShortcutFocusReason, 1}, {Qt::OtherFocusReason, 1},   {Qt::PopupFocusReason, 0},
        {Qt::ActiveWindowFocusReason, 0},
    };
    for (const auto& [reason, count] : cases) {
        lost = 0;
        leaveWith(reason);
        EXPECT_EQ(lost, count) << reason;
    }
}

TEST_F(LostFocusTest, AnEditableBoxLosesItWhenTheUserTabsOn)
{
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    // Focus changes reach only widgets in the active window, so the window is activated first.
    QApplication::setActiveWindow(&window);
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(box->hasFocus());
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lost, 1);
}

}
