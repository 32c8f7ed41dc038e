/*
 * Shows Qt's own directory-only dialog, starting in the given folder mapped from its Windows form
 * to a native path, and maps the chosen folder back to Windows form. Cancelling, or accepting with
 * no selection, gives nothing.
 */
#include "platform/folderdialog/QtFolderDialog.h"

#include "platform/command/ModalSession.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace kit {

QtFolderDialog::QtFolderDialog(const PathMapper& paths, QWidget* parent) : paths_(paths), parent_(parent) {}

std::optional<QString> QtFolderDialog::chooseFolder(const QString& title, const QString& startFolder)
{
    // A window title has one line.
    const QString caption = QString(title).replace(QRegularExpression("[\r\n]+"), " ");
    QFileDialog dialog(parent_, caption, QString::fromStdString(paths_.toNative(startFolder.toStdString()).string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (ModalSession::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Only the first selected path is used.
    return QString::fromStdString(paths_.toWindows(dialog.selectedFiles().front().toStdString()));
}

}
