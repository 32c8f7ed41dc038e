/*
 * The checker window chains its drive, folder and *.ips file lists, then runs three actions on
 * shared state. "PABD auswerten." resets values_ and keyType_, reads the procedure file and the
 * key file, and lists the family's keys in Combo1. "SG Testen" is enabled only while Combo1 shows
 * text; it compares values_.keyType with keyType_, then shows the parameters and PABDName.dat's
 * revision lines. Close stores the folder and check box states in the tool table. File reads and
 * parses go through steps_, and a false result ends the action without any further box.
 */
#include "tools/procedurecheck/frmPABD_Check.h"

#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"
#include "core/controls/ControlValue.h"
#include "core/forms/LostFocus.h"
#include "core/helpers/CannotOpen.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/MousePointer.h"
#include "core/state/Settings.h"
#include "core/widgets/DirListBox.h"
#include "core/widgets/DriveListBox.h"
#include "core/widgets/FileListBox.h"
#include "platform/files/FileOperations.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/UpperCase.h"
#include "platform/widgets/EditableList.h"
#include "tools/testkeys/KeyFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// Section and key under which the last folder is stored in the tool table and read back on load.
const QString scanSection = u"PABD-CHECK"_s;
const QString scanKey = u"SCANPATH"_s;
// Below the flash tool's root, spelled as the check spells it.
const QString keyFileBelowRoot = u"\\data\\gdaten\\sgidc.as2"_s;

// The path, CR LF and "kann nicht geöffnet werden.".
QString cannotOpenCheckedFile(const QString& path)
{
    return path + u"\r\n"_s + u"kann nicht geöffnet werden."_s;
}

// A step of the window's loading: a failure skips it without a word.
void skipOnFailure(const std::function<void()>& step)
{
    // Only AppError is swallowed; any other exception still leaves the step.
    try {
        step();
    } catch (const kit::AppError&) {
    }
}

}

frmPABD_Check::frmPABD_Check(const Services& services, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , steps_(services.prompter)
{
    setWindowTitle(u"PABD --> SG - Checker"_s);

    Drive1 = new DriveListBox(services.paths, this);
    Dir1 = new DirListBox(services.paths, this);
    File1 = new FileListBox(services.paths, this);
    File1->setPattern(u"*.ips"_s);
    Command1 = new QPushButton(u"PABD auswerten."_s, this);
    Combo1 = new QComboBox(this);
    // The list is editable without insertion, so a typed key stays in the edit text and is not
    // added to the list.
    kit::makeEditable(*Combo1);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Command2 = new QPushButton(u"SG Testen"_s, this);
    Check1 = new QCheckBox(u"Vorlagedatei anzeigen?"_s, this);
    Check2 = new QCheckBox(u"Prüfdatei anzeigen?"_s, this);
    Close = new QPushButton(u"Close"_s, this);
    ProgBar1 = new QProgressBar(this);
    ProgBar1->setTextVisible(false);
    // With autoDefault off, Enter in the editable key list does not press one of these buttons.
    for (QPushButton* button : {Command1, Command2, Close})
        button->setAutoDefault(false);
    Dir1->setMinimumSize(240, 240);
    File1->setMinimumSize(220, 240);

    auto* folders = new QVBoxLayout;
    folders->addWidget(Drive1);
    folders->addWidget(Dir1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(folders, 1);
    lists->addWidget(File1, 1);
    auto* check = new QHBoxLayout;
    check->addWidget(Command1);
    check->addWidget(Combo1, 1);
    check->addWidget(Command2);
    auto* options = new QHBoxLayout;
    options->addWidget(Check1);
    options->addWidget(Check2);
    options->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ProgBar1, 1);
    bottom->addWidget(Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(check);
    layout->addLayout(options);
    layout->addLayout(bottom);

    // Drive1_Change sets Dir1's path, and Dir1_Change, bound to pathChanged, points File1 at
    // Dir1's folder.
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirListBox::folderChosen, this, &frmPABD_Check::chooseFolder);
    connect(Dir1, &DirListBox::pathChanged, this, [this] { Dir1_Change(); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    onLostFocus(*Combo1, [this] { Combo1_LostFocus(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Close, &QPushButton::clicked, this, [this] { SaveSettingsAndClose(); });

    Form_Load();
}

frmPABD_Check::~frmPABD_Check() = default;

void frmPABD_Check::Form_Load()
{
    // Nothing has been read yet, so testing starts disabled; only enableTest turns it on.
    Command2->setEnabled(false);
    const auto loadBox = [this](QCheckBox& box, const Setting& setting, void (frmPABD_Check::*handler)()) {
        skipOnFailure([&] {
            // Only a stored value of 1 ticks a box; any other value, or a failed read, leaves it
            // unticked.
            if (services_.settings.readCheckBox(setting) == 1)
                setAndRun(box, true, [this, handler] { (this->*handler)(); });
        });
    };
    loadBox(*Check2, setting::PabdProtocolShown, &frmPABD_Check::Check2_Click);
    loadBox(*Check1, setting::PabdTemplateShown, &frmPABD_Check::Check1_Click);

    // The lists start in the program's current folder, as a new folder list
    // does, and go to the folder of the last close when it is there.
    const QString current = QString::fromStdString(services_.paths.toWindows(QDir::currentPath().toStdString()));
    skipOnFailure([&] {
        Dir1->setPath(current);
        Drive1->setDrive(current);
    });
    // The stored path is upper-cased and trimmed in the same way the Close rewrite writes it. A
    // failure here keeps the current folder.
    skipOnFailure([this] {
        const QString scanPath = procedurecheck::trimBlanks(kit::text::upperCase(
            services_.ini.ReadIni(scanSection, scanKey, toolTableFile())));
        Dir1->setPath(scanPath);
        Drive1->setDrive(scanPath);
    });
}

void frmPABD_Check::Drive1_Change()
{
    // The path change runs inside steps_, so a failure while changing folders ends there instead
    // of leaving the slot.
    steps_.run(kit::descriptionForm(), [this] { Dir1->setPath(Drive1->drive()); });
}

void frmPABD_Check::Dir1_Change()
{
    steps_.run(kit::descriptionForm(), [this] { File1->setPath(Dir1->path()); });
}

void frmPABD_Check::chooseFolder(const QString& folder)
{
    steps_.run(kit::descriptionForm(), [&] { Dir1->setPath(folder); });
}

void frmPABD_Check::File1_DblClick()
{
    Command1_Click();
}

void frmPABD_Check::Combo1_Click()
{
    enableTest();
}

void frmPABD_Check::Combo1_LostFocus()
{
    enableTest();
}

void frmPABD_Check::enableTest()
{
    Command2->setEnabled(!Combo1->currentText().isEmpty());
}

void frmPABD_Check::Check1_Click()
{
    services_.settings.writeCheckBox(setting::PabdTemplateShown, Check1->isChecked());
}

void frmPABD_Check::Check2_Click()
{
    services_.settings.writeCheckBox(setting::PabdProtocolShown, Check2->isChecked());
}

void frmPABD_Check::Command1_Click()
{
    // Nothing of the file checked before stays.
    Combo1->clear();
    Combo1->clearEditText();
    // Emptying Combo1 disables the test until a key is shown again.
    enableTest();
    // Clearing values_ and keyType_ first means a read that stops early leaves nothing of the
    // previous file for "SG Testen".
    values_ = {};
    keyType_.clear();

    const QString procedureFile = kit::joinPath(Dir1->path(), File1->fileName());
    if (!services_.files.fileExists(procedureFile)) {
        services_.prompter.message(cannotOpenCheckedFile(procedureFile), kit::BoxStyle::OkOnly, QString());
        return;
    }
    const std::optional<QStringList> procedure = readLines(procedureFile);
    if (!procedure)
        return;
    // If parsing throws, the assignment never happens and values_ stays empty.
    if (!steps_.run(kit::descriptionForm(), [&] { values_ = procedurecheck::readProcedureValues(*procedure); }))
        return;

    const ToolPath keyFile = flashToolRootFile(services_.tools, keyFileBelowRoot);
    Combo1->setFocus();
    // An unconfigured flash tool and a missing key file give the same cannot-open box, with
    // whatever path the tool table produced.
    if (!keyFile.configured || !services_.files.fileExists(keyFile.path)) {
        services_.prompter.message(cannotOpenCheckedFile(keyFile.path), kit::BoxStyle::OkOnly, QString());
        return;
    }
    const std::optional<QStringList> keyLines = readLines(keyFile.path);
    if (!keyLines)
        return;
    procedurecheck::FoundKeys found;
    // Keys are matched against the family just read; an empty family is searched for as it stands.
    if (!steps_.run(kit::descriptionForm(), [&] { found = procedurecheck::findKeys(*keyLines, values_.family); }))
        return;
    Combo1->addItems(found.keys);
    // Listed, none chosen yet.
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
    keyType_ = found.keyType;

    // The family is named in a box only when the search succeeded but found no key.
    if (Combo1->count() == 0)
        services_.prompter.message(u" Es konnte kein Steuergerät mit diesem SG Fam Namen "_s + values_.family
                                       + u" in der sgidc.as2 gefunden werden!"_s,
                                   kit::BoxStyle::OkOnly, QString());
    Combo1->setFocus();
}

void frmPABD_Check::Command2_Click()
{
    const QString lineBreak = u"\n\r"_s;
    // A mismatch shows a critical box but does not stop the test; the parameters and the revision
    // lines follow anyway.
    if (values_.keyType != keyType_)
        services_.prompter.message(u"Der Schlüsseltyp in der PABD ist "_s + values_.keyType + lineBreak
                                       + u"Der Schlüsseltyp in der SGIDC.as2 ist "_s + keyType_,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
    services_.prompter.message(u"Jetzt gehts weiter: Flash Parameter setzen:"_s + lineBreak + u"Steuergeräte Name: "_s
                                   + values_.family + lineBreak + u"AIF Anzahl: "_s + values_.aifCount + lineBreak
                                   + u"AIF endekennung: "_s + values_.aifEndMark + lineBreak + u"AIF Grösse: "_s
                                   + values_.aifSize + lineBreak + u"Schlüssel Typ: "_s + values_.keyType + lineBreak
                                   + u"String Revision: "_s + values_.revision,
                               kit::BoxStyle::OkOnly, QString());

    // PABDName.dat is looked for in the program folder, not in the folder chosen in the lists.
    const QString nameList = kit::joinPath(services_.programFolder, u"PABDName.dat"_s);
    if (!services_.files.fileExists(nameList)) {
        services_.prompter.message(cannotOpenCheckedFile(nameList), kit::BoxStyle::OkOnly, QString());
        return;
    }
    const std::optional<QStringList> names = readLines(nameList);
    if (!names)
        return;
    // Each matching line gets its own box, so an empty revision shows the whole file line by line.
    for (const QString& line : procedurecheck::revisionLines(*names, values_.revision))
        services_.prompter.message(line, kit::BoxStyle::OkOnly, QString());
}

void frmPABD_Check::SaveSettingsAndClose()
{
    const QString table = toolTableFile();
    // The folder is written through the INI access first. The rewrite below rereads the file, so
    // this new SCANPATH line is upper-cased along with the rest.
    services_.ini.WriteIni(scanSection, scanKey, Dir1->path(), table);
    setHourglass();
    // The window is disabled and the hourglass shown while the table is read and rewritten; both
    // are restored before the window closes.
    setEnabled(false);
    if (!services_.files.fileExists(table)) {
        services_.prompter.message(cannotOpenText(table), kit::BoxStyle::OkOnly, QString());
    } else if (const std::optional<QStringList> lines = readLines(table)) {
        // The file is replaced at once: a failed write leaves the table whole.
        const QStringList rewritten = procedurecheck::rewrittenToolTable(
            *lines, {Dir1->path(), Check2->isChecked(), Check1->isChecked()});
        // As in readLines, a failing write is reported and tried once more; the window closes
        // whether or not it succeeds.
        steps_.runTwice(kit::descriptionForm(), [&] { services_.files.writeLines(table, rewritten); });
    }
    setDefaultPointer();
    setEnabled(true);
    accept();
}

std::optional<QStringList> frmPABD_Check::readLines(const QString& path)
{
    QStringList lines;
    // When the second try also fails the result is nullopt, and callers stop without a box of
    // their own.
    if (!steps_.runTwice(kit::descriptionForm(), [&] { lines = services_.files.readLines(path); }))
        return std::nullopt;
    return lines;
}

QString frmPABD_Check::toolTableFile() const
{
    // The same file that Form_Load reads SCANPATH from and Close rewrites.
    return services_.tools.tableFile();
}

}
