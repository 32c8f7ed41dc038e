/*
 * Drives IniFileMenu through MainWindowFixture with scripted processes, a scripted prompter and a
 * StandingFrame. The fixture's quilmar.ini maps each tool's INI key to a folder. edit_ini_Click
 * looks up the folder for an entry, builds the file path and starts the editor in state.EditorPath
 * on it. After the program's own INI it asks whether to reconfigure. A failed editor start shows
 * the error, opens the editor choice and tries once more.
 */
#include "core/inimenu/IniFileMenu.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/core/support/StandingFrame.h"

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

const QString question =
    u"Nach Änderungen der Quilmar.INI muss Quilmar rekonfiguriert werden!\n\rSoll Quilmar jetzt rekonfiguriert werden?"_s;
// The box style is the sum of the YesNo buttons and the Question icon.
constexpr int questionStyle = kit::BoxStyle::YesNo + kit::BoxStyle::Question;

class IniFileMenuTest : public MainWindowFixture {
protected:
    IniFileMenuTest()
    {
        write("C:\\QUILMAR\\quilmar.ini",
              "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nSPARLINT.INI=C:\\SPARLINT\\BIN\nFERLIN.INI=C:\\SPARLINT\\BIN\n"
              "YRF.INI=C:\\YRF\nOBD.INI=C:\\OBD\n");
        state.EditorPath = u"C:\\EDIT\\notepad.exe"_s;
    }

    // The editor-choice callback logs and then runs whatever the test put in onEditorChoice, so a
    // case can pick a new editor or clear the process failure before the second try.
    IniFileMenu makeMenu()
    {
        return IniFileMenu({state, prompter, tools, OpenInEditor(state, processes),
                            [this] {
                                log.push_back("ShowEditorChoice");
                                if (onEditorChoice)
                                    onEditorChoice();
                            },
                            [this] { log.push_back("reconfigure"); }, u"C:\\QUILMAR"_s},
                           frame);
    }

    // Each start is written as program, a space and its arguments joined by "|", so the
    // expectations compare program and file together.
    QStringList opened() const
    {
        QStringList files;
        for (const kit::ProcessStart& start : processes.starts)
            files += start.program + u" "_s + start.arguments.join(u'|');
        return files;
    }

    StandingFrame frame;
    std::function<void()> onEditorChoice;
};

TEST_F(IniFileMenuTest, EachEntryOpensItsFileInTheEditor)
{
    // Entry 3 takes its folder from the FERLIN.INI key and entry 5 from SPARLINT.INI, so two
    // entries share a folder and entry 5 keeps the upper-case file name.
    const struct {
        int index;
        QString file;
    } entries[] = {
        {2, u"C:\\CORVANE\\BIN\\corvane.ini"_s}, {3, u"C:\\SPARLINT\\BIN\\ferlin.ini"_s},
        {4, u"C:\\YRF\\yrf.ini"_s},              {5, u"C:\\SPARLINT\\BIN\\SPARLINT.INI"_s},
        {6, u"C:\\OBD\\obd.ini"_s},              {7, u"C:\\CORVANE\\BIN\\CAN32.ini"_s},
        {8, u"C:\\CORVANE\\BIN\\Remote.ini"_s},
    };
    IniFileMenu menu = makeMenu();
    for (const auto& entry : entries) {
        processes.starts.clear();
        menu.edit_ini_Click(entry.index);
        EXPECT_EQ(opened(), QStringList {u"C:\\EDIT\\notepad.exe "_s + entry.file}) << entry.index;
    }
    EXPECT_EQ(state.FilePath, u"C:\\CORVANE\\BIN\\corvane.ini"_s) << "entries 1 and 2 keep the path";

    processes.starts.clear();
    // Indexes outside 1 to 8 start nothing and call no callback.
    menu.edit_ini_Click(0);
    menu.edit_ini_Click(9);
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(IniFileMenuTest, AfterQuilmarIniItOffersToReconfigure)
{
    IniFileMenu menu = makeMenu();
    prompter.expectMessage(question, questionStyle, u"Rekonfigurieren?"_s, kit::BoxButton::No);
    menu.edit_ini_Click(1);
    EXPECT_EQ(opened(), QStringList {u"C:\\EDIT\\notepad.exe C:\\QUILMAR\\quilmar.INI"_s});
    EXPECT_EQ(state.FilePath, u"C:\\QUILMAR\\quilmar.INI"_s);
    EXPECT_TRUE(log.empty());

    prompter.expectMessage(question, questionStyle, u"Rekonfigurieren?"_s, kit::BoxButton::Yes);
    menu.edit_ini_Click(1);
    EXPECT_EQ(log, Log {"reconfigure"});
}

TEST_F(IniFileMenuTest, AFileThatIsNotThereStillGoesToTheEditor)
{
    // The rewritten quilmar.ini keeps only the CORVANE.INI key, so entry 4 finds no folder while
    // entry 7 still does.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n");
    IniFileMenu menu = makeMenu();
    // Without its key in the table: "\" and the file name.
    menu.edit_ini_Click(4);
    EXPECT_EQ(opened(), QStringList {u"C:\\EDIT\\notepad.exe \\yrf.ini"_s});

    processes.starts.clear();
    menu.edit_ini_Click(7);
    EXPECT_EQ(opened(), QStringList {u"C:\\EDIT\\notepad.exe C:\\CORVANE\\BIN\\CAN32.ini"_s});
    EXPECT_EQ(prompter.pending(), 0u);
}

TEST_F(IniFileMenuTest, AnEditorThatCannotStartLeadsToTheEditorChoiceAndOneMoreTry)
{
    // Error numbers 53, 76 and 5 lead to the editor choice and 70 does not; a second try happens
    // only if another editor was taken there.
    const struct {
        int number;
        bool chooses;      // the editor choice opens
        bool newEditor;    // and the user takes another editor there
        bool secondFails;  // the second start fails as well
        bool opens;
    } cases[] = {
        {53, true, true, false, true},  {76, true, true, false, true}, {5, true, true, false, true},
        {53, true, false, false, false}, {70, false, false, false, false}, {53, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        processes.starts.clear();
        log.clear();
        state.EditorPath = u"C:\\EDIT\\gone.exe"_s;
        const kit::AppError failure {c.number, u"Failure"_s};
        processes.failure = failure;
        onEditorChoice = [&] {
            if (c.newEditor)
                state.EditorPath = u"C:\\EDIT\\other.exe"_s;
            if (!c.secondFails)
                processes.failure.reset();
        };
        // Two messages come only when the newly chosen editor fails again; otherwise only the
        // first failure is shown.
        const int failures = c.chooses && c.newEditor && c.secondFails ? 2 : 1;
        for (int shown = 0; shown < failures; ++shown)
            prompter.expectMessage(u"Failure ; "_s + QString::number(c.number), kit::BoxStyle::OkOnly, QString(),
                                   kit::BoxButton::Ok);
        IniFileMenu menu = makeMenu();
        menu.edit_ini_Click(2);
        EXPECT_EQ(log, c.chooses ? Log {"ShowEditorChoice"} : Log {});
        EXPECT_EQ(opened(), c.opens ? QStringList {u"C:\\EDIT\\other.exe C:\\CORVANE\\BIN\\corvane.ini"_s} : QStringList {});
        EXPECT_EQ(prompter.pending(), 0u);
    }
}

TEST_F(IniFileMenuTest, AMainWindowUnloadedMeanwhileEndsTheCommand)
{
    processes.failure = kit::AppError {53, u"File not found"_s};
    onEditorChoice = [&] {
        state.EditorPath = u"C:\\EDIT\\other.exe"_s;
        processes.failure.reset();
        // Marking the frame unloaded stops the command after the editor choice, so no second start
        // follows even though the failure was cleared.
        frame.unloaded = true;
    };
    prompter.expectMessage(u"File not found ; 53"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    IniFileMenu menu = makeMenu();
    menu.edit_ini_Click(1);
    EXPECT_EQ(log, Log {"ShowEditorChoice"});
    EXPECT_TRUE(processes.starts.empty());
}

}
}
