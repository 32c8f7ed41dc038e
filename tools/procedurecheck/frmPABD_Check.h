#pragma once

#include "common/errors/StepRunner.h"
#include "tools/procedurecheck/ProcedureValues.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;

namespace kit {
class FileOperations;
class IniAccess;
class PathMapper;
class Prompter;
}

namespace quilmar {

class DirListBox;
class DriveListBox;
class FileListBox;
class QuilmarSettings;
class ToolFolderTable;

// "PABD --> SG - Checker": checks a flash-procedure file (*.ips) against the
// flash tool's key file sgidc.as2. "PABD auswerten." reads the procedure's
// family, AIF parameters, key type and revision and lists the keys of that
// family; "SG Testen" compares the key types, shows the parameters and the
// revision's lines of PABDName.dat. "Close" keeps the folder in quilmar.ini
// [PABD-CHECK] SCANPATH and rewrites that file upper-cased and trimmed;
// closing the window otherwise writes nothing.
class frmPABD_Check : public QDialog {
    Q_OBJECT
public:
    struct Services {
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        QuilmarSettings& settings;
        const ToolFolderTable& tools;
        kit::FileOperations& files;
        // The program folder in Windows form (PABDName.dat).
        QString programFolder;
    };

    explicit frmPABD_Check(const Services& services, QWidget* parent = nullptr);
    ~frmPABD_Check() override;

    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr; // "*.ips"
    QPushButton* Command1 = nullptr; // "PABD auswerten."
    QComboBox* Combo1 = nullptr;     // the keys found
    QPushButton* Command2 = nullptr; // "SG Testen"
    QCheckBox* Check1 = nullptr;     // "Vorlagedatei anzeigen?"
    QCheckBox* Check2 = nullptr;     // "Prüfdatei anzeigen?"
    QPushButton* Close = nullptr;
    QProgressBar* ProgBar1 = nullptr;

    void Drive1_Change();
    void Dir1_Change();
    void File1_DblClick();
    void Combo1_Click();
    void Combo1_LostFocus();
    void Check1_Click();
    void Check2_Click();
    void Command1_Click();
    void Command2_Click();
    void SaveSettingsAndClose();

    // What the last "PABD auswerten." read.
    const procedurecheck::ProcedureValues& procedureValues() const { return values_; }
    const QString& keyFileKeyType() const { return keyType_; }

private:
    void Form_Load();
    void chooseFolder(const QString& folder);
    // Command2 can be pressed exactly when Combo1 shows a text.
    void enableTest();
    // A file's lines; a failing read is reported and tried once more.
    std::optional<QStringList> readLines(const QString& path);
    QString toolTableFile() const;

    Services services_;
    kit::StepRunner steps_;
    procedurecheck::ProcedureValues values_;
    QString keyType_;
};

}
