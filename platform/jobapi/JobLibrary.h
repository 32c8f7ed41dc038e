#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kit {

// The runtime's job-interface library as the kit calls it: open a session,
// run a job, read its results and error text, close.
class JobLibrary {
public:
    virtual ~JobLibrary() = default;

    // Opens a session; the handle identifies it in the calls below.
    virtual std::int16_t init(std::uint32_t& handle) = 0;
    virtual void job(std::uint32_t handle, const std::string& description, const std::string& job,
                     const std::string& parameter, const std::string& filter)
        = 0;
    // Result text of the last job; empty for a result it did not deliver.
    virtual std::int16_t resultText(std::uint32_t handle, std::string& text, const std::string& name,
                                    std::int32_t set, const std::string& format)
        = 0;
    // Error text of the last job; empty when it had none.
    virtual std::string errorText(std::uint32_t handle) = 0;
    virtual void end(std::uint32_t handle) = 0;
};

// The library could not be used (missing file, not loadable, an entry point
// missing). Carries the kit's error number for it.
class JobLibraryError : public std::runtime_error {
public:
    JobLibraryError(int number, const std::string& description)
        : std::runtime_error(description)
        , number_(number)
    {
    }
    int number() const { return number_; }

private:
    int number_;
};

}
