#pragma once

#include "tools/jobs/JobServices.h"

#include <QString>

class QAction;

namespace quilmar {

class ChosenInterface;
class JobCommand;

// The controls the test-stand commands work on.
struct TestStandControls {
    QAction& PS10_PW;      // checked: supply voltage on
    QAction& PS10_AUFN;    // checked: fixture on
};

// The test-stand unit of the Vexa interface card (description "VEXA_PC3"):
// switches the supply voltage of the control unit under test and its fixture.
// Both commands act only while the interface box shows exactly "VEXA"; the
// check marks show what the last successful switch set.
class TestStand {
public:
    TestStand(const JobServices& services, const ChosenInterface& chosen, const TestStandControls& controls);

    void PS10_PW_Click();
    void PS10_AUFN_Click();

    // The last supply value and slide results, kept for the program's run.
    const QString& TestStandVoltage() const { return voltage_; }
    const QString& TestStandLeftSlide() const { return leftSlide_; }
    const QString& TestStandRightSlide() const { return rightSlide_; }

private:
    bool vexaSelected() const;
    // Whether the unit has a supply; asks to switch it on while it reads "0".
    bool supplyPresent(JobCommand& command);
    // A job's failure: its status text alone; without a status the headline
    // and the runtime's error text, as for a supply that cannot be read.
    void showFailure(const QString& headline, const QString& status, const QString& errorText);

    JobServices services_;
    const ChosenInterface& chosen_;
    TestStandControls controls_;
    QString voltage_;
    QString leftSlide_;
    QString rightSlide_;
};

}
