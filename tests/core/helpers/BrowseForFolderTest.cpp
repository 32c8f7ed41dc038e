/*
 * Tests BrowseForFolder with a scripted folder dialog. The dialog receives a fixed prompt plus the
 * current folder as its title, and the current folder as its start. Its answer is returned, or the
 * current folder when it is cancelled.
 */
#include "core/helpers/BrowseForFolder.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

class ScriptedFolderDialog : public kit::FolderDialog {
public:
    // The same answer is returned on every call; std::nullopt acts as cancel.
    explicit ScriptedFolderDialog(std::optional<QString> answer) : answer_(std::move(answer)) {}
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override
    {
        // Records what it was given, so the tests can check the title and the start folder.
        shownTitle = title;
        shownStart = startFolder;
        return answer_;
    }
    QString shownTitle;
    QString shownStart;

private:
    std::optional<QString> answer_;
};

TEST(BrowseForFolder, TitleNamesTheCurrentFolderOnASecondLine)
{
    ScriptedFolderDialog dialog(QString("C:\\DATA\\NEU"));
    EXPECT_EQ(quilmar::BrowseForFolder(dialog, "C:\\DATA"), "C:\\DATA\\NEU");
    EXPECT_EQ(dialog.shownTitle, QString::fromUtf8("Bitte wählen Sie einen Ordner aus!\n\rC:\\DATA"));
    EXPECT_EQ(dialog.shownStart, "C:\\DATA");
}

TEST(BrowseForFolder, CancelKeepsTheCurrentFolder)
{
    ScriptedFolderDialog dialog(std::nullopt);
    // On cancel, a UNC path comes back unchanged.
    EXPECT_EQ(quilmar::BrowseForFolder(dialog, "\\\\server\\share\\x"), "\\\\server\\share\\x");
}

}
