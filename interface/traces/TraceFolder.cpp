/*
 * Resolves the trace folder from the runtime INI and deletes trace files in it. read() returns
 * nothing, after a box, when TracePath is empty. deleteAndReport works in two passes: it first
 * deletes each existing file, ignoring errors, then checks every name again and shows one box per
 * file still there.
 */
#include "interface/traces/TraceFolder.h"

#include "common/paths/JoinPath.h"
#include "interface/apply/RuntimeIni.h"
#include "platform/error/AppError.h"
#include "platform/files/FileOperations.h"
#include "platform/prompt/Prompter.h"

using namespace Qt::StringLiterals;

namespace quilmar {

TraceFolder::TraceFolder(kit::Prompter& prompter, RuntimeIni& runtimeIni, kit::FileOperations& files)
    : prompter_(prompter)
    , runtimeIni_(runtimeIni)
    , files_(files)
{
}

std::optional<QString> TraceFolder::read()
{
    // Read on every call, so a changed TracePath takes effect at the next command.
    const QString folder = runtimeIni_.tracePath();
    if (folder.isEmpty()) {
        prompter_.message(u"In der corvane.ini ist kein Trace-Ordner angegeben ([Configuration] TracePath)."_s,
                          kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
        return std::nullopt;
    }
    return folder;
}

QString TraceFolder::file(const QString& folder, const QString& name)
{
    return kit::joinPath(folder, name);
}

void TraceFolder::deleteAndReport(const QString& folder, const QStringList& names, int style)
{
    for (const QString& name : names) {
        const QString path = file(folder, name);
        // A file that is absent is skipped without a box, since only files left after deletion are
        // reported.
        if (!files_.fileExists(path))
            continue;
        try {
            files_.deleteFile(path);
        } catch (const kit::AppError&) {
            // The check below names the file.
        }
    }
    // The second pass checks existence rather than relying on the catch, so it also reports a file
    // that a delete call left behind without throwing.
    for (const QString& name : names) {
        const QString path = file(folder, name);
        if (files_.fileExists(path))
            prompter_.message(path + u" konnte nicht gelöscht werden (Schreibschutz?)."_s, style, QString());
    }
}

}
