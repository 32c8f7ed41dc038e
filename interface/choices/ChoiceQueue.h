#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QObject;

namespace quilmar {

// The interface selection and the identification let events run in their
// waits, so the user may choose another interface or mode meanwhile. Such a
// choice runs after the running one has ended, never inside it, so the panel
// is never left half one interface and half the other.
class ChoiceQueue {
public:
    // Deferred choices are dropped when the context goes.
    explicit ChoiceQueue(QObject& context);

    // Marks a selection or identification as running while it lives.
    class Running {
    public:
        explicit Running(ChoiceQueue& queue) : queue_(queue) { ++queue_.running_; }
        ~Running() { --queue_.running_; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        ChoiceQueue& queue_;
    };

    bool running() const { return running_ > 0; }

    // The user chose the entry of the box: its handler runs now, or, while
    // another runs, once that one and every command around it has ended. The
    // box then shows the entry chosen, whatever happened to its text meanwhile.
    void choose(QComboBox& box, const QString& entry, const std::function<void()>& handler);

private:
    QObject& context_;
    int running_ = 0;
};

}
