#pragma once

class QApplication;
class QString;

namespace kit::standin {

// Shows a small window under the title and runs the application until it is
// closed, or until KIT_STANDIN_LIFETIME_MS milliseconds have passed where
// that is set, so that the tests leave no window behind. Returns the event
// loop's exit code.
int runWindow(QApplication& app, const QString& title);

}
