// The main window's menus, timers, status bar and test button reach their
// handlers.
#include "core/widgets/FileListBox.h"
#include "core/widgets/LedIndicator.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

using Form1FrameTest = MainWindowFixture;

TEST_F(Form1FrameTest, MenuItemsRunTheirHandlers)
{
    Form1& form = makeForm();

    form.FensterFE->trigger();
    EXPECT_FALSE(form.FensterFE->isChecked()) << "created checked, so the first click takes the window down";
    EXPECT_EQ(settings.readText(setting::WindowTopMost), u"False"_s);

    form.user_scan->trigger();
    EXPECT_FALSE(form.user_scan->isChecked());
    EXPECT_EQ(form.panel(3).text(), u"OFF"_s);
    form.user_scan->trigger();
    EXPECT_EQ(form.panel(3).text(), u"3 User"_s);
    EXPECT_EQ(settings.readText(setting::UserScan), u"True"_s);

    form.online_Versions_check->trigger();
    EXPECT_FALSE(form.online_Versions_check->isChecked());
    EXPECT_EQ(settings.readText(setting::VersionCheck), u"False"_s);
    EXPECT_EQ(form.LED2->toolTip(), u"SPARLIN Version IST:  <-> SOLL: no Info"_s);

    form.Pfadeinstellungen->trigger();
    prompter.expectMessage(u"C:\\QUILMAR\\Manual.pdf nicht vorhanden."_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                           QString(), kit::BoxButton::Ok);
    form.open_manual->trigger();
    EXPECT_EQ(log, Log {"ShowPathSettings"});
}

TEST_F(Form1FrameTest, StatusPanelClicks)
{
    Form1& form = makeForm();
    form.panel(1).setText(u"IFH-0009"_s);
    form.panel(2).setText(u"192.168.0.10"_s);
    form.user_scan->setChecked(true);
    for (int position = 1; position <= 3; ++position)
        QTest::mouseClick(&form.panel(position), Qt::LeftButton);
    EXPECT_EQ(log, (Log {"ShowRuntimeErrorExplanation(IFH-0009)", "ShowOnlineUserInfo"}));
    ASSERT_EQ(shell.opened.size(), 2u);
    EXPECT_EQ(shell.opened[0], QUrl(u"http://192.168.0.10"_s));
    EXPECT_EQ(shell.opened[1], QUrl(u"telnet://192.168.0.10"_s));

    QTest::mouseClick(&form.panel(3), Qt::RightButton);
    EXPECT_EQ(log.size(), 2u) << "only the left button clicks";
}

TEST_F(Form1FrameTest, TimersTickerAndCount)
{
    Form1& form = makeForm();
    EXPECT_EQ(form.Timer1.interval(), 5000);
    EXPECT_EQ(form.Timer2.interval(), 60000);
    EXPECT_EQ(form.Timer3.interval(), 2000);
    QMetaObject::invokeMethod(&form.Timer1, "timeout");
    EXPECT_EQ(form.windowTitle(), u" Version: 1.0.0 Date: 07.01.2008"_s);
    QMetaObject::invokeMethod(&form.Timer2, "timeout");
    EXPECT_EQ(form.panel(3).text(), u"3 User"_s) << "created checked";
}

TEST_F(Form1FrameTest, DeveloperButtonShowsTheScratchArrays)
{
    Form1& form = makeForm();
    state.Data[1] = u"K40"_s;
    state.Temp[20] = u"STD:OBD"_s;
    const auto listed = [](const QString& name, int first, int last, int index, const QString& value) {
        QString text;
        for (int at = first; at <= last; ++at)
            text += u"\n\r"_s + name + u'(' + QString::number(at) + u"): "_s + (at == index ? value : QString());
        return text;
    };
    prompter.expectMessage(listed(u"Data"_s, 0, 50, 1, u"K40"_s), kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(listed(u"Data"_s, 51, 100, 1, {}), kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(listed(u"Temp"_s, 0, 20, 20, u"STD:OBD"_s), kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    form.Test->click();
}

// A typed name that begins a longer entry stays as typed: "REMOTE" is not
// completed to "REMOTE:", nor a host to a longer host of the list.
TEST_F(Form1FrameTest, TypedTextInTheListsStaysAsTyped)
{
    Form1& form = makeForm();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const auto& [name, box] : {std::pair {"Combo1", form.Combo1}, {"Combo2", form.Combo2}, {"Combo6", form.Combo6}}) {
        SCOPED_TRACE(name);
        box->addItems({u"REMOTE:"_s, u"PC12"_s});
        ASSERT_TRUE(box->isEditable());
        box->setFocus();
        box->setEditText(QString());
        QTest::keyClicks(box->lineEdit(), u"REMOTE"_s);
        EXPECT_EQ(box->currentText(), u"REMOTE"_s);
        box->setEditText(QString());
        QTest::keyClicks(box->lineEdit(), u"pc1"_s);
        EXPECT_EQ(box->currentText(), u"pc1"_s);
    }
}

// Whatever the screen font, the flash options show whole: the label before
// the ZB number, three rows of the file list, and nothing of the window lying
// over another control.
TEST_F(Form1FrameTest, FlashOptionsShowWholeAndOverlapNothing)
{
    Form1& form = makeForm();
    form.show();
    const QRect frame = form.Frame1->contentsRect();
    EXPECT_GE(form.Label1->width(), form.Label1->sizeHint().width());
    EXPECT_LT(form.Label1->geometry().right(), form.Text1->x());
    EXPECT_GE(form.Text1->height(), form.Text1->sizeHint().height());
    for (QWidget* control : std::initializer_list<QWidget*> {form.Label1, form.Text1, form.File1})
        EXPECT_TRUE(frame.contains(control->geometry())) << control->metaObject()->className();

    form.Label1->setVisible(false);
    form.Text1->setVisible(false);
    form.File1->setVisible(true);
    form.File1->addItems({u"A.CTL"_s, u"B.CTL"_s, u"C.CTL"_s, u"D.CTL"_s});
    EXPECT_LE(form.File1->visualItemRect(form.File1->item(2)).bottom(), form.File1->viewport()->rect().bottom());

    const QList<QWidget*> controls = form.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        EXPECT_TRUE(form.centralWidget()->rect().contains(control->geometry())) << control->metaObject()->className();
        for (QWidget* other : controls) {
            if (control != other && control->isVisibleTo(&form) && other->isVisibleTo(&form)
                && (control == form.Frame1 || other == form.Frame1)) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << control->metaObject()->className() << " over " << other->metaObject()->className();
            }
        }
    }
}

}
}
