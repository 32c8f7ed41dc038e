#pragma once

#include "platform/jobapi/JobLibrary.h"
#include "platform/jobapi/KelvoApi.h"
#include "platform/library/SharedLibrary.h"

#include <filesystem>
#include <functional>

namespace kit {

// The runtime's job-interface library "Kelvo32.dll", loaded from the runtime's
// BIN folder under its native file name the first time it is called; a
// session opened after the folder has changed loads it from the new folder. While it
// cannot be loaded every call but end() throws JobLibraryError (and the next
// call tries again); end() then has nothing to close.
class KelvoLibrary : public JobLibrary {
public:
    // The folder is asked anew whenever a session opens.
    explicit KelvoLibrary(std::function<std::filesystem::path()> binFolder);

    std::int16_t init(std::uint32_t& handle) override;
    void job(std::uint32_t handle, const std::string& description, const std::string& job,
             const std::string& parameter, const std::string& filter) override;
    std::int16_t resultText(std::uint32_t handle, std::string& text, const std::string& name, std::int32_t set,
                            const std::string& format) override;
    std::string errorText(std::uint32_t handle) override;
    void end(std::uint32_t handle) override;

private:
    void load();

    std::function<std::filesystem::path()> binFolder_;
    std::filesystem::path loadedFrom_;
    SharedLibrary library_;
    ApiKvInitFunction init_ = nullptr;
    ApiKvJobFunction job_ = nullptr;
    ApiKv4ResultTextFunction resultText_ = nullptr;
    ApiKv4ErrorTextFunction errorText_ = nullptr;
    ApiKvEndFunction end_ = nullptr;
};

}
