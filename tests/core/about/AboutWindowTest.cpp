/*
 * Tests the about window, its mail link, the registry lookup and the system-information button.
 * AboutSetup extends MainWindowSetup with a registry file written as REGEDIT4 text. It builds
 * frmAbout from the fixture's registry, paths, process starter, prompter and shell fakes. Tests
 * read the labels after Form_Load, click widgets and then inspect what the fakes recorded: opened
 * links, started processes and shown boxes.
 */
#include "core/about/MailLink.h"
#include "core/about/SysInfo.h"
#include "core/about/frmAbout.h"
#include "core/ownwindows/OwnWindows.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// The two keys the system-information lookup reads, written in .reg syntax with CRLF line ends.
const char* const msinfoKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n";
const char* const locationKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n";
const QString unavailable = u"Systeminformationen sind momentan nicht verfügbar"_s;

class AboutSetup : public MainWindowSetup {
public:
    // Prefixes the given keys with the REGEDIT4 header and a blank line, as a .reg file begins.
    void registryText(const std::string& text) { kit::test::writeFile(temp / "registry.reg", "REGEDIT4\r\n\r\n" + text); }

    SysInfo::Services sysInfoServices() { return {registry, paths, processes, prompter}; }

    // The window is built together with the setup, before any test writes registry text, so its
    // lookups must happen at click time, not at construction.
    frmAbout window {{sysInfoServices(), shell}};
};

TEST(frmAbout, ShowsTitleVersionAndDescriptionOfTheProgram)
{
    AboutSetup t;
    // Before Form_Load the title is the form's default; Form_Load replaces it with the program's
    // name.
    EXPECT_EQ(t.window.windowTitle(), u"Info zu meiner Anwendung"_s);
    t.window.Form_Load();
    EXPECT_EQ(t.window.windowTitle(), u"Info zu Quilmar"_s);
    EXPECT_EQ(t.window.lblTitle->text(), u"Quilmar"_s);
    EXPECT_EQ(t.window.lblVersion->text(), u"Version 1.0.0"_s);
    EXPECT_EQ(t.window.lblDescription->text(), u"\"Harlex Standard Tools\" - Konfigurator"_s);
    EXPECT_EQ(t.window.lblDisclaimer->text(), u"Disclaimer:"_s);
    EXPECT_EQ(t.window.Label1->text(), u"EMail an den Entwickler!"_s);
    EXPECT_EQ(t.window.Label2->text(), u"Update und Infos unter:"_s);
    EXPECT_EQ(t.window.Label3->text(), u"www.corvane-kit.example"_s);
    EXPECT_EQ(t.window.cmdSysInfo->text(), u"&Systeminfo..."_s);
    EXPECT_TRUE(t.window.cmdOK->isDefault());
    // The disclaimer text is checked only for its length, which must exceed 2500 characters.
    EXPECT_GT(t.window.RichTextBox1->toPlainText().size(), 2500);
}

TEST(MailLink, CarriesTheVersionInSubjectAndBodyEncodedOnce)
{
    const QUrl link = mailLink(u"1.0.0"_s);
    // Spaces and CR LF are escaped exactly once; a second encoding would turn each % into %25.
    EXPECT_EQ(link.toEncoded(),
              QByteArray("mailto:quilmar-support@corvane-kit.example?Subject=Quilmar%20Version:%201.0.0"
                         "&Body=Sehr%20geehrter%20Quilmar%20Entwickler,%20%0D%0A%0D%0Aich%20habe%20bei%20der%20Benutzung"
                         "%20von%20Quilmar%20Version:%201.0.0%20folgendes%20Problem:%20%0D%0A"));
    const QUrlQuery query(link);
    // Once decoded, the body gives back its CR LF line ends.
    EXPECT_EQ(query.queryItemValue(u"Body"_s, QUrl::FullyDecoded),
              u"Sehr geehrter Quilmar Entwickler, \r\n\r\nich habe bei der Benutzung von Quilmar Version: 1.0.0 folgendes Problem: \r\n"_s);
}

TEST(frmAbout, TheMailLabelWritesAMailWithTheCurrentVersion)
{
    AboutSetup t;
    t.window.Form_Load();
    QTest::mouseClick(t.window.Label1, Qt::LeftButton);
    ASSERT_EQ(t.shell.opened.size(), 1u);
    EXPECT_EQ(t.shell.opened[0], mailLink(u"1.0.0"_s));
}

TEST(frmAbout, AMailThatNoProgramWritesIsSaid)
{
    AboutSetup t;
    t.window.Form_Load();
    // With finds false, the shell fake reports no program for the link: the window shows the
    // critical box, and the open attempt is still recorded.
    t.shell.finds = false;
    t.prompter.expectMessage(u"Für mailto:quilmar-support@corvane-kit.example wurde kein Programm gefunden, das die Adresse öffnen kann."_s,
                             kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    QTest::mouseClick(t.window.Label1, Qt::LeftButton);
    EXPECT_EQ(t.shell.opened.size(), 1u);
}

TEST(GetKeyValue, ReadsTextsAndNumbersThroughAKilobyteBuffer)
{
    AboutSetup t;
    // The values probe the buffer limit: 1023 characters fit and 1024 do not. A dword of ffffffff
    // reads as -1, and a hex value gives an empty string.
    t.registryText(std::string(msinfoKey) + "\"PATH\"=\"C:\\\\Programme\\\\msinfo32.exe\"\r\n\"n\"=dword:ffffffff\r\n"
                   + "\"blob\"=hex:01,02\r\n\"full\"=\"" + std::string(1023, 'x') + "\"\r\n\"over\"=\"" + std::string(1024, 'x')
                   + "\"\r\n");
    const QString key = u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s;
    // The value name "path" finds PATH, so value names match without regard to case.
    EXPECT_EQ(GetKeyValue(t.registry, key, u"path"_s), u"C:\\Programme\\msinfo32.exe"_s);
    EXPECT_EQ(GetKeyValue(t.registry, key, u"n"_s), u"-1"_s);
    EXPECT_EQ(GetKeyValue(t.registry, key, u"blob"_s), QString());
    EXPECT_EQ(GetKeyValue(t.registry, key, u"full"_s), QString(1023, u'x'));
    // nullopt, not an empty string, marks a value that cannot be read, as it does for missing
    // names and missing keys.
    EXPECT_EQ(GetKeyValue(t.registry, key, u"over"_s), std::nullopt);
    EXPECT_EQ(GetKeyValue(t.registry, key, u"missing"_s), std::nullopt);
    EXPECT_EQ(GetKeyValue(t.registry, u"SOFTWARE\\Missing"_s, u"PATH"_s), std::nullopt);
}

TEST(SysInfo, StartsTheProgramTheRegistryNamesOrSaysItIsUnavailable)
{
    struct Case {
        const char* name;
        std::string registry;
        bool programInFolder;
        bool startFails;
        QString started; // empty: the message instead
    };
    const std::string inFolder = std::string(locationKey) + "\"MSINFO\"=\"C:\\\\MSINFO\"\r\n";
    // A PATH value is preferred over the folder. A PATH of another type, or a start that fails,
    // ends in the message rather than falling back to the folder.
    const Case cases[] = {
        {"path given", std::string(msinfoKey) + "\"PATH\"=\"C:\\\\Program Files\\\\msinfo32.exe\"\r\n" + inFolder, true, false,
         u"C:\\Program Files\\msinfo32.exe"_s},
        {"folder given, program there", inFolder, true, false, u"C:\\MSINFO\\MSINFO32.EXE"_s},
        {"folder given, program missing", inFolder, false, false, {}},
        {"neither", "", true, false, {}},
        {"path given, start fails", std::string(msinfoKey) + "\"PATH\"=\"C:\\\\gone.exe\"\r\n" + inFolder, true, true, {}},
        {"path of another type", std::string(msinfoKey) + "\"PATH\"=hex:01\r\n" + inFolder, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AboutSetup t;
        t.registryText(c.registry);
        if (c.programInFolder)
            t.write("C:\\MSINFO\\msinfo32.exe", "");
        if (c.startFails)
            t.processes.failure = kit::AppError {53, u"File not found"_s};
        if (c.started.isEmpty())
            t.prompter.expectMessage(unavailable, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);

        t.window.cmdSysInfo->click();

        EXPECT_EQ(t.prompter.pending(), 0u);
        if (c.started.isEmpty()) {
            EXPECT_TRUE(t.processes.starts.empty());
        } else {
            ASSERT_EQ(t.processes.starts.size(), 1u);
            // The program is started with only its path, the other two fields empty, in a normal
            // window that takes focus.
            EXPECT_EQ(t.processes.starts[0], (kit::ProcessStart {c.started, {}, {}, kit::WindowStyle::NormalFocus}));
        }
    }
}

TEST(frmAbout, InfoOpensTheWindowModallyAndOkClosesIt)
{
    AboutSetup t;
    t.makeForm();
    // The main form's Info handler only asks for the about window, which the log records as
    // ShowAbout.
    t.form->menuHandlers().run(u"Info_Click"_s, 0);
    EXPECT_EQ(t.log, Log {"ShowAbout"});

    OwnWindows windows(t.ownWindowsServices());
    QString caption;
    // ShowAbout blocks in the modal window, so this zero-delay timer, queued first, finds the
    // modal widget, reads its title and presses OK so that ShowAbout returns.
    QTimer::singleShot(0, [&caption] {
        auto* window = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        caption = window->windowTitle();
        window->cmdOK->click();
    });
    windows.ShowAbout();
    EXPECT_EQ(caption, u"Info zu Quilmar"_s);
}

}
}
