/*
 * Builds the editor list by probing fixed install paths and then the user's own editor, keeping
 * only files that exist and upper-casing each one.
 */
#include "core/editor/EditorList.h"

#include "common/helpers/FileExists.h"
#include "common/paths/JoinPath.h"
#include "platform/text/UpperCase.h"

using namespace Qt::StringLiterals;

namespace quilmar {

QStringList editorList(const kit::PathMapper& paths, const QString& systemDir, const QString& ownEditor)
{
    const QString candidates[] = {
        kit::joinPath(systemDir, u"notepad.exe"_s),
        u"C:\\Programme\\Windows NT\\Zubehör\\wordpad.EXE"_s,
        u"C:\\Program Files\\Windows NT\\Zubehör\\wordpad.EXE"_s,
        u"C:\\Program Files\\UltraEdit\\UEDIT32.EXE"_s,
        u"C:\\Programme\\UltraEdit\\UEDIT32.EXE"_s,
        u"C:\\UltraEdit\\UEDIT32.EXE"_s,
    };
    QStringList editors;
    for (const QString& candidate : candidates) {
        // Existing candidates are added in array order.
        if (kit::FileExists(paths, candidate))
            editors += kit::text::upperCase(candidate);
    }
    // An empty own editor is skipped before any file check, and a non-empty one is appended
    // without a duplicate check.
    if (!ownEditor.isEmpty() && kit::FileExists(paths, ownEditor))
        editors += kit::text::upperCase(ownEditor);
    return editors;
}

}
