#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QDialog>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kit {
class IniAccess;
}

namespace quilmar {

struct ProgramState;

// What the window and its opening work with.
struct RuntimeErrorServices {
    ProgramState& state;
    kit::Prompter& prompter;
    const kit::PathMapper& paths;
    kit::IniAccess& ini;
    QString programFolder; // Windows form
};

// CORVANE.err in the program folder: one section per runtime error code. The
// window opens only for a code whose section has a Fehlertext.
bool hasExplanation(const RuntimeErrorServices& services, const QString& code);

// "CORVANE-Fehlerbehandlung": message, meaning, causes and remedy of a runtime
// error from CORVANE.err, and the user's own note on it, kept in the same file.
class frm_corvane_fehler : public QDialog {
    Q_OBJECT
public:
    explicit frm_corvane_fehler(const RuntimeErrorServices& services, QWidget* parent = nullptr);

    // The note box holds at most this many characters.
    static constexpr int NoteLength = 350;

    std::array<QLabel*, 5> Label1 {};
    // 0 Fehlertext, 1 Bedeutung, 2 Ursachen, 3 Fehlerbehebung (read-only),
    // 4 the user's note.
    std::array<QPlainTextEdit*, 5> Text1 {};
    QPushButton* Command1 = nullptr;

    // Shows the explanation of the code, which the window keeps as its tag.
    void fill(const QString& code);

    // "Save and Close": keeps the note (an erased note is removed) and
    // unloads the window. A note the file cannot hold is refused and the
    // window stays.
    void Command1_Click();

    const QString& tag() const { return tag_; }

private:
    void limitNote();

    RuntimeErrorServices services_;
    QString tag_;
};

}
