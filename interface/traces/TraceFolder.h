#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kit {
class FileOperations;
class Prompter;
}

namespace quilmar {

class RuntimeIni;

// The runtime's trace folder, [Configuration] TracePath of corvane.ini, read
// anew by every command on the traces, and the deletion of traces in it.
class TraceFolder {
public:
    TraceFolder(kit::Prompter& prompter, RuntimeIni& runtimeIni, kit::FileOperations& files);

    // The folder. When the runtime INI names none, a box says so and there
    // is none: no command works on the root of a drive instead.
    std::optional<QString> read();

    // The file in the folder.
    static QString file(const QString& folder, const QString& name);

    // Deletes the named files of the folder that are there, in order, then
    // names each one still there in a box of the style. A file that cannot
    // be deleted does not stop the others.
    void deleteAndReport(const QString& folder, const QStringList& names, int style);

private:
    kit::Prompter& prompter_;
    RuntimeIni& runtimeIni_;
    kit::FileOperations& files_;
};

}
