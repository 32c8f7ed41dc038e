#include "core/inimenu/IniFileMenu.h"

#include "common/errors/ErrorForms.h"
#include "common/paths/JoinPath.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/state/ProgramState.h"
#include "core/windowframe/MainWindowFrame.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// The file of an entry: its key in section APP and its file name.
struct IniEntry {
    QString key;
    QString file;
};

// Entry 1 is quilmar.ini itself, in the program folder.
const IniEntry entries[] = {
    {},
    {toolfile::RuntimeIniKey, toolfile::RuntimeIniName},
    {toolfile::CodingIniKey, toolfile::CodingIniName},
    {toolfile::NewerFlashToolIni, toolfile::NewerFlashToolIni},
    {toolfile::FlashIniKey, toolfile::FlashIniKey},
    {u"obd.ini"_s, u"obd.ini"_s},
    {toolfile::RuntimeIniKey, u"CAN32.ini"_s},
    {toolfile::RuntimeIniKey, u"Remote.ini"_s},
};
constexpr int entryCount = static_cast<int>(std::size(entries));

// The start failures after which another editor may help.
bool editorCannotStart(const kit::AppError& error)
{
    return error.number == 5 || error.number == 53 || error.number == 76;
}

}

IniFileMenu::IniFileMenu(const Services& services, MainWindowFrame& frame)
    : services_(services)
    , frame_(frame)
{
}

void IniFileMenu::edit_ini_Click(int index)
{
    if (index < 1 || index > entryCount)
        return;
    ToolPath file;
    if (index == 1) {
        file = {services_.programFolder, kit::joinPath(services_.programFolder, u"quilmar.INI"_s), true};
    } else {
        const IniEntry& entry = entries[index - 1];
        file = services_.tools.app(entry.key, entry.file);
    }
    // Without its folder in the table the path is "\" and the file name; the
    // editor decides what to show for it, as for any file that is not there.
    if (index <= 2)
        services_.state.FilePath = file.path;
    if (!openWithRecovery(file.path) || index != 1)
        return;

    const int answer = services_.prompter.message(
        u"Nach Änderungen der Quilmar.INI muss Quilmar rekonfiguriert werden!\n\rSoll Quilmar jetzt rekonfiguriert werden?"_s,
        kit::BoxStyle::YesNo + kit::BoxStyle::Question, u"Rekonfigurieren?"_s);
    if (answer == kit::BoxButton::Yes && !frame_.isUnloaded())
        services_.reconfigure();
}

bool IniFileMenu::openWithRecovery(const QString& file)
{
    // The first start, then at most one more with a newly chosen editor.
    for (int attempt = 0;; ++attempt) {
        try {
            services_.editor(file);
            return true;
        } catch (const kit::AppError& error) {
            services_.prompter.message(kit::numberText(error, u" ; "_s), kit::BoxStyle::OkOnly, QString());
            if (attempt > 0 || frame_.isUnloaded() || !editorCannotStart(error))
                return false;
        }
        const QString before = services_.state.EditorPath;
        services_.showEditorChoice();
        if (frame_.isUnloaded() || services_.state.EditorPath == before)
            return false;
    }
}

}
