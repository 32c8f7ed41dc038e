#pragma once

#include "platform/jobapi/JobLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kit::test {

// The runtime's job interface in-process, for tests: jobs answer what the test
// scripted, every call is recorded, and every opened session must be closed
// again (a close of a session that is not open, or a session still open when
// the fake goes, fails the test). Jobs of a description and job name that were
// not scripted deliver no results and the error text "JOB NOT FOUND".
class FakeJobLibrary : public JobLibrary {
public:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const
        {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
                return std::tolower(x) < std::tolower(y);
            });
        }
    };
    using ResultSet = std::map<std::string, std::string, NoCase>;

    struct Answer {
        std::map<int, ResultSet> sets;
        std::string errorText;
    };

    ~FakeJobLibrary() override
    {
        for (std::uint32_t handle : open_)
            ADD_FAILURE() << "job interface session " << handle << " was opened and never closed";
    }

    // What the job of the description answers (both names without regard to case).
    void answer(const std::string& description, const std::string& job, Answer answer)
    {
        answers_[{description, job}] = std::move(answer);
    }

    std::int16_t init(std::uint32_t& handle) override
    {
        failIfUnavailable();
        handle = ++lastHandle_;
        open_.insert(handle);
        calls.push_back("init " + std::to_string(handle));
        return 0;
    }

    void job(std::uint32_t handle, const std::string& description, const std::string& job,
             const std::string& parameter, const std::string& filter) override
    {
        failIfUnavailable();
        calls.push_back("job " + std::to_string(handle) + " " + description + " " + job + " [" + parameter + "] ["
                        + filter + "]");
        expectOpen(handle, "job");
        const auto scripted = answers_.find({description, job});
        last_ = scripted == answers_.end() ? Answer {{}, "JOB NOT FOUND"} : scripted->second;
    }

    std::int16_t resultText(std::uint32_t handle, std::string& text, const std::string& name, std::int32_t set,
                            const std::string& format) override
    {
        failIfUnavailable();
        calls.push_back("result " + std::to_string(handle) + " " + name + " " + std::to_string(set) + " [" + format + "]");
        expectOpen(handle, "result read");
        text.clear();
        const auto results = last_.sets.find(set);
        if (results == last_.sets.end())
            return 1;
        const auto value = results->second.find(name);
        if (value == results->second.end())
            return 1;
        text = value->second;
        return 0;
    }

    std::string errorText(std::uint32_t handle) override
    {
        failIfUnavailable();
        calls.push_back("error " + std::to_string(handle));
        expectOpen(handle, "error read");
        return last_.errorText;
    }

    void end(std::uint32_t handle) override
    {
        if (unavailable)
            return;
        calls.push_back("end " + std::to_string(handle));
        if (open_.erase(handle) == 0)
            ADD_FAILURE() << "job interface session " << handle << " closed but not open";
    }

    // Sessions opened and not yet closed.
    std::size_t openSessions() const { return open_.size(); }

    // The library cannot be loaded: every call but end() throws, as a missing
    // library does.
    bool unavailable = false;

    std::vector<std::string> calls;

private:
    struct KeyLess {
        bool operator()(const std::pair<std::string, std::string>& a, const std::pair<std::string, std::string>& b) const
        {
            NoCase less;
            if (less(a.first, b.first) || less(b.first, a.first))
                return less(a.first, b.first);
            return less(a.second, b.second);
        }
    };

    void failIfUnavailable() const
    {
        if (unavailable)
            throw JobLibraryError(53, "File not found: Kelvo32.dll");
    }

    void expectOpen(std::uint32_t handle, const char* what) const
    {
        if (!open_.count(handle))
            ADD_FAILURE() << what << " on job interface session " << handle << ", which is not open";
    }

    std::map<std::pair<std::string, std::string>, Answer, KeyLess> answers_;
    std::set<std::uint32_t> open_;
    std::uint32_t lastHandle_ = 0;
    Answer last_;
};

}
