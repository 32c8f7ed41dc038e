#include "messenger/IniSections.h"

#include "core/text/FileText.h"
#include "platform/ini/IniFile.h"

using namespace Qt::StringLiterals;

namespace munvale {

QStringList SectionNames(const kit::PathMapper& paths, const QString& file)
{
    QStringList names;
    for (const std::string& name : kit::ini::sectionNames(paths.toNative(file.toStdString()))) {
        if (!name.empty())
            names.append(quilmar::fromFileText(name));
    }
    return names;
}

std::int16_t DeleteIniSection(kit::Prompter& prompter, const kit::PathMapper& paths, const QString& section, const QString& file)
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
    if (kit::ini::deleteSection(paths.toNative(file.toStdString()), quilmar::toFileText(section)))
        return 1;
    prompter.message(u"Schreib-/Löschfehler\n\rWrite-/Delete error"_s, critical, file + u" Section: ["_s + section + u"]"_s);
    return 0;
}

}
