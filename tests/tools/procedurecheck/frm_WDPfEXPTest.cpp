#include "tools/procedurecheck/frm_WDPfEXP.h"

#include "platform/folderdialog/FolderDialog.h"
#include "tests/support/QStringPrinter.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// Answers the folder dialog from a queue (nothing: Cancel) and records where
// it started.
class ScriptedFolders : public kit::FolderDialog {
public:
    std::optional<QString> chooseFolder(const QString&, const QString& startFolder) override
    {
        starts.append(startFolder);
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<QString>> answers;
    QStringList starts;
};

TEST(frm_WDPfEXP, ShowsItsTwoRows)
{
    ScriptedFolders folders;
    frm_WDPfEXP window(folders);
    EXPECT_EQ(window.windowTitle(), u"WDP im \"Expert Mode\" flashen."_s);
    QStringList labels;
    for (const QLabel* label : window.findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_EQ(labels, (QStringList {u"Ordner des WDP wählen:"_s, u"ZB auswählen:"_s}));
    EXPECT_EQ(window.Command1->text(), u"Abbruch"_s);
}

// Each row's button starts the folder dialog at the row's text and adds the
// folder chosen, or the text itself on Cancel, to that row's list; the text
// stays as it was. "Abbruch" closes the window.
TEST(frm_WDPfEXP, EachRowCollectsTheChosenFolders)
{
    ScriptedFolders folders;
    folders.answers = {u"C:\\WDP\\E60"_s, std::nullopt, u"C:\\ZB\\1234567"_s};
    frm_WDPfEXP window(folders);
    window.show();

    window.Combo1[0]->setEditText(u"C:\\WDP"_s);
    QTest::mouseClick(window.Command2[0], Qt::LeftButton);
    QTest::mouseClick(window.Command2[0], Qt::LeftButton);
    QTest::mouseClick(window.Command2[1], Qt::LeftButton);

    EXPECT_EQ(folders.starts, (QStringList {u"C:\\WDP"_s, u"C:\\WDP"_s, QString()}));
    ASSERT_EQ(window.Combo1[0]->count(), 2);
    EXPECT_EQ(window.Combo1[0]->itemText(0), u"C:\\WDP\\E60"_s);
    EXPECT_EQ(window.Combo1[0]->itemText(1), u"C:\\WDP"_s);
    EXPECT_EQ(window.Combo1[0]->currentText(), u"C:\\WDP"_s);
    ASSERT_EQ(window.Combo1[1]->count(), 1);
    EXPECT_EQ(window.Combo1[1]->itemText(0), u"C:\\ZB\\1234567"_s);

    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

}
}
