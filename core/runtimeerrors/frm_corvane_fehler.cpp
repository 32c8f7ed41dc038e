/*
 * Shows the explanation of one runtime error code from CORVANE.err in the program folder and
 * stores the user's own note back into that code's section. hasExplanation decides whether the
 * window should open, fill reads the four read-only texts and the note for a code and keeps the
 * code as tag, and Command1_Click writes or deletes the note under that tag before accepting. All
 * three point the shared ProgramState FilePath at CORVANE.err before using it. fill has to run
 * before Save and Close, since the note is written under the tag fill sets.
 */
#include "core/runtimeerrors/frm_corvane_fehler.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"
#include "core/runtimeerrors/UserNote.h"
#include "core/state/ProgramState.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString noteKey = u"User_Note"_s;

QString errorFile(const QString& programFolder)
{
    return kit::joinPath(programFolder, u"CORVANE.err"_s);
}

}

// ReadIni is asked only when the file exists, and an empty Fehlertext counts as no explanation.
bool hasExplanation(const RuntimeErrorServices& services, const QString& code)
{
    // state is a reference member, so this write reaches the shared ProgramState even through the
    // const services.
    services.state.FilePath = errorFile(services.programFolder);
    return kit::FileExists(services.paths, services.state.FilePath)
        && !services.ini.ReadIni(code, u"Fehlertext"_s, services.state.FilePath).isEmpty();
}

frm_corvane_fehler::frm_corvane_fehler(const RuntimeErrorServices& services, QWidget* parent)
    : QDialog(parent)
    , services_(services)
{
    setWindowTitle(u"CORVANE-Fehlerbehandlung"_s);
    const QString captions[] = {u"Fehlermeldung:"_s, u"Bedeutung:"_s, u"Ursache:"_s, u"Behebung:"_s, u"Eigene Notiz:"_s};
    auto* layout = new QGridLayout(this);
    // Rows 0 to 3 are the read-only texts in the order of the keys fill reads; row 4 is the note,
    // the only editable box.
    for (int index = 0; index < 5; ++index) {
        Label1[index] = new QLabel(captions[index], this);
        QPlainTextEdit* box = new QPlainTextEdit(this);
        Text1[index] = box;
        const bool note = index == 4;
        box->setReadOnly(!note);
        QPalette palette = box->palette();
        // Read-only boxes take the button colour as background, which sets them apart from the
        // note, which keeps the normal base colour.
        palette.setColor(QPalette::Base, note ? palette.color(QPalette::Base) : palette.color(QPalette::Button));
        box->setPalette(palette);
        box->setMinimumWidth(440);
        // Room for five lines in the note and three in the others, plus 14 pixels: with a line
        // spacing of 16 the note is 94 high and the others 62.
        box->setFixedHeight(box->fontMetrics().lineSpacing() * (note ? 5 : 3) + 14);
        layout->addWidget(Label1[index], index, 0, Qt::AlignTop);
        layout->addWidget(box, index, 1);
    }
    Command1 = new QPushButton(u"Save and Close"_s, this);
    layout->addWidget(Command1, 5, 1, Qt::AlignRight);

    // Every change of the note, typed or pasted, goes through limitNote, which fires once more for
    // its own setPlainText and then returns at once.
    connect(Text1[4], &QPlainTextEdit::textChanged, this, [this] { limitNote(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frm_corvane_fehler::fill(const QString& code)
{
    tag_ = code;
    services_.state.FilePath = errorFile(services_.programFolder);
    setWindowTitle(windowTitle() + u" - "_s + code);
    const QString keys[] = {u"Fehlertext"_s, u"Bedeutung"_s, u"Ursachen"_s, u"Fehlerbehebung"_s, noteKey};
    for (int index = 0; index < 5; ++index) {
        const QString value = services_.ini.ReadIni(code, keys[index], services_.state.FilePath);
        // Only the note is unescaped; the other values show as ReadIni returns them.
        Text1[index]->setPlainText(index == 4 ? noteFromValue(value) : value);
    }
}

void frm_corvane_fehler::Command1_Click()
{
    ProgramState& state = services_.state;
    state.FilePath = errorFile(services_.programFolder);
    // Without CORVANE.err the note is not stored, and the window still closes.
    if (kit::FileExists(services_.paths, state.FilePath)) {
        const QString note = Text1[4]->toPlainText();
        // Checked before any write, so a refused note leaves the stored one untouched and the
        // window open for editing.
        if (!fitsWindows1252(note)) {
            services_.prompter.message(u"Die Notiz enthält Zeichen, die in CORVANE.err nicht gespeichert werden können."_s,
                                       kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
            return;
        }
        // An empty box removes the key instead of writing an empty value.
        if (note.isEmpty())
            services_.ini.DeleteIni(tag_, noteKey, state.FilePath);
        else
            services_.ini.WriteIni(tag_, noteKey, noteValue(note), state.FilePath);
    }
    accept();
}

void frm_corvane_fehler::limitNote()
{
    QPlainTextEdit& box = *Text1[4];
    const QString text = box.toPlainText();
    if (text.size() <= NoteLength)
        return;
    // Keeps the first 350 characters, so a paste that brings the text to 400 loses its last 50,
    // and then puts the cursor at the end of the kept text.
    box.setPlainText(text.left(NoteLength));
    box.moveCursor(QTextCursor::End);
}

}
