#pragma once

#include "Ifh32/telegram/IfhCall.h"
#include "Ifh32/telegram/TelegramItems.h"

#include <array>
#include <string>
#include <vector>

namespace quorlin {

// The seven configuration items that the runtime passes through to the remote
// handler. A row once changed stays changed: every INIT that follows a lost
// connection carries it again, so a new session of the service learns it too.
class PassConfigTable {
public:
    PassConfigTable();

    // PASSSETCONFIG: the row of that name (any case) takes the value text, as
    // text or as a number in C notation cut to the row's width. False when no
    // row has the name.
    bool storeSetting(const std::string& name, const std::string& valueText);
    // NOTIFYCONFIG: the row with the record's name and type takes its value.
    // False when no row has both.
    bool storeNotification(const ifh::IfhConfigRecord& record);

    // The changed rows, in table order.
    std::vector<ifh::ConfigItem> changedItems() const;

private:
    struct Row {
        ifh::ConfigItem item;
        bool changed = false;
    };

    Row* find(const std::string& name);

    std::array<Row, 7> rows_;
};

}
