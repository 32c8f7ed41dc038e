#pragma once

#include "core/pointer/MousePointer.h"

namespace quilmar {

// The pointer is the default again when a command ends, however it ends; held
// inside a step, before a failure's box shows.
class DefaultPointerAtEnd {
public:
    DefaultPointerAtEnd() = default;
    DefaultPointerAtEnd(const DefaultPointerAtEnd&) = delete;
    DefaultPointerAtEnd& operator=(const DefaultPointerAtEnd&) = delete;
    ~DefaultPointerAtEnd() { setDefaultPointer(); }
};

}
