// Runs GoogleTest inside a QApplication, for tests that drive widgets or
// need an event loop.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // What the tests handed to deleteLater waits for an event loop that no
    // longer runs: delete it now, so that nothing is left behind at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
