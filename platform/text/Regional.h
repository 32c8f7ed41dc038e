#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// The regional settings of the German Windows workstations the kit was made
// for, whatever this machine's language: the dates, times and numbers that
// the programs show or build into texts read as they read there.
namespace kit::text {

// German numbers: a decimal comma, a point between thousands.
QLocale regionalLocale();

// The short date, "15.12.2026".
QString shortDateText(const QDate& date);

// The time, "04:23:52".
QString timeText(const QTime& time);

}
