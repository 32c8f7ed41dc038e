#include "messenger/AddressBook.h"

#include "messenger/IniSections.h"
#include "platform/text/QtWindows1252.h"
#include "platform/text/UpperCase.h"

using namespace Qt::StringLiterals;

namespace munvale {

namespace {

constexpr int Name = 0;
constexpr int Account = 1;
constexpr int Telephone = 2;

// A section name that the file could not hold as one line in brackets.
bool breaksFile(const QString& name)
{
    return name.contains(u'[') || name.contains(u']') || name.contains(u'\r') || name.contains(u'\n') || name.startsWith(u';');
}

// A field as address.dat keeps it, in upper case and without the blanks
// around it. The INI layer trims names and values too (fewer kinds of blank),
// so what is compared with the listed entries is what the file gets.
QString storedForm(const QString& field)
{
    return kit::text::upperCase(field.trimmed());
}

}

AddressBook::AddressBook(kit::IniAccess& ini, kit::Prompter& prompter, const kit::PathMapper& paths,
                         kit::FileOperations& files)
    : ini_(ini)
    , prompter_(prompter)
    , paths_(paths)
    , files_(files)
{
}

QStringList AddressBook::entries(const QString& file) const
{
    return SectionNames(paths_, file);
}

QString AddressBook::account(const QString& file, const QString& entry)
{
    return ini_.ReadIni(entry, FieldCaptions[Account], file);
}

QString AddressBook::telephone(const QString& file, const QString& entry)
{
    return ini_.ReadIni(entry, FieldCaptions[Telephone], file);
}

void AddressBook::createWithSample(const QString& file)
{
    // Never over a file that is there but could not be read.
    files_.createNewFile(file, {});
    ini_.WriteIni(u"LAPTOP"_s, FieldCaptions[Account], u"MUSTER"_s, file);
    ini_.WriteIni(u"LAPTOP"_s, FieldCaptions[Telephone], u"12345"_s, file);
}

AddressBook::SaveResult AddressBook::save(const QString& file, const std::array<QString, 3>& typed, const QStringList& listed)
{
    std::array<QString, 3> fields;
    for (int field = Name; field <= Telephone; ++field) {
        fields[field] = storedForm(typed[field]);
        if (fields[field].isEmpty()) {
            prompter_.message(u"Es muß bei -> "_s + FieldCaptions[field] + u" <- ein Wert eingegeben werden!"_s,
                kit::BoxStyle::OkOnly + kit::BoxStyle::Question, {});
            return {false, field};
        }
    }
    for (int field = Name; field <= Telephone; ++field) {
        // The characters as typed, then those that only the upper case brings
        // (the capital of "µ" is no Windows-1252 character).
        QString unstorable = kit::text::namedNotInWindows1252(typed[field]);
        if (unstorable.isEmpty())
            unstorable = kit::text::namedNotInWindows1252(fields[field]);
        if (!unstorable.isEmpty()) {
            prompter_.message(u"Bei -> "_s + FieldCaptions[field] + u" <- können diese Zeichen nicht gespeichert werden: "_s + unstorable,
                kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, {});
            return {false, field};
        }
    }
    if (breaksFile(fields[Name])) {
        prompter_.message(u"Der Name darf keine eckigen Klammern und keinen Zeilenumbruch enthalten und nicht mit ; beginnen."_s,
            kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, {});
        return {false, Name};
    }

    const QString& entry = fields[Name];
    for (const QString& listedEntry : listed) {
        // Sections compare without regard to case, so "Meier" is overwritten by "MEIER".
        if (listedEntry.compare(entry, Qt::CaseInsensitive) != 0)
            continue;
        const int answer = prompter_.message(u"Eintrag ist schon vorhanden. Soll der Eintrag überschrieben werden?"_s,
            kit::BoxStyle::OkCancel + kit::BoxStyle::Question, {});
        if (answer == kit::BoxButton::Cancel)
            return {false, -1};
    }
    ini_.WriteIni(entry, FieldCaptions[Account], fields[Account], file);
    ini_.WriteIni(entry, FieldCaptions[Telephone], fields[Telephone], file);
    return {true, -1};
}

bool AddressBook::remove(const QString& file, const QString& selected)
{
    const int answer = prompter_.message(u"Wollen Sie wirklich "_s + selected + u" löschen?"_s,
        kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2, {});
    if (answer != kit::BoxButton::Yes || selected.isEmpty())
        return false;
    DeleteIniSection(prompter_, ini_.refusals(), paths_, selected, file);
    return true;
}

}
