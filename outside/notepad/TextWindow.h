#pragma once

#include <QMainWindow>

#include <filesystem>

class QAction;
class QPlainTextEdit;

namespace kit {
class Prompter;
}

namespace kit::notepad {

// The stand-in's own editor, for when the desktop has none: the file as
// plain text, read and saved as the kit's files are (Windows-1252), keeping
// the file's line ends (CR LF unless it has only LF). A missing file opens
// empty and is created by saving. The file is the one its path's bytes name,
// whether or not they are UTF-8.
class TextWindow : public QMainWindow {
public:
    TextWindow(const std::filesystem::path& file, Prompter& prompter);

    // False, after a message, when the file is there but cannot be read.
    bool load();

    // False, after a message, when the file is kept as it was: a character
    // that Windows-1252 cannot hold, or a failed write.
    bool save();

    QPlainTextEdit* Text1;
    QAction* mnuSave;
    QAction* mnuExit;

protected:
    // Unsaved changes are offered for saving; Cancel keeps the window.
    void closeEvent(QCloseEvent* event) override;

private:
    void showTitle();

    std::filesystem::path file_;
    Prompter& prompter_;
    bool lfOnly_ = false;
};

}
