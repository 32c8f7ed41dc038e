// Feeds received bytes to the telegram parser and reader the way both sides
// read requests and replies. Every read must stay inside the received bytes;
// a telegram whose items read cleanly must serialise back to the same bytes.
#include "Ifh32/telegram/Telegram.h"
#include "Ifh32/telegram/TelegramItems.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ifh;

struct ReadItem {
    int type = 0;
    std::int16_t subtype = 0;
    std::vector<std::uint8_t> data;
    std::size_t end = 0; // offset behind the item in the received bytes
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads every item with a buffer of the given room; the read data go into a
// buffer of exactly that size so any overrun is seen by the sanitizers.
std::vector<ReadItem> readAll(Telegram* tm, std::uint16_t room, bool& clean)
{
    std::vector<ReadItem> items;
    std::uint32_t sequence = 0;
    std::uint16_t count = 0;
    check(tmGetHeader(tm, &sequence, nullptr, nullptr, &count));
    std::size_t consumed = kTmHeaderSize;
    for (;;) {
        ReadItem item;
        item.data.resize(room);
        std::uint16_t length = room;
        std::uint16_t dataLength = 0;
        if (!tmGetNextItem(tm, &item.type, &item.subtype, &length, room ? item.data.data() : nullptr, &dataLength))
            break;
        check(length <= room && length <= dataLength);
        consumed += kTmItemHeadSize + dataLength;
        check(consumed <= tmGetLength(tm));
        item.data.resize(length);
        item.end = consumed;
        items.push_back(std::move(item));
    }
    check(tmGetLastError(tm) == TM_ERR_NO_ITEM);
    clean = consumed == tmGetLength(tm) && count == items.size();
    return items;
}

std::uint16_t fixedLength(int type)
{
    static const std::uint16_t lengths[] = {0, 1, 1, 2, 2, 4, 4};
    return type >= 1 && type <= 6 ? lengths[type] : 0;
}

// Builds the items again; true when the result matches the received bytes.
bool rebuildsTo(const std::uint8_t* bytes, std::size_t size, const std::vector<ReadItem>& items)
{
    TelegramIds ids;
    Telegram* parsed = tmParse(static_cast<std::uint16_t>(size), bytes, &ids);
    Telegram* tm = tmNew(ids.sequence, ids.value, ids.command);
    tmFree(parsed);
    bool built = tm != nullptr;
    for (const ReadItem& item : items) {
        const auto length = static_cast<std::uint16_t>(item.data.size());
        built = built && tmAppendItem(tm, static_cast<std::int16_t>(item.type), item.subtype, length, item.data.data());
    }
    built = built && tmBuild(tm);
    const bool same = built && tmGetLength(tm) == size && std::memcmp(tmGetBuffer(tm), bytes, size) == 0;
    tmFree(tm);
    return same;
}

// Only what the builder can make: magic "TM", no larger than a telegram may
// grow, subtypes on type 9 only, the fixed lengths, texts ending in zero.
bool canRebuild(const std::uint8_t* bytes, std::size_t size, const std::vector<ReadItem>& items)
{
    if (bytes[0] != 'T' || bytes[1] != 'M' || size > kTmMaxLength)
        return false;
    for (const ReadItem& item : items) {
        if (item.type < 1 || item.type > 9 || (item.type != TM_ITEM_TYPED && item.subtype != 0))
            return false;
        if (fixedLength(item.type) && item.data.size() != fixedLength(item.type))
            return false;
        if (item.type == TM_ITEM_TEXT && (item.data.empty() || bytes[item.end - 1] != 0))
            return false;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFF)
        return 0;
    Telegram* tm = tmParse(static_cast<std::uint16_t>(size), data);
    if (!tm)
        return 0;

    bool clean = false;
    const std::vector<ReadItem> whole = readAll(tm, 0xFFFF, clean);
    for (std::uint16_t room : {0, 1, 2, 9}) {
        bool cutClean = false;
        const std::vector<ReadItem> cut = readAll(tm, room, cutClean);
        check(cut.size() == whole.size() && cutClean == clean);
        for (std::size_t i = 0; i < cut.size(); ++i) {
            const ReadItem& full = whole[i];
            check(cut[i].type == full.type && cut[i].data.size() == std::min<std::size_t>(room, full.data.size()));
            if (full.type == TM_ITEM_TEXT && !cut[i].data.empty())
                check(cut[i].data.back() == 0);
        }
    }
    if (clean && canRebuild(data, size, whole))
        check(rebuildsTo(data, size, whole));

    // The typed readers over the same bytes, as a reply or a request is read.
    tmGetHeader(tm, nullptr, nullptr, nullptr, nullptr);
    std::uint16_t word = 0;
    std::string text;
    std::vector<std::uint8_t> block;
    ConfigItem item;
    readWord(tm, word);
    readText(tm, text, 32);
    readBlock(tm, block, kIfhMaxData);
    while (readConfigItem(tm, item))
        check(item.name.size() <= 31 && item.text.size() <= 255);
    tmFree(tm);
    return 0;
}
