#include "core/mainwindow/Form1.h"

#include "core/forms/ProgramEnd.h"
#include "core/menus/MenuBuilder.h"
#include "core/widgets/FileListBox.h"
#include "core/widgets/LedIndicator.h"
#include "platform/widgets/EditableList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// Positions and sizes are given in twips, the kit's unit; 15 twips make one
// pixel on a 96-dpi screen.
int px(int twips)
{
    return (twips + 7) / 15;
}

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
}

// Title bar, borders, menu bar and status bar: the part of the kit's window
// height that the controls do not get.
constexpr int nonClientHeightTwips = 1005;
constexpr int borderWidthTwips = 120;
// Below the lowest control.
constexpr int bottomMarginTwips = 70;

// Layout 0 of the interface panel: local interfaces.
constexpr int startHeightTwips = 3730;
constexpr int startWidthTwips = 4740;

// A placeholder says what belongs in an empty box; it is no value.
QComboBox* combo(QWidget* parent, const QStringList& entries, const QString& text = {}, const QString& toolTip = {},
                 const QString& placeholder = {})
{
    auto* box = new QComboBox(parent);
    kit::makeEditable(*box);
    // Typing into a box never adds an entry to its list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(entries);
    box->setCurrentText(text);
    box->setToolTip(toolTip);
    box->lineEdit()->setPlaceholderText(placeholder);
    return box;
}

QPushButton* toolButton(QWidget* parent, const QString& caption, const QString& toolTip, int left)
{
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(toolTip);
    button->setEnabled(false);
    place(button, left, 60, 480, 480);
    return button;
}

LedIndicator* lamp(QWidget* parent, int left, int top, int size, const QString& toolTip = {})
{
    auto* led = new LedIndicator(parent);
    led->setShape(1);
    led->setToolTip(toolTip);
    place(led, left, top, size, size);
    return led;
}

}

Form1::Form1(const Services& services, QWidget* parent)
    : QMainWindow(parent)
    , services_(services)
    , menuHandlers_(services.prompter)
{
    setWindowTitle(u"Quilmar"_s);
    auto* area = new QWidget(this);
    setCentralWidget(area);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The kit's windows are laid out for a small 8-point font.
    QFont small = font();
    small.setPointSize(8);
    area->setFont(small);

    createMenus();
    createToolArea(area);
    createFlashOptions(area);
    createInterfacePanel(area);
    fitFlashOptions(area);
    createStatusBar();
    setWindowSizeTwips(startHeightTwips, startWidthTwips);

    Timer1.setInterval(5000);
    Timer2.setInterval(60000);
    Timer3.setInterval(2000);
    for (QLabel* label : StatusPanels)
        label->installEventFilter(this);

    Timer1.start();
    Timer2.start();
    Timer3.start();
}

Form1::~Form1() = default;

void Form1::createMenus()
{
    const MenuItems items = buildMenus(*menuBar(), mainMenu(), menuHandlers_);
    // Each member's type says where it comes from: a submenu, an item, or an
    // item of a control array.
    const auto take = [&items]<typename Member>(Member& member, const QString& name, int index) {
        if constexpr (std::is_same_v<Member, QMenu*>)
            member = items.menu(name, index);
        else if constexpr (std::is_same_v<Member, QAction*>)
            member = items.action(name, index);
        else
            member[index] = items.action(name, index);
    };
#define MENU_ITEM(depth, kind, name, index, caption, state, shortcut) take(name, QStringLiteral(#name), index);
#include "core/menus/MenuItems.def"
#undef MENU_ITEM
}

void Form1::createToolArea(QWidget* area)
{
    // The buttons carry pictures in the kit; here a short name stands in.
    Command1 = toolButton(area, u"SPA"_s, u"Sparlin mit gewählten Optionen Starten."_s, 120);
    Command4 = toolButton(area, u"YRF"_s, u"YRF öffnen."_s, 660);
    Command3 = toolButton(area, u"RIG"_s, u"Rigbox32"_s, 1200);
    Command7 = toolButton(area, u"BRX"_s, u"QVR-BRAX"_s, 1740);
    Command14 = toolButton(area, u"IFH"_s, u"Diesen Rechner als IFH-Server anbieten!"_s, 2280);
    Command10 = toolButton(area, u"QXN"_s, u"QXNEXPER"_s, 2820);
    Command10->setVisible(false);
    Command5 = toolButton(area, u"X"_s, u"Schließen aller Flashrelevanten Anwendungen."_s, 3360);
    Command5->setEnabled(true);

    // Version lamps under their tools' buttons; created lit, yellow, round.
    LED2 = lamp(area, 285, 570, 150);
    LED4 = lamp(area, 705, 570, 150);
    LED5 = lamp(area, 915, 570, 150);
    LED3 = lamp(area, 1365, 570, 150);
    LED6 = lamp(area, 1905, 570, 150);
    LED7 = lamp(area, 2985, 570, 150);
    for (LedIndicator* led : {LED2, LED3, LED4, LED5, LED6, LED7})
        led->setLedcolor(2);

    LED1 = lamp(area, 3960, 90, 240, u"Batch Betrieb!"_s);
    LED8[0] = lamp(area, 3960, 420, 180, u"Batterie"_s);
    LED8[1] = lamp(area, 4290, 420, 180, u"Zündung"_s);

    Test = new QToolButton(area);
    Test->setText(u"T"_s);
    Test->setToolTip(u"Testfunktionen für die Entwicklung"_s);
    Test->setVisible(false);
    place(Test, 4320, 90, 240, 240);
}

void Form1::createFlashOptions(QWidget* area)
{
    Frame1 = new QGroupBox(u"Sparlint-Modus:"_s, area);
    place(Frame1, 120, 750, 2280, 810);
    Slider1 = new QSlider(Qt::Horizontal, Frame1);
    Slider1->setRange(0, 4);
    Slider1->setPageStep(5);
    Slider1->setSingleStep(1);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setToolTip(u"Wechsel des Sparlin-Modus"_s);
    place(Slider1, 90, 210, 2100, 270);
    Label1 = new QLabel(u"Zusbaunummer:"_s, Frame1);
    place(Label1, 90, 510, 1290, 240);
    Text1 = new QLineEdit(u"0000000"_s, Frame1);
    Text1->setMaxLength(7);
    Text1->setToolTip(u"Zusbaunummer eingeben, die im Experten-Mode ins AIF geschrieben werden soll."_s);
    place(Text1, 1380, 480, 810, 285);
    File1 = new FileListBox(services_.paths, Frame1);
    File1->setVisible(false);
    place(File1, 90, 480, 1770, 300);
    cmd_BatchEditor = new QPushButton(u"..."_s, Frame1);
    cmd_BatchEditor->setVisible(false);
    cmd_BatchEditor->setEnabled(false);
    place(cmd_BatchEditor, 1890, 480, 300, 285);

    Label2 = new QLabel(u"---------AIF----------------------------------"_s, area);
    place(Label2, 2460, 750, 2160, 195);
    for (int index = 0; index < 4; ++index)
        AIF[index] = lamp(area, 2490 + index * 300, 975, 210);

    Option1 = new QRadioButton(u"Komfort"_s, area);
    Option1->setToolTip(u"Flashen im Komfort Mode (IPO)"_s);
    place(Option1, 2460, 1260, 1020, 255);
    Option2 = new QRadioButton(u"Experten"_s, area);
    Option2->setToolTip(u"Flashen im Expert Mode (IPS)"_s);
    place(Option2, 3480, 1260, 1140, 255);

    Combo6 = combo(area, {}, {}, u"Auswahl der Baureihe mit der Sie arbeiten."_s);
    place(Combo6, 3810, 1980, 780, 315);
    // Kept hidden; the batch run's lamp timer shows its flag in Option5.
    Option5 = new QRadioButton(area);
    Option5->setAutoExclusive(false);
    Option5->setVisible(false);
    Check1 = new QCheckBox(area);
    Check1->setVisible(false);

    Multiinstanz_Check = new QCheckBox(u"Multi"_s, area);
    Multiinstanz_Check->setToolTip(u"Rigbox32 - Multiinstanz-Betrieb"_s);
    place(Multiinstanz_Check, 3810, 2340, 780, 255);
}

void Form1::fitFlashOptions(QWidget* area)
{
    // The kit's sizes are for its own screen font. Where this one needs more
    // room for the label, the seven digits of the ZB number or three rows of
    // the file list, the controls get it: the frame grows, and what lies
    // beside it moves right, what lies below it moves down.
    const QRect before = Frame1->geometry();
    const int labelEnd = Label1->x() + Label1->sizeHint().width();
    Label1->resize(std::max(Label1->width(), labelEnd - Label1->x()), Label1->height());
    const QFontMetrics digits = Text1->fontMetrics();
    // A line edit's size hint holds 17 average characters besides its frame and margins.
    const int textWidth = Text1->sizeHint().width() - 17 * digits.horizontalAdvance(u'x')
        + digits.horizontalAdvance(u"0000000"_s);
    Text1->setGeometry(std::max(Text1->x(), labelEnd + px(60)), Text1->y(), std::max(Text1->width(), textWidth),
                       std::max(Text1->height(), Text1->sizeHint().height()));

    File1->addItem(u"0"_s);
    const int rowHeight = File1->sizeHintForRow(0);
    File1->clear();
    File1->resize(File1->width(), std::max(File1->height(), 3 * rowHeight + 2 * File1->frameWidth()));

    // The frame's border inside its right and lower edges.
    Frame1->ensurePolished();
    const QRect inside = Frame1->contentsRect();
    const int widthNeeded = std::max(Text1->geometry().right(), File1->geometry().right()) + Frame1->width() - inside.right();
    const int heightNeeded
        = std::max(Text1->geometry().bottom(), File1->geometry().bottom()) + Frame1->height() - inside.bottom();
    const int right = std::max(0, widthNeeded - Frame1->width());
    const int down = std::max(0, heightNeeded - Frame1->height());
    Frame1->resize(Frame1->width() + right, Frame1->height() + down);
    for (QWidget* control : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = control->geometry();
        if (control == Frame1)
            continue;
        if (place.top() > before.bottom())
            control->move(place.x(), place.y() + down);
        else if (place.left() > before.right() && place.top() <= before.bottom() && place.bottom() >= before.top())
            control->move(place.x() + right, place.y());
    }
}

void Form1::createInterfacePanel(QWidget* area)
{
    Frame2 = new QGroupBox(u"CORVANE-Interface:"_s, area);
    place(Frame2, 120, 1560, 3615, 1095);

    Combo1 = combo(Frame2, {});
    place(Combo1, 120, 240, 2295, 315);
    Combo3 = combo(Frame2, {}, u"_"_s);
    place(Combo3, 2475, 240, 495, 315);
    APItrc_Value = combo(Frame2, {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s}, {}, u"Api Trace Value"_s);
    place(APItrc_Value, 3000, 240, 495, 315);

    // Remote host, configuration button and CAN speed share one place.
    Combo2 = combo(Frame2, {}, {}, u"Remote PC"_s, u"IP Host-Name"_s);
    place(Combo2, 120, 600, 1575, 315);
    Combo2->setVisible(false);
    Command8 = new QPushButton(u"Konfiguration"_s, Frame2);
    Command8->setToolTip(u"Konfiguration CORVANE<-> UNITs"_s);
    place(Command8, 120, 600, 1575, 315);
    Command8->setVisible(false);
    Combo7 = combo(Frame2, {u"HIGHSPEED"_s, u"LOWSPEED"_s});
    place(Combo7, 120, 600, 1575, 315);
    Combo7->setVisible(false);
    Label_Interface_Version = new QLabel(u"-?-"_s, Frame2);
    Label_Interface_Version->setToolTip(u"Interface Software Version"_s);
    place(Label_Interface_Version, 1755, 600, 660, 315);
    Combo_RetryComm = combo(Frame2, {u"0"_s, u"1"_s});
    place(Combo_RetryComm, 2475, 600, 495, 315);
    IfhTrc_Value = combo(Frame2, {u"0"_s, u"1"_s, u"2"_s, u"3"_s}, {}, u"Ifh Trace Value"_s);
    place(IfhTrc_Value, 3000, 600, 495, 315);

    Combo5 = combo(Frame2, {}, {}, u"Remote Mode"_s, u"Remote Mode"_s);
    place(Combo5, 120, 960, 2295, 315);
    Combo5->setVisible(false);
    DD_Port = combo(Frame2, {u"6801"_s, u"6802"_s}, {}, u"Remote Port"_s, u"Port"_s);
    DD_Port->setEnabled(false);
    place(DD_Port, 2475, 960, 1020, 315);

    // The connection-manager rows, shown only for remote interfaces with a mode.
    struct RemoteRow {
        QPushButton*& button;
        QRadioButton*& option;
        QLabel*& label;
        int top;
        int labelWidth;
    };
    for (const RemoteRow& row : {RemoteRow {Command12, Option3, Label3, 1320, 735},
                                 RemoteRow {Command13, Option4, Label4, 1560, 495}}) {
        row.button = new QPushButton(Frame2);
        place(row.button, 120, row.top, 2295, 255);
        row.option = new QRadioButton(Frame2);
        place(row.option, 2520, row.top, 255, 195);
        row.label = new QLabel(Frame2);
        place(row.label, 2760, row.top, row.labelWidth, 255);
        for (QWidget* control : std::initializer_list<QWidget*> {row.button, row.option, row.label})
            control->setVisible(false);
    }

    // The tester address is one of its list's entries; nothing can be typed.
    // It shows the default F1 until the start-up shows the stored one, so no
    // tool is started without an address.
    Tester_ID = new QComboBox(area);
    Tester_ID->addItems({u"F1"_s, u"F2"_s, u"F3"_s, u"F4"_s, u"F5"_s, u"FA"_s, u"FB"_s, u"FC"_s, u"FD"_s});
    Tester_ID->setCurrentIndex(0);
    place(Tester_ID, 3810, 1620, 780, 315);
}

void Form1::createStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setSizeGripEnabled(false);
    // The panels and the notice line are one permanent widget, which no
    // passing message (a menu item's status tip) hides.
    auto* all = new QWidget(StatusBar1);
    auto* rows = new QVBoxLayout(all);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    // Its text never widens the window: the notices fit themselves to it.
    NoticeLine = new QLabel(all);
    NoticeLine->setTextFormat(Qt::PlainText);
    NoticeLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    NoticeLine->setVisible(false);
    rows->addWidget(NoticeLine);
    auto* panels = new QHBoxLayout;
    rows->addLayout(panels);
    // Widths at creation 3264, 3617 and 1307 twips, kept as proportions so
    // the panels share the window's width.
    const int widths[] = {3264, 3617, 1307};
    for (int index = 0; index < 3; ++index) {
        auto* label = new QLabel(all);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels->addWidget(label, widths[index]);
        StatusPanels[index] = label;
    }
    StatusBar1->addPermanentWidget(all, 1);
    panel(3).setText(u"Netz?"_s);
    panel(3).setToolTip(u"Check online user -> \"click\""_s);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int index = 0; index < 3; ++index) {
            if (watched == StatusPanels[index])
                emit panelClicked(index + 1);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
    hide();
    services_.programEnd.request();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The close box asks the program; the window goes only through unload().
    if (!unloaded_) {
        event->ignore();
        emit closeBoxClicked();
    }
}

void Form1::setTopMost(bool on)
{
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing the flags hides a shown window; Qt keeps its geometry.
    if (shown)
        show();
}

void Form1::setWindowSizeTwips(int heightTwips, int widthTwips)
{
    // Where the controls or the menu bar need more room at the window's
    // fonts than the kit's size gives, the window grows.
    QWidget* area = centralWidget();
    const QRect controls = area->childrenRect();
    const int width = std::max({px(widthTwips - borderWidthTwips), controls.right() + 1 + px(borderWidthTwips),
                                menuBar()->sizeHint().width()});
    const int height = std::max(px(heightTwips - nonClientHeightTwips), controls.bottom() + 1 + px(bottomMarginTwips));
    area->setFixedSize(width, height);
}

QLabel& Form1::panel(int position) const
{
    return *StatusPanels.at(position - 1);
}

}
