#pragma once

#include <QString>

// The suite's tool files as the kit looks them up in the tool-folder table:
// each tool's key of section APP (keys compare without regard to case) and,
// where it names the file itself, the file's name. An existing file is found
// whatever its case; the name's spelling shows in the message about a missing
// file and is the one a write that creates the file gives it.
namespace quilmar::toolfile {

// The flash tool's INI. The start-up and the trace viewers name the file as
// its key; the launch side reads and writes it as FlashIniName.
inline const QString FlashIniKey = QStringLiteral("SPARLINT.INI");
inline const QString FlashIniName = QStringLiteral("SPARLINT.ini");
inline const QString FlashToolProgram = QStringLiteral("SPARLINT.EXE");

// The coding settings that the flash tool shares (ferlin.ini).
inline const QString CodingIniKey = QStringLiteral("FERLIN.INI");
inline const QString CodingIniName = QStringLiteral("ferlin.ini");

// The runtime's INI; its folder also holds the interface-handler server and
// the tool set.
inline const QString RuntimeIniKey = QStringLiteral("CORVANE.INI");
inline const QString RuntimeIniName = QStringLiteral("corvane.ini");

// The tool set's own entry.
inline const QString ToolSetIniKey = QStringLiteral("RIGBOX32.INI");
inline const QString ToolSetIniName = QStringLiteral("rigbox32.ini");

inline const QString NewerFlashToolIni = QStringLiteral("yrf.ini");

// The coding tool's INI, which lies beside its program.
inline const QString CodingToolIni = QStringLiteral("QXNEXPER.INI");

// The test-procedure tool's entry names its program.
inline const QString TestProcedureToolKey = QStringLiteral("brax.exe");

}
