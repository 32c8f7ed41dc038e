#pragma once

#include <cstddef>
#include <cstdint>

// Telegrams between the client interface handler and the network service: a
// 22-byte little-endian header followed by typed items (6-byte head, data).
//
// Header: u16 magic "TM", u16 total length (header included), u32 version
// 0x100, u32 sequence, u32 value, u32 command, u16 item count.
// Item: u16 type 1..9, u16 subtype (kept for type 9 only), u16 data length,
// then the data.
//
// A telegram is built item by item and then serialised (tmBuild), or parsed
// from received bytes (tmParse); either way it is then read item by item.
// Failures return false or none and leave their number in the telegram
// (tmGetLastError); nothing is printed or logged.
namespace ifh {

inline constexpr std::size_t kTmHeaderSize = 22;
inline constexpr std::size_t kTmItemHeadSize = 6;
inline constexpr std::size_t kTmSequenceOffset = 8;
inline constexpr std::uint16_t kTmMagic = 0x4D54;
inline constexpr std::uint32_t kTmVersion = 0x100;
// The value field of every telegram of the pair.
inline constexpr std::uint32_t kTmValue = 256;
// The command of the service's error reply (all 32 bits set).
inline constexpr std::uint32_t kTmErrorCommand = 0xFFFFFFFF;
// Largest telegram that either side receives; none is built beyond it.
inline constexpr std::size_t kTmMaxLength = 2048;

// Item types. 1/2, 3/4 and 5/6 carry 1, 2 and 4 bytes; the pair uses 4 for
// every 16-bit word.
enum TelegramItemType : std::int16_t {
    TM_ITEM_WORD = 4,
    TM_ITEM_TEXT = 7,  // text with its terminating zero byte
    TM_ITEM_BLOCK = 8, // byte block of the caller's length
    TM_ITEM_TYPED = 9, // typed block; the subtype tells what it holds
};

enum TelegramError : std::uint16_t {
    TM_OK = 0,
    TM_ERR_NO_TELEGRAM = 1,   // tmGetLastError given none
    TM_ERR_NO_MEMORY = 2,
    TM_ERR_NOT_BUILT = 3,
    TM_ERR_BUILT = 4,         // built telegrams can no longer change
    TM_ERR_BAD_TYPE = 5,      // item type outside 1..9
    TM_ERR_BAD_VERSION = 6,   // tmParse reports it only by returning none
    TM_ERR_ITEM_LENGTH = 7,   // the item would grow the telegram beyond kTmMaxLength, or has no data for its length
    TM_ERR_NO_ITEM = 8,       // no further item, or the next one runs past the received bytes
    TM_ERR_NO_FIRST_ITEM = 9, // tmAddItem before tmSetFirstItem
};

// Sequence, value and command of a telegram.
struct TelegramIds {
    std::uint32_t sequence = 0;
    std::uint32_t value = 0;
    std::uint32_t command = 0;
};

struct Telegram;

// A new, empty telegram; none when memory runs out. Copies the three fields
// into ids when given.
Telegram* tmNew(std::uint32_t sequence, std::uint32_t value, std::uint32_t command, TelegramIds* ids = nullptr);

// Drops every item, then adds this one. The data length is fixed for types 1
// to 6 (1, 2 or 4 bytes, the caller's length is ignored); type 7 takes the
// text length plus its zero byte when length is 0; types 8 and 9 take length.
bool tmSetFirstItem(Telegram* tm, std::int16_t type, std::int16_t subtype, std::uint16_t length, const void* data);
// Appends an item after the last one; the telegram must have a first item.
bool tmAddItem(Telegram* tm, std::int16_t type, std::int16_t subtype, std::uint16_t length, const void* data);
// Appends an item, as the first one when the telegram holds none yet.
bool tmAppendItem(Telegram* tm, std::int16_t type, std::int16_t subtype, std::uint16_t length, const void* data);

// Serialises header and items into the telegram's buffer and puts the read
// cursor on the first item. Afterwards the telegram takes no more items.
bool tmBuild(Telegram* tm);

// A built telegram holding a copy of the received bytes; none when there are
// fewer than 22 bytes, the header's length differs from length, the version
// is not 0x100, or memory runs out. The items are checked only as they are
// read. Copies sequence, value and command into ids when given.
Telegram* tmParse(std::uint16_t length, const void* bytes, TelegramIds* ids = nullptr);

// Header fields of a built telegram; puts the read cursor on the first item.
bool tmGetHeader(Telegram* tm, std::uint32_t* sequence, std::uint32_t* value, std::uint32_t* command,
                 std::uint16_t* itemCount);

// Reads the first item (tmGetFirstItem) or the item at the read cursor
// (tmGetNextItem), then moves the cursor past it. length is in/out: the room
// in buffer on entry, the bytes copied on return (the item's data length when
// that is smaller). A text cut to the buffer still ends in a zero byte.
// dataLength receives the item's own data length, even when less is copied.
// An item whose head or data would run past the telegram's length counts as
// no further item (error 8).
bool tmGetFirstItem(Telegram* tm, int* type, std::int16_t* subtype, std::uint16_t* length, void* buffer,
                    std::uint16_t* dataLength = nullptr);
bool tmGetNextItem(Telegram* tm, int* type, std::int16_t* subtype, std::uint16_t* length, void* buffer,
                   std::uint16_t* dataLength = nullptr);

// Total length and serialised bytes (owned by the telegram) of a built
// telegram; 0 or none with error 3 when it is not built.
std::uint16_t tmGetLength(Telegram* tm);
const std::uint8_t* tmGetBuffer(Telegram* tm);

// Frees the telegram (none is allowed) and returns none, for the caller to
// store back into its pointer.
Telegram* tmFree(Telegram* tm);

// The number of the last failure, 0 after a success; 1 when given none.
std::uint16_t tmGetLastError(const Telegram* tm);

// Every block of the library is taken from and returned to these two.
void* tmAlloc(std::size_t size);
void tmRelease(void* block);

}
