#pragma once

#include "common/errors/StepRunner.h"
#include "core/pathsettings/PathRows.h"
#include "platform/paths/PathMapper.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kit {
class IniAccess;
}

namespace quilmar {

class QuilmarSettings;

// "Pfad-Einstellungen": the editor of the tool-folder table quilmar.ini, one
// section (APP or TOOL) at a time, one row per file: its name, the folder
// that holds it, a browse button and, in APP, the tool's installed flag. A
// folder is written the moment the row's file is found in it; the row shows
// green when the file is there, red when not.
class frm_path : public QDialog {
    Q_OBJECT
public:
    struct Services {
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        QuilmarSettings& settings;
        QString programFolder; // Windows form
        // The file picker, modal, with its file pattern, caller tag and
        // folder (empty: its own current folder). A folder that is not there
        // throws AppError 76 before the picker shows.
        std::function<void(const QString& pattern, const QString& tag, const QString& folder)> pick;
    };

    explicit frm_path(const Services& services, QWidget* parent = nullptr);

    std::array<QLabel*, pathRowCount> Label1 {};      // the row's file name
    std::array<QLineEdit*, pathRowCount> Text1 {};    // the folder that holds it
    std::array<QPushButton*, pathRowCount> Command1 {}; // "..."
    std::array<QCheckBox*, pathRowCount> Check1 {};   // the tool's flag (APP)
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr; // the section shown: "APP" or "TOOL"
    QLabel* Label4 = nullptr;
    QPushButton* Command2 = nullptr;     // "Applikationen"
    QPushButton* Command3 = nullptr;     // "Tool-Dateien"
    QPushButton* close_cancle = nullptr; // "ok"

    void Form_Load();
    void LoadSection(const QString& section);
    void Command2_Click();
    void Command3_Click();
    void close_cancle_Click();
    void Check1_Click(int index);
    // The row check.
    void Text1_Change(int index);
    // Browse for the row's folder.
    void Command1_Click(int index);

    // Sets a row's text from code; a change runs the row check, as typing does.
    void setRowText(int index, const QString& text);

private:
    QString tableFile() const;
    void showSection(const QString& section);
    void colour(int index, const QColor& colour);
    void uncolour(int index);
    void tickAndRun(int index, bool checked);

    Services services_;
    kit::StepRunner steps_;
};

}
