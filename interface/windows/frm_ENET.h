#pragma once

#include "core/paths/ToolFolder.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kit {
class Clock;
class HostProbe;
class IniAccess;
class PathMapper;
class ProcessStarter;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class ToolFolderTable;

// " ENET-Configuration": the vehicle gateway of the network interface (a host
// or automatic detection), the two tester addresses and the header format,
// in [xethernet] of the runtime INI. The switch, the addresses and the
// format are written when they change; a typed host only by "Submit IP/HOST"
// after it has answered. Loading writes the defaults of missing keys and
// stores the header format as the option it shows; it never changes the
// stored host or tester addresses.
class frm_ENET : public QDialog {
    Q_OBJECT

public:
    // unload: closes and unloads this window.
    struct Services {
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
        kit::Clock& clock;
        kit::HostProbe& hostProbe;
        kit::ProcessStarter& processes;
        // The program folder in Windows form.
        QString programFolder;
    };

    frm_ENET(const Services& services, std::function<void()> unload, QWidget* parent = nullptr);

    QCheckBox* Check_Autodetect;
    QLineEdit* RemoteHost;
    QPushButton* Host_Test;
    QPushButton* Command3; // submit the host
    QPushButton* ZGW_Search;
    std::array<QComboBox*, 2> Tester_ID {};
    QRadioButton* Option1; // 6-byte header
    QRadioButton* Option2; // 3-byte header
    QPushButton* Command1; // close

    void Form_Load();
    void Check_Autodetect_Click();
    void RemoteHost_Change();
    void Host_Test_Click();
    void Command3_Click();
    void Tester_ID_Click(int index);
    void Option1_Click();
    void Option2_Click();
    void ZGW_Search_Click();
    void Command1_Click();

private:
    void createControls();
    void connectHandlers();
    bool run(const std::function<void()>& step);
    QString read(const QString& key);
    void write(const QString& key, const QString& value);
    void loadHost();
    void loadTesterAddresses();
    void loadHeaderFormat();
    void showHostState(bool autodetect);

    Services services_;
    std::function<void()> unload_;
    // The runtime INI as found when the window was set up.
    ToolPath runtimeIni_;
};

}
