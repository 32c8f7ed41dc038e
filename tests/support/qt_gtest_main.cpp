// Runs GoogleTest inside a QApplication, for tests that drive widgets or
// need an event loop.
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // What the tests left for the event loop, such as a call queued for it or
    // an object handed to deleteLater, runs now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An unloaded window is hidden at once and deleted once control is back
    // in the main event loop with no command running, which the tests do not
    // wait for: delete what is left, so that nothing is left behind at exit.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> left(windows.begin(), windows.end());
    for (const QPointer<QWidget>& window : left) {
        if (window && !window->parentWidget() && window->isHidden())
            delete window.data();
    }
    return result;
}
