#pragma once

#include "common/errors/ErrorForms.h"
#include "common/errors/ValueOrigin.h"

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;

namespace kit {
class Prompter;
class TraceWriter;
}

namespace quilmar {

class RuntimeIni;

// One switch of the runtime INI's [Configuration] and what its box accepts:
// the whole numbers 0 to highest.
struct SwitchRule {
    QString key;
    int highest = 0;
    // Put into the box in place of an invalid value.
    QString replacement;
    // The box that says so.
    QString messageTitle;
    QString message;
    // How a text that is no whole number is reported before it is replaced.
    kit::ErrorForm conversionForm;
    // The tooltip of value n: prefix, n, " = ", meanings[n].
    QString tooltipPrefix;
    QStringList meanings;
};

namespace switches {
SwitchRule apiTrace();
SwitchRule ifhTrace();
SwitchRule retryComm();
}

// A box of the interface panel that sets one switch: checks the box's value,
// replaces an invalid one, shows the value's meaning in the tooltip and writes
// the value into the runtime INI at once, also when it did not change.
class RuntimeSwitch {
public:
    struct Services {
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
    };

    RuntimeSwitch(const Services& services, RuntimeIni& runtimeIni, QComboBox& box, SwitchRule rule);

    // With the origin of a value read from the runtime INI, the boxes name it.
    void check(const std::optional<kit::ValueOrigin>& origin = std::nullopt);

private:
    Services services_;
    RuntimeIni& runtimeIni_;
    QComboBox& box_;
    SwitchRule rule_;
};

}
