/*
 * Implements single-key INI reads, writes and deletes. Each call checks section, key and file in
 * that order and stops at the first empty one, most of them with a bilingual critical box. It then
 * maps the Windows path to a native one and calls the platform INI routines with Windows-1252
 * text. Reads cap the value's length and record it as the last-result text. Changes also need an
 * existing file and pass a failed change to WriteRefusals. Trace lines are written only after the
 * checks pass.
 */
#include "common/ini/IniAccess.h"

#include "common/helpers/FileExists.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/WriteFailure.h"
#include "platform/text/QtWindows1252.h"

#include <optional>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

using kit::text::fromWindows1252;
using kit::text::toWindows1252;

namespace kit {

namespace {

// The read buffer holds 1280 characters including the terminating NUL.
constexpr std::size_t maxReadLength = 1279;

}

IniAccess::IniAccess(Prompter& prompter, const PathMapper& paths, IniAccessOptions options)
    : prompter_(prompter)
    , paths_(paths)
    , options_(std::move(options))
    , refusals_(prompter, paths)
    , lastResultText_(options_.lastResultText ? *options_.lastResultText : ownLastResultText_)
{
}

QString IniAccess::ReadIni(const QString& section, const QString& key, const QString& file)
{
    return read(section, key, file, maxReadLength);
}

QString IniAccess::ReadIniWhole(const QString& section, const QString& key, const QString& file)
{
    return read(section, key, file, std::string::npos);
}

ValueOrigin IniAccess::ReadIniOrigin(const QString& section, const QString& key, const QString& file)
{
    ValueOrigin origin {file, section, key, ReadIni(section, key, file)};
    // An empty value may be a missing key or a key with no value; the second read's optional tells
    // them apart.
    origin.found = !origin.value.isEmpty()
                   || kit::ini::read(paths_.toNative(file.toStdString()), toWindows1252(section), toWindows1252(key));
    return origin;
}

QString IniAccess::read(const QString& section, const QString& key, const QString& file, std::size_t maxLength)
{
    const QString title = keyTitle(section, key, file);
    // An empty section's box is titled with the file alone, whatever the option says.
    if (section.isEmpty()) {
        complain(u"Section falsches Format"_s, u"Section wrong format"_s, file);
        return {};
    }
    if (key.isEmpty()) {
        complain(u"Entry falsches Format"_s, u"Entry wrong format"_s, checkTitle(title, file));
        return {};
    }
    if (file.isEmpty()) {
        complain(u"File falsches Format"_s, u"File wrong format"_s, checkTitle(title, file));
        return {};
    }
    trace(u"Read-INI: "_s + file + u" - "_s + key + u" - "_s + section);

    std::string value = kit::ini::read(paths_.toNative(file.toStdString()), toWindows1252(section), toWindows1252(key)).value_or(std::string());
    // ReadIni passes 1279 and ReadIniWhole passes npos. A 1500-byte value is cut to 1279 bytes,
    // and the last-result text becomes "1279".
    if (value.size() > maxLength)
        value.resize(maxLength);
    // This is set before the empty return, so a missing key records "0". A failed argument check
    // leaves the previous text in place.
    lastResultText_ = QString::number(value.size());
    if (value.empty())
        return {};

    const QString result = fromWindows1252(value);
    trace(u"Read-INI Result: "_s + result);
    return result;
}

std::int16_t IniAccess::WriteIni(const QString& section, const QString& key, const QString& value, const QString& file)
{
    const auto native = changeable(section, key, file);
    // An empty value returns 0 after the checks, with no box and no trace line.
    if (!native || value.isEmpty())
        return 0;

    const bool written = kit::ini::write(*native, toWindows1252(section), toWindows1252(key), toWindows1252(value));
    trace(u"Write-INI: "_s + file + u" - "_s + key + u" - "_s + section + u" - "_s + value);
    if (written)
        return 1;
    // refuse passes on ini::lastWriteFailure(), so it runs right after the failed write.
    refuse(section, key, file, *native);
    return 0;
}

std::int16_t IniAccess::DeleteIni(const QString& section, const QString& key, const QString& file)
{
    const auto native = changeable(section, key, file);
    if (!native)
        return 0;

    const std::string nativeSection = toWindows1252(section);
    const std::string nativeKey = toWindows1252(key);
    // A missing key counts as removed without calling deleteKey: the read returns nullopt and the
    // result is 1.
    const bool deleted = !kit::ini::read(*native, nativeSection, nativeKey) || kit::ini::deleteKey(*native, nativeSection, nativeKey);
    trace(u"Delete-INI: "_s + file + u" - "_s + key + u" - "_s + section);
    if (deleted)
        return 1;
    refuse(section, key, file, *native);
    return 0;
}

void IniAccess::refuseSection(const QString& section, const QString& key, const QString& file)
{
    complain(u"Section falsches Format"_s, u"Section wrong format"_s, checkTitle(keyTitle(section, key, file), file));
}

std::optional<std::filesystem::path> IniAccess::changeable(const QString& section, const QString& key, const QString& file)
{
    const QString title = checkTitle(keyTitle(section, key, file), file);
    if (section.isEmpty()) {
        refuseSection(section, key, file);
        return std::nullopt;
    }
    if (key.isEmpty()) {
        complain(u"Entry falsches Format"_s, u"Entry wrong format"_s, title);
        return std::nullopt;
    }
    // An empty file name ends the change without a box, unlike in read.
    if (file.isEmpty())
        return std::nullopt;
    std::filesystem::path native = paths_.toNative(file.toStdString());
    // Existence is checked on the mapped path, so a change never creates a file.
    if (!nativeFileExists(native)) {
        complain(u"File falsches Format oder Datei nicht gefunden"_s, u"File wrong format or file not found"_s, title);
        return std::nullopt;
    }
    return native;
}

void IniAccess::trace(const QString& text)
{
    if (options_.trace)
        options_.trace(text);
}

void IniAccess::refuse(const QString& section, const QString& key, const QString& file, const std::filesystem::path& native)
{
    refusals_.refusedKey(section, key, file, native, ini::lastWriteFailure());
}

void IniAccess::complain(const QString& german, const QString& english, const QString& title)
{
    // The German line comes first, then "\n\r", then the English line, under a critical icon with
    // an OK button.
    prompter_.message(german + u"\n\r"_s + english, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, title);
}

QString IniAccess::checkTitle(const QString& title, const QString& file) const
{
    return options_.checkTitlesNameTheFileOnly ? file : title;
}

}
