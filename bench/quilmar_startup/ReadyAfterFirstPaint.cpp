// Loaded into a Qt Widgets program with LD_PRELOAD: creates the file that
// KIT_READY_FILE names once the program's first main window has been painted.
// The benchmark measures programs that have no hook of their own this way,
// each at the same point.
#include "platform/widgets/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <utility>

namespace {

class FirstWindowWatch : public QObject {
public:
    FirstWindowWatch(QString readyFile, QObject* application) : QObject(application), readyFile_(std::move(readyFile)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        // Message boxes, menus and tool tips are windows too, but not the one
        // a start-up ends with.
        if (window->windowType() != Qt::Window)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        kit::afterFirstPaint(*window, [readyFile = readyFile_] { QFile(readyFile).open(QIODevice::WriteOnly); });
        return false;
    }

private:
    QString readyFile_;
};

void watchForFirstWindow()
{
    const QString readyFile = qEnvironmentVariable("KIT_READY_FILE");
    if (readyFile.isEmpty())
        return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstWindowWatch(readyFile, application));
}

}

Q_COREAPP_STARTUP_FUNCTION(watchForFirstWindow)
