#pragma once

#include "common/errors/ValueOrigin.h"

namespace quilmar {

// The interface panel's handlers that the start-up runs: the selection of
// the preset interface and of the remote host, and the check and write-back
// of each runtime switch once its value is read (see InterfacePanelStartUp).
class InterfacePanelSteps {
public:
    virtual ~InterfacePanelSteps() = default;

    virtual void Combo1_Click() = 0;
    virtual void Combo2_Click() = 0;
    // Each switch's handler as the start-up runs it, on the value read from
    // the runtime INI: its boxes name where that value came from.
    virtual void APItrc_Value_Click(const kit::ValueOrigin& origin) = 0;
    virtual void IfhTrc_Value_Click(const kit::ValueOrigin& origin) = 0;
    virtual void Combo_RetryComm_Click(const kit::ValueOrigin& origin) = 0;
};

}
