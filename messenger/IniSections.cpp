/*
 * Lists and removes sections of an INI file whose path is given in program form, mapping it to
 * native form and converting names between Windows-1252 bytes and Qt strings. DeleteIniSection
 * checks its arguments first, then uses SectionNames to treat an absent section as success before
 * it writes anything.
 */
#include "messenger/IniSections.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/WriteFailure.h"
#include "platform/text/QtWindows1252.h"

using namespace Qt::StringLiterals;

using kit::text::fromWindows1252;
using kit::text::toWindows1252;

namespace munvale {

QStringList SectionNames(const kit::PathMapper& paths, const QString& file)
{
    QStringList names;
    for (const std::string& name : kit::ini::sectionNames(paths.toNative(file.toStdString()))) {
        // Empty names from the reader are dropped, so callers never see a blank section.
        if (!name.empty())
            names.append(fromWindows1252(name));
    }
    return names;
}

std::int16_t DeleteIniSection(kit::Prompter& prompter, kit::WriteRefusals& refusals, const kit::PathMapper& paths,
    const QString& section, const QString& file)
{
    constexpr int critical = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;
    if (section.isEmpty()) {
        prompter.message(u"Section falsches Format\n\rSection wrong format"_s, critical, {});
        return 0;
    }
    if (file.isEmpty()) {
        prompter.message(u"File falsches Format\n\rFile wrong format"_s, critical, {});
        return 0;
    }
    // As the profile functions do, removing a section that is not there succeeds.
    if (!SectionNames(paths, file).contains(section, Qt::CaseInsensitive))
        return 1;
    // The name goes to the file in Windows-1252, the same form that SectionNames decodes when
    // reading.
    const std::string native = toWindows1252(section);
    if (kit::ini::deleteSection(paths.toNative(file.toStdString()), native))
        return 1;
    // A failed delete is reported through the refusals reporter rather than a box here, and 0
    // tells the caller that nothing changed.
    refusals.refusedSection(section, file, kit::ini::lastWriteFailure());
    return 0;
}

}
