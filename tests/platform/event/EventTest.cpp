/*
 * Checks that an Event polls readable once set, stays set when set twice, and stops polling
 * readable after reset.
 */
#include "platform/event/Event.h"
#include "tests/platform/event/EventState.h"

#include <gtest/gtest.h>
#include <poll.h>

namespace {

using kit::test::isSet;

TEST(Event, IsSetUntilReset)
{
    kit::Event event;
    ASSERT_TRUE(event.isValid());
    EXPECT_FALSE(isSet(event.waitHandle()));
    EXPECT_TRUE(event.set());
    EXPECT_TRUE(event.set());
    EXPECT_TRUE(isSet(event.waitHandle()));
    event.reset();
    EXPECT_FALSE(isSet(event.waitHandle()));
}

}
