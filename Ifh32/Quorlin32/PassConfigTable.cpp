/*
 * Keeps the seven pass-through configuration rows in a fixed array. Both setters find a row by its
 * name, ignoring case, then overwrite its text or number and mark it changed. changedItems copies
 * the marked rows out in table order. Nothing in this table clears a mark.
 */
#include "Ifh32/Quorlin32/PassConfigTable.h"

#include "Ifh32/Quorlin32/ClientConfig.h"

#include <algorithm>

namespace quorlin {

namespace {

// Fills in only name, id and type; the item's other fields keep their defaults.
ifh::ConfigItem row(const char* name, std::int16_t id, std::int16_t type)
{
    ifh::ConfigItem item;
    item.name = name;
    item.id = id;
    item.type = type;
    return item;
}

// A number kept in the width of its type.
std::int32_t inWidth(std::int16_t type, long long number)
{
    // For a CONFIG_INT16 row the parsed number is cut to 16 bits, so 70000 becomes 4464. Other
    // types keep the low 32 bits.
    return type == ifh::CONFIG_INT16 ? static_cast<std::int16_t>(number) : static_cast<std::int32_t>(number);
}

}

PassConfigTable::PassConfigTable()
    : rows_{{
          {row("TracePath", 5, ifh::CONFIG_TEXT)},
          {row("SimulationPath", 11, ifh::CONFIG_TEXT)},
          {row("Simulation", 12, ifh::CONFIG_INT32)},
          {row("IfhTrace", 10, ifh::CONFIG_INT16)},
          {row("UbattHandling", 3, ifh::CONFIG_INT32)},
          {row("IgnitionHandling", 4, ifh::CONFIG_INT32)},
          {row("SystemTraceIfh", 8, ifh::CONFIG_INT16)},
      }}
{
}

PassConfigTable::Row* PassConfigTable::find(const std::string& name)
{
    // A linear search in which the first row with a matching name wins, so the names in the table
    // must stay distinct.
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return equalsIgnoringCase(r.item.name, name); });
    return found == rows_.end() ? nullptr : &*found;
}

bool PassConfigTable::storeSetting(const std::string& name, const std::string& valueText)
{
    Row* target = find(name);
    if (!target)
        return false;
    if (ifh::isConfigText(target->item.type))
        target->item.text = valueText;
    else
        target->item.number = inWidth(target->item.type, parseCNumber(valueText));
    // The row is marked even when the new value equals the old one, so it is still passed on.
    target->changed = true;
    return true;
}

bool PassConfigTable::storeNotification(const ifh::IfhConfigRecord& record)
{
    Row* target = find(ifh::configName(record));
    // A record whose type differs from the row's is refused rather than reinterpreted, because
    // configNumber reads the value according to the record's own type.
    if (!target || target->item.type != record.type)
        return false;
    if (ifh::isConfigText(record.type))
        target->item.text = ifh::configText(record);
    else
        target->item.number = ifh::configNumber(record);
    target->changed = true;
    return true;
}

std::vector<ifh::ConfigItem> PassConfigTable::changedItems() const
{
    std::vector<ifh::ConfigItem> items;
    for (const Row& r : rows_) {
        if (r.changed)
            items.push_back(r.item);
    }
    return items;
}

}
