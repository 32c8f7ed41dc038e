/*
 * Loads a handler library by absolute path and binds its entries by symbol lookup. It accepts the
 * library only when all seven entries are found. If one is missing, it unloads the library and
 * records the exported name that was not found.
 */
#include "outside/ifhrun/HandlerLibrary.h"

#include "platform/library/LibraryName.h"

namespace ifhrun {

bool HandlerLibrary::load(const std::filesystem::path& file)
{
    // Entries are cleared first, so a failed load leaves no pointers from an earlier library.
    entries_ = {};
    if (!library_.load(std::filesystem::absolute(file))) {
        error_ = library_.error();
        return false;
    }
    const ifh::IfhEntries bound = ifh::bindIfhEntries([this](const char* name) { return library_.symbol(name); });
    const std::pair<bool, std::string_view> required[] = {
        {bound.startup != nullptr, ifh::kIfhStartupEntry}, {bound.shutdown != nullptr, ifh::kIfhShutdownEntry},
        {bound.check != nullptr, ifh::kIfhCheckEntry},     {bound.call != nullptr, ifh::kIfhCallEntry},
        {bound.lock != nullptr, ifh::kIfhLockEntry},       {bound.unlock != nullptr, ifh::kIfhUnlockEntry},
        {bound.exit != nullptr, ifh::kIfhExitEntry},
    };
    for (const auto& [present, name] : required) {
        if (!present) {
            error_ = file.string() + ": no entry " + ifh::exportedName(name);
            library_.unload();
            return false;
        }
    }
    entries_ = bound;
    return true;
}

std::filesystem::path defaultClientHandler()
{
    // The folder is that of the loaded file containing this function, which is this program's own
    // binary.
    const std::filesystem::path folder = kit::folderOfLoadedFile(reinterpret_cast<const void*>(&defaultClientHandler));
    return folder / *kit::nativeLibraryFileName("Quorlin32.dll");
}

}
