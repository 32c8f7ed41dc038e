#include "platform/ini/IniFile.h"

#include "platform/ini/IniCache.h"
#include "platform/ini/IniEdit.h"
#include "platform/ini/LockedIni.h"
#include "platform/ini/WriteFailure.h"

#include <cerrno>
#include <mutex>
#include <unordered_set>

namespace kit::ini {

namespace {

std::mutex accessMutex;

IniCache& cache()
{
    static IniCache instance;
    return instance;
}

enum class Outcome { Failed, Unchanged, Changed };

// A pure insertion at the end of a file that ends with a whole line (a new key
// in the last section, a new section) is appended in place with one write
// under the lock where it stays within a page, and the layout in memory grows
// by the new lines, so its cost does not depend on the file's size; one that
// crosses a page replaces the file, as a kill could cut its write.
// Everything else replaces the file (or rewrites it, where its folder takes
// no new file); there a new key in a section further up updates the layout in
// memory without parsing the file again, so writing many keys into the first
// of several sections costs the write of the file, not its parse as well.
bool commit(LockedIni& file, Snapshot& snapshot, const std::vector<Edit>& edits)
{
    auto& text = snapshot.text;
    if (!file.isNew() && edits.size() == 1 && edits[0].erase == 0 && edits[0].at == text.size()
        && !snapshot.layout.endsOpen()) {
        const std::size_t end = text.size();
        const auto& bytes = edits[0].insert;
        const bool inOneStep = LockedIni::appendsInOneStep(static_cast<off_t>(end), bytes.size());
        if (inOneStep && !file.append(bytes, static_cast<off_t>(end)))
            return false;
        text += bytes;
        if (!inOneStep && !file.replace(text))
            return false;
        snapshot.layout.parseFrom(text, end);
        return true;
    }
    // One edit changes the text in memory where it lies, without a copy of
    // the whole; a failed replace makes the caller forget the text.
    if (edits.size() == 1)
        text.replace(edits[0].at, edits[0].erase, edits[0].insert);
    else
        text = applyEdits(text, edits);
    if (!file.replace(text))
        return false;
    // A new key inside the file (a section that is not the last) moves only
    // the offsets behind it; the layout follows without a new parse.
    const bool newKey = edits.size() == 1 && edits[0].erase == 0
        && snapshot.layout.insertKeyLine(edits[0].at, edits[0].insert);
    if (!newKey)
        snapshot.layout = IniLayout(text);
    return true;
}

// The file's lock is taken before the process-wide mutex: a file whose lock
// another holder keeps stops its own callers only, and only until the wait ends.
template <typename Result, typename Query>
Result query(const std::filesystem::path& file, Query ask)
{
    auto locked = LockedIni::forReading(file);
    if (!locked)
        return Result{};
    std::lock_guard guard(accessMutex);
    const auto key = file.string();
    const Snapshot* snapshot = cache().open(key, *locked);
    if (!snapshot)
        return Result{};
    Result result = ask(*snapshot);
    cache().keep(key, *locked);
    return result;
}

// A file that did not exist is created complete or not at all; when another
// writer created it meanwhile, the change starts over on that file.
template <typename Plan>
Outcome change(const std::filesystem::path& file, bool create, Plan plan)
{
    // Nothing of an earlier refusal carries over into this change.
    noteWriteSuccess();
    for (int attempt = 0;; ++attempt) {
        auto locked = LockedIni::forWriting(file, create);
        if (!locked) {
            noteWriteFailure(errno, true);
            return Outcome::Failed;
        }
        std::lock_guard guard(accessMutex);
        const auto key = file.string();
        Snapshot* snapshot = cache().open(key, *locked);
        if (!snapshot) {
            noteWriteFailure(errno, false);
            return Outcome::Failed;
        }
        const std::vector<Edit> edits = plan(*snapshot);
        if (!edits.empty() && !commit(*locked, *snapshot, edits)) {
            const int error = errno;
            const bool createdMeanwhile = locked->isNew() && error == EEXIST;
            cache().forget(key);
            if (createdMeanwhile && attempt < 3)
                continue;
            noteWriteFailure(error, false);
            return Outcome::Failed;
        }
        noteWriteSuccess();
        cache().keep(key, *locked);
        return edits.empty() ? Outcome::Unchanged : Outcome::Changed;
    }
}

// Names in file order, each once (the first spelling).
std::vector<std::string> distinct(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const auto& name : names) {
        if (seen.insert(folded(name)).second)
            out.push_back(name);
    }
    return out;
}

}

std::optional<std::string> read(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    return query<std::optional<std::string>>(file, [&](const Snapshot& s) -> std::optional<std::string> {
        const SectionSpan* span = s.layout.section(section);
        const KeyLine* line = span ? s.layout.key(*span, key) : nullptr;
        if (!line)
            return std::nullopt;
        return std::string(valueOf(s.text, *line));
    });
}

bool write(const std::filesystem::path& file, std::string_view section, std::string_view key, std::string_view value)
{
    if (!isWritable(section, key, value)) {
        noteWriteFailure(EINVAL, false);
        return false;
    }
    return change(file, true, [&](const Snapshot& s) {
        std::vector<Edit> edits;
        if (auto edit = planWrite(s.text, s.layout, section, key, value))
            edits.push_back(std::move(*edit));
        return edits;
    }) != Outcome::Failed;
}

std::string protectedValue(std::string_view value)
{
    if (readValue(value) == value)
        return std::string(value);
    return "\"" + std::string(value) + "\"";
}

std::vector<std::string> sectionNames(const std::filesystem::path& file)
{
    return query<std::vector<std::string>>(file, [](const Snapshot& s) {
        std::vector<std::string> names;
        for (const auto& span : s.layout.sections()) {
            // Windows lists no "[]".
            if (!span.name.empty())
                names.push_back(span.name);
        }
        return distinct(names);
    });
}

std::vector<std::string> keyNames(const std::filesystem::path& file, std::string_view section)
{
    return query<std::vector<std::string>>(file, [&](const Snapshot& s) {
        std::vector<std::string> names;
        if (const SectionSpan* span = s.layout.section(section)) {
            for (const auto& line : span->keys)
                names.push_back(line.name);
        }
        return distinct(names);
    });
}

bool deleteSection(const std::filesystem::path& file, std::string_view section)
{
    return change(file, false, [&](const Snapshot& s) { return planDeleteSection(s.layout, section); })
        == Outcome::Changed;
}

bool deleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    return change(file, false, [&](const Snapshot& s) { return planDeleteKey(s.layout, section, key); })
        == Outcome::Changed;
}

}
