/*
 * Builds the editor-choice dialog in code, connects each list and button signal to its handler and
 * fills the list once at construction. A click sets state.EditorPath for the run; OK, after a file
 * check, and a double click also write it to the Editor setting. The own editor lives in the
 * UserEditor setting: searching delegates to services.pickOwnEditor, and erasing clears the
 * setting and reloads. Most handlers run inside steps_, which reports failures through
 * failureForm; double click, OK and Cancel run outside it.
 */
#include "core/editor/frm_EDITOR.h"

#include "common/helpers/FileExists.h"
#include "core/editor/EditorList.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "platform/text/UpperCase.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quilmar {

frm_EDITOR::frm_EDITOR(const Services& services, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , steps_(services.prompter, services.trace)
{
    setWindowTitle(u"Editor Auswählen"_s);

    Label1 = new QLabel(u"Aktueller Editor:"_s, this);
    Text1 = new QLineEdit(this);
    Label2 = new QLabel(u"Editor auswählen:"_s, this);
    List1 = new QListWidget(this);
    List1->setToolTip(u"Liste aller verfügbaren Editoren"_s);
    Frame1 = new QGroupBox(u"Eigener Editor: "_s, this);
    Command_Open = new QPushButton(u" suchen"_s, Frame1);
    Erase = new QPushButton(u" löschen"_s, Frame1);
    OKButton = new QPushButton(u"Übernehmen"_s, this);
    CancelButton = new QPushButton(u"Abbrechen"_s, this);
    // No button becomes the default on focus, so Enter does not press whichever button last had
    // the focus.
    for (QPushButton* button : {Command_Open, Erase, OKButton, CancelButton})
        button->setAutoDefault(false);
    Text1->setMinimumWidth(360);
    List1->setMinimumHeight(120);

    auto* own = new QVBoxLayout(Frame1);
    own->addWidget(Command_Open);
    own->addWidget(Erase);
    own->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Frame1);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* fields = new QVBoxLayout;
    fields->addWidget(Label1);
    fields->addWidget(Text1);
    fields->addWidget(Label2);
    fields->addWidget(List1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(Command_Open, &QPushButton::clicked, this, [this] { Command_Open_Click(); });
    connect(Erase, &QPushButton::clicked, this, [this] { Erase_Click(); });

    // Runs only after every widget and connection exists, since it fills List1 and Text1.
    Form_Load();
}

kit::ErrorForm frm_EDITOR::failureForm(const QString& procedure) const
{
    kit::ErrorForm form = kit::numberForm(u"; "_s, u" ; "_s, procedure);
    form.traceLine = form.text;
    return form;
}

QString frm_EDITOR::clickedEntry() const
{
    // With no current item, as in an empty list, the result is an empty string, and that string
    // then becomes EditorPath.
    const QListWidgetItem* item = List1->currentItem();
    return item ? item->text() : QString();
}

void frm_EDITOR::Form_Load()
{
    steps_.run(failureForm(u"Frm_EDITOR Form_Load"_s), [this] {
        ProgramState& state = services_.state;
        List1->clear();
        // SelectedEditor is read again from UserEditor each time, so after an erase it is empty
        // and the own editor drops out of the list.
        state.SelectedEditor = services_.settings.readText(setting::UserEditor);
        List1->addItems(editorList(services_.paths, state.SystemDir, state.SelectedEditor));
        // Upper-cased to match the list's entries.
        Text1->setText(kit::text::upperCase(state.EditorPath));
    });
}

void frm_EDITOR::List1_Click()
{
    steps_.run(failureForm(u"Frm_EDITOR List1_Click"_s), [this] {
        // Only the run's EditorPath changes; no setting is written here.
        services_.state.EditorPath = clickedEntry();
        Text1->setText(services_.state.EditorPath);
    });
}

void frm_EDITOR::List1_DblClick()
{
    // Unlike OK, no existence check runs; the entry came from editorList, which listed only files
    // that existed at load time.
    services_.state.EditorPath = clickedEntry();
    services_.settings.writeText(setting::Editor, services_.state.EditorPath);
    accept();
}

void frm_EDITOR::OKButton_Click()
{
    // OK takes the field's text, so a path typed by hand is accepted as long as the file exists.
    const QString editor = Text1->text();
    if (!kit::FileExists(services_.paths, editor)) {
        services_.prompter.message(u"Der angegebene Editor kann nicht benutzt werden."_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, u"Auswahl Editor"_s);
        // On a missing file the dialog stays open, the focus returns to the field and EditorPath
        // is unchanged.
        Text1->setFocus();
        return;
    }
    services_.state.EditorPath = editor;
    services_.settings.writeText(setting::Editor, editor);
    accept();
}

void frm_EDITOR::CancelButton_Click()
{
    reject();
}

void frm_EDITOR::Command_Open_Click()
{
    steps_.run(failureForm(u"Command_Open_Click"_s), [this] { services_.pickOwnEditor(); });
}

void frm_EDITOR::Erase_Click()
{
    steps_.run(failureForm(u"Erase_Click"_s), [this] {
        // Clearing UserEditor and then reloading removes the own editor from the list, while
        // EditorPath keeps its value.
        services_.settings.writeText(setting::UserEditor, QString());
        Form_Load();
    });
}

}
