#pragma once

#include <QString>

#include <array>

namespace quilmar {

class LedIndicator;
class ToolFiles;
class ToolFolderTable;

// The four AIF switches of the flash tool: each lamp shows and switches one
// key of SPARLINT.ini [EINSTELLUNGEN], "ON" or "OFF".
class AifSwitches {
public:
    static constexpr int Count = 4;
    static const std::array<QString, Count> Keys;

    AifSwitches(ToolFiles& files, ToolFolderTable& tools, const std::array<LedIndicator*, Count>& lamps);

    // A press on lamp AIF(index): "ON" becomes "OFF", anything else "ON".
    // The lamp changes only when the value was written.
    void AIF_Click(int index);

    // Lamp AIF(index) for its key's value: "ON" lit, anything else dark.
    void show(int index, bool on);

private:
    ToolFiles& files_;
    ToolFolderTable& tools_;
    std::array<LedIndicator*, Count> lamps_;
};

}
