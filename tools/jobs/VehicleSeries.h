#pragma once

#include <QString>

#include <optional>

class QComboBox;

namespace kit {
class Prompter;
}

namespace quilmar {

class MainWindowFrame;

// The vehicle series a command runs its jobs for: the text of the series list
// Combo6, upper-cased, or when the list shows none, the series the user types.
class VehicleSeries {
public:
    VehicleSeries(kit::Prompter& prompter, MainWindowFrame& frame, QComboBox& Combo6);

    // Nothing when the user cancelled (he was told so) or the main window was
    // unloaded meanwhile. A series that isSeries refuses is not taken:
    // typed, it is asked for again; from the list, the command ends.
    std::optional<QString> ask();

private:
    void refuse();

    kit::Prompter& prompter_;
    MainWindowFrame& frame_;
    QComboBox& Combo6_;
};

}
