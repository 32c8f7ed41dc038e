#pragma once

#include "core/forms/AfterCommands.h"
#include "platform/command/ModalSession.h"

#include <functional>
#include <memory>
#include <utility>

namespace quilmar {

// A window that is set up (its load step runs) the first time any code
// touches it, shown or not, and stays until it is unloaded. Unloading hides
// it at once; the object goes only when no command runs any more, so a
// command waiting with it in hand never finds it deleted. Unloading a window
// that was never loaded does nothing; touching it again sets up a new one.
template <class Window>
class WindowHolder {
public:
    using Factory = std::function<std::unique_ptr<Window>()>;

    explicit WindowHolder(Factory create)
        : create_(std::move(create))
    {
    }

    ~WindowHolder() = default;
    WindowHolder(const WindowHolder&) = delete;
    WindowHolder& operator=(const WindowHolder&) = delete;

    Window& get()
    {
        if (!window_)
            window_ = create_();
        return *window_;
    }

    bool isLoaded() const { return window_ != nullptr; }

    // Shows the window modally in the program's modal session, then unloads
    // it, so the next showing sets it up anew. A termination closes it, and
    // after one it does not show.
    void showModal()
    {
        showModal([](Window&) { return true; });
    }

    // The same with a filling step first; the window shows only when the
    // step keeps it. It is unloaded however the step or the showing ends.
    void showModal(const std::function<bool(Window&)>& fill)
    {
        struct Unload {
            WindowHolder& holder;
            ~Unload() { holder.unload(); }
        } unload {*this};
        Window& window = get();
        if (fill(window))
            kit::ModalSession::exec(window);
    }

    void unload()
    {
        if (!window_)
            return;
        Window* window = window_.release();
        window->hide();
        afterCommands(window, [window] { delete window; });
    }

private:
    Factory create_;
    std::unique_ptr<Window> window_;
};

}
