/*
 * A main window that edits one file as plain text. load reads the file and converts it to text,
 * save converts the text back and writes it, and closeEvent offers to save unsaved changes before
 * the window goes. The document's modified flag drives both the asterisk in the title and the
 * question on close. lfOnly_, set by load, decides which line ends save writes.
 */
#include "outside/notepad/TextWindow.h"

#include "platform/ini/LockedIni.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/QtWindows1252.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace kit::notepad {

namespace {

QString pathText(const std::filesystem::path& file)
{
    // This text is used only for display in the title and in messages. The file itself is always
    // opened by its path.
    return QString::fromStdString(file.string());
}

}

TextWindow::TextWindow(const std::filesystem::path& file, Prompter& prompter)
    : Text1(new QPlainTextEdit(this))
    , file_(file)
    , prompter_(prompter)
{
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(Text1);
    QMenu* menu = menuBar()->addMenu(u"&Datei"_s);
    // The save action's result is ignored here, because save shows its own message when it fails.
    mnuSave = menu->addAction(u"&Speichern"_s, QKeySequence::Save, this, [this] { save(); });
    // Closing through the menu also passes through closeEvent.
    mnuExit = menu->addAction(u"&Beenden"_s, this, &QWidget::close);
    connect(Text1->document(), &QTextDocument::modificationChanged, this, [this] { showTitle(); });
    resize(640, 480);
    showTitle();
}

bool TextWindow::load()
{
    std::error_code error;
    // If the check fails, the file is treated as missing and the window opens empty.
    if (!std::filesystem::exists(file_, error))
        return true;
    const auto in = ini::LockedIni::forReading(file_);
    std::string bytes;
    if (!in || !in->readAll(bytes)) {
        prompter_.message(u"Die Datei "_s + pathText(file_) + u" kann nicht geöffnet werden."_s,
                          BoxStyle::OkOnly + BoxStyle::Exclamation, u"Editor"_s);
        return false;
    }
    // LF-only is chosen only when there is at least one LF and no CRLF. A file without line ends,
    // or with mixed ends such as "a\nb\r\n", is saved with CRLF.
    lfOnly_ = bytes.find('\n') != std::string::npos && bytes.find("\r\n") == std::string::npos;
    QString text = text::fromWindows1252(bytes);
    // The editor works with LF line ends only. save converts them back.
    text.replace(u"\r\n"_s, u"\n"_s);
    Text1->setPlainText(text);
    // A freshly loaded text starts unmodified, so the title shows no asterisk and closing asks
    // nothing.
    Text1->document()->setModified(false);
    return true;
}

bool TextWindow::save()
{
    QString text = Text1->toPlainText();
    const QList<char32_t> foreign = text::notInWindows1252(text);
    // Nothing is written if any character would be lost, and the document stays modified.
    if (!foreign.isEmpty()) {
        QString listed;
        for (const char32_t c : foreign)
            listed += QString::fromUcs4(&c, 1);
        prompter_.message(u"Die Datei "_s + pathText(file_) + u" kann diese Zeichen nicht aufnehmen: "_s + listed
                              + u"\r\nSie wurde nicht gespeichert."_s,
                          BoxStyle::OkOnly + BoxStyle::Exclamation, u"Editor"_s);
        return false;
    }
    if (!lfOnly_)
        text.replace(u"\n"_s, u"\r\n"_s);
    const std::string bytes = text::toWindows1252(text);
    // As the editor it stands for, it can save a writable file in a folder that is not.
    auto out = ini::LockedIni::forWriting(file_, true);
    if (!out || !out->replace(bytes)) {
        prompter_.message(u"Die Datei "_s + pathText(file_) + u" kann nicht gespeichert werden."_s,
                          BoxStyle::OkOnly + BoxStyle::Exclamation, u"Editor"_s);
        return false;
    }
    Text1->document()->setModified(false);
    return true;
}

void TextWindow::closeEvent(QCloseEvent* event)
{
    if (Text1->document()->isModified()) {
        const int answer = prompter_.message(u"Der Text in der Datei "_s + pathText(file_)
                                                 + u" wurde geändert.\r\n\r\nMöchten Sie die Änderungen speichern?"_s,
                                             BoxStyle::YesNoCancel + BoxStyle::Exclamation, u"Editor"_s);
        // Cancel keeps the window open, and so does a Yes whose save fails. No closes without
        // saving.
        if (answer == BoxButton::Cancel || (answer == BoxButton::Yes && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void TextWindow::showTitle()
{
    // The asterisk marks unsaved changes. Only the file name is shown, not the folder.
    setWindowTitle((Text1->document()->isModified() ? u"*"_s : QString()) + pathText(file_.filename()) + u" - Editor"_s);
}

}
