#pragma once

#include <QString>

#include <functional>
#include <map>

class QStatusBar;

namespace quilmar {

// Passing notices of waits that run in the background (a hand-off to the
// desktop, processes a tool left behind), shown over the main window's
// status panels while any is there. Each source holds one line at most; an
// empty text clears its line.
class StatusNotices {
public:
    explicit StatusNotices(QStatusBar& bar);

    // The setter of a new source's line.
    std::function<void(const QString&)> source();

private:
    void show(int source, const QString& text);

    QStatusBar& bar_;
    std::map<int, QString> lines_;
    int sources_ = 0;
};

}
