// Loaded into a Qt Widgets program with LD_PRELOAD: creates the file that
// KIT_READY_FILE names once the program's first main window has been painted,
// holding the windows the program has made by then and those of them shown:
// "<shown> <made>". The benchmark measures programs that have no hook of their
// own this way, each at the same point.
#include "platform/widgets/FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QSaveFile>
#include <QWidget>

#include <utility>

namespace {

bool isWindow(const QWidget& widget)
{
    return widget.windowType() == Qt::Window || widget.windowType() == Qt::Dialog;
}

// Written whole under a temporary name and then renamed, so that the file
// the benchmark waits for never shows half its text.
void writeReady(const QString& readyFile)
{
    int made = 0;
    int shown = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (isWindow(*widget)) {
            ++made;
            shown += widget->isVisible() ? 1 : 0;
        }
    }
    QSaveFile file(readyFile);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::number(shown) + ' ' + QByteArray::number(made) + '\n');
    file.commit();
}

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
        kit::afterFirstPaint(*window, [readyFile = readyFile_] { writeReady(readyFile); });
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
