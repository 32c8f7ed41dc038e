#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QLabel;

namespace quilmar {

struct StatusBarControls;

// Notices of waits that run in the background (a hand-off to the desktop,
// processes a tool left behind), in the status bar's notice line above its
// panels, which keep their text and clicks. The line stays, whatever the
// menus show, until the last notice is cleared, and then goes. Each source
// holds one notice at most; an empty text clears it. A notice too wide for
// the line breaks after its lead ("...: ") and loses the middle of what is
// still too wide, so both ends of a name stay.
class StatusNotices : public QObject {
public:
    explicit StatusNotices(const StatusBarControls& bar);

    // The setter of a new source's notice.
    std::function<void(const QString&)> source();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(int source, const QString& text);
    void fit();

    QLabel& line_;
    std::map<int, QString> notices_;
    int sources_ = 0;
};

}
