/*
 * Dialog that edits quilmar.ini one section at a time. Showing a section sets Label3, then loads
 * each row's file name, flag and stored folder. Putting a folder into a row, whether typed or set
 * by code, runs the row check. The check colours the field and writes the folder, uppercased, to
 * the table only when the row's file is found there. The handlers read the current section from
 * Label3, so it must be set before rows are loaded. The browse button walks up from the typed
 * folder to one that exists and opens the picker there.
 */
#include "core/pathsettings/frm_path.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"
#include "core/controls/ControlValue.h"
#include "core/helpers/CannotOpen.h"
#include "core/picker/PickerTag.h"
#include "core/pointer/MousePointer.h"
#include "core/state/Settings.h"
#include "platform/error/AppError.h"
#include "platform/text/UpperCase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString app = u"APP"_s;
const QString tool = u"TOOL"_s;
// Base colours of a folder field: green when the row's file is in that folder, red when not.
const QColor found(0, 255, 0);
const QColor missing(255, 0, 0);
constexpr int folderWidth = 340;

}

frm_path::frm_path(const Services& services, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , steps_(services.prompter)
{
    setWindowTitle(u"Pfad-Einstellungen"_s);

    Label2 = new QLabel(u"Section: "_s, this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(u"Aktiv:"_s, this);
    Command2 = new QPushButton(u"Applikationen"_s, this);
    Command3 = new QPushButton(u"Tool-Dateien"_s, this);
    close_cancle = new QPushButton(u"ok"_s, this);
    // With no button auto-default, Enter in a folder field presses nothing, not even "ok".
    for (QPushButton* button : {Command2, Command3, close_cancle})
        button->setAutoDefault(false);

    auto* rows = new QGridLayout;
    auto* section = new QHBoxLayout;
    section->addWidget(Label2);
    section->addWidget(Label3);
    section->addStretch();
    rows->addLayout(section, 0, 0, 1, 2);
    rows->addWidget(Label4, 0, 3);
    // The label column is sized for the longest file name of both sections, so switching sections
    // does not resize it.
    int labelWidth = 0;
    for (const QString& section : {app, tool}) {
        for (const PathRow& row : pathRows(section))
            labelWidth = std::max(labelWidth, fontMetrics().horizontalAdvance(row.file));
    }
    for (int index = 0; index < pathRowCount; ++index) {
        Label1[index] = new QLabel(this);
        Label1[index]->setMinimumWidth(labelWidth + fontMetrics().averageCharWidth());
        Text1[index] = new QLineEdit(this);
        Text1[index]->setMinimumWidth(folderWidth);
        Command1[index] = new QPushButton(u"..."_s, this);
        Command1[index]->setToolTip(u"Neuen Ordner einstellen."_s);
        Command1[index]->setAutoDefault(false);
        Command1[index]->setMaximumWidth(Command1[index]->fontMetrics().horizontalAdvance(u"....."_s) * 2);
        Check1[index] = new QCheckBox(this);
        rows->addWidget(Label1[index], index + 1, 0);
        rows->addWidget(Text1[index], index + 1, 1);
        rows->addWidget(Command1[index], index + 1, 2);
        rows->addWidget(Check1[index], index + 1, 3, Qt::AlignCenter);

        // textEdited fires only on user edits. Changes made by code go through setRowText, which
        // runs the same check itself.
        connect(Text1[index], &QLineEdit::textEdited, this, [this, index] { Text1_Change(index); });
        connect(Command1[index], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
        connect(Check1[index], &QCheckBox::clicked, this, [this, index] { Check1_Click(index); });
    }
    rows->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(close_cancle);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(close_cancle, &QPushButton::clicked, this, [this] { close_cancle_Click(); });

    Form_Load();
}

QString frm_path::tableFile() const
{
    return kit::joinPath(services_.programFolder, u"quilmar.INI"_s);
}

void frm_path::Form_Load()
{
    steps_.run(kit::descriptionForm(), [this] { showSection(app); });
    // The pointer goes back to the default once the first section has loaded.
    setDefaultPointer();
}

void frm_path::Command2_Click()
{
    showSection(app);
}

void frm_path::Command3_Click()
{
    showSection(tool);
}

// The row handlers that loading sets off read the section from Label3.
void frm_path::showSection(const QString& section)
{
    Label3->setText(section);
    LoadSection(section);
}

void frm_path::close_cancle_Click()
{
    accept();
}

void frm_path::LoadSection(const QString& section)
{
    steps_.run(kit::descriptionForm(), [&] {
        const QString table = tableFile();
        // Without the table file nothing is loaded, and the rows keep what they showed before.
        if (!kit::FileExists(services_.paths, table)) {
            services_.prompter.message(cannotOpenText(table), kit::BoxStyle::OkOnly, QString());
            return;
        }
        const std::array<PathRow, pathRowCount> rows = pathRows(section);
        for (int index = 0; index < pathRowCount; ++index) {
            const PathRow& row = rows[index];
            Label1[index]->setText(row.file);
            if (row.file.isEmpty()) {
                Text1[index]->setEnabled(false);
                Text1[index]->clear();
                uncolour(index);
                Check1[index]->setEnabled(false);
                // A spare row is unticked. Its flag is null, so the click handler stores nothing
                // for it.
                tickAndRun(index, false);
                Command1[index]->setEnabled(false);
                continue;
            }
            Text1[index]->setEnabled(true);
            Command1[index]->setEnabled(true);
            Check1[index]->setEnabled(row.flag != nullptr);
            // A row is ticked only when its setting reads exactly 1. TOOL rows have no flag and
            // stay unticked.
            tickAndRun(index, row.flag && services_.settings.readCheckBox(*row.flag) == 1);
            // Loading runs the row check whenever the text changes. A stored folder whose file is
            // found is therefore written back at once, in upper case.
            setRowText(index, services_.ini.ReadIni(section, row.file, table));
        }
        Label3->setText(section);
    });
}

void frm_path::tickAndRun(int index, bool checked)
{
    setAndRun(*Check1[index], checked, [this, index] { Check1_Click(index); });
}

void frm_path::Check1_Click(int index)
{
    // Only APP rows carry flags. A click in TOOL changes nothing stored.
    if (Label3->text() != app)
        return;
    // The rows are rebuilt only to map the index to its flag.
    const PathRow row = pathRows(app)[index];
    if (row.flag)
        services_.settings.writeCheckBox(*row.flag, Check1[index]->isChecked());
}

void frm_path::setRowText(int index, const QString& text)
{
    // An unchanged text runs no check, so nothing is recoloured or written.
    if (Text1[index]->text() == text)
        return;
    Text1[index]->setText(text);
    Text1_Change(index);
}

void frm_path::Text1_Change(int index)
{
    steps_.run(kit::descriptionForm(), [this, index] {
        const QString file = Label1[index]->text();
        if (file.isEmpty())
            return;
        QLineEdit& text = *Text1[index];
        // A folder without the file is shown red and not written, so the table keeps its previous
        // folder.
        if (!kit::FileExists(services_.paths, kit::joinPath(text.text(), file))) {
            colour(index, missing);
            return;
        }
        colour(index, found);
        // Example: a typed "c:\tools" is written as "C:\TOOLS", and the field shows the uppercased
        // text with the cursor where it was.
        const QString upper = kit::text::upperCase(text.text());
        if (upper != text.text()) {
            // Typing goes on where it was.
            const int cursor = text.cursorPosition();
            text.setText(upper);
            text.setCursorPosition(cursor);
        }
        // The entry goes into the section Label3 shows, under the row's file name as key.
        services_.ini.WriteIni(Label3->text(), file, upper, tableFile());
    });
}

void frm_path::Command1_Click(int index)
{
    steps_.run(kit::numberForm(u"; "_s, u"; "_s, u"frm_path.Command1_Click"_s), [this, index] {
        const QString file = Label1[index]->text();
        // Each round ends with the text shorter by at least one character.
        for (;;) {
            // A trailing backslash is dropped before the file is looked for, so the join does not
            // double it.
            if (Text1[index]->text().endsWith(u'\\'))
                setRowText(index, Text1[index]->text().chopped(1));
            // Each cut runs the row check, so the row recolours. Where the file is found in the
            // shorter folder, that folder is written to the table.
            if (!kit::FileExists(services_.paths, kit::joinPath(Text1[index]->text(), file)))
                setRowText(index, parentFolderText(Text1[index]->text()));
            const QString folder = Text1[index]->text();
            try {
                // The tag names this row, so a pick comes back to this row.
                services_.pick(file, pathRowTag(index), folder);
                return;
            } catch (const kit::AppError& error) {
                // Other errors, and a missing folder when the text is already empty, go on to
                // steps_.run.
                if (error.number != 76 || folder.isEmpty())
                    throw;
            }
            // The nearest folder above the typed one that exists.
            setRowText(index, folder.chopped(1));
        }
    });
}

void frm_path::colour(int index, const QColor& colour)
{
    // Only the field's Base colour changes. uncolour goes back to a default palette.
    QPalette palette = Text1[index]->palette();
    palette.setColor(QPalette::Base, colour);
    Text1[index]->setPalette(palette);
}

void frm_path::uncolour(int index)
{
    Text1[index]->setPalette(QPalette());
}

}
