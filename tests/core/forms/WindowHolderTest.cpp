/*
 * Checks WindowHolder. It creates its window from a factory on the first get() and keeps it until
 * unload(). Unloading hides the window at once and deletes it later from the event loop. showModal
 * loads the window, lets a filler prepare it, and unloads it afterwards. The fixture's factory
 * counts loads, so the tests can tell a reused window from a new one.
 */
#include "core/forms/WindowHolder.h"

#include "platform/command/ModalSession.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

class WindowHolderTest : public testing::Test {
protected:
    int loads = 0;
    // Each factory run increments loads.
    quilmar::WindowHolder<QWidget> holder {[this] {
        ++loads;
        return std::make_unique<QWidget>();
    }};
};

TEST_F(WindowHolderTest, FirstTouchLoadsTheWindowWhichStays)
{
    EXPECT_FALSE(holder.isLoaded());
    QWidget& window = holder.get();
    // The same object comes back on each get(), and the factory ran only once.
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
    // Deletion is a deferred event, so processing pending events is what finally removes the
    // window.
    QCoreApplication::processEvents();
    EXPECT_FALSE(watched);

    holder.get();
    EXPECT_EQ(loads, 2) << "the next touch loads it anew";
}

TEST_F(WindowHolderTest, UnloadingAWindowNeverLoadedDoesNothing)
{
    // Unloading with nothing loaded must not call the factory.
    holder.unload();
    EXPECT_FALSE(holder.isLoaded());
    EXPECT_EQ(loads, 0);
}

// However the filling step ends, the window is unloaded afterwards; it shows
// only when the step keeps it. An ended session answers the showing at once.
TEST(WindowHolderModal, AFilledWindowIsUnloadedHoweverTheFillingEnds)
{
    enum class Fill { Keeps, Refuses, Throws };
    for (const Fill fill : {Fill::Keeps, Fill::Refuses, Fill::Throws}) {
        SCOPED_TRACE(static_cast<int>(fill));
        // An already ended session makes the modal showing return at once instead of blocking the
        // test.
        kit::ModalSession session;
        session.end();
        quilmar::WindowHolder<QDialog> holder {[] { return std::make_unique<QDialog>(); }};
        QDialog* filled = nullptr;
        const auto show = [&] {
            // The filler gets the loaded window and returns whether it should be shown; an
            // exception from it passes out through showModal.
            holder.showModal([&](QDialog& window) {
                filled = &window;
                if (fill == Fill::Throws)
                    throw std::runtime_error("filling failed");
                return fill == Fill::Keeps;
            });
        };
        if (fill == Fill::Throws)
            EXPECT_THROW(show(), std::runtime_error);
        else
            show();
        // The filler ran in every case, and the holder ends up unloaded in each one.
        ASSERT_NE(filled, nullptr);
        EXPECT_FALSE(holder.isLoaded());
    }
}

}
