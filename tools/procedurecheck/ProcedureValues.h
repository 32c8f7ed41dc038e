#pragma once

#include <QString>
#include <QStringList>

namespace quilmar::procedurecheck {

// What a flash-procedure file (*.ips) says about its control unit.
struct ProcedureValues {
    QString family;   // string SGFamilie = "…";
    QString aifCount; // int SG_MAXANZAHL_AIF = …;
    QString aifSize;  // int SG_GROESSE_AIF = …;
    QString aifEndMark; // int SG_ENDEKENNUNG_AIF = …;
    QString keyType;  // string SG_AUTHENTISIERUNG = "…";
    QString revision; // string Revision  = "…";
};

// Reads the six values from the lines that begin with their prefixes; a later
// line overwrites an earlier one. A quoted value is the text inside the quotes
// before the first ";"; an unquoted one the text before it. A value the file
// lacks stays empty. A line without ";" after its prefix throws AppError 5
// naming the line.
ProcedureValues readProcedureValues(const QStringList& lines);

// The key lines of one family in the key file: the third and fourth
// characters of each key value, and the key type by the value's length
// ("Simple", "Symetrisch", "Asymetrisch", "Keine"; another length leaves the
// type of the lines before). Key lines begin with "$K"; the family is the text
// from the fourth character to the next blank; a key line without that blank
// throws AppError 5 naming the line.
struct FoundKeys {
    QStringList keys;
    QString keyType;
};
FoundKeys findKeys(const QStringList& keyFileLines, const QString& family);

// The lines of PABDName.dat that belong to the revision: those that begin
// with its text. Every line begins with an empty revision.
QStringList revisionLines(const QStringList& lines, const QString& revision);

// The text without blanks at either end (tabs stay, as the kit trims).
QString trimBlanks(const QString& text);

// quilmar.ini as the check's Close leaves it: every line upper-cased and
// trimmed of blanks; the lines "PROTOKOLL_ANZEIGEN =", "SCANPATH =" and
// "VORLAGE =" get the given values; empty lines before the first other line
// are dropped, and a file left without lines keeps one empty line.
struct CheckSettings {
    QString scanPath;
    bool protocolShown = false;
    bool templateShown = false;
};
QStringList rewrittenToolTable(const QStringList& lines, const CheckSettings& settings);

}
