/*
 * Runs a user's box choice at once, or defers it until the running selection or identification has
 * ended.
 */
#include "interface/choices/ChoiceQueue.h"

#include "core/forms/AfterCommands.h"
#include "core/mainwindow/ControlValue.h"

#include <QComboBox>
#include <QPointer>

namespace quilmar {

ChoiceQueue::ChoiceQueue(QObject& context)
    : context_(context)
{
}

void ChoiceQueue::choose(QComboBox& box, const QString& entry, const std::function<void()>& handler)
{
    if (running()) {
        // The QPointer drops the deferred choice if the box is gone by then. The retry goes back
        // through choose, so it defers again if another selection still runs.
        afterCommands(&context_, [this, target = QPointer<QComboBox>(&box), entry, handler] {
            if (target)
                choose(*target, entry, handler);
        });
        return;
    }
    Running running(*this);
    setAndRun(box, entry, handler);
}

}
