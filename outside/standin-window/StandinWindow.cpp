/*
 * Shows the title in a label window and runs the application's event loop until it quits.
 */
#include "outside/standin-window/StandinWindow.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace kit::standin {

int runWindow(QApplication& app, const QString& title)
{
    QLabel window(title);
    window.setWindowTitle(title);
    window.resize(320, 80);
    window.show();
    bool valid = false;
    // An unset or non-numeric variable leaves valid false, and then only closing the window ends
    // the loop.
    const int lifetime = qEnvironmentVariableIntValue("KIT_STANDIN_LIFETIME_MS", &valid);
    if (valid && lifetime >= 0)
        QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
    return app.exec();
}

}
