/*
 * Writes the flash options into two tool INI files. writeCodingIni handles the coding file and
 * runs the ZB number through zbnumber::check before writing it. writeFlashIni handles the flash
 * file. Both look up their path in the tool folder table, report an absent file and stop there,
 * and share writeFormat for the format key.
 */
#include "tools/flash/OptionWrites.h"

#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "platform/prompt/Prompter.h"
#include "tools/files/ToolFiles.h"
#include "tools/flash/ZbNumber.h"

#include <QLineEdit>
#include <QRadioButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

OptionWrites::OptionWrites(ToolFiles& files, ToolFolderTable& tools, kit::Prompter& prompter,
                           FlashOptionControls& controls, QLocale locale)
    : files_(files)
    , tools_(tools)
    , prompter_(prompter)
    , controls_(controls)
    , locale_(std::move(locale))
{
}

bool OptionWrites::writeCodingIni(const QString& toolName)
{
    const ToolPath codingIni = tools_.app(toolfile::CodingIniKey, toolfile::CodingIniName);
    if (!files_.exists(codingIni)) {
        // A missing file still returns true, so the caller's start goes on; only a refused ZB
        // number stops it.
        files_.reportCannotOpen(codingIni.path);
        return true;
    }
    const zbnumber::Checked zbNumber = zbnumber::check(controls_.Text1->text(), locale_);
    // An empty refusal means the number passed: in a locale with a decimal comma, "1234567,8" is
    // read as 1234567.8, floored to "1234567", seven characters.
    if (zbNumber.refusal.isEmpty()) {
        // The field shows what is written, as its own rule would have left it.
        controls_.Text1->setText(zbNumber.number);
        files_.write(codingIni, u"Kennfeldprog"_s, u"ZBNUMMER"_s, zbNumber.number);
    } else if (controls_.Option2->isChecked()) {
        return refuseZbNumber(zbNumber.refusal, toolName);
    }
    writeFormat(codingIni, u"SETUP"_s);
    return true;
}

void OptionWrites::writeFlashIni()
{
    const ToolPath flashIni = tools_.app(toolfile::FlashIniKey, toolfile::FlashIniName);
    if (!files_.exists(flashIni)) {
        files_.reportCannotOpen(flashIni.path);
        return;
    }
    writeFormat(flashIni, u"EINSTELLUNGEN"_s);
}

void OptionWrites::writeFormat(const ToolPath& file, const QString& section)
{
    // Each option is tested on its own: with both checked the later "IPO" write is what remains,
    // with neither nothing is written.
    if (controls_.Option2->isChecked())
        files_.write(file, section, u"CabdFormat"_s, u"IPS"_s);
    if (controls_.Option1->isChecked())
        files_.write(file, section, u"CabdFormat"_s, u"IPO"_s);
}

bool OptionWrites::refuseZbNumber(const QString& reason, const QString& toolName)
{
    // The field still shows the refused text, since it is only rewritten when the number passes.
    prompter_.message(u"Zusbaunummer \""_s + controls_.Text1->text() + u"\": "_s + reason
                          + u"\n\rSie wird nicht in die ferlin.ini geschrieben; "_s + toolName
                          + u" wird nicht gestartet."_s,
                      kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
    return false;
}

}
