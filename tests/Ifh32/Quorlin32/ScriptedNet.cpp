/*
 * Loads the scripted fake network library from its folder and talks to it only through the control
 * table it exports. Construction and destruction both reset the script and captures so no test
 * sees another's state, and the object keeps the library open between them. ScriptedClock
 * registers the last constructed clock as live, and the static advance hook, handed to the
 * library, moves that clock.
 */
#include "ScriptedNet.h"

#include "Ifh32/telegram/TelegramItems.h"
#include "platform/library/LibraryName.h"
#include "tests/Ifh32/telegram/TelegramBytes.h"

#include <dlfcn.h>

#include <stdexcept>

namespace quorlin::test {

namespace {

ScriptedClock* liveClock = nullptr;

}

ScriptedNet::ScriptedNet()
{
    // The platform's native file name for OSTREL32.DLL in the scripted folder.
    const std::filesystem::path file = folder() / *kit::nativeLibraryFileName("OSTREL32.DLL");
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw std::runtime_error(dlerror());
    const auto entry = reinterpret_cast<const FakeNetControl* (*)()>(dlsym(handle_, "fakeNetControl"));
    if (!entry)
        throw std::runtime_error("fakeNetControl missing");
    control_ = entry();
    control_->reset();
}

ScriptedNet::~ScriptedNet()
{
    control_->reset();
    dlclose(handle_);
}

std::filesystem::path ScriptedNet::folder()
{
    return std::filesystem::path(FAKE_NET_DIR) / "scripted";
}

void ScriptedNet::queue(FakeNetReceive outcome, const Bytes& bytes)
{
    // Points into bytes only for this call; queueReceive keeps its own copy.
    outcome.bytes = bytes.data();
    outcome.length = static_cast<std::uint16_t>(bytes.size());
    control_->queueReceive(&outcome);
}

void ScriptedNet::reply(const Bytes& telegram, std::int32_t delta, int times, int takesMs)
{
    // Sets the fake's sequence flag, so the reply gets the last request's sequence plus delta;
    // arrive leaves the bytes as they are.
    queue(FakeNetReceive{0, nullptr, 0, 1, delta, times, takesMs}, telegram);
}

void ScriptedNet::arrive(const Bytes& bytes)
{
    queue(FakeNetReceive{0, nullptr, 0, 0, 0, 1, 0}, bytes);
}

void ScriptedNet::receiveFails(std::int16_t error)
{
    queue(FakeNetReceive{error, nullptr, 0, 0, 0, 1, 0}, {});
}

std::vector<Bytes> ScriptedNet::sent() const
{
    std::vector<Bytes> telegrams;
    for (int i = 0; i < control_->sentCount(); ++i) {
        std::uint16_t length = 0;
        const std::uint8_t* bytes = control_->sent(i, &length);
        telegrams.emplace_back(bytes, bytes + length);
    }
    return telegrams;
}

Bytes replyTelegram(std::uint32_t command, const std::function<bool(ifh::Telegram*)>& items, std::uint32_t value)
{
    ifh::TelegramPtr tm(ifh::tmNew(0, value, command));
    // Throws when an item does not fit or the telegram cannot be built, so a test never gets a
    // half-built reply.
    if (!items(tm.get()) || !ifh::tmBuild(tm.get()))
        throw std::runtime_error("reply not built");
    return ifh::test::bytesOf(tm.get());
}

ScriptedClock::ScriptedClock()
{
    liveClock = this;
}

ScriptedClock::~ScriptedClock()
{
    // A clock destroyed after a newer one was made leaves the newer one live.
    if (liveClock == this)
        liveClock = nullptr;
}

void ScriptedClock::advance(int ms)
{
    // Unsigned addition wraps, so from the start tick 4294960000 receives taking 7296 ms carry the
    // tick past zero, while elapsed still subtracts correctly.
    if (liveClock)
        liveClock->tick_ += static_cast<std::uint32_t>(ms);
}

}
