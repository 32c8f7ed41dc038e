#pragma once

class QDialog;

namespace kit {

// The program's modal windows and boxes as one session. Each runs through
// exec() here, counted as a running command. A termination ends the session:
// every modal window and box still open closes, and every later one returns
// at once without showing, since nobody is left to answer it.
//
// One session at a time, the program's (or a test's); without one, modal
// windows simply run.
class ModalSession {
public:
    ModalSession();
    ~ModalSession();
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

    // Closes every modal window open now, as rejected; each exec() returns
    // once control is back in its own event loop, the innermost first.
    void end();

    // Whether the current session has ended.
    static bool ended();

    // Shows the dialog modally and returns its result; once the session has
    // ended, returns QDialog::Rejected without showing it.
    static int exec(QDialog& dialog);
};

}
