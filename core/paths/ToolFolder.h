#pragma once

#include <QString>

namespace kit {
class IniAccess;
}

namespace quilmar {


// A file found through the tool-folder table: the table's folder, "\" and the
// file name. An entry the table lacks leaves the file "not configured"; its
// path is then "\" and the file name, kept only for messages. Such a file
// counts as missing: nothing is read from, written to or deleted from the
// drive's root because an entry was missing.
struct ToolPath {
    QString folder;
    QString path;
    bool configured = false;

    // Another file in the same folder (REMOTE.INI beside corvane.ini).
    ToolPath beside(const QString& fileName) const;
};

// quilmar.ini in the program folder: section APP maps each tool's file to its
// folder, section TOOL each shared data file. Every lookup reads the table
// again (through ReadIni), so a folder changed meanwhile counts at once.
class ToolFolderTable {
public:
    ToolFolderTable(kit::IniAccess& ini, QString programFolder);

    // The program folder & "\quilmar.ini".
    QString tableFile() const;

    // The file under its key of section APP or TOOL; the file name is the key
    // itself unless given.
    ToolPath app(const QString& key, const QString& fileName = {}) const;
    ToolPath tool(const QString& key, const QString& fileName = {}) const;

private:
    ToolPath lookup(const QString& section, const QString& key, const QString& fileName) const;

    kit::IniAccess& ini_;
    QString programFolder_;
};

}
