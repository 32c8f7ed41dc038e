#pragma once

#include "utilities/stopwatch/Stopwatch.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace lumitak {

// The stopwatch window: two rows of elapsed time and totals, a start/stop
// button per row and one button that toggles both.
class frm_Lumitak : public QWidget {
    Q_OBJECT
public:
    frm_Lumitak(const kit::Clock& clock, const QString& makerAddress, QWidget* parent = nullptr);

    // Elapsed hours, minutes, seconds: row 1 at 0, 1, 2; row 2 at 5, 4, 3.
    std::array<QLineEdit*, 6> Text1{};
    // Totals in seconds, minutes, hours: row 1 at 0, 3, 4; row 2 at 1, 2, 5.
    std::array<QLineEdit*, 6> Text2{};
    // Start/stop of row 1 and row 2, and the toggle of both.
    std::array<QPushButton*, 3> Command1{};
    // "1." / "2." and the ":" separators, three per row.
    std::array<QLabel*, 6> Label1{};
    // Captions of the six boxes, six per row.
    std::array<QLabel*, 12> Label2{};
    QTimer* Timer1 = nullptr;

    void Command1_Click(int Index);
    void Timer1_Timer();

private:
    void showRow(int row);
    void fitHoursBoxes();

    StopwatchPair watches_;
};

}
