#include "core/widgets/FileListBox.h"

#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"

#include <QDir>

#include <algorithm>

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
        throw kit::pathNotFound();
    // "*.*" is every file, also one without an extension.
    QStringList patterns = pattern_.split(u';', Qt::SkipEmptyParts);
    bool programs = false;
    for (QString& each : patterns) {
        each = each.trimmed();
        if (each == u"*.*"_s)
            each = u"*"_s;
        programs = programs || each.compare(u"*.exe"_s, Qt::CaseInsensitive) == 0;
    }
    QStringList names = folder.entryList(patterns, QDir::Files);
    // Programs here mostly have no extension: "*.exe" lists them too.
    if (programs) {
        for (const QString& name : folder.entryList(QDir::Files | QDir::Executable)) {
            if (!name.contains(u'.'))
                names += name;
        }
    }
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    addItems(names);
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
