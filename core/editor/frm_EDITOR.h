#pragma once

#include "common/errors/StepRunner.h"
#include "platform/paths/PathMapper.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kit {
class TraceWriter;
}

namespace quilmar {

class QuilmarSettings;
struct ProgramState;

// "Editor Auswählen": the choice of the editor program that shows every text
// file (EditorPath). A click in the list changes the editor for the rest of
// the run; "Übernehmen" and a double click also keep it in the setting
// EDITOR. The user's own editor, picked with " suchen", is kept in
// User_EDITOR and listed last.
class frm_EDITOR : public QDialog {
    Q_OBJECT
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        QuilmarSettings& settings;
        kit::TraceWriter& trace;
        // The file picker, modal, for programs ("*.exe") and the tag "EDITOR".
        std::function<void()> pickOwnEditor;
    };

    explicit frm_EDITOR(const Services& services, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr; // the editor about to be taken
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* Command_Open = nullptr; // " suchen"
    QPushButton* Erase = nullptr;        // " löschen"
    QPushButton* OKButton = nullptr;     // "Übernehmen"
    QPushButton* CancelButton = nullptr; // "Abbrechen"

    // Lists the editors anew and shows the current one; also run when the
    // own editor changed while the window is open.
    void Form_Load();

    void List1_Click();
    void List1_DblClick();
    void OKButton_Click();
    void CancelButton_Click();
    void Command_Open_Click();
    void Erase_Click();

private:
    // The kit's form for this window's failures, also written to trace file 2.
    kit::ErrorForm failureForm(const QString& procedure) const;
    QString clickedEntry() const;

    Services services_;
    kit::StepRunner steps_;
};

}
