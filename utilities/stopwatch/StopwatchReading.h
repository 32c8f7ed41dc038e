#pragma once

#include <QLocale>
#include <QString>

#include <chrono>

namespace lumitak {

// The six texts of one stopwatch row.
struct StopwatchReading {
    QString hours;
    QString minutes;
    QString seconds;
    QString totalSeconds;
    QString totalMinutes;
    QString totalHours;
};

// Hours, minutes and seconds with at least two digits (hours go past 24);
// total seconds as a plain number; total minutes and hours rounded half up
// to two decimals, with the locale's decimal separator and no grouping.
StopwatchReading readingOf(std::chrono::seconds elapsed, const QLocale& locale);

}
