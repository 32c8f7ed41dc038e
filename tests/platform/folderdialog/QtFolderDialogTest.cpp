#include "platform/folderdialog/QtFolderDialog.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the action on the folder dialog once it is open.
void whenDialogOpens(std::function<void(QFileDialog*)> action)
{
    QTimer::singleShot(20, [action] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            action(dialog);
        else
            whenDialogOpens(action);
    });
}

class QtFolderDialogTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder / "Data" / "Neu"); }

    kit::test::TempFolder folder;
    kit::PathMapper paths {{{"C:", folder.path()}}};
    kit::QtFolderDialog dialog {paths};
};

TEST_F(QtFolderDialogTest, StartsInTheMappedFolderAndReturnsTheChoiceInWindowsForm)
{
    QString title;
    QString start;
    whenDialogOpens([&](QFileDialog* fd) {
        title = fd->windowTitle();
        start = fd->directory().absolutePath();
        fd->selectFile(QString::fromStdString((folder / "Data" / "Neu").string()));
        static_cast<QDialog*>(fd)->accept();
    });
    const auto chosen = dialog.chooseFolder(QString::fromUtf8("Bitte wählen Sie einen Ordner aus!\n\rC:\\DATA"), "C:\\DATA");
    EXPECT_EQ(title, QString::fromUtf8("Bitte wählen Sie einen Ordner aus! C:\\DATA"));
    EXPECT_EQ(start, QString::fromStdString((folder / "Data").string()));
    EXPECT_EQ(chosen, std::optional<QString>("C:\\Data\\Neu"));
}

TEST_F(QtFolderDialogTest, CancelChoosesNothing)
{
    whenDialogOpens([](QFileDialog* fd) { fd->reject(); });
    EXPECT_EQ(dialog.chooseFolder("Ordner", "C:\\Data"), std::nullopt);
}

}
