#pragma once

namespace quilmar {

// What the start-up asks of the interface panel: the selection of the preset
// interface and of the remote host, and the check and write-back of each
// runtime switch after the start-up has set its value.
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
