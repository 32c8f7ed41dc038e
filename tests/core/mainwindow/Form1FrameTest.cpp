// The main window's menus, timers, status bar and test button reach their
// handlers.
#include "core/frame/StatusNotices.h"
#include "core/widgets/FileListBox.h"
#include "core/widgets/LedIndicator.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/support/EventLoopWait.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

using Form1FrameTest = MainWindowFixture;

TEST_F(Form1FrameTest, MenuItemsRunTheirHandlers)
{
    Form1& form = makeForm();

    // FensterFE is created checked, so one trigger unchecks it and stores False under
    // WindowTopMost.
    form.FensterFE->trigger();
    EXPECT_FALSE(form.FensterFE->isChecked()) << "created checked, so the first click takes the window down";
    EXPECT_EQ(settings.readText(setting::WindowTopMost), u"False"_s);

    // Turning user_scan off shows OFF in panel 3; turning it back on shows "3 User" and stores
    // True.
    form.user_scan->trigger();
    EXPECT_FALSE(form.user_scan->isChecked());
    EXPECT_EQ(form.panel(3).text(), u"OFF"_s);
    form.user_scan->trigger();
    EXPECT_EQ(form.panel(3).text(), u"3 User"_s);
    EXPECT_EQ(settings.readText(setting::UserScan), u"True"_s);

    form.online_Versions_check->trigger();
    EXPECT_FALSE(form.online_Versions_check->isChecked());
    EXPECT_EQ(settings.readText(setting::VersionCheck), u"False"_s);
    // With the version check off, LED2's tooltip carries no version information.
    EXPECT_EQ(form.LED2->toolTip(), u"SPARLIN Version IST:  <-> SOLL: no Info"_s);

    form.Pfadeinstellungen->trigger();
    // open_manual finds no Manual.pdf under C:\QUILMAR and reports it in a critical box; only the
    // path-settings item reaches the log.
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
    // Panel 1 passes its text to the runtime-error explanation. Panel 2 opens its address over
    // http and then over telnet. Panel 3, with user scanning on, shows the online user info.
    for (int position = 1; position <= 3; ++position)
        QTest::mouseClick(&form.panel(position), Qt::LeftButton);
    EXPECT_EQ(log, (Log {"ShowRuntimeErrorExplanation(IFH-0009)", "ShowOnlineUserInfo"}));
    ASSERT_EQ(shell.opened.size(), 2u);
    EXPECT_EQ(shell.opened[0], QUrl(u"http://192.168.0.10"_s));
    EXPECT_EQ(shell.opened[1], QUrl(u"telnet://192.168.0.10"_s));

    // Only the left button counts, so a right click on panel 3 adds nothing to the log.
    QTest::mouseClick(&form.panel(3), Qt::RightButton);
    EXPECT_EQ(log.size(), 2u) << "only the left button clicks";
}

// A wait's notice has a line of its own above the panels: a menu item's
// status tip (empty, as the kit's items have) or a passing message neither
// takes it away nor hides the panels, which keep their text and clicks.
TEST_F(Form1FrameTest, ANoticeStandsAboveThePanelsWhateverTheMenusShow)
{
    Form1& form = makeForm();
    // Each source taken from notices feeds its own part of the notice line; the two texts stand
    // one per line, hand-off first.
    StatusNotices notices(form.statusBarPanels());
    const auto handOff = notices.source();
    const auto leftovers = notices.source();
    form.panel(1).setText(u"IFH-0009"_s);
    form.panel(2).setText(u"192.168.0.10"_s);
    form.user_scan->setChecked(true);
    form.show();
    const QSize quiet = form.size();
    QLabel& line = *form.statusBarPanels().NoticeLine;
    EXPECT_FALSE(line.isVisible());

    handOff(u"Übergabe an den Desktop: Manual.pdf"_s);
    leftovers(u"Warte auf Prozesse von SPARLINT.EXE"_s);
    // An empty status tip, as a hovered menu item sends, and a passing status-bar message are both
    // delivered to show that neither clears the notice line nor hides the panels.
    QStatusTipEvent emptyTip {QString()};
    QCoreApplication::sendEvent(&form, &emptyTip);
    form.statusBar()->showMessage(u"Öffnet das Handbuch"_s);

    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.text().replace(u'\n', u' '), u"Übergabe an den Desktop: Manual.pdf Warte auf Prozesse von SPARLINT.EXE"_s);
    EXPECT_EQ(form.width(), quiet.width());
    for (int position = 1; position <= 3; ++position) {
        EXPECT_TRUE(form.panel(position).isVisible()) << position;
        QTest::mouseClick(&form.panel(position), Qt::LeftButton);
    }
    // The panels still react: panel 3 reads Netz? after its click, and panels 1 and 2 reach the
    // same handlers as without a notice.
    EXPECT_EQ(form.panel(3).text(), u"Netz?"_s);
    EXPECT_EQ(log, (Log {"ShowRuntimeErrorExplanation(IFH-0009)", "ShowOnlineUserInfo"}));
    EXPECT_EQ(shell.opened.size(), 2u);

    // Clearing one source with an empty text removes only its part; once both are empty, the line
    // hides.
    handOff(QString());
    EXPECT_EQ(line.text(), u"Warte auf Prozesse von SPARLINT.EXE"_s);
    leftovers(QString());
    EXPECT_FALSE(line.isVisible());
    // The size is polled because the window may return to its quiet size only after pending events
    // have been processed.
    EXPECT_TRUE(kit::test::processEventsUntil([&] { return form.size() == quiet; }, kit::test::quiet::reaction))
        << "the window is as it was without a notice";
}

// A notice wider than the line breaks after its lead and loses the middle of
// a name still too wide, keeping both its ends; the full text is the
// line's tooltip. The window keeps its width.
TEST_F(Form1FrameTest, ANoticeTooWideForTheLineKeepsBothEndsOfItsName)
{
    Form1& form = makeForm();
    StatusNotices notices(form.statusBarPanels());
    form.show();
    const int width = form.width();
    QLabel& line = *form.statusBarPanels().NoticeLine;
    // A long address with non-ASCII letters, wider than the line, exercises the elision of the
    // middle.
    const QString address = u"http://cti.werk/ctid/servlet/speedcall.cti?Telefon=0815&Name=Jürgen-Müller-Lüdenscheidt"_s;

    notices.source()(u"Übergabe an den Desktop: "_s + address);
    // Posted events are delivered so the notice line has laid out and shortened its text before it
    // is read.
    QCoreApplication::sendPostedEvents();

    const QStringList shown = line.text().split(u'\n');
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], u"Übergabe an den Desktop:"_s);
    EXPECT_TRUE(shown[1].startsWith(u"http://cti.werk/"_s)) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].endsWith(u"Lüdenscheidt"_s)) << shown[1].toStdString();
    for (const QString& text : shown)
        EXPECT_LE(line.fontMetrics().horizontalAdvance(text), line.contentsRect().width()) << text.toStdString();
    EXPECT_EQ(line.toolTip(), u"Übergabe an den Desktop: "_s + address);
    EXPECT_EQ(form.width(), width);
}

TEST_F(Form1FrameTest, TimersTickerAndCount)
{
    Form1& form = makeForm();
    // Intervals are in milliseconds: 5, 60 and 2 seconds.
    EXPECT_EQ(form.Timer1.interval(), 5000);
    EXPECT_EQ(form.Timer2.interval(), 60000);
    EXPECT_EQ(form.Timer3.interval(), 2000);
    // Invoking timeout directly runs the handler without waiting out the interval. Timer1 sets the
    // title with version and date, and Timer2 refreshes the user count in panel 3.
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
    // Builds the expected box text: for each index from first to last it adds "\n\r", the name,
    // the index in parentheses and ": ", with the value only at the given index, e.g. Data(1):
    // K40.
    const auto listed = [](const QString& name, int first, int last, int index, const QString& value) {
        QString text;
        for (int at = first; at <= last; ++at)
            text += u"\n\r"_s + name + u'(' + QString::number(at) + u"): "_s + (at == index ? value : QString());
        return text;
    };
    // Data is shown in two boxes, 0 to 50 and 51 to 100, and Temp in one box, 0 to 20; the second
    // box gets an empty value because index 1 lies outside it.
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
    // Key clicks go to the focused line edit, so the window is made active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const auto& [name, box] : {std::pair {"Combo1", form.Combo1}, {"Combo2", form.Combo2}, {"Combo6", form.Combo6}}) {
        SCOPED_TRACE(name);
        box->addItems({u"REMOTE:"_s, u"PC12"_s});
        ASSERT_TRUE(box->isEditable());
        box->setFocus();
        box->setEditText(QString());
        // REMOTE typed into a box that holds REMOTE: must stay REMOTE, and lowercase pc1 must not
        // become PC12, so no completion replaces the typed text.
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
    // Label1 at least as wide as its size hint and ending left of Text1 means the label shows
    // whole before the ZB number.
    EXPECT_GE(form.Label1->width(), form.Label1->sizeHint().width());
    EXPECT_LT(form.Label1->geometry().right(), form.Text1->x());
    EXPECT_GE(form.Text1->height(), form.Text1->sizeHint().height());
    for (QWidget* control : std::initializer_list<QWidget*> {form.Label1, form.Text1, form.File1})
        EXPECT_TRUE(frame.contains(control->geometry())) << control->metaObject()->className();

    form.Label1->setVisible(false);
    form.Text1->setVisible(false);
    form.File1->setVisible(true);
    // Four items fill the list, so the check shows that the third row's bottom lies inside the
    // viewport.
    form.File1->addItems({u"A.CTL"_s, u"B.CTL"_s, u"C.CTL"_s, u"D.CTL"_s});
    EXPECT_LE(form.File1->visualItemRect(form.File1->item(2)).bottom(), form.File1->viewport()->rect().bottom());

    // Only direct children of the central widget are compared, and only pairs that involve Frame1,
    // so the check finds the frame lying over another control.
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
