#include "platform/event/Event.h"

#include <gtest/gtest.h>
#include <poll.h>

namespace {

bool isSet(int handle)
{
    pollfd probe{handle, POLLIN, 0};
    return poll(&probe, 1, 0) == 1;
}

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
