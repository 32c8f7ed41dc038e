#pragma once

#include "interface/choice/InterfaceChoice.h"

namespace quilmar {

// The interface the panel's interface box shows now; the panel publishes it,
// nothing else reads the box's text.
class ChosenInterface {
public:
    virtual ~ChosenInterface() = default;

    virtual InterfaceChoice currentInterface() const = 0;
};

}
