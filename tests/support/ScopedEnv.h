#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace kit::test {

// An environment variable changed for the life of the object, then given back
// its old value, also when a failed assertion ends the test early.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name)
    {
        if (const char* old = std::getenv(name))
            previous_ = old;
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name) { set(value); }
    ~ScopedEnv()
    {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void set(const std::string& value) { ::setenv(name_, value.c_str(), 1); }
    void unset() { ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

}
