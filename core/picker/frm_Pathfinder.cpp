/*
 * File picker dialog. Choosing a drive moves the folder list, and a change of folder refills the
 * file list. A click on a listed file records that file and its folder. Taking the pick reads Tag
 * to decide the receiver: the editor choice gets the file and it is stored as a user setting,
 * while a path row gets only the folder. Cancelling or closing hands nothing to the callers.
 */
#include "core/picker/frm_Pathfinder.h"

#include "common/helpers/FileExists.h"
#include "common/paths/JoinPath.h"
#include "core/picker/PickerTag.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "core/widgets/DirListBox.h"
#include "core/widgets/DriveListBox.h"
#include "core/widgets/FileListBox.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

kit::ErrorForm eventForm()
{
    return kit::numberForm(u"; "_s);
}

}

frm_Pathfinder::frm_Pathfinder(const Services& services, const Callers& callers, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , callers_(callers)
    , steps_(services.prompter)
{
    setWindowTitle(u"Pfad wählen"_s);

    Drive1 = new DriveListBox(services.paths, this);
    Dir1 = new DirListBox(services.paths, this);
    File1 = new FileListBox(services.paths, this);
    Command1 = new QPushButton(u"Übernehmen und beenden"_s, this);
    Command2 = new QPushButton(u"Abbrechen"_s, this);
    // "Take" stays off until a clicked file is found on the drive.
    Command1->setEnabled(false);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    Dir1->setMinimumSize(240, 240);
    File1->setMinimumSize(200, 240);

    auto* folders = new QVBoxLayout;
    folders->addWidget(Drive1);
    folders->addWidget(Dir1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(folders, 3);
    lists->addWidget(File1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    // activated fires only on a user's choice, not on setDrive.
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirListBox::folderChosen, this, &frm_Pathfinder::chooseFolder);
    // Dir1_Change keeps the file list on the folder list's current folder.
    connect(Dir1, &DirListBox::pathChanged, this, [this] { Dir1_Change(); });
    connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    File1->setPattern(u"*.exe"_s);
    // A current folder on no drive of the map leaves the lists empty.
    const QString current = QString::fromStdString(services_.paths.toWindows(QDir::currentPath().toStdString()));
    if (!current.isEmpty()) {
        steps_.run(eventForm(), [&] {
            Drive1->setDrive(current);
            // setDrive does not emit activated, so the folder list is set here as well.
            Dir1->setPath(current);
        });
    }
}

frm_Pathfinder::~frm_Pathfinder() = default;

void frm_Pathfinder::Drive1_Change()
{
    steps_.run(eventForm(), [this] { Dir1->setPath(Drive1->drive()); });
}

void frm_Pathfinder::Dir1_Change()
{
    steps_.run(eventForm(), [this] { File1->setPath(Dir1->path()); });
}

void frm_Pathfinder::chooseFolder(const QString& folder)
{
    steps_.run(eventForm(), [&] { Dir1->setPath(folder); });
}

void frm_Pathfinder::File1_Click()
{
    steps_.run(eventForm(), [this] {
        const QString name = File1->fileName();
        // A click on no file keeps the previous pick.
        if (name.isEmpty())
            return;
        // The folder the file list shows, wherever the folder list goes next.
        pickedFolder_ = File1->path();
        picked_ = kit::joinPath(pickedFolder_, name);
        // Each click on a file puts it into SelectedEditor, whatever the tag says.
        services_.state.SelectedEditor = picked_;
        if (kit::FileExists(services_.paths, picked_))
            Command1->setEnabled(true);
    });
}

void frm_Pathfinder::File1_DblClick()
{
    File1_Click();
    // A double-click takes the pick only when the file is found.
    if (kit::FileExists(services_.paths, picked_))
        Command1_Click();
}

void frm_Pathfinder::Command1_Click()
{
    steps_.run(kit::numberForm(u"; "_s, u"; "_s, u"frm_Pathfinder.Command1_click"_s), [this] {
        // A tag that names no caller hands the pick to no one, but the window still closes.
        const PickerCaller caller = pickerCaller(Tag);
        switch (caller.kind) {
        case PickerCaller::Kind::Editor:
            services_.state.SelectedEditor = picked_;
            // The editor choice is stored as a user setting as well as in the program state.
            services_.settings.writeText(setting::UserEditor, picked_);
            callers_.editorPicked();
            break;
        case PickerCaller::Kind::PathRow:
            // A path row gets the folder that listed the file, not the file's full path.
            callers_.pathRowPicked(caller.row, pickedFolder_);
            break;
        case PickerCaller::Kind::None:
            break;
        }
    });
    accept();
}

void frm_Pathfinder::Command2_Click()
{
    // Cancelling hands nothing to the callers, though an earlier click has already set
    // SelectedEditor.
    reject();
}

}
