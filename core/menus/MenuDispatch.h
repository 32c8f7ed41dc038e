#pragma once

#include <QString>

#include <functional>
#include <map>

namespace quilmar {

// The click handlers of the menu items by name. Each part of the program
// registers the handlers it owns; a handler that no part has registered yet
// does nothing.
class MenuDispatch {
public:
    // The index of the item in its control array, 0 when it has none.
    using Handler = std::function<void(int index)>;

    void add(const QString& name, Handler handler);
    bool has(const QString& name) const;
    void run(const QString& name, int index) const;

private:
    std::map<QString, Handler> handlers_;
};

}
