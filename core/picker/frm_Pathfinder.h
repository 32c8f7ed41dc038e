#pragma once

#include "common/errors/StepRunner.h"
#include "platform/paths/PathMapper.h"

#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;

namespace quilmar {

class DirListBox;
class DriveListBox;
class FileListBox;
class QuilmarSettings;
struct ProgramState;

// "Pfad wählen": the user walks drives and folders and takes one file. The
// caller sets the file pattern, the caller tag (Tag) and, if it likes, the
// folder, then shows the window modally; "Übernehmen und beenden" hands the
// pick to the caller the tag names and closes, "Abbrechen" closes.
class frm_Pathfinder : public QDialog {
    Q_OBJECT
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        QuilmarSettings& settings;
    };

    // Where a pick goes: the editor choice lists the new own editor again;
    // a row of the path settings gets the folder of the picked file.
    struct Callers {
        std::function<void()> editorPicked;
        std::function<void(int row, const QString& folder)> pathRowPicked;
    };

    frm_Pathfinder(const Services& services, const Callers& callers, QWidget* parent = nullptr);
    ~frm_Pathfinder() override;

    // Starts in the program's current folder with the pattern "*.exe".
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QPushButton* Command1 = nullptr; // "Übernehmen und beenden"
    QPushButton* Command2 = nullptr; // "Abbrechen"

    // The caller tag: "EDITOR", or "frm_path.Text1(" row ")".
    QString Tag;

    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    void Command1_Click();
    void Command2_Click();

private:
    void chooseFolder(const QString& folder);

    Services services_;
    Callers callers_;
    kit::StepRunner steps_;
    QString picked_;       // folder, "\" and file name of the clicked file
    QString pickedFolder_; // the folder that listed it
};

}
