/*
 * Checks the helpers that bind and describe the interface handler's entry points. These are the
 * stripping of the call decoration from exported names and the binding of every entry through a
 * lookup callback. They also include the function name and data tables, the conversions of result
 * codes, and the fixed layout and accessors of the config record. The tests share no state and
 * need no call order.
 */
#include "Ifh32/telegram/IfhCall.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

namespace ifh {
namespace {

// Only a trailing "@" followed by digits up to the end is dropped, and only the last such suffix.
// So "name@" and "name@8x" stay whole and "a@1@12" becomes "a@1".
TEST(IfhCall, ExportedNameDropsTheCallDecoration)
{
    const std::pair<const char*, const char*> cases[] = {
        {"_dllStartupIFH@8", "_dllStartupIFH"}, {"_dllShutdownIFH@0", "_dllShutdownIFH"},
        {"_dllCheckIFH@4", "_dllCheckIFH"},     {"_dllCallIFH@8", "_dllCallIFH"},
        {"serviceEntry", "serviceEntry"},       {"__nmpSendMsg", "__nmpSendMsg"},
        {"name@", "name@"},                     {"name@8x", "name@8x"},
        {"a@1@12", "a@1"},
    };
    for (const auto& [decorated, exported] : cases)
        EXPECT_EQ(exportedName(decorated), exported) << decorated;
    // Every entry constant, whatever decoration it carries, must come out with no "@" left in it.
    for (std::string_view entry : {kIfhStartupEntry, kIfhShutdownEntry, kIfhCheckEntry, kIfhCallEntry, kIfhLockEntry,
                                   kIfhUnlockEntry, kIfhExitEntry})
        EXPECT_EQ(exportedName(entry).find('@'), std::string::npos) << entry;
}

TEST(IfhCall, EntriesAreBoundUnderTheirExportedNames)
{
    // Each symbol "exists" at an address of its own; the lock entry is missing.
    std::set<std::string> asked;
    static char symbols[6];
    const std::string present[] = {"_dllStartupIFH", "_dllShutdownIFH", "_dllCheckIFH",
                                   "_dllCallIFH", "_dllUnlockIFH", "_dllExitIFH"};
    // The fake lookup records each name it is asked for and hands out a distinct element of
    // symbols for each present name, so every bound pointer can be traced to the name that
    // produced it.
    const IfhEntries entries = bindIfhEntries([&](const char* name) -> void* {
        asked.insert(name);
        for (std::size_t i = 0; i < std::size(present); ++i) {
            if (present[i] == name)
                return &symbols[i];
        }
        return nullptr;
    });
    // The lock name is asked for even though the lookup returns null for it, so one missing entry
    // does not stop the others from being bound. A set ignores the order and repeats of the
    // lookups.
    EXPECT_EQ(asked, (std::set<std::string>{"_dllStartupIFH", "_dllShutdownIFH", "_dllCheckIFH", "_dllCallIFH",
                                             "_dllLockIFH", "_dllUnlockIFH", "_dllExitIFH"}));
    EXPECT_EQ(reinterpret_cast<void*>(entries.startup), &symbols[0]);
    EXPECT_EQ(reinterpret_cast<void*>(entries.shutdown), &symbols[1]);
    EXPECT_EQ(reinterpret_cast<void*>(entries.check), &symbols[2]);
    EXPECT_EQ(reinterpret_cast<void*>(entries.call), &symbols[3]);
    // A missing symbol leaves only its own member null.
    EXPECT_EQ(entries.lock, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(entries.unlock), &symbols[4]);
    EXPECT_EQ(reinterpret_cast<void*>(entries.exit), &symbols[5]);
}

TEST(IfhCall, FunctionNames)
{
    // Codes 10 and 19 have placeholder names within the table. Codes past 47 and negative codes,
    // up to the 16-bit extreme 32767, fall back to "undefined".
    const std::pair<int, const char*> cases[] = {
        {0, "COMPATIBILITY"}, {1, "INIT"},      {3, "GETIFHSTATUS"},   {10, "-10-"},       {13, "NOTIFYCONFIG"},
        {19, "-19-"},         {20, "OPEN"},     {29, "SENDECUTEL"},    {41, "DOWNLOAD"},   {47, "CONTROL"},
        {48, "undefined"},    {49, "undefined"}, {-1, "undefined"},    {32767, "undefined"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_STREQ(ifhFunctionName(code), name) << code;
}

TEST(IfhCall, DataTableMarksTheThirteenBlockFunctions)
{
    // Codes 21 through 47 report 1 for these thirteen and 0 otherwise. Codes outside that range
    // report -1, and the loop from -2 to 49 covers both edges. For example, 29 gives 1, 31 gives
    // 0, 20 gives -1 and 48 gives -1.
    const std::set<int> blocks = {27, 28, 29, 30, 36, 37, 38, 41, 42, 44, 45, 46, 47};
    for (int code = -2; code < 50; ++code) {
        const int expected = code >= 21 && code <= 47 ? (blocks.count(code) ? 1 : 0) : -1;
        EXPECT_EQ(ifhFunctionData(code), expected) << code;
    }
}

TEST(IfhCall, ResultCodeConversions)
{
    EXPECT_EQ(resultCodeOf(IFH_OK), 0);
    EXPECT_EQ(resultCodeOf(IFH_GENERAL_FAILURE), 10);
    EXPECT_EQ(resultCodeOf(IFH_NOT_LOCKED), 28);
    EXPECT_EQ(resultCodeOf(IFH_HANDLER_MISSING), 37);
    EXPECT_EQ(resultCodeOf(IFH_WRONG_VERSION), 38);
    EXPECT_EQ(resultCodeOf(IFH_IN_USE), 39);
    EXPECT_EQ(resultCodeOf(IFH_REPLY_AHEAD), 40);
    EXPECT_EQ(resultCodeOf(IFH_DATA_TOO_LONG), 41);
    EXPECT_EQ(resultCodeOf(IFH_TRACE_FOLDER), 106);

    // Results below 10, negatives included, give startup error 0. From 10 up, the error is the
    // result minus 9: 10 gives 1, 106 gives 97 and 168 gives 159.
    const std::pair<std::int16_t, std::uint16_t> startup[] = {{0, 0}, {5, 0}, {9, 0}, {10, 1}, {106, 97}, {168, 159},
                                                              {-3, 0}};
    for (const auto& [result, error] : startup)
        EXPECT_EQ(startupIfhError(result), error) << result;

    // Unlike the startup conversion, results below 10 pass through unchanged, -3 included. From 10
    // up, 9 is subtracted, so 159 gives 150.
    const std::pair<std::int16_t, std::int16_t> call[] = {{0, 0}, {5, 5}, {9, 9}, {10, 1}, {159, 150}, {-3, -3}};
    for (const auto& [result, error] : call)
        EXPECT_EQ(callIfhError(result), error) << result;

    struct HandlerCase {
        std::uint16_t r;
        std::int16_t p;
        std::int16_t result;
    };
    // The cases agree with a nonzero r taking precedence and mapping to r + 9 (21 gives 30
    // whatever p is, and 19 gives 28). Otherwise a nonzero p maps to p + 9 (5 gives 14), and both
    // zero give 0.
    const HandlerCase handler[] = {{0, 0, 0}, {21, 0, 30}, {0, 5, 14}, {21, 5, 30}, {19, 0, 28}};
    for (const auto& c : handler)
        EXPECT_EQ(mapHandlerResult(c.r, c.p), c.result) << c.r << "/" << c.p;
}

TEST(IfhCall, ConfigRecordLayout)
{
    // The name field takes the first 32 bytes, type sits at 32, id at 34 and value at 36. Records
    // passed as raw call data depend on these offsets.
    EXPECT_EQ(offsetof(IfhConfigRecord, name), 0u);
    EXPECT_EQ(offsetof(IfhConfigRecord, type), 32u);
    EXPECT_EQ(offsetof(IfhConfigRecord, id), 34u);
    EXPECT_EQ(offsetof(IfhConfigRecord, value), 36u);
}

TEST(IfhCall, ConfigRecordFromCallData)
{
    std::uint8_t data[300];
    std::memset(data, 'A', sizeof data);
    // With 300 bytes of 'A' and no terminator anywhere, the name is cut to 31 characters and the
    // text to 255, one byte short of each field for the terminating zero.
    const IfhConfigRecord full = configRecordFrom(data, sizeof data);
    EXPECT_EQ(configName(full), std::string(31, 'A'));
    EXPECT_EQ(configText(full), std::string(255, 'A'));

    // Ten bytes fill only part of the name; the fields after it stay zero, so type reads 0 and the
    // text is empty.
    const IfhConfigRecord part = configRecordFrom(data, 10);
    EXPECT_EQ(configName(part), std::string(10, 'A'));
    EXPECT_EQ(part.type, 0);
    EXPECT_EQ(configText(part), "");

    // A null pointer yields an empty record even though the size claims a full one.
    const IfhConfigRecord none = configRecordFrom(nullptr, 292);
    EXPECT_EQ(configName(none), "");
}

TEST(IfhCall, ConfigRecordValues)
{
    IfhConfigRecord record{};
    // A 40-character name is cut to 31 characters, as on the read side.
    setConfigName(record, std::string(40, 'n'));
    EXPECT_EQ(configName(record), std::string(31, 'n'));
    setConfigText(record, "C:\\TRACE");
    EXPECT_EQ(configText(record), "C:\\TRACE");

    record.type = CONFIG_INT16;
    // An INT16 record keeps only the low 16 bits: 0x12345 reads back as 0x2345, while -7 keeps its
    // sign.
    setConfigNumber(record, 0x12345);
    EXPECT_EQ(configNumber(record), 0x2345);
    setConfigNumber(record, -7);
    EXPECT_EQ(configNumber(record), -7);

    record.type = CONFIG_INT32;
    setConfigNumber(record, -70000);
    EXPECT_EQ(configNumber(record), -70000);

    // On a text record setConfigNumber leaves the text alone, and configNumber reports 0 rather
    // than reading the text bytes as a number.
    record.type = CONFIG_TEXT;
    setConfigText(record, "text");
    setConfigNumber(record, 5);
    EXPECT_EQ(configText(record), "text");
    EXPECT_EQ(configNumber(record), 0);
}

}
}
