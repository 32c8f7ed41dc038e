#pragma once

#include <QStringList>

namespace quilmar {

class StartUpStatements;

// What the start-up fills in the flash options, in this order, each
// statement run through the start-up's statements.
class FlashOptionsStartUp {
public:
    virtual ~FlashOptionsStartUp() = default;

    // The stored series.
    virtual void showSeries(StartUpStatements& statements) = 0;
    // The flash tool's AIF switches, one lamp each.
    virtual void showFlashSwitches(StartUpStatements& statements) = 0;
    // The tool set's multi-instance switch, the ZB number and the Komfort or
    // Experten mode from the tools' INI files; a missing file is reported.
    virtual void readToolSettings(StartUpStatements& statements) = 0;
    // The series list of the program's data file; the chosen series stays chosen.
    virtual void replaceSeries(const QStringList& series, StartUpStatements& statements) = 0;
};

}
