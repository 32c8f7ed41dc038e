#pragma once

namespace quilmar {

// What the interface selection and the remote boxes run of the panel's other
// procedures: the identification through the runtime, the window layout
// (0 local interfaces, 1 remote modes, 2 remote host) and the unit box's
// own handler.
class SelectionSteps {
public:
    virtual ~SelectionSteps() = default;

    virtual void IdentifyInterface() = 0;
    virtual void SetFormLayout(int layout) = 0;
    virtual void Combo3_Click() = 0;
};

}
