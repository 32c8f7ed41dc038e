#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QString>

#include <cstdint>

namespace quilmar {

struct ProgramState;
class TraceWriter;

// Single-key reads and writes of INI files with the kit's argument checks and
// bilingual boxes. Files are named in Windows form; values are read and
// written as Windows-1252. Quilmar's and Munvale's routines are the same code
// and differ only in the flavour chosen by the constructor.
class IniAccess {
public:
    // Quilmar's: every access that passes the checks goes to trace file 1
    // (built in TraceText); the count of characters read goes to LastResultText.
    IniAccess(kit::Prompter& prompter, const kit::PathMapper& paths, TraceWriter& trace, ProgramState& state);

    // Munvale's: no trace lines, the boxes of the argument checks titled with
    // the file path alone, the count kept here.
    IniAccess(kit::Prompter& prompter, const kit::PathMapper& paths);

    IniAccess(const IniAccess&) = delete;
    IniAccess& operator=(const IniAccess&) = delete;

    // The value of the key, at most 1279 characters, or empty text.
    QString ReadIni(const QString& section, const QString& key, const QString& file);

    // Writes into an existing file only and never an empty value. Non-zero on
    // success, 0 when nothing was written.
    std::int16_t WriteIni(const QString& section, const QString& key, const QString& value, const QString& file);

    // The number of characters of the last read, as decimal text.
    const QString& lastResultText() const { return lastResultText_; }

private:
    enum class Flavour { Quilmar, Munvale };

    void trace(const QString& text);
    void complain(const QString& german, const QString& english, const QString& title);
    QString checkTitle(const QString& title, const QString& file) const;

    Flavour flavour_;
    kit::Prompter& prompter_;
    const kit::PathMapper& paths_;
    TraceWriter* trace_;
    QString* traceText_;
    QString ownLastResultText_;
    QString& lastResultText_;
};

}
