/*
 * Shows a folder's place in the tree as a list. setPath turns the given text into a root and
 * folder names with partsOf, checks the folder through the path mapper, and respells the names as
 * the file system has them. It then has list() fill the entries. Each entry keeps its full
 * Windows-form path in Qt::UserRole, which an activation passes on through folderChosen.
 */
#include "core/widgets/DirListBox.h"

#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"
#include "platform/text/UpperCase.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// Two spaces go before an entry for each level, so a folder three levels below the root is shown
// after six spaces.
constexpr int indentPerLevel = 2;

// The root ("C:\" or "\\server\share") and the folder names below it, with
// "." and ".." resolved; no root when the text names none.
struct Parts {
    QString root;
    QStringList names;
};

// Example: "d:/corvane/./bin/../x" becomes root "D:\" with names [corvane, x], and
// "\\server\share\x" becomes root "\\server\share" with [x]. A ".." at the root is dropped. A
// relative path, or a server path without a share, gives empty Parts.
Parts partsOf(const QString& folder)
{
    QString text = folder;
    text.replace(u'/', u'\\');
    Parts parts;
    QStringList names;
    if (text.startsWith(u"\\\\"_s)) {
        names = text.mid(2).split(u'\\', Qt::SkipEmptyParts);
        if (names.size() < 2)
            return {};
        parts.root = u"\\\\"_s + names.takeFirst() + u'\\' + names.takeFirst();
    } else if (text.size() >= 2 && text[1] == u':' && text[0].isLetter() && text[0].unicode() < 0x80) {
        parts.root = kit::text::upperCase(text.left(2)) + u'\\';
        names = text.mid(2).split(u'\\', Qt::SkipEmptyParts);
    } else if (text.startsWith(u'\\')) {
        parts.root = u"C:\\"_s;
        names = text.split(u'\\', Qt::SkipEmptyParts);
    } else {
        return {};
    }
    for (const QString& name : names) {
        if (name == u"."_s)
            continue;
        if (name == u".."_s) {
            if (!parts.names.isEmpty())
                parts.names.removeLast();
            continue;
        }
        parts.names += name;
    }
    return parts;
}

// Adds a backslash only where the path does not already end in one. So root "C:\" with [BIN] gives
// "C:\BIN", and "\\server\share" with [x] gives "\\server\share\x"; with no names the root comes
// back alone.
QString joined(const QString& root, const QStringList& names)
{
    QString path = root;
    for (const QString& name : names) {
        if (!path.endsWith(u'\\'))
            path += u'\\';
        path += name;
    }
    return path;
}

}

DirListBox::DirListBox(const kit::PathMapper& paths, QWidget* parent)
    : QListWidget(parent)
    , paths_(paths)
{
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit folderChosen(item->data(Qt::UserRole).toString()); });
}

void DirListBox::setPath(const QString& folder)
{
    QString text = folder;
    // A native path counts as the Windows path that stands for it.
    if (text.startsWith(u'/') && !text.startsWith(u"//"_s))
        text = QString::fromStdString(paths_.toWindows(paths_.toNative(text.toStdString())));
    // An empty root means partsOf could not read the text as an absolute path.
    Parts parts = partsOf(text);
    if (parts.root.isEmpty())
        throw kit::pathNotFound();
    const std::filesystem::path native = paths_.toNative(joined(parts.root, parts.names).toStdString());
    std::error_code error;
    // An empty native path means the mapper gave no place for the Windows path.
    if (native.empty() || !std::filesystem::is_directory(native, error))
        throw kit::pathNotFound();

    // The names as the folders spell them.
    std::filesystem::path at = native;
    // Walks up from the folder itself, one parent for each name, so each name takes the spelling
    // of the folder on disk; the root itself is not respelled.
    for (qsizetype index = parts.names.size() - 1; index >= 0; --index) {
        parts.names[index] = QString::fromStdString(at.filename().string());
        at = at.parent_path();
    }
    const QString path = joined(parts.root, parts.names);
    // The list is read again even when the path is unchanged, but pathChanged() is raised only
    // when the path differs.
    list(parts.root, parts.names);
    if (path == path_)
        return;
    path_ = path;
    emit pathChanged();
}

void DirListBox::list(const QString& root, const QStringList& names)
{
    clear();
    const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto add = [this](const QIcon& icon, int level, const QString& text, const QString& path) {
        auto* item = new QListWidgetItem(icon, QString(level * indentPerLevel, u' ') + text, this);
        item->setData(Qt::UserRole, path);
        return item;
    };

    // The root comes first at level 0, shown lower-case, then each folder down to the current one
    // at its depth. current ends on the last of them, which is the folder itself, or on the root
    // when there are no names.
    QListWidgetItem* current = add(open, 0, root.toLower(), root);
    QStringList above;
    for (const QString& name : names) {
        above += name;
        current = add(open, static_cast<int>(above.size()), name, joined(root, above));
    }
    const QDir folder(QString::fromStdString(paths_.toNative(joined(root, names).toStdString()).string()));
    // Only subfolders, without "." and "..", sorted by name ignoring case; each one is listed one
    // level below the current folder with the closed icon.
    const QStringList inside = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : inside)
        add(closed, static_cast<int>(names.size()) + 1, name, joined(root, QStringList(names) << name));
    setCurrentItem(current);
}

}
