/*
 * Pulls named values out of a flash-procedure file's lines, picks one family's entries out of a
 * key file, filters a name list by revision and rewrites the tool table. Each reader walks its
 * lines once. A prefix table drives readProcedureValues: each row gives the text a line must start
 * with, whether the value is quoted, and which ProcedureValues field receives it. A line that
 * cannot be read ends the read by throwing AppError 5 through unreadable.
 */
#include "tools/procedurecheck/ProcedureValues.h"

#include "platform/error/AppError.h"
#include "platform/text/UpperCase.h"

using namespace Qt::StringLiterals;

namespace quilmar::procedurecheck {

namespace {

// The member pointer lets one loop fill any of the six fields, since values.*prefix.value selects
// the field this row names.
struct Prefix {
    QString text;
    bool quoted;
    QString ProcedureValues::*value;
};

const Prefix prefixes[] = {
    {u"string SGFamilie = "_s, true, &ProcedureValues::family},
    {u"int SG_MAXANZAHL_AIF = "_s, false, &ProcedureValues::aifCount},
    {u"int SG_GROESSE_AIF = "_s, false, &ProcedureValues::aifSize},
    {u"int SG_ENDEKENNUNG_AIF = "_s, false, &ProcedureValues::aifEndMark},
    {u"string SG_AUTHENTISIERUNG = "_s, true, &ProcedureValues::keyType},
    {u"string Revision  = "_s, true, &ProcedureValues::revision},
};

// A line that cannot be read, named in the failure's description.
[[noreturn]] void unreadable(const QString& what, const QString& line)
{
    throw kit::AppError {5, what + u"\n\r"_s + line};
}

// The value after the prefix, up to the first ";" behind it: a quoted value
// without its quotes (the character after the prefix and the one before the
// ";"), an unquoted one as it stands.
QString valueAfter(const QString& line, const Prefix& prefix)
{
    // For a quoted prefix of length P followed by "ABC"; the quote sits at P and valueStart is
    // P+1. The ";" is found at P+5, valueEnd is P+4, and mid returns the three characters ABC.
    const qsizetype start = prefix.text.size();
    // 0-based positions: a quoted value starts one character after the
    // prefix, and its ";" is looked for from the character after that.
    const qsizetype valueStart = prefix.quoted ? start + 1 : start;
    const qsizetype semicolon = line.indexOf(u';', valueStart + 1);
    if (semicolon < 0)
        unreadable(u"Zeile ohne \";\" nach dem Wert:"_s, line);
    const qsizetype valueEnd = prefix.quoted ? semicolon - 1 : semicolon;
    return line.mid(valueStart, valueEnd - valueStart);
}

QString keyTypeForLength(qsizetype length, const QString& previous)
{
    // The caller passes the length from the 24th character to the line's end. A 49-character line
    // leaves 26 and gives "Simple"; a 23-character line leaves 0 and gives "Keine".
    switch (length) {
    case 26:
        return u"Simple"_s;
    case 42:
        return u"Symetrisch"_s;
    case 282:
        return u"Asymetrisch"_s;
    case 0:
        return u"Keine"_s;
    default:
        // Any other length keeps what earlier lines of the family set, so found.keyType stays
        // empty until a listed length appears.
        return previous;
    }
}

QString checkBoxValue(bool checked)
{
    return checked ? u"1"_s : u"0"_s;
}

}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only spaces count here: "  AB \t " becomes "AB \t", because the tab stops the trailing scan.
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

ProcedureValues readProcedureValues(const QStringList& lines)
{
    ProcedureValues values;
    for (const QString& line : lines) {
        // Every prefix is tried on every line, and a later match overwrites the field, so the last
        // occurrence in the file wins.
        for (const Prefix& prefix : prefixes) {
            if (line.startsWith(prefix.text))
                values.*prefix.value = valueAfter(line, prefix);
        }
    }
    return values;
}

FoundKeys findKeys(const QStringList& keyFileLines, const QString& family)
{
    // The family begins at the fourth character; the key value at the 24th.
    constexpr qsizetype familyStart = 3;
    constexpr qsizetype valueStart = 23;
    FoundKeys found;
    for (const QString& line : keyFileLines) {
        if (!line.startsWith(u"$K"_s))
            continue;
        const qsizetype blank = line.indexOf(u' ', familyStart);
        if (blank < 0)
            unreadable(u"Schlüsselzeile ohne Leerzeichen nach der SG-Familie:"_s, line);
        if (line.mid(familyStart, blank - familyStart) != family)
            continue;
        // mid(25, 2) takes the third and fourth characters of the key value that starts at index
        // 23.
        found.keys.append(line.mid(valueStart + 2, 2));
        found.keyType = keyTypeForLength(line.size() - valueStart, found.keyType);
    }
    return found;
}

QStringList revisionLines(const QStringList& lines, const QString& revision)
{
    QStringList matching;
    for (const QString& line : lines) {
        if (line.startsWith(revision))
            matching.append(line);
    }
    return matching;
}

QStringList rewrittenToolTable(const QStringList& lines, const CheckSettings& settings)
{
    QStringList rewritten;
    for (const QString& original : lines) {
        // The line is upper-cased before the comparisons, so "scanpath =" also matches. It is
        // trimmed first, so leading blanks do not hide a key.
        QString line = trimBlanks(kit::text::upperCase(original));
        if (line.startsWith(u"PROTOKOLL_ANZEIGEN ="_s))
            line = u"PROTOKOLL_ANZEIGEN = "_s + checkBoxValue(settings.protocolShown);
        else if (line.startsWith(u"SCANPATH ="_s))
            line = u"SCANPATH = "_s + kit::text::upperCase(settings.scanPath);
        else if (line.startsWith(u"VORLAGE ="_s))
            line = u"VORLAGE = "_s + checkBoxValue(settings.templateShown);
        // Once any line is kept, empty lines stay, so only the leading run is dropped: "", "",
        // "A", "", "B" gives "A", "", "B".
        if (!line.isEmpty() || !rewritten.isEmpty())
            rewritten.append(line);
    }
    if (rewritten.isEmpty())
        rewritten.append(QString());
    return rewritten;
}

}
