#include "platform/folderdialog/QtFolderDialog.h"

#include "tests/platform/support/TempFolder.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using kit::test::whenModal;

// The dialog is done opening once it is the active window and its file-name
// field holds the focus: from then on the dialog leaves the field to the
// user, so what the test types there stays.
bool settled(QFileDialog& dialog)
{
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return dialog.isActiveWindow() && field && dialog.isAncestorOf(field);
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
    whenModal<QFileDialog>(settled, [&](QFileDialog& fd) {
        title = fd.windowTitle();
        start = fd.directory().absolutePath();
        QTest::keyClicks(QApplication::focusWidget(), u"Neu"_s);
        static_cast<QDialog&>(fd).accept();
    });
    const auto chosen = dialog.chooseFolder(QString::fromUtf8("Bitte wählen Sie einen Ordner aus!\n\rC:\\DATA"), "C:\\DATA");
    EXPECT_EQ(title, QString::fromUtf8("Bitte wählen Sie einen Ordner aus! C:\\DATA"));
    EXPECT_EQ(start, QString::fromStdString((folder / "Data").string()));
    EXPECT_EQ(chosen, std::optional<QString>("C:\\Data\\Neu"));
}

TEST_F(QtFolderDialogTest, CancelChoosesNothing)
{
    whenModal<QFileDialog>([](QFileDialog& fd) { fd.reject(); });
    EXPECT_EQ(dialog.chooseFolder("Ordner", "C:\\Data"), std::nullopt);
}

}
