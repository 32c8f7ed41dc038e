#pragma once

#include "platform/ini/IniLayout.h"
#include "platform/ini/LockedIni.h"

#include <list>
#include <string>

// The process's memory of the INI files it used last: text and layout of
// each, so that a long file is not read and parsed again for every access.
// An entry counts only while it describes the very file: it keeps that file
// open (so its inode number cannot pass to another file) and compares size
// and modification and change times.
namespace kit::ini {

struct Snapshot {
    std::string text;
    IniLayout layout;
};

class IniCache {
public:
    // The locked file's snapshot, from memory when current, else read from
    // the file; nullptr when it cannot be read. Every open() is followed by
    // keep() or forget() for the same key.
    Snapshot* open(const std::string& key, const LockedIni& file);

    // Records the file's state after the operation and keeps the file open.
    void keep(const std::string& key, LockedIni& file);
    void forget(const std::string& key);

private:
    struct Entry {
        std::string key;
        struct stat status {};
        UniqueFd file;
        Snapshot snapshot;
    };

    std::list<Entry>::iterator find(const std::string& key);

    std::list<Entry> entries_; // most recently used first
};

}
