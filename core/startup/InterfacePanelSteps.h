#pragma once

namespace quilmar {

// The interface panel's handlers that the start-up runs: the selection of
// the preset interface and of the remote host, and the check and write-back
// of each runtime switch once its value is read (see InterfacePanelStartUp).
class InterfacePanelSteps {
public:
    virtual ~InterfacePanelSteps() = default;

    virtual void Combo1_Click() = 0;
    virtual void Combo2_Click() = 0;
    virtual void APItrc_Value_Click() = 0;
    virtual void IfhTrc_Value_Click() = 0;
    virtual void Combo_RetryComm_Click() = 0;
};

}
