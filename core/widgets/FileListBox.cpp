#include "core/widgets/FileListBox.h"

#include "platform/error/AppError.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace quilmar {

FileListBox::FileListBox(const kit::PathMapper& paths, QWidget* parent)
    : QListWidget(parent)
    , paths_(paths)
{
}

void FileListBox::setPath(const QString& folder)
{
    path_ = folder;
    Refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    Refresh();
}

void FileListBox::Refresh()
{
    clear();
    if (path_.isEmpty())
        return;
    const QDir folder(QString::fromStdString(paths_.toNative(path_.toStdString()).string()));
    if (!folder.exists())
        throw kit::AppError {76, u"Path not found"_s};
    // "*.*" is every file, also one without an extension.
    QStringList patterns = pattern_.split(u';', Qt::SkipEmptyParts);
    for (QString& each : patterns) {
        each = each.trimmed();
        if (each == u"*.*"_s)
            each = u"*"_s;
    }
    addItems(folder.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QString FileListBox::fileName() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void FileListBox::selectFile(const QString& name)
{
    clearSelection();
    setCurrentRow(-1);
    if (name.isEmpty())
        return;
    const QList<QListWidgetItem*> matches = findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!matches.isEmpty())
        setCurrentItem(matches.first());
}

}
