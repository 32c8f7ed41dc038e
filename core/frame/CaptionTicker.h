#pragma once

#include <QString>

namespace quilmar {

// The main window's caption every five seconds: the program's version and
// build date, then the contact mail address, then the maker's web address,
// and round again. The phase is the ticker's own; no loop elsewhere moves it.
class CaptionTicker {
public:
    // The caption of the current phase; moves on to the next.
    QString next();

private:
    int phase_ = 0;
};

}
