/*
 * Builds and parses telegrams. A telegram under construction collects items in a list, and only
 * tmBuild lays them out as one little-endian buffer. A parsed telegram starts out built, with the
 * received bytes as its buffer. Once a telegram is built no item can be added, and the read
 * functions walk the buffer with a cursor. Each call stores its outcome in lastError for
 * tmGetLastError. The object and its containers all take memory through tmAlloc, so a telegram
 * must be released with tmFree, which runs the destructor before freeing the block.
 */
#include "Ifh32/telegram/Telegram.h"

#include "Ifh32/telegram/ByteOrder.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace ifh {

void* tmAlloc(std::size_t size)
{
    // A request for zero bytes still asks for one, so a non-null block always means success.
    return std::malloc(size == 0 ? 1 : size);
}

void tmRelease(void* block)
{
    std::free(block);
}

// Lets the standard containers of a telegram take their blocks from tmAlloc.
template <class T>
struct TmAllocator {
    using value_type = T;

    TmAllocator() = default;
    template <class U>
    TmAllocator(const TmAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        void* block = tmAlloc(count * sizeof(T));
        // Throws as the standard allocator does; addItem and tmBuild catch this and report
        // TM_ERR_NO_MEMORY.
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t) noexcept { tmRelease(block); }

    template <class U>
    bool operator==(const TmAllocator<U>&) const noexcept
    {
        // The allocator has no state, so any instance may free blocks taken by any other.
        return true;
    }
};

using TmBytes = std::vector<std::uint8_t, TmAllocator<std::uint8_t>>;

// The header in memory. writeHeader and readHeader fix its wire layout by explicit offsets, not by
// the layout of this struct.
struct TelegramHeader {
    std::uint16_t magic = kTmMagic;
    std::uint16_t totalLength = kTmHeaderSize;
    std::uint32_t version = kTmVersion;
    std::uint32_t sequence = 0;
    std::uint32_t value = 0;
    std::uint32_t command = 0;
    std::uint16_t itemCount = 0;
};

// subtype is kept only for TM_ITEM_TYPED items and is 0 otherwise.
struct TelegramItem {
    std::int16_t type = 0;
    std::int16_t subtype = 0;
    TmBytes data;
};

struct Telegram {
    // Switches the telegram from collecting items to reading its buffer; no call clears it again.
    bool built = false;
    TelegramHeader header;
    // Filled only while building; a parsed telegram leaves it empty and is read through buffer.
    std::vector<TelegramItem, TmAllocator<TelegramItem>> items;
    // Header plus every item head and data added so far.
    std::size_t runningLength = kTmHeaderSize;
    // The wire bytes, filled by tmBuild or tmParse.
    TmBytes buffer;
    // The offset of the next item head for readItem.
    std::size_t cursor = kTmHeaderSize;
    TelegramError lastError = TM_OK;
};

namespace {

// Always returns false, so callers can write return fail(...).
bool fail(Telegram* tm, TelegramError error)
{
    tm->lastError = error;
    return false;
}

bool succeed(Telegram* tm)
{
    tm->lastError = TM_OK;
    return true;
}

// A telegram that is built; none fails without effect, one not built with
// error 3.
bool isBuilt(Telegram* tm)
{
    if (!tm)
        return false;
    // A built telegram returns true without touching lastError, and the caller's own success path
    // sets it.
    return tm->built || fail(tm, TM_ERR_NOT_BUILT);
}

Telegram* newTelegram()
{
    void* place = tmAlloc(sizeof(Telegram));
    // Constructs the telegram by placement new in the tmAlloc block; tmFree undoes this with an
    // explicit destructor call.
    return place ? new (place) Telegram() : nullptr;
}

void writeHeader(std::uint8_t* out, const TelegramHeader& header)
{
    putLe16(out + 0, header.magic);
    putLe16(out + 2, header.totalLength);
    putLe32(out + 4, header.version);
    // readHeader must use the same offsets, 0 to 20, for the fields to round-trip.
    putLe32(out + kTmSequenceOffset, header.sequence);
    putLe32(out + 12, header.value);
    putLe32(out + 16, header.command);
    putLe16(out + 20, header.itemCount);
}

TelegramHeader readHeader(const std::uint8_t* in)
{
    TelegramHeader header;
    header.magic = getLe16(in + 0);
    header.totalLength = getLe16(in + 2);
    header.version = getLe32(in + 4);
    header.sequence = getLe32(in + kTmSequenceOffset);
    header.value = getLe32(in + 12);
    header.command = getLe32(in + 16);
    header.itemCount = getLe16(in + 20);
    return header;
}

// The data length an item of this type gets from the caller's length; false
// when it cannot be told (a text without data).
bool itemDataLength(std::int16_t type, std::uint16_t length, const void* data, std::size_t& dataLength)
{
    // Types 1 to 6 have fixed widths and ignore the caller's length, so type 5 always takes 4
    // bytes.
    switch (type) {
    case 1:
    case 2:
        dataLength = 1;
        return true;
    case 3:
    case 4:
        dataLength = 2;
        return true;
    case 5:
    case 6:
        dataLength = 4;
        return true;
    case TM_ITEM_TEXT:
        // A text given with length 0 takes its length from the data, counting the terminating
        // zero, so "abc" gives 4.
        if (length == 0) {
            if (!data)
                return false;
            dataLength = std::strlen(static_cast<const char*>(data)) + 1;
            return true;
        }
        dataLength = length;
        return true;
    default:
        dataLength = length;
        return true;
    }
}

bool addItem(Telegram* tm, bool first, std::int16_t type, std::int16_t subtype, std::uint16_t length,
             const void* data)
{
    if (!tm)
        return false;
    if (tm->built)
        return fail(tm, TM_ERR_BUILT);
    if (type < 1 || type > 9)
        return fail(tm, TM_ERR_BAD_TYPE);
    if (!first && tm->items.empty())
        return fail(tm, TM_ERR_NO_FIRST_ITEM);

    std::size_t dataLength = 0;
    // A first item restarts the count at the header, so the limit check leaves out items that are
    // about to be discarded.
    const std::size_t before = first ? kTmHeaderSize : tm->runningLength;
    // A fixed-width item with null data fails, since it needs bytes; a length of 0 with null data
    // passes. Every check runs before the reset of a first item, so a refused tmSetFirstItem keeps
    // the earlier items.
    if (!itemDataLength(type, length, data, dataLength) || (dataLength > 0 && !data)
        || before + kTmItemHeadSize + dataLength > kTmMaxLength)
        return fail(tm, TM_ERR_ITEM_LENGTH);

    if (first) {
        tm->items.clear();
        tm->runningLength = kTmHeaderSize;
    }
    try {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        TelegramItem item;
        item.type = type;
        item.subtype = type == TM_ITEM_TYPED ? subtype : 0;
        item.data.assign(bytes, bytes + dataLength);
        tm->items.push_back(std::move(item));
    } catch (const std::bad_alloc&) {
        return fail(tm, TM_ERR_NO_MEMORY);
    }
    // Updated only after the push has succeeded, so runningLength stays equal to the header plus
    // the stored item heads and data.
    tm->runningLength += kTmItemHeadSize + dataLength;
    tm->header.itemCount = static_cast<std::uint16_t>(tm->items.size());
    return succeed(tm);
}

bool readItem(Telegram* tm, bool first, int* type, std::int16_t* subtype, std::uint16_t* length, void* buffer,
              std::uint16_t* dataLength)
{
    if (!isBuilt(tm))
        return false;
    // first rewinds to the first item; otherwise reading goes on from where the previous call
    // stopped.
    if (first)
        tm->cursor = kTmHeaderSize;

    const std::size_t total = tm->buffer.size();
    // Both the head and its declared data must fit in the buffer, so a cut-off last item reads as
    // no item.
    if (tm->cursor + kTmItemHeadSize > total)
        return fail(tm, TM_ERR_NO_ITEM);
    const std::uint8_t* head = tm->buffer.data() + tm->cursor;
    const std::uint16_t itemType = getLe16(head);
    const std::uint16_t itemLength = getLe16(head + 4);
    if (tm->cursor + kTmItemHeadSize + itemLength > total)
        return fail(tm, TM_ERR_NO_ITEM);

    if (type)
        *type = itemType;
    if (subtype)
        *subtype = static_cast<std::int16_t>(getLe16(head + 2));
    if (dataLength)
        *dataLength = itemLength;
    if (length) {
        // *length is the size of the caller's buffer on input and the copied count on output. With
        // a buffer of 10, an item of 4 gives 4 and an item of 20 copies 10.
        if (itemLength < *length)
            *length = itemLength;
        if (buffer && *length > 0) {
            auto* out = static_cast<std::uint8_t*>(buffer);
            std::memcpy(out, head + kTmItemHeadSize, *length);
            // A cut text item still ends in zero, at the cost of its last copied byte.
            if (itemType == TM_ITEM_TEXT)
                out[*length - 1] = 0;
        }
    }
    // The cursor advances even when nothing was copied, so the next call reads the following item.
    tm->cursor += kTmItemHeadSize + itemLength;
    return succeed(tm);
}

}

Telegram* tmNew(std::uint32_t sequence, std::uint32_t value, std::uint32_t command, TelegramIds* ids)
{
    Telegram* tm = newTelegram();
    if (!tm)
        return nullptr;
    tm->header.sequence = sequence;
    tm->header.value = value;
    tm->header.command = command;
    // ids repeats the three header values the caller gave, for matching the reply later.
    if (ids)
        *ids = {sequence, value, command};
    return tm;
}

bool tmSetFirstItem(Telegram* tm, std::int16_t type, std::int16_t subtype, std::uint16_t length, const void* data)
{
    return addItem(tm, true, type, subtype, length, data);
}

bool tmAddItem(Telegram* tm, std::int16_t type, std::int16_t subtype, std::uint16_t length, const void* data)
{
    return addItem(tm, false, type, subtype, length, data);
}

bool tmAppendItem(Telegram* tm, std::int16_t type, std::int16_t subtype, std::uint16_t length, const void* data)
{
    // Starts a fresh item list when the list is empty and appends otherwise; a null telegram fails
    // without effect.
    return tm && addItem(tm, tm->items.empty(), type, subtype, length, data);
}

bool tmBuild(Telegram* tm)
{
    if (!tm)
        return false;
    if (tm->built)
        return fail(tm, TM_ERR_BUILT);
    try {
        // runningLength already equals the header plus every item head and its data, so the loop
        // below fills the buffer exactly.
        tm->buffer.assign(tm->runningLength, 0);
    } catch (const std::bad_alloc&) {
        return fail(tm, TM_ERR_NO_MEMORY);
    }
    // totalLength is set only here, at build time, not while items are added.
    tm->header.totalLength = static_cast<std::uint16_t>(tm->runningLength);
    std::uint8_t* out = tm->buffer.data();
    writeHeader(out, tm->header);
    out += kTmHeaderSize;
    for (const TelegramItem& item : tm->items) {
        putLe16(out + 0, static_cast<std::uint16_t>(item.type));
        putLe16(out + 2, static_cast<std::uint16_t>(item.subtype));
        putLe16(out + 4, static_cast<std::uint16_t>(item.data.size()));
        out += kTmItemHeadSize;
        if (!item.data.empty())
            std::memcpy(out, item.data.data(), item.data.size());
        out += item.data.size();
    }
    // The first read after building starts at the first item.
    tm->cursor = kTmHeaderSize;
    tm->built = true;
    return succeed(tm);
}

Telegram* tmParse(std::uint16_t length, const void* bytes, TelegramIds* ids)
{
    if (!bytes || length < kTmHeaderSize)
        return nullptr;
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    const TelegramHeader header = readHeader(in);
    // A header whose declared total length differs from the received length is refused; for
    // example, 100 declared in 120 received bytes.
    if (header.totalLength != length || header.version != kTmVersion)
        return nullptr;

    Telegram* tm = newTelegram();
    if (!tm)
        return nullptr;
    try {
        tm->buffer.assign(in, in + length);
    } catch (const std::bad_alloc&) {
        // tmFree returns null, so this one step destroys the half-made telegram and reports the
        // failure.
        return tmFree(tm);
    }
    tm->header = header;
    // Mirrors the received length so the telegram looks like one built by tmBuild.
    tm->runningLength = length;
    tm->built = true;
    if (ids)
        *ids = {header.sequence, header.value, header.command};
    return tm;
}

bool tmGetHeader(Telegram* tm, std::uint32_t* sequence, std::uint32_t* value, std::uint32_t* command,
                 std::uint16_t* itemCount)
{
    if (!isBuilt(tm))
        return false;
    if (sequence)
        *sequence = tm->header.sequence;
    if (value)
        *value = tm->header.value;
    if (command)
        *command = tm->header.command;
    if (itemCount)
        *itemCount = tm->header.itemCount;
    // Reading the header also rewinds the item cursor.
    tm->cursor = kTmHeaderSize;
    return succeed(tm);
}

bool tmGetFirstItem(Telegram* tm, int* type, std::int16_t* subtype, std::uint16_t* length, void* buffer,
                    std::uint16_t* dataLength)
{
    return readItem(tm, true, type, subtype, length, buffer, dataLength);
}

bool tmGetNextItem(Telegram* tm, int* type, std::int16_t* subtype, std::uint16_t* length, void* buffer,
                   std::uint16_t* dataLength)
{
    return readItem(tm, false, type, subtype, length, buffer, dataLength);
}

std::uint16_t tmGetLength(Telegram* tm)
{
    if (!isBuilt(tm))
        return 0;
    // A successful query resets lastError to TM_OK.
    succeed(tm);
    return tm->header.totalLength;
}

const std::uint8_t* tmGetBuffer(Telegram* tm)
{
    if (!isBuilt(tm))
        return nullptr;
    succeed(tm);
    return tm->buffer.data();
}

Telegram* tmFree(Telegram* tm)
{
    if (tm) {
        tm->~Telegram();
        tmRelease(tm);
    }
    return nullptr;
}

std::uint16_t tmGetLastError(const Telegram* tm)
{
    // A null telegram has no lastError field, so a dedicated code is returned instead.
    return tm ? tm->lastError : TM_ERR_NO_TELEGRAM;
}

}
