#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QPushButton;

namespace kit {
class IniAccess;
class PathMapper;
class Prompter;
class SerialPorts;
class ShellOpener;
class TraceWriter;
}

namespace quilmar {

class ToolFolderTable;
struct ToolPath;

// "OBD-Konfiguration": the serial port and hardware type of each unit of the
// OBD interface, in obd.ini. Setting the window up probes the serial ports;
// the interface selection fills its unit list, which sets it up. Every
// choice is written at once.
class frm_OBD : public QDialog {
    Q_OBJECT

public:
    // unload: closes and unloads this window.
    struct Services {
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
        kit::SerialPorts& serialPorts;
        kit::ShellOpener& shell;
        // The program folder in Windows form.
        QString programFolder;
    };

    frm_OBD(const Services& services, std::function<void()> unload, QWidget* parent = nullptr);

    QComboBox* Combo2; // unit
    QComboBox* Combo1; // port
    QComboBox* Combo3; // hardware
    QPushButton* Command1;
    QPushButton* Command3; // information on lost connections over USB

    // The unit list as the interface selection fills it: entries added
    // select none.
    void clearUnits();
    void addUnit(const QString& unit);

    void Form_Load();
    void Combo2_Click();
    void Combo1_Click();
    void Combo3_Click();
    void Command1_Click();
    void Command3_Click();

private:
    void createControls();
    void connectHandlers();
    // The unit's section and key of a value: [OBD] for unit "_", else [UNIT_<u>].
    QString section(const QString& unit) const;
    void writeChoice(const QString& key, const QComboBox& list);
    ToolPath obdIni() const;

    Services services_;
    std::function<void()> unload_;
};

}
