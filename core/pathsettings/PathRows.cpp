/*
 * Builds the fixed rows of the path-settings dialog for one section, and cuts a typed folder back
 * to its parent.
 */
#include "core/pathsettings/PathRows.h"

#include "core/paths/ToolFileNames.h"

using namespace Qt::StringLiterals;

namespace quilmar {

std::array<PathRow, pathRowCount> pathRows(const QString& section)
{
    // Rows not assigned below keep an empty file and a null flag, so they are spare. APP fills
    // rows 0 to 7 and TOOL rows 0 and 1, of the 12.
    std::array<PathRow, pathRowCount> rows;
    if (section == u"APP"_s) {
        rows[0] = {toolfile::CodingIniKey, &setting::UseSparlint};
        rows[1] = {toolfile::FlashIniKey, &setting::UseSparlint};
        rows[2] = {u"YRF.INI"_s, &setting::UseYrf};
        rows[3] = {u"OBD.INI"_s, &setting::UseCorvane};
        rows[4] = {toolfile::RuntimeIniKey, &setting::UseCorvane};
        rows[5] = {toolfile::CodingToolIni, &setting::UseQxn};
        rows[6] = {toolfile::ToolSetIniKey, &setting::UseRigbox32};
        rows[7] = {u"BRAX.EXE"_s, &setting::UseBrax};
    } else if (section == u"TOOL"_s) {
        rows[0] = {u"WfxUser.dat"_s};
        rows[1] = {u"Toolversionen.asc"_s};
    }
    return rows;
}

QString parentFolderText(const QString& text)
{
    const qsizetype last = text.lastIndexOf(u'\\');
    // Example: "C:\TOOLS\A" gives "C:\TOOLS\". "C:\A" has its last backslash at index 2, so it
    // gives "C:\". Text with no backslash gives its first three characters.
    if (last >= 3)
        return text.left(last + 1);
    return text.left(3);
}

}
