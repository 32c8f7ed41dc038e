#pragma once

#include "core/controls/ControlValue.h"
#include "interface/choice/ObdUnitList.h"
#include "interface/choice/SelectionSteps.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/support/ComboEntries.h"

#include <QComboBox>

#include <string>

namespace quilmar::test {

// The panel procedures the selection and the remote boxes call, recorded in
// the log ("IdentifyInterface", "SetFormLayout(1)", "Combo3_Click"), and the
// OBD window's unit list.
class RecordingSelectionSteps : public SelectionSteps, public ObdUnitList {
public:
    explicit RecordingSelectionSteps(Log& log) : log_(log) {}

    void IdentifyInterface() override
    {
        log_.push_back("IdentifyInterface");
        if (onIdentify)
            onIdentify();
    }
    void SetFormLayout(int layout) override { log_.push_back("SetFormLayout(" + std::to_string(layout) + ")"); }
    void Combo3_Click() override
    {
        log_.push_back("Combo3_Click");
        if (onUnitClick)
            onUnitClick();
    }
    void clearObdUnits() override { obdUnits.clear(); }
    void addObdUnit(const QString& unit) override { obdUnits += unit; }

    std::function<void()> onIdentify;
    std::function<void()> onUnitClick;
    QStringList obdUnits;

private:
    Log& log_;
};

// The main window's installation with what the interface panel reads: the
// driver tool, obd.ini, REMOTE.INI, the host histories, the kernel driver and
// the CAN driver's registrations (channels 0 and 3, and one at "94").
class PanelSetup : public MainWindowSetup {
public:
    PanelSetup()
    {
        write("C:\\QUILMAR\\quilmar.ini",
              "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nobd.ini=C:\\CORVANE\\BIN\n[Tool]\nWfxUser.dat=C:\\DATA\n");
        write("C:\\QUILMAR\\quilmar.dat", "[load-data]\nServer=WERKSTATT01,LOCALHOST,\nBRIMO=BRIMO01,\n");
        write("C:\\QUILMAR\\VADDAPPL.EXE", "");
        write("C:\\CORVANE\\BIN\\obd.ini", "[OBD]\nPORT=COM1\n[UNIT_A]\nPORT=COM2\n");
        write("C:\\CORVANE\\BIN\\REMOTE.INI", "[BRIMO_WERK]\nRemoteHost=BRIMO01\nPort=6801\nqm_info=Werkstatt\n"
                                              "[BRIMO_LABOR]\nRemoteHost=BRIMO02\nPort=6802\n");
        write("C:\\WINDOWS\\system32\\DRIVERS\\DirectNT.sys", "");
        registerChannels();
    }

    // The registrations as the driver's tool writes them.
    void registerChannels()
    {
        std::string text = "REGEDIT4\n";
        for (const auto& [channel, value] : {std::pair {0, "00000001"}, {3, "00000002"}, {5, "0000005e"}}) {
            text += "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane" + std::to_string(channel) +
                    "]\n\"hwChannel\"=dword:" + value + "\n";
        }
        kit::test::writeFile(temp / "registry.reg", crLf(text));
    }

    bool channelRegistered(int channel) const
    {
        return registry.keyExists("SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane" + std::to_string(channel));
    }

    static std::string crLf(const std::string& text)
    {
        std::string bytes;
        for (char c : text)
            bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return bytes;
    }

    static QStringList entries(const QComboBox& box) { return kit::test::entries(box); }

    RecordingSelectionSteps steps {log};
};

}
