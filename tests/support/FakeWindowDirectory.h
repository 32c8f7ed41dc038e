/*
 * Keeps made-up windows in a plain list that the test fills with open() and checks with isOpen().
 * The overridden lookups search that list in opening order, so with two windows of the same title,
 * the first one opened is the one found.
 */
#pragma once

#include "platform/windows/WindowDirectory.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kit::test {

// Window directory of made-up windows. Records every search and close
// request in order ("find <title>", "close <title>"); a closed window goes
// unless it was opened as refusing.
class FakeWindowDirectory : public WindowDirectory {
public:
    struct Window {
        WindowId id;
        std::string title;
        bool refusesClose;
    };

    WindowId open(const std::string& title, bool refusesClose = false)
    {
        windows.push_back({nextId_++, title, refusesClose});
        return windows.back().id;
    }

    bool isOpen(WindowId id) const
    {
        return std::any_of(windows.begin(), windows.end(), [id](const Window& w) { return w.id == id; });
    }

    WindowId findWindow(const std::string& title) override
    {
        calls.push_back("find " + title);
        auto it = std::find_if(windows.begin(), windows.end(), [&](const Window& w) { return w.title == title; });
        // Zero means no window. Ids start at 101, so no opened window ever gets zero.
        return it == windows.end() ? 0 : it->id;
    }

    void closeWindow(WindowId id) override
    {
        auto it = std::find_if(windows.begin(), windows.end(), [id](const Window& w) { return w.id == id; });
        // An id not in the list is logged as "close ?" and changes nothing.
        calls.push_back("close " + (it == windows.end() ? std::string("?") : it->title));
        if (it != windows.end() && !it->refusesClose)
            windows.erase(it);
    }

    std::vector<Window> windows;
    std::vector<std::string> calls;

private:
    WindowId nextId_ = 101;
};

}
