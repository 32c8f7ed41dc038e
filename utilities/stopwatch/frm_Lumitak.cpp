/*
 * Builds the two-row stopwatch window and keeps it current. A button click goes through
 * StopwatchPair and relabels the pressed rows' buttons, and a half-second timer refreshes only
 * running rows through readingOf. Boxes are reached through the kText1 and kText2 index tables.
 * Because the layout has a fixed size, widening the hours boxes as hours gain digits resizes the
 * window.
 */
#include "utilities/stopwatch/frm_Lumitak.h"

#include "platform/text/Regional.h"
#include "utilities/stopwatch/StopwatchReading.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace lumitak {

namespace {

// Box indexes of each row in Text1 (hours, minutes, seconds) and Text2
// (total seconds, minutes, hours).
constexpr int kText1[2][3] = {{0, 1, 2}, {5, 4, 3}};
constexpr int kText2[2][3] = {{0, 3, 4}, {1, 2, 5}};

// The boxes are display-only: without focus, Tab skips them and keyboard focus stays on the
// buttons.
QLineEdit* readOnlyBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// As wide as four digits, and wider where the text with the box's frame and
// inner margins needs more (hours count on without end). QLineEdit's size
// hint is 17 'x' wide besides its frame and margins.
int digitBoxWidth(const QLineEdit* box)
{
    const QFontMetrics metrics = box->fontMetrics();
    // The size hint minus 17 'x' widths leaves what the frame and margins take. For example, a
    // 120-pixel hint with a 6-pixel 'x' leaves 18.
    const int frameAndMargins = box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    return std::max(metrics.horizontalAdvance(QStringLiteral("0000")), metrics.horizontalAdvance(box->text()) + frameAndMargins);
}

}

// CustomizeWindowHint with only the title and close hints asks for a window without minimize and
// maximize buttons.
frm_Lumitak::frm_Lumitak(const kit::Clock& clock, const QString& makerAddress, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , watches_(clock)
{
    setWindowTitle(QStringLiteral("Timer /  ") + makerAddress);

    QFont digits = font();
    digits.setPointSize(digits.pointSize() * 2);
    digits.setBold(true);

    const QString timeCaptions[3] = {QStringLiteral("Stunden:"), QStringLiteral("Minuten:"), QStringLiteral("Sekunden:")};
    const QString totalCaptions[3] = {QStringLiteral("Sekunden gesamt:"), QStringLiteral("Minuten gesamt:"), QStringLiteral("Stunden gesamt:")};
    const QString totalTips[3] = {QStringLiteral("Sekunden gesamt."), QStringLiteral("Minuten gesamt."), QStringLiteral("Stunden gesamt.")};

    auto* grid = new QGridLayout(this);
    // SetFixedSize makes the window follow the layout's size hint. It therefore grows when
    // fitHoursBoxes widens the hours boxes, and it cannot be resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    for (int row = 0; row < 2; ++row) {
        const int top = row * 3;
        // Per row, Label1 holds the row number at row*3 and the two colons at row*3+1 and row*3+2.
        // Label2 holds three time captions followed by three total captions.
        Label1[row * 3] = new QLabel(row == 0 ? QStringLiteral("1.") : QStringLiteral("2."), this);
        Label1[row * 3]->setFont(digits);
        grid->addWidget(Label1[row * 3], top + 1, 0);
        for (int part = 0; part < 3; ++part) {
            QLineEdit* box = readOnlyBox(this);
            box->setFont(digits);
            box->setAlignment(Qt::AlignCenter);
            // The box is still empty here, so it starts four digits wide.
            box->setFixedWidth(digitBoxWidth(box));
            Text1[kText1[row][part]] = box;
            Label2[row * 6 + part] = new QLabel(timeCaptions[part], this);
            grid->addWidget(Label2[row * 6 + part], top, 1 + part * 2);
            grid->addWidget(box, top + 1, 1 + part * 2);
            if (part < 2) {
                QLabel* colon = new QLabel(QStringLiteral(":"), this);
                colon->setFont(digits);
                Label1[row * 3 + 1 + part] = colon;
                grid->addWidget(colon, top + 1, 2 + part * 2);
            }
        }
        auto* totals = new QGridLayout;
        for (int part = 0; part < 3; ++part) {
            QLineEdit* box = readOnlyBox(this);
            box->setAlignment(Qt::AlignRight);
            box->setToolTip(totalTips[part]);
            Text2[kText2[row][part]] = box;
            Label2[row * 6 + 3 + part] = new QLabel(totalCaptions[part], this);
            totals->addWidget(Label2[row * 6 + 3 + part], part, 0);
            totals->addWidget(box, part, 1);
        }
        // The totals sit in column 6 and span both grid rows of this stopwatch row.
        grid->addLayout(totals, top, 6, 2, 1);
        Command1[row] = new QPushButton(QStringLiteral("Start Stop"), this);
        grid->addWidget(Command1[row], top, 7, 2, 1);
        grid->setRowMinimumHeight(top + 2, 8);
    }
    Command1[2] = new QPushButton(QStringLiteral("Start Toggle Stop"), this);
    grid->addWidget(Command1[2], 6, 0, 1, 8);

    for (int index = 0; index < 3; ++index)
        connect(Command1[index], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });

    Timer1 = new QTimer(this);
    // Two ticks a second keep the whole-second display within half a second of the clock.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frm_Lumitak::Timer1_Timer);
    Timer1->start();
}

// Only the pressed rows are relabelled, using the state press() has just set. Pressing button 0 on
// a standing watch makes its button "Stop 1", and button 2 relabels both.
void frm_Lumitak::Command1_Click(int Index)
{
    watches_.pressButton(Index);
    for (int row = 0; row < 2; ++row) {
        if (Index != row && Index != 2)
            continue;
        const QString number = QString::number(row + 1);
        Command1[row]->setText((watches_.watch(row).isRunning() ? QStringLiteral("Stop ") : QStringLiteral("Start ")) + number);
    }
}

void frm_Lumitak::Timer1_Timer()
{
    // A standing row keeps the texts of its last refresh, because elapsed() would go on counting
    // from its last press.
    for (int row = 0; row < 2; ++row) {
        if (watches_.watch(row).isRunning())
            showRow(row);
    }
}

void frm_Lumitak::fitHoursBoxes()
{
    // The rows' hours boxes share a column: both are as wide as the wider
    // needs, so neither row opens a gap before its ":".
    QLineEdit* first = Text1[kText1[0][0]];
    QLineEdit* second = Text1[kText1[1][0]];
    const int width = std::max(digitBoxWidth(first), digitBoxWidth(second));
    first->setFixedWidth(width);
    second->setFixedWidth(width);
}

void frm_Lumitak::showRow(int row)
{
    // For 3725 s this gives hours 01, minutes 02, seconds 05 and total seconds 3725. Total minutes
    // are 62 with 08 hundredths and total hours 1 with 03 hundredths, each using the locale's
    // separator.
    const StopwatchReading reading = readingOf(watches_.watch(row).elapsed(), kit::text::regionalLocale());
    QLineEdit* hours = Text1[kText1[row][0]];
    hours->setText(reading.hours);
    // The refit runs after the hours text changes, so both rows' hours boxes widen together once
    // the hours text outgrows the box.
    fitHoursBoxes();
    Text1[kText1[row][1]]->setText(reading.minutes);
    Text1[kText1[row][2]]->setText(reading.seconds);
    Text2[kText2[row][0]]->setText(reading.totalSeconds);
    Text2[kText2[row][1]]->setText(reading.totalMinutes);
    Text2[kText2[row][2]]->setText(reading.totalHours);
}

}
