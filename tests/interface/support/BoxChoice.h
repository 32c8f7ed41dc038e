#pragma once

#include "interface/choice/ChosenInterface.h"

#include <QComboBox>

namespace quilmar::test {

// The chosen interface as the panel publishes it: the text of the interface
// box the test sets.
class BoxChoice : public ChosenInterface {
public:
    explicit BoxChoice(const QComboBox& box) : box_(box) {}

    InterfaceChoice currentInterface() const override { return InterfaceChoice(box_.currentText()); }

private:
    const QComboBox& box_;
};

}
