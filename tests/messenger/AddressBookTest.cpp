/*
 * Exercises AddressBook and DeleteIniSection on the fixture's address book, which starts with
 * MEIER HANS, SCHULZ ANNA and KRAUSE OTTO in that order. save() takes name, account and telephone
 * together with the names now listed, checks them and returns whether it stored the entry and
 * which field should get the focus; entries(), account() and telephone() read the file back. The
 * tests cover upper-casing, the overwrite question, empty and blank fields, names that would break
 * the section format, characters outside Windows-1252, removal, long lists and the error boxes and
 * return codes of DeleteIniSection, including a read-only file.
 */
#include "messenger/IniSections.h"
#include "tests/messenger/MunvaleFixture.h"

using namespace Qt::StringLiterals;

namespace munvale::test {
namespace {


class AddressBookTest : public MunvaleFixture {
protected:
    // Current section names in file order; the tests also pass them to save() as the known list.
    QStringList listed() const { return addressBook.entries(bookFile); }
};

TEST_F(AddressBookTest, SaveStoresTheEntryInUpperCase)
{
    // All three fields are stored in upper case and looked up without regard to case; the new
    // entry is appended after the existing ones.
    const AddressBook::SaveResult result = addressBook.save(bookFile, {u"Lange Eva"_s, u"gh13579"_s, u"0815x"_s}, listed());
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(listed(), (QStringList{u"MEIER HANS"_s, u"SCHULZ ANNA"_s, u"KRAUSE OTTO"_s, u"LANGE EVA"_s}));
    EXPECT_EQ(addressBook.account(bookFile, u"lange eva"_s), u"GH13579"_s);
    EXPECT_EQ(addressBook.telephone(bookFile, u"LANGE EVA"_s), u"0815X"_s);

    // Letters without a capital in the file's character set stay as they are.
    EXPECT_TRUE(addressBook.save(bookFile, {u"Weiß Jörg"_s, u"straße"_s, u"µ1"_s}, listed()).saved);
    // ß and µ have no capital there and stay as typed, while ö becomes Ö.
    EXPECT_EQ(listed().last(), u"WEIß JÖRG"_s);
    EXPECT_EQ(addressBook.account(bookFile, u"weiß jörg"_s), u"STRAßE"_s);
    EXPECT_EQ(addressBook.telephone(bookFile, u"WEIß JÖRG"_s), u"µ1"_s);
}

TEST_F(AddressBookTest, OverwritingAnEntryAsksFirst)
{
    const QString question = u"Eintrag ist schon vorhanden. Soll der Eintrag überschrieben werden?"_s;
    const int style = kit::BoxStyle::OkCancel + kit::BoxStyle::Question;
    // Byte snapshot, so the test can show that a cancelled overwrite leaves the file exactly as it
    // was.
    const std::string before = content(programFolder / "address.dat");

    prompter.expectMessage(question, style, QString(), kit::BoxButton::Cancel);
    // Cancel on the question refuses the save.
    EXPECT_FALSE(addressBook.save(bookFile, {u"Meier Hans"_s, u"zz99999"_s, u"9999"_s}, listed()).saved);
    EXPECT_EQ(content(programFolder / "address.dat"), before);

    prompter.expectMessage(question, style, QString(), kit::BoxButton::Ok);
    EXPECT_TRUE(addressBook.save(bookFile, {u"Meier Hans"_s, u"zz99999"_s, u"9999"_s}, listed()).saved);
    EXPECT_EQ(addressBook.account(bookFile, u"MEIER HANS"_s), u"ZZ99999"_s);
    // Ok overwrites the existing entry in place instead of adding a second one.
    EXPECT_EQ(listed().count(u"MEIER HANS"_s), 1);
}

TEST_F(AddressBookTest, EmptyFieldIsNamedAndGetsTheFocus)
{
    const std::array<QString, 3> full{u"Neu"_s, u"x1"_s, u"12345"_s};
    // Clears one field per round; the box names that field's caption and focusField returns its
    // index, 0 to 2.
    for (int field = 0; field < 3; ++field) {
        std::array<QString, 3> fields = full;
        fields[field].clear();
        prompter.expectMessage(u"Es muß bei -> "_s + FieldCaptions[field] + u" <- ein Wert eingegeben werden!"_s,
            kit::BoxStyle::OkOnly + kit::BoxStyle::Question, QString(), kit::BoxButton::Ok);
        const AddressBook::SaveResult result = addressBook.save(bookFile, fields, listed());
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.focusField, field);
    }
    // None of the refused rounds may have stored anything.
    EXPECT_FALSE(listed().contains(u"NEU"_s));
}

TEST_F(AddressBookTest, NameThatWouldBreakTheFileIsRefused)
{
    const std::string before = content(programFolder / "address.dat");
    // Brackets, a leading semicolon, LF or CR would break the section structure of the file; each
    // is refused with the focus on the name and the file unchanged.
    for (const QString& name : {u"A]B"_s, u"[X"_s, u";Kommentar"_s, u"Zwei\nZeilen"_s, u"Zwei\rZeilen"_s}) {
        prompter.expectMessage(u"Der Name darf keine eckigen Klammern und keinen Zeilenumbruch enthalten und nicht mit ; beginnen."_s,
            kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(), kit::BoxButton::Ok);
        const AddressBook::SaveResult result = addressBook.save(bookFile, {name, u"x1"_s, u"12345"_s}, listed());
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.focusField, 0);
    }
    EXPECT_EQ(content(programFolder / "address.dat"), before);
}

TEST_F(AddressBookTest, NameIsComparedAsTheFileStoresIt)
{
    const QString question = u"Eintrag ist schon vorhanden. Soll der Eintrag überschrieben werden?"_s;
    const int style = kit::BoxStyle::OkCancel + kit::BoxStyle::Question;
    const std::string before = content(programFolder / "address.dat");

    // Leading and trailing blanks, tabs and case are ignored when names are compared, so each
    // spelling hits the existing MEIER HANS and the question appears.
    for (const QString& name : {u"Meier Hans "_s, u" meier hans"_s, u"\tMEIER HANS\t"_s}) {
        prompter.expectMessage(question, style, QString(), kit::BoxButton::Cancel);
        EXPECT_FALSE(addressBook.save(bookFile, {name, u"zz99999"_s, u"9999"_s}, listed()).saved);
        EXPECT_EQ(content(programFolder / "address.dat"), before);
    }
    prompter.expectMessage(question, style, QString(), kit::BoxButton::Ok);
    // Saved values are trimmed as well: " zz99999 " is stored as ZZ99999, and the list keeps three
    // entries.
    EXPECT_TRUE(addressBook.save(bookFile, {u" Meier Hans "_s, u" zz99999 "_s, u"9999"_s}, listed()).saved);
    EXPECT_EQ(listed(), (QStringList{u"MEIER HANS"_s, u"SCHULZ ANNA"_s, u"KRAUSE OTTO"_s}));
    EXPECT_EQ(addressBook.account(bookFile, u"MEIER HANS"_s), u"ZZ99999"_s);

    // Blanks alone are no value.
    prompter.expectMessage(u"Es muß bei -> Name <- ein Wert eingegeben werden!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Question,
        QString(), kit::BoxButton::Ok);
    // A name of blanks only counts as empty and gets the focus on field 0.
    EXPECT_EQ(addressBook.save(bookFile, {u"   "_s, u"x1"_s, u"12345"_s}, listed()).focusField, 0);
}

TEST_F(AddressBookTest, CharactersTheFileCannotHoldAreRefusedByName)
{
    const std::string before = content(programFolder / "address.dat");
    struct Case {
        std::array<QString, 3> fields;
        int field;
        QString named;
    };
    // Each case holds the three fields, the index of the offending field and the expected message,
    // which lists every character that cannot be stored with its code point; the emoji, made of
    // two UTF-16 units, is listed once as U+1F600.
    const Case cases[] = {
        {{u"Łukasz Nowak"_s, u"ln1"_s, u"12345"_s}, 0, u"Name <- können diese Zeichen nicht gespeichert werden: Ł (U+0141)"_s},
        {{u"Nowak"_s, u"łn1😀"_s, u"12345"_s}, 1,
         u"Account <- können diese Zeichen nicht gespeichert werden: ł (U+0142), 😀 (U+1F600)"_s},
        {{u"Nowak"_s, u"ln1"_s, u"123→45→"_s}, 2, u"Telefon <- können diese Zeichen nicht gespeichert werden: → (U+2192)"_s},
    };
    for (const Case& c : cases) {
        prompter.expectMessage(u"Bei -> "_s + c.named, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(),
            kit::BoxButton::Ok);
        const AddressBook::SaveResult result = addressBook.save(bookFile, c.fields, listed());
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.focusField, c.field);
    }
    EXPECT_EQ(content(programFolder / "address.dat"), before);

    // What Windows-1252 holds is stored as typed.
    EXPECT_TRUE(addressBook.save(bookFile, {u"Šahin Œlze"_s, u"€1"_s, u"12345"_s}, listed()).saved);
    EXPECT_TRUE(listed().contains(u"ŠAHIN ŒLZE"_s));
}

TEST_F(AddressBookTest, DeleteAsksWithNoAsDefault)
{
    // DefaultButton2 makes No the default answer of the question.
    const int style = kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2;
    prompter.expectMessage(u"Wollen Sie wirklich SCHULZ ANNA löschen?"_s, style, QString(), kit::BoxButton::No);
    // No keeps the entry and returns false.
    EXPECT_FALSE(addressBook.remove(bookFile, u"SCHULZ ANNA"_s));
    EXPECT_TRUE(listed().contains(u"SCHULZ ANNA"_s));

    prompter.expectMessage(u"Wollen Sie wirklich SCHULZ ANNA löschen?"_s, style, QString(), kit::BoxButton::Yes);
    EXPECT_TRUE(addressBook.remove(bookFile, u"SCHULZ ANNA"_s));
    EXPECT_EQ(listed(), (QStringList{u"MEIER HANS"_s, u"KRAUSE OTTO"_s}));
    // A removed name has no telephone left; an empty QString comes back.
    EXPECT_EQ(addressBook.telephone(bookFile, u"SCHULZ ANNA"_s), QString());

    // An empty name is still asked about, which leaves two blanks in the text, and even Yes
    // returns false.
    prompter.expectMessage(u"Wollen Sie wirklich  löschen?"_s, style, QString(), kit::BoxButton::Yes);
    EXPECT_FALSE(addressBook.remove(bookFile, {}));
}

TEST_F(AddressBookTest, EverySectionNameIsListedHoweverLongTheList)
{
    std::string text;
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        // Zero-padded to two digits, "KOLLEGE NUMMER 00" to "39", so the expected order matches
        // the file order.
        const QString name = u"KOLLEGE NUMMER %1"_s.arg(i, 2, 10, QChar(u'0'));
        names.append(name);
        // CRLF line ends, as the file itself uses.
        text += "[" + name.toStdString() + "]\r\nAccount=K" + std::to_string(i) + "\r\n";
    }
    // A last section that starts with a non-ASCII letter must be listed as well, after the 40
    // others.
    text += "[ÄRGER JÜRGEN]\r\nAccount=AJ1\r\n";
    names.append(u"ÄRGER JÜRGEN"_s);
    writeFile(programFolder / "address.dat", text);
    EXPECT_EQ(listed(), names);
}

TEST_F(AddressBookTest, DeleteIniSectionReportsItsFailures)
{
    // An empty section name gives the "Section" box and 0; an empty file name gives the "File" box
    // and 0.
    prompter.expectMessage(u"Section falsches Format\n\rSection wrong format"_s, Critical, QString(), kit::BoxButton::Ok);
    EXPECT_EQ(DeleteIniSection(prompter, ini.refusals(), paths, {}, bookFile), 0);
    prompter.expectMessage(u"File falsches Format\n\rFile wrong format"_s, Critical, QString(), kit::BoxButton::Ok);
    EXPECT_EQ(DeleteIniSection(prompter, ini.refusals(), paths, u"X"_s, {}), 0);

    // A missing section returns nonzero without a box, and section names match regardless of case,
    // so "meier hans" removes MEIER HANS.
    EXPECT_NE(DeleteIniSection(prompter, ini.refusals(), paths, u"NOT THERE"_s, bookFile), 0);
    EXPECT_NE(DeleteIniSection(prompter, ini.refusals(), paths, u"meier hans"_s, bookFile), 0);
    EXPECT_EQ(listed(), (QStringList{u"SCHULZ ANNA"_s, u"KRAUSE OTTO"_s}));

    // Makes the folder and the file read-only for the owner.
    std::filesystem::permissions(programFolder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::filesystem::permissions(programFolder / "address.dat", std::filesystem::perms::owner_read);
    // If a file can still be created in the folder, the process ignores permissions, so the
    // refusal cannot be provoked; rights are restored before skipping so the fixture can clean up.
    if (std::ofstream(programFolder / "probe").good()) {
        std::filesystem::permissions(programFolder, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    // The expected box names the file twice and gives the file and section as its title.
    prompter.expectMessage(u"Schreib-/Löschfehler\n\rWrite-/Delete error\n\rDie Datei "_s + bookFile + u" ist schreibgeschützt.\n\r"_s
            + u"The file "_s + bookFile + u" is read-only."_s,
        Critical, bookFile + u" Section: [SCHULZ ANNA]"_s, kit::BoxButton::Ok);
    EXPECT_EQ(DeleteIniSection(prompter, ini.refusals(), paths, u"SCHULZ ANNA"_s, bookFile), 0);
    // Restores write access so the fixture can remove the folder.
    std::filesystem::permissions(programFolder, std::filesystem::perms::owner_all);
}

// A read-only address book refuses the removal of an entry and the keys
// written after it in the same command: one box, saying why, however the
// file is spelled.
TEST_F(AddressBookTest, ARefusedRemovalShowsOneBoxPerCommandWithItsCause)
{
    // Only the file is made read-only; the folder stays writable.
    std::filesystem::permissions(programFolder / "address.dat", std::filesystem::perms::owner_read);
    const std::string before = content(programFolder / "address.dat");
    prompter.expectMessage(u"Schreib-/Löschfehler\n\rWrite-/Delete error\n\rDie Datei "_s + bookFile + u" ist schreibgeschützt.\n\r"_s
            + u"The file "_s + bookFile + u" is read-only."_s,
        Critical, bookFile + u" Section: [SCHULZ ANNA]"_s, kit::BoxButton::Ok);
    // The first refusal shows the box and returns 0.
    EXPECT_EQ(DeleteIniSection(prompter, ini.refusals(), paths, u"SCHULZ ANNA"_s, bookFile), 0);
    // The same file spelled with slashes and different case is refused again with 0 and no further
    // box.
    EXPECT_EQ(DeleteIniSection(prompter, ini.refusals(), paths, u"MEIER HANS"_s, u"c:/munvale/ADDRESS.DAT"_s), 0);
    // A key write to the same file in the same command also returns 0 without a box.
    EXPECT_EQ(ini.WriteIni(u"KRAUSE OTTO"_s, u"Telefon"_s, u"4321"_s, bookFile), 0);
    // Every expected box was shown, and no box was left over.
    EXPECT_EQ(prompter.pending(), 0u);
    EXPECT_EQ(content(programFolder / "address.dat"), before);
}

}
}
