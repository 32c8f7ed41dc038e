#include "platform/registry/RegistryFile.h"

#include "platform/machine/MachineConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace kit {

namespace {

std::string fullPath(std::string_view keyPath)
{
    std::string path = "HKEY_LOCAL_MACHINE";
    if (!keyPath.empty())
        path.append("\\").append(keyPath);
    return path;
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the text beside the file and renames it over the file, keeping the
// file's permissions.
bool replaceFile(const std::filesystem::path& file, const std::string& text)
{
    std::string temp = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::stat(file.c_str(), &info) == 0 && ::fchmod(fd, info.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

}

RegistryFile::RegistryFile(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<RegistryText> RegistryFile::load() const
{
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return RegistryText(std::move(text));
}

bool RegistryFile::keyExists(std::string_view keyPath) const
{
    const auto registry = load();
    return registry && registry->keyExists(fullPath(keyPath));
}

std::optional<RegistryValue> RegistryFile::value(std::string_view keyPath, std::string_view name) const
{
    const auto registry = load();
    if (!registry)
        return std::nullopt;
    return registry->value(fullPath(keyPath), name);
}

bool RegistryFile::deleteKey(std::string_view keyPath)
{
    auto registry = load();
    if (!registry || !registry->removeKey(fullPath(keyPath)))
        return false;
    return replaceFile(file_, registry->text());
}

std::filesystem::path machineRegistryFile()
{
    const std::filesystem::path folder = machineConfigFile().parent_path();
    return folder / machineSetting("System", "Registry", "registry.reg");
}

}
