#include "tools/procedurecheck/ProcedureValues.h"

#include "platform/error/AppError.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::procedurecheck {
namespace {

struct ExtractionCase {
    const char* name;
    QStringList lines;
    ProcedureValues expected;
};

void expectValues(const ProcedureValues& actual, const ProcedureValues& expected)
{
    EXPECT_EQ(actual.family, expected.family);
    EXPECT_EQ(actual.aifCount, expected.aifCount);
    EXPECT_EQ(actual.aifSize, expected.aifSize);
    EXPECT_EQ(actual.aifEndMark, expected.aifEndMark);
    EXPECT_EQ(actual.keyType, expected.keyType);
    EXPECT_EQ(actual.revision, expected.revision);
}

// Quoted values are taken inside their quotes, unquoted ones as they stand,
// each up to the first ";"; a later line overwrites an earlier one.
TEST(ProcedureValues, ExtractsTheSixValues)
{
    const std::vector<ExtractionCase> cases {
        {"a whole file",
         {u"// Ablauf"_s, u"string SGFamilie = \"ABC\";"_s, u"int SG_MAXANZAHL_AIF = 5;"_s, u"int SG_GROESSE_AIF = 0x12;"_s,
          u"int SG_ENDEKENNUNG_AIF = 0xFE; // Ende"_s, u"string SG_AUTHENTISIERUNG = \"Symetrisch\";"_s,
          u"string Revision  = \"R12.3\";"_s},
         {u"ABC"_s, u"5"_s, u"0x12"_s, u"0xFE"_s, u"Symetrisch"_s, u"R12.3"_s}},
        {"values with blanks and ';' later in the line",
         {u"string SGFamilie = \"A B\"; x;"_s, u"int SG_MAXANZAHL_AIF = 7 ;"_s}, {u"A B"_s, u"7 "_s, {}, {}, {}, {}}},
        {"empty values", {u"string SGFamilie = \"\";"_s, u"int SG_GROESSE_AIF = ;1;"_s}, {{}, {}, u";1"_s, {}, {}, {}}},
        {"the later line counts", {u"int SG_MAXANZAHL_AIF = 5;"_s, u"int SG_MAXANZAHL_AIF = 6;"_s},
         {{}, u"6"_s, {}, {}, {}, {}}},
        {"the prefix at the start, exactly",
         {u" string SGFamilie = \"ABC\";"_s, u"string sgfamilie = \"ABC\";"_s, u"string Revision = \"R1\";"_s,
          u"int SG_MAXANZAHL_AIF=5;"_s},
         {}},
    };
    for (const ExtractionCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectValues(readProcedureValues(c.lines), c.expected);
    }
}

QString keyLine(const QString& family, qsizetype valueLength)
{
    QString line = u"$K "_s + family;
    line += QString(23 - line.size(), u' ');
    for (qsizetype index = 0; index < valueLength; ++index)
        line += QChar(char16_t(u'A' + index % 6));
    return line;
}

// The key type follows the value's length; a length of no type keeps the
// type of the lines before; the third and fourth characters of each value
// are listed.
TEST(ProcedureValues, FindsTheKeysOfTheFamilyAndTheirType)
{
    struct TypeCase {
        qsizetype length;
        QString type;
    };
    for (const TypeCase& c : {TypeCase {26, u"Simple"_s}, TypeCase {42, u"Symetrisch"_s}, TypeCase {282, u"Asymetrisch"_s},
                              TypeCase {0, u"Keine"_s}, TypeCase {30, QString()}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(findKeys({keyLine(u"ABC"_s, c.length)}, u"ABC"_s).keyType, c.type);
    }

    const FoundKeys found = findKeys({keyLine(u"ABC"_s, 42), keyLine(u"ABCD"_s, 26), keyLine(u"ABC"_s, 30),
                                      u"$k ABC"_s + QString(20, u' ') + u"XY"_s, keyLine(u"XYZ"_s, 26),
                                      u"; ABC"_s, keyLine(u"ABC"_s, 26)},
                                     u"ABC"_s);
    EXPECT_EQ(found.keys, (QStringList {u"CD"_s, u"CD"_s, u"CD"_s}));
    EXPECT_EQ(found.keyType, u"Simple"_s);

    // A lengthless key lists an empty entry and is of type "Keine".
    const FoundKeys none = findKeys({keyLine(u"ABC"_s, 0)}, u"ABC"_s);
    EXPECT_EQ(none.keys, QStringList {QString()});
    EXPECT_EQ(none.keyType, u"Keine"_s);
}

// A line the check cannot read is reported with the line itself, whatever
// family it belongs to; nothing is taken from the file.
TEST(ProcedureValues, AnUnreadableLineIsNamed)
{
    const QString noSemicolon = u"Zeile ohne \";\" nach dem Wert:\n\r"_s;
    const QString noBlank = u"Schlüsselzeile ohne Leerzeichen nach der SG-Familie:\n\r"_s;
    const struct {
        bool keyFile;
        QStringList lines;
        QString description;
    } cases[] = {
        {false, {u"string SGFamilie = \"ABC\";"_s, u"string SGFamilie = \"XYZ\""_s},
         noSemicolon + u"string SGFamilie = \"XYZ\""_s},
        {false, {u"int SG_MAXANZAHL_AIF = 5"_s}, noSemicolon + u"int SG_MAXANZAHL_AIF = 5"_s},
        {false, {u"string Revision  = \";"_s}, noSemicolon + u"string Revision  = \";"_s},
        {true, {keyLine(u"ABC"_s, 42), u"$KABC"_s}, noBlank + u"$KABC"_s},
        {true, {u"$K XYZ"_s, keyLine(u"ABC"_s, 42)}, noBlank + u"$K XYZ"_s},
        {true, {u"$K"_s}, noBlank + u"$K"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(u" | "_s).toStdString());
        try {
            if (c.keyFile)
                findKeys(c.lines, u"ABC"_s);
            else
                readProcedureValues(c.lines);
            ADD_FAILURE() << "read";
        } catch (const kit::AppError& error) {
            EXPECT_EQ(error.description, c.description);
        }
    }
}

// The lines that begin with the revision, in file order; every line begins
// with an empty revision.
TEST(ProcedureValues, RevisionLinesBeginWithTheRevision)
{
    const QStringList lines {u"R12 Flash mit AIF"_s, u"R13 neu"_s, u"r12 klein"_s, u"R12"_s, QString()};
    EXPECT_EQ(revisionLines(lines, u"R12"_s), (QStringList {u"R12 Flash mit AIF"_s, u"R12"_s}));
    EXPECT_EQ(revisionLines(lines, QString()), lines);
    EXPECT_TRUE(revisionLines(lines, u"R2"_s).isEmpty());
}

// Every line upper-cased and trimmed of blanks; the check's three lines get
// their values where the file has them, and are never added.
TEST(ProcedureValues, CloseRewritesTheToolTable)
{
    const CheckSettings settings {u"C:\\Sparlint\\sgdat"_s, true, false};
    struct RewriteCase {
        const char* name;
        QStringList lines;
        QStringList expected;
    };
    const std::vector<RewriteCase> cases {
        {"the check's lines present",
         {QString(), u"  "_s, u"[App]"_s, u"  sparlint.ini=c:\\Sparlint\\bin  "_s, QString(), u"[PABD-CHECK]"_s,
          u"scanpath = c:\\x"_s, u"Protokoll_Anzeigen = 0"_s, u"vorlage = 1 "_s, u"\tTab = a "_s},
         {u"[APP]"_s, u"SPARLINT.INI=C:\\SPARLINT\\BIN"_s, QString(), u"[PABD-CHECK]"_s, u"SCANPATH = C:\\SPARLINT\\SGDAT"_s,
          u"PROTOKOLL_ANZEIGEN = 1"_s, u"VORLAGE = 0"_s, u"\tTAB = A"_s}},
        {"absent lines are not added, the written key only upper-cased",
         {u"[APP]"_s, u"brax.exe=C:\\Brax"_s, u"[PABD-CHECK]"_s, u"SCANPATH=C:\\Sparlint\\sgdat"_s},
         {u"[APP]"_s, u"BRAX.EXE=C:\\BRAX"_s, u"[PABD-CHECK]"_s, u"SCANPATH=C:\\SPARLINT\\SGDAT"_s}},
        {"umlauts upper-cased, ß kept", {u"pfad=c:\\daten\\größe"_s}, {u"PFAD=C:\\DATEN\\GRÖßE"_s}},
        {"nothing but empty lines", {QString(), u" "_s}, {QString()}},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rewrittenToolTable(c.lines, settings), c.expected);
    }
}

}
}
