#pragma once

#include "common/errors/ValueOrigin.h"
#include "common/ini/WriteRefusals.h"
#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QString>

#include <filesystem>
#include <optional>

#include <cstdint>
#include <functional>

namespace kit {

// What differs between the programs that share the INI routines.
struct IniAccessOptions {
    // Gets the text of every access that passes the checks; empty: no trace.
    std::function<void(const QString&)> trace {};
    // Where the count of characters of the last read is kept; null: inside
    // the access itself.
    QString* lastResultText = nullptr;
    // The boxes of the argument checks are titled with the file path alone
    // instead of file, section and entry.
    bool checkTitlesNameTheFileOnly = false;
};

// Single-key reads and writes of INI files with the kit's argument checks and
// bilingual boxes. Files are named in Windows form; values are read and
// written as Windows-1252.
class IniAccess {
public:
    IniAccess(Prompter& prompter, const PathMapper& paths, IniAccessOptions options = {});

    IniAccess(const IniAccess&) = delete;
    IniAccess& operator=(const IniAccess&) = delete;

    // The value of the key, at most 1279 characters, or empty text.
    QString ReadIni(const QString& section, const QString& key, const QString& file);

    // The same read without the 1279-character cut, for the lists a program
    // keeps in one value and writes back whole.
    QString ReadIniWhole(const QString& section, const QString& key, const QString& file);

    // ReadIni's value with where it was read, for a box that reports a value
    // it cannot take; it tells a missing key from an empty value.
    ValueOrigin ReadIniOrigin(const QString& section, const QString& key, const QString& file);

    // Writes into an existing file only and never an empty value. Non-zero on
    // success, 0 when nothing was written. Of the refused writes of one file
    // within one command, the first shows the box (see WriteRefusals).
    std::int16_t WriteIni(const QString& section, const QString& key, const QString& value, const QString& file);

    // Removes the key from the section of an existing file, with the checks
    // and boxes of WriteIni and a trace line. A key that is not there counts
    // as removed. Non-zero on success, 0 when the file could not be changed.
    std::int16_t DeleteIni(const QString& section, const QString& key, const QString& file);

    // Shows the box of a write whose section has the wrong format, for a
    // caller that finds a section name no file can hold.
    void refuseSection(const QString& section, const QString& key, const QString& file);

    // The program's reporter of refused changes, for whatever else changes
    // INI files: one box per file and command, whoever refuses it.
    WriteRefusals& refusals() { return refusals_; }

    // The number of characters of the last read, as decimal text.
    const QString& lastResultText() const { return lastResultText_; }

private:
    QString read(const QString& section, const QString& key, const QString& file, std::size_t maxLength);
    // The argument checks that a change of a file passes first: the file's
    // native path when it passes, mapped once for the whole change.
    std::optional<std::filesystem::path> changeable(const QString& section, const QString& key, const QString& file);
    // The box of a refused change, once per file and command.
    void refuse(const QString& section, const QString& key, const QString& file, const std::filesystem::path& native);
    void trace(const QString& text);
    void complain(const QString& german, const QString& english, const QString& title);
    QString checkTitle(const QString& title, const QString& file) const;

    Prompter& prompter_;
    const PathMapper& paths_;
    IniAccessOptions options_;
    WriteRefusals refusals_;
    QString ownLastResultText_;
    QString& lastResultText_;
};

}
