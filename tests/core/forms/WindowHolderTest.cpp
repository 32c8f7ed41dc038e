#include "core/forms/WindowHolder.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WindowHolderTest : public testing::Test {
protected:
    int loads = 0;
    quilmar::WindowHolder<QWidget> holder {[this] {
        ++loads;
        return std::make_unique<QWidget>();
    }};
};

TEST_F(WindowHolderTest, FirstTouchLoadsTheWindowWhichStays)
{
    EXPECT_FALSE(holder.isLoaded());
    QWidget& window = holder.get();
    EXPECT_EQ(&holder.get(), &window);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(window.isVisible()) << "touching it does not show it";
}

TEST_F(WindowHolderTest, UnloadHidesAtOnceAndDeletesAfterTheCommand)
{
    QWidget& window = holder.get();
    window.show();
    QPointer<QWidget> watched(&window);
    holder.unload();
    EXPECT_FALSE(holder.isLoaded());
    ASSERT_TRUE(watched) << "a command may still hold it";
    EXPECT_FALSE(watched->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(watched);

    holder.get();
    EXPECT_EQ(loads, 2) << "the next touch loads it anew";
}

TEST_F(WindowHolderTest, UnloadingAWindowNeverLoadedDoesNothing)
{
    holder.unload();
    EXPECT_FALSE(holder.isLoaded());
    EXPECT_EQ(loads, 0);
}

}
