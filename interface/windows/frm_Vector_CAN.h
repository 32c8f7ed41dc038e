#pragma once

#include "interface/windows/VectorDriver.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kit {
class IniAccess;
class MachineRegistry;
class Prompter;
class TraceWriter;
}

namespace quilmar {

struct ProgramState;

// "Vector CAN-Konfiguration": per unit of the CAN interface, the driver
// channel it uses with the channel's bit rate, the battery and ignition
// simulation, the driver's error messages and the tester address, all in
// Can32.ini. Every choice is written at once; showing a unit's settings
// writes nothing, so a stored value the window cannot show as it stands
// stays as it was until the user changes it.
//
// A unit is named by its letter ("_", "A" ... "O"): its section is Tester_<n>
// with n 0 for "_" and 1 to 15 for the letters, and its driver channel is n.
// A channel entry "CORVANE_<k>" stands for driver channel k - 1.
class frm_Vector_CAN : public QDialog {
    Q_OBJECT

public:
    // Combo3_Click: the main window's unit selection. unload: closes and
    // unloads this window.
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        kit::IniAccess& ini;
        kit::MachineRegistry& registry;
        // Windows user names (upper case) that see the developer controls.
        QStringList developerUsers;
    };

    frm_Vector_CAN(const Services& services, std::function<void()> Combo3_Click, std::function<void()> unload,
                   QWidget* parent = nullptr);

    QComboBox* Combo2;    // unit
    QComboBox* Combo1;    // channel
    QComboBox* Combo4;    // bit rate
    QLabel* Label4;       // hardware type
    QLabel* Label5;       // hardware channel
    QCheckBox* Check2;    // driver error messages off
    QCheckBox* Check1;    // battery and ignition simulation
    QComboBox* Tester_ID;
    QPushButton* Command1;
    QPushButton* Command2;

    void Form_Load();
    void Combo2_Click();
    void Combo1_Click();
    void Combo4_Click();
    void Check1_Click();
    void Check2_Click();
    void Tester_ID_Click();
    void Command1_Click();
    void Command2_Click();
    void chk_HW_Parameter(int driverChannel);

private:
    void createControls();
    void connectHandlers();
    bool run(const QString& procedure, const std::function<void()>& step);
    void enableUnitControls();
    void showSwitches(const QString& section);
    void showTester(const QString& section);
    void showBitRate();
    QString unitSection() const;
    QString read(const QString& section, const QString& key);
    void write(const QString& section, const QString& key, const QString& value);

    Services services_;
    VectorDriver driver_;
    std::function<void()> Combo3_Click_;
    std::function<void()> unload_;
};

}
