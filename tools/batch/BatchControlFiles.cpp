/*
 * Handles a right-button press on the flash options' file list by writing a new batch control file
 * into the list's folder and opening it in the editor. The slider picks the kind. Value 1 asks for
 * a count and writes BatchKom.CTL with a placeholder vehicle number and that many ZB number and
 * unit address entries. Value 2 asks for a yes and writes BatchExp.CTL from the expert settings in
 * the flash tool's ini file. Each step runs through the step runner with one shared error form, so
 * a failure shows a box titled with the procedure name and the runner's result decides whether the
 * command goes on.
 */
#include "tools/batch/BatchControlFiles.h"

#include "common/ini/IniAccess.h"
#include "core/controls/MouseButtons.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/state/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/widgets/FileListBox.h"
#include "platform/error/FileErrors.h"
#include "platform/files/FileOperations.h"
#include "platform/prompt/Prompter.h"
#include "tools/batch/KomfortEntries.h"
#include "tools/files/ToolFiles.h"

#include <QSlider>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// The title of every failure box and the name written into its trace line.
const QString procedure = u"Form1_File1_MouseDown"_s;

// BatchExp.CTL's keys and the keys of SPARLINT.ini they are copied from.
struct ExpertKey {
    QString target;
    QString source;
};
// Copied in order: each source key read from [Expert-Modus-Konfiguration] is written under its
// target key in [MULTIFLASH]. KF_DIAG_PROT to MF_DIAGNOSEPROTOKOLL is the only pair whose names
// differ beyond the prefix.
const ExpertKey expertKeys[] = {
    {u"MF_PABD"_s, u"KF_PABD"_s},
    {u"MF_PSGBD"_s, u"KF_PSGBD"_s},
    {u"MF_SG_ADR"_s, u"KF_SG_ADR"_s},
    {u"MF_DATEN_DATEI"_s, u"KF_DATEN_DATEI"_s},
    {u"MF_PROGRAMM_DATEI"_s, u"KF_PROGRAMM_DATEI"_s},
    {u"MF_NAAB_DATEI"_s, u"KF_NAAB_DATEI"_s},
    {u"MF_DIAGNOSEPROTOKOLL"_s, u"KF_DIAG_PROT"_s},
};

// The box shows the error's number text joined with "; " under an OK button and an exclamation
// icon. The trace line adds the procedure name.
kit::ErrorForm failureForm()
{
    kit::ErrorForm form;
    form.text = [](const kit::AppError& error) { return kit::numberText(error, u"; "_s); };
    form.style = kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation;
    form.title = procedure;
    form.traceLine = [](const kit::AppError& error) { return kit::numberText(error, u"; "_s, u" ; "_s, procedure); };
    return form;
}

}

BatchControlFiles::BatchControlFiles(const Services& services, FlashOptionControls& controls, ToolFiles& toolFiles,
                                     QLocale locale)
    : services_(services)
    , controls_(controls)
    , toolFiles_(toolFiles)
    , locale_(std::move(locale))
    , editor_(services.state, services.processes)
    , steps_(services.prompter, services.trace)
    , form_(failureForm())
{
}

void BatchControlFiles::File1_MouseDown(int button, int /*shift*/, float /*x*/, float /*y*/)
{
    // Shift state and position are ignored, and a slider value other than 1 or 2 does nothing.
    if (button != rightButton)
        return;
    switch (controls_.Slider1->value()) {
    case 1:
        writeKomfortFile();
        break;
    case 2:
        writeExpertFile();
        break;
    default:
        break;
    }
}

void BatchControlFiles::writeKomfortFile()
{
    const QString file = fileInList(u"BatchKom.CTL"_s);
    const std::optional<double> count = askCount();
    // The count is asked before the file is created, so a cancelled, non-numeric or non-positive
    // count leaves no file behind.
    if (!count || !create(file, u"FGNUMMER"_s))
        return;
    // A failed key write has already shown its box. The list is still refreshed and the file
    // opened with whatever was written.
    writeKomfortEntries(services_.ini, file, *count);
    steps_.run(form_, [&] { listAgain(); });
    openInEditor(file);
}

void BatchControlFiles::writeExpertFile()
{
    const QString file = fileInList(u"BatchExp.CTL"_s);
    const int answer = services_.prompter.message(u"Wollen Sie eine neue Experten-Batch - Datei erstellen?"_s,
                                                  kit::BoxStyle::YesNo, QString());
    // Only Yes goes on, and the file is created only after that answer.
    if (answer != kit::BoxButton::Yes || !create(file, u"MULTIFLASH"_s))
        return;
    steps_.run(form_, [&] {
        const ToolPath flashIni = services_.tools.app(toolfile::FlashIniKey, toolfile::FlashIniName);
        for (const ExpertKey& key : expertKeys) {
            const QString value = toolFiles_.read(flashIni, u"Expert-Modus-Konfiguration"_s, key.source);
            services_.ini.WriteIni(u"MULTIFLASH"_s, key.target, value, file);
        }
        // The vehicle number is a placeholder that the user replaces in the editor.
        services_.ini.WriteIni(u"MULTIFLASH"_s, u"MF_FG_NUMMER"_s, VehicleNumberPlaceholder, file);
    });
    steps_.run(form_, [&] { listAgain(); });
    openInEditor(file);
}

std::optional<double> BatchControlFiles::askCount()
{
    ProgramState& state = services_.state;
    // The answer is kept in the program state. An empty answer ends the command without a box.
    state.LastResultText = services_.prompter.input(u"Wie viele Zusbaunummern wollen Sie flashen?"_s,
                                                    u"Anzahl der ZB-Nummer?"_s, u"0"_s);
    if (state.LastResultText.isEmpty())
        return std::nullopt;
    double count = 0;
    // A text that is not a number in the locale's format throws a type mismatch, which the form
    // shows, and NaN is refused the same way. Surrounding blanks are trimmed first, so " 7 " reads
    // as 7.
    const bool isNumber = steps_.run(form_, [&] {
        bool ok = false;
        count = locale_.toDouble(state.LastResultText.trimmed(), &ok);
        if (!ok || std::isnan(count))
            throw typeMismatch();
    });
    if (!isNumber)
        return std::nullopt;
    // For example, 12000 becomes 9999, and the state's text follows it so both agree.
    if (count > MaximumCount) {
        count = MaximumCount;
        state.LastResultText = QString::number(MaximumCount);
        services_.prompter.message(u"Der Maximale Wert wurde auf 9999 gesetzt."_s, kit::BoxStyle::OkOnly, QString());
    }
    // A fractional count passes on as it is: 2.5 leads writeKomfortEntries to round 1.5 to 2 and
    // write entries 0000 to 0002.
    if (count <= 0)
        return std::nullopt;
    return count;
}

bool BatchControlFiles::create(const QString& file, const QString& section)
{
    return steps_.run(form_, [&] {
        // With no folder, fileInList gives "\" plus the name; this refuses it with path-not-found,
        // and create returns false.
        if (controls_.File1->path().isEmpty())
            throw kit::pathNotFound();
        services_.files.writeLines(file, {u'[' + section + u']'});
    });
}

void BatchControlFiles::listAgain()
{
    // Setting another pattern and then *.ctl again makes the list show the new file. The previous
    // selection is then restored by name.
    FileListBox& list = *controls_.File1;
    const QString selected = list.fileName();
    list.setPattern(u"*.*"_s);
    list.setPattern(u"*.ctl"_s);
    list.selectFile(selected);
}

void BatchControlFiles::openInEditor(const QString& file)
{
    // A failure to start the editor is shown, and the command ends normally.
    steps_.run(form_, [&] { editor_(file); });
}

QString BatchControlFiles::fileInList(const QString& name) const
{
    return controls_.File1->path() + u'\\' + name;
}

}
