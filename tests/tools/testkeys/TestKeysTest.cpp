/*
 * Tests the two test-key commands of TestKeys, insert and remove, on a key file on a temporary
 * drive C:. The fixture's quilmar.ini maps SPARLINT.INI to C:\SPARLINT\BIN, and TestKeys finds the
 * key file in DATA\GDATEN under that folder's parent through the tool table. TestKeys reads the
 * three key values through a lambda over the values map and reports through the scripted prompter.
 * Each expected box is queued on the prompter before the click that shows it, and the key file's
 * bytes are compared after every click.
 */
#include "tools/testkeys/TestKeys.h"

#include "common/ini/IniAccess.h"
#include "core/paths/ToolFolder.h"
#include "platform/files/NativeFileOperations.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

namespace fs = std::filesystem;

// Box styles are sums of a button set and an icon, in the form the prompter's style argument is
// checked against.
constexpr int information = kit::BoxStyle::OkOnly + kit::BoxStyle::Information;
constexpr int critical = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;

// The three results the commands report: inserted after each insert, and after a remove either
// removed or notThere, as the case's testKeysWereThere chooses.
const QString inserted = u"Die Testschlüssel wurden in die SGIDC.AS2 eingefügt!"_s;
const QString removed = u"Die Testschlüssel wurden aus der SGIDC.AS2 entfernt!"_s;
const QString notThere = u"Die Testschlüssel sind NICHT in der SGIDC.AS2 enthalten!"_s;

// Values of the form the insert accepts: the family's two-letter prefix, then 280, 40 or 24 hex
// digits. The refusal test breaks one of these rules at a time.
const std::string valueA = "TA" + std::string(280, 'A');
const std::string valueB = "TB" + std::string(40, '1');
const std::string valueC = "TC" + std::string(24, 'f');
// The three lines as the insert writes them: 15 blanks after the family.
const std::string lineA = "$K T_SMA" + std::string(15, ' ') + valueA;
const std::string lineB = "$K T_SMB" + std::string(15, ' ') + valueB;
const std::string lineC = "$K T_SMC" + std::string(15, ' ') + valueC;
// The block an insert appends, in family order A, B, C, with every line ending in CR LF, the last
// one included.
const std::string testKeys = lineA + "\r\n" + lineB + "\r\n" + lineC + "\r\n";

class TestKeysTest : public testing::Test {
protected:
    TestKeysTest()
    {
        // The tool table reads this entry to find the flash tool's BIN folder. The missing-file
        // test rewrites the file without it.
        write(temp / "c" / "QUILMAR" / "quilmar.ini", "[APP]\r\nSPARLINT.INI=C:\\SPARLINT\\BIN\r\n");
        // The BIN folder exists from the start, so in the first missing-file case only the key
        // file is absent.
        fs::create_directories(temp / "c" / "SPARLINT" / "BIN");
    }

    // Creates the parent folders first, so both ini files and key files can go into folders that
    // do not exist yet.
    static void write(const fs::path& file, const std::string& bytes)
    {
        fs::create_directories(file.parent_path());
        kit::test::writeFile(file, bytes);
    }

    void writeKeyFile(const std::string& bytes) { write(keyFile, bytes); }
    std::string keyFileText() const { return kit::test::readFile(keyFile); }

    kit::test::TempFolder temp;
    // Every path that starts with C: resolves under temp/c. ini, tools and files share this
    // mapper, so the Windows-style paths in quilmar.ini lead to the native files the test writes.
    kit::PathMapper paths {{{"C:", temp / "c"}}};
    kit::test::ScriptedPrompter prompter;
    kit::IniAccess ini {prompter, paths};
    ToolFolderTable tools {ini, u"C:\\QUILMAR"_s};
    kit::NativeFileOperations files {paths};
    std::map<QString, QString> values {{u"T_SMA"_s, QString::fromStdString(valueA)},
                                       {u"T_SMB"_s, QString::fromStdString(valueB)},
                                       {u"T_SMC"_s, QString::fromStdString(valueC)}};
    // The lambda reads values at each lookup, so a test can change or clear the map between
    // clicks. operator[] yields an empty value for a family the map lacks.
    TestKeys keys {{prompter, files, tools, [this](const QString& family) { return values[family]; }}};
    // The folder above the flash tool's BIN folder, reached in another case.
    fs::path keyFile = temp / "c" / "SPARLINT" / "DATA" / "GDATEN" / "sgidc.as2";
};

// One starting file and the files expected after an insert and after a remove, both starting from
// that same content.
struct KeyFileCase {
    const char* name;
    std::string before;
    std::string afterInsert;
    std::string afterRemove;
    bool testKeysWereThere;
};

// Insert puts the three lines at the end, once; remove takes every test key
// line out and keeps the others in their order. Both lose the empty lines
// before the first line that stays and end the file with CR LF.
TEST_F(TestKeysTest, InsertAndRemoveRewriteTheKeyFile)
{
    const std::string other = "$K DME85" + std::string(15, ' ') + "AB" + std::string(40, '0');
    // Worked case, leading empty lines: the two empty lines before other are dropped, the inner
    // empty line stays, "last" gains CR LF and the block follows. Only test keys: all three lines
    // go, the empty rest is written as one CR LF, then the block. T_SMAX counts as a test key,
    // while lower-case $k does not.
    const std::vector<KeyFileCase> cases {
        {"only test keys", testKeys, "\r\n" + testKeys, "\r\n", true},
        {"other lines, no test keys", "; keys\r\n" + other + "\r\n", "; keys\r\n" + other + "\r\n" + testKeys,
         "; keys\r\n" + other + "\r\n", false},
        {"leading empty lines, later ones stay", "\r\n\r\n" + other + "\r\n\r\nlast", other + "\r\n\r\nlast\r\n" + testKeys,
         other + "\r\n\r\nlast\r\n", false},
        {"a longer family counts, lower-case $k stays",
         "$K T_SMAX" + std::string(14, ' ') + "XX\r\n$k T_SMA" + std::string(15, ' ') + "XX\r\n" + other,
         "$k T_SMA" + std::string(15, ' ') + "XX\r\n" + other + "\r\n" + testKeys,
         "$k T_SMA" + std::string(15, ' ') + "XX\r\n" + other + "\r\n", true},
        {"old test keys in the middle", other + "\r\n" + lineB + "\r\n$K T_SMC old\r\nend\r\n",
         other + "\r\nend\r\n" + testKeys, other + "\r\nend\r\n", true},
        {"empty file", "", "\r\n" + testKeys, "\r\n", false},
    };
    for (const KeyFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeKeyFile(c.before);
        prompter.expectMessage(inserted, information, QString(), kit::BoxButton::Ok);
        keys.TKI_Click();
        EXPECT_EQ(keyFileText(), c.afterInsert);

        // Inserting again changes nothing.
        prompter.expectMessage(inserted, information, QString(), kit::BoxButton::Ok);
        keys.TKI_Click();
        EXPECT_EQ(keyFileText(), c.afterInsert);

        // The remove starts again from before, not from the inserted file, so its expectation
        // depends only on the starting content.
        writeKeyFile(c.before);
        if (c.testKeysWereThere)
            prompter.expectMessage(removed, information, QString(), kit::BoxButton::Ok);
        else
            prompter.expectMessage(notThere, critical, QString(), kit::BoxButton::Ok);
        keys.TKR_Click();
        EXPECT_EQ(keyFileText(), c.afterRemove);
    }
}

// A value of the wrong form stops the insert before the file is touched and
// names its family; removing needs no values.
TEST_F(TestKeysTest, InsertRefusesAValueOfTheWrongFormAndRemoveNeedsNone)
{
    // The starting file already holds lineA, so an insert that went ahead would change the file
    // and fail the comparison below.
    const std::string before = "$K DME85 X\r\n" + lineA + "\r\n";
    struct Refusal {
        const char* family;
        QString value;
    };
    // One broken value each: empty, one digit short (279), lower-case prefix, a non-hex G, and one
    // digit too many (25).
    const std::vector<Refusal> refusals {
        {"T_SMB", QString()},
        {"T_SMA", u"TA"_s + QString(279, u'0')},
        {"T_SMC", u"Tc"_s + QString(24, u'0')},
        {"T_SMB", u"TB"_s + QString(39, u'0') + u'G'},
        {"T_SMC", u"TC"_s + QString(25, u'0')},
    };
    for (const Refusal& refusal : refusals) {
        const QString family = QString::fromUtf8(refusal.family);
        SCOPED_TRACE(refusal.family);
        // The good value is kept and restored after the click, so each refusal has only its own
        // family wrong.
        const QString kept = values[family];
        values[family] = refusal.value;
        writeKeyFile(before);
        // Only the family's name and the hex-digit wording are checked, not the whole text.
        prompter.expectMessage(testing::Truly([&](const QString& text) {
                                   return text.contains(family) && text.contains(u"Hexadezimalziffern"_s);
                               }),
                               critical, QString(), kit::BoxButton::Ok);
        keys.TKI_Click();
        EXPECT_EQ(keyFileText(), before);
        values[family] = kept;
    }

    // With every value empty the remove still finds lineA by its family and leaves only the other
    // line.
    values.clear();
    prompter.expectMessage(removed, information, QString(), kit::BoxButton::Ok);
    keys.TKR_Click();
    EXPECT_EQ(keyFileText(), "$K DME85 X\r\n");
}

// Without the key file, or without the flash tool's folder in the table,
// nothing is shown and nothing written.
TEST_F(TestKeysTest, AMissingKeyFileEndsBothCommandsSilently)
{
    // No key file exists and no box is queued, so both clicks must return without showing anything
    // or creating the file.
    keys.TKI_Click();
    keys.TKR_Click();
    EXPECT_FALSE(fs::exists(keyFile));

    writeKeyFile(testKeys);
    // The table now lacks the flash tool's entry. A second key file under C:\DATA\GDATEN must also
    // stay as it was.
    write(temp / "c" / "QUILMAR" / "quilmar.ini", "[APP]\r\nYRF.INI=C:\\YRF\r\n");
    write(temp / "c" / "DATA" / "GDATEN" / "sgidc.as2", testKeys);
    keys.TKI_Click();
    keys.TKR_Click();
    EXPECT_EQ(keyFileText(), testKeys);
    EXPECT_EQ(kit::test::readFile(temp / "c" / "DATA" / "GDATEN" / "sgidc.as2"), testKeys);
    EXPECT_EQ(prompter.shown().size(), 0u);
}

// A write that fails is reported, tried once more and given up: the key file
// keeps every line, and no success is reported.
TEST_F(TestKeysTest, AFailedWriteLeavesTheKeyFileAsItWas)
{
    const std::string before = "$K DME85 X\r\n" + lineC + "\r\n";
    writeKeyFile(before);
    // Read-only for everyone makes the rewrite fail, while reading still works, so the content can
    // be compared afterwards.
    fs::permissions(keyFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Round 0 inserts and round 1 removes. Each queues two access-error boxes, one for the failed
    // write and one for its single retry.
    for (int round = 0; round < 2; ++round) {
        prompter.expectMessage(u"Fehler beim Zugriff auf Pfad/Datei"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        prompter.expectMessage(u"Fehler beim Zugriff auf Pfad/Datei"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        if (round == 0)
            keys.TKI_Click();
        else
            keys.TKR_Click();
        EXPECT_EQ(keyFileText(), before);
    }
}

}
}
