/*
 * Tests ChoiceQueue, which keeps interface selections from running inside one another. choose runs
 * a selection at once when none is running. Otherwise it keeps the choice, and the kept choices
 * run in the order made once the running one, or a held Running guard, has ended. Kept choices run
 * only when finishCommands processes pending events. Before each kept choice runs, the box is set
 * back to that choice's entry.
 */
#include "interface/choices/ChoiceQueue.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

class ChoiceQueueTest : public testing::Test {
protected:
    // The box needs these entries so that setCurrentText can pick them.
    ChoiceQueueTest() { box.addItems({u"STD:OBD"_s, u"STD:CAN"_s, u"ENET"_s}); }

    // A selection of the box's entry whose wait lets the user choose others.
    std::function<void()> selection(const QString& name, std::function<void()> duringWait = {})
    {
        // Each selection logs the box text it finds at its start, which shows what the queue sets
        // the box to before running it.
        return [this, name, duringWait] {
            steps.push_back(name.toStdString() + " begins with " + box.currentText().toStdString());
            if (duringWait)
                duringWait();
            steps.push_back(name.toStdString() + " ends");
        };
    }

    // The user's choice, as the box's signal brings it.
    void userChooses(const QString& entry, std::function<void()> duringWait = {})
    {
        box.setCurrentText(entry);
        // The box is set first, as the box's signal would have done, then the choice is handed to
        // the queue.
        queue.choose(box, entry, selection(entry, std::move(duringWait)));
    }

    // Owner object that the queue is given at construction.
    QObject context;
    ChoiceQueue queue {context};
    QComboBox box;
    std::vector<std::string> steps;
};

TEST_F(ChoiceQueueTest, AChoiceMadeDuringASelectionRunsAfterIt)
{
    userChooses(u"STD:CAN"_s, [this] {
        userChooses(u"ENET"_s);
        // The running selection ends with its own text.
        box.setCurrentText(QString());
        userChooses(u"STD:OBD"_s);
    });
    // During the first selection the nested choices were only kept, and running() is false once it
    // has returned.
    EXPECT_EQ(steps, (std::vector<std::string> {"STD:CAN begins with STD:CAN", "STD:CAN ends"}));
    EXPECT_FALSE(queue.running());

    MainWindowSetup::finishCommands();
    // The kept choices run in the order they were made, each seeing its own entry.
    EXPECT_EQ(steps, (std::vector<std::string> {"STD:CAN begins with STD:CAN", "STD:CAN ends",
                                                "ENET begins with ENET", "ENET ends",
                                                "STD:OBD begins with STD:OBD", "STD:OBD ends"}));
}

TEST_F(ChoiceQueueTest, AChoiceWithoutAnotherRunningRunsAtOnce)
{
    userChooses(u"ENET"_s);
    EXPECT_EQ(steps, (std::vector<std::string> {"ENET begins with ENET", "ENET ends"}));
}

TEST_F(ChoiceQueueTest, WaitsForAnIdentificationThatRuns)
{
    {
        // Holding a Running guard stands for an identification in progress, so the choice waits
        // even through finishCommands and runs only after the guard's scope ends.
        ChoiceQueue::Running identification(queue);
        userChooses(u"ENET"_s);
        MainWindowSetup::finishCommands();
        EXPECT_TRUE(steps.empty());
    }
    MainWindowSetup::finishCommands();
    EXPECT_EQ(steps, (std::vector<std::string> {"ENET begins with ENET", "ENET ends"}));
}

}
}
