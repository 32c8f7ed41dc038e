#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace quilmar {

// Quilmar's program-wide variables, shared by every window and module of the
// program for the whole run. Texts start empty, numbers at 0, flags at false.
struct ProgramState {
    QString EditorPath;     // the external text editor program
    QString SelectedEditor; // editor program picked in the file picker
    QString UserName;
    QString ComputerName;
    QString SystemDir;
    QString Can32IniPath;   // Can32.ini beside the runtime INI, once found
    bool BatchRun = false;     // a flash batch run is being watched
    bool BatchRunExit = false; // the user agreed to close during a batch run
    QString TraceText;      // the trace line being built

    // Scratch values: each procedure sets them before it reads them.
    QString FilePath;
    QString FileText;
    QString LastResultText; // numeric result of the last Windows or INI call
    QString JobStatus;      // JOB_STATUS of the runtime job just run
    std::array<QString, 21> Temp;
    std::array<QString, 101> Data;
    std::int16_t LoopIndex = 0;
    std::int32_t LoopIndex2 = 0;
};

}
