#pragma once

#include "core/controls/ControlSets.h"

#include <QLocale>
#include <QString>

namespace kit {
class Prompter;
}

namespace quilmar {

class ToolFiles;
class ToolFolderTable;
struct ToolPath;

// The keys that the flash options feed, written by the starts of the flash
// tool and the newer flash tool: the procedure format of the coding
// interface's ferlin.ini and of the flash tool's SPARLINT.ini ("IPS" for
// Experten, "IPO" for Komfort) and the ZB number in ferlin.ini.
class OptionWrites {
public:
    OptionWrites(ToolFiles& files, ToolFolderTable& tools, kit::Prompter& prompter,
                 FlashOptionControls& controls, QLocale locale);

    // ferlin.ini: [Kennfeldprog] ZBNUMMER := the ZB number, then [SETUP]
    // CabdFormat by the option. A missing file is reported and nothing is
    // written. The ZB number is written as its rule rewrites it; one that
    // fails the rule is never written. Only the Experten mode uses it: there
    // the box says why and that the tool named is not started, nothing is
    // written, and the result is false: the start stops. In the Komfort mode
    // the start goes on without it.
    bool writeCodingIni(const QString& toolName);

    // SPARLINT.ini: [EINSTELLUNGEN] CabdFormat by the option; a missing file
    // is reported.
    void writeFlashIni();

private:
    // "IPS" when Experten is selected, then "IPO" when Komfort is.
    void writeFormat(const ToolPath& file, const QString& section);
    bool refuseZbNumber(const QString& reason, const QString& toolName);

    ToolFiles& files_;
    ToolFolderTable& tools_;
    kit::Prompter& prompter_;
    FlashOptionControls& controls_;
    QLocale locale_;
};

}
