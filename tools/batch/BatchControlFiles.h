#pragma once

#include "common/errors/StepRunner.h"
#include "core/controls/ControlSets.h"
#include "core/editor/OpenInEditor.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace kit {
class FileOperations;
class IniAccess;
class ProcessStarter;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class ToolFiles;
class ToolFolderTable;
struct ProgramState;

// The right-button press on the flash mode's file list: writes a new batch
// control file with placeholder values into the list's folder and opens it
// in the editor. In the Komfort batch mode BatchKom.CTL with as many ZB
// number and unit address entries as the user asks for (at most 9999), in
// the Expert batch mode BatchExp.CTL from the expert settings of the flash
// tool's SPARLINT.ini. Every key goes through WriteIni with its trace line.
class BatchControlFiles {
public:
    static constexpr int MaximumCount = 9999;

    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
        // Starts the editor.
        kit::ProcessStarter& processes;
        kit::FileOperations& files;
    };

    // The count is read in the locale's number format.
    BatchControlFiles(const Services& services, FlashOptionControls& controls, ToolFiles& toolFiles, QLocale locale);

    // Only the right button does anything, and only in the modes 1 and 2.
    // The press leaves the list's selection as it was.
    void File1_MouseDown(int button, int shift, float x, float y);

private:
    void writeKomfortFile();
    void writeExpertFile();
    // The count asked for, at most 9999; none when the command ends.
    std::optional<double> askCount();
    // A new file holding the section line alone; false when it cannot be made.
    bool create(const QString& file, const QString& section);
    // The list shows the new file; the selected entry stays selected.
    void listAgain();
    void openInEditor(const QString& file);
    QString fileInList(const QString& name) const;

    Services services_;
    FlashOptionControls& controls_;
    ToolFiles& toolFiles_;
    QLocale locale_;
    OpenInEditor editor_;
    kit::StepRunner steps_;
    kit::ErrorForm form_;
};

}
