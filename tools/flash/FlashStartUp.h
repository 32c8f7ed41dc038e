#pragma once

#include "core/controls/ControlSets.h"
#include "core/startup/FlashOptionsStartUp.h"

namespace quilmar {

class AifSwitches;
class QuilmarSettings;
class ToolFiles;
class ToolFolderTable;
struct ProgramState;

// The flash options as the start-up fills them: the series from the settings
// and the program's data file, the AIF lamps, the tool set's multi-instance
// switch, the ZB number and the Komfort or Experten mode from the tools' INI
// files.
class FlashStartUp : public FlashOptionsStartUp {
public:
    struct Services {
        ProgramState& state;
        QuilmarSettings& settings;
        ToolFolderTable& tools;
        ToolFiles& files;
    };

    FlashStartUp(const Services& services, FlashOptionControls& controls, AifSwitches& aif);

    void showSeries(StartUpStatements& statements) override;
    void showFlashSwitches(StartUpStatements& statements) override;
    void readToolSettings(StartUpStatements& statements) override;
    void replaceSeries(const QStringList& series, StartUpStatements& statements) override;

private:
    Services services_;
    FlashOptionControls& controls_;
    AifSwitches& aif_;
};

}
