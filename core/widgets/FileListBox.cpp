/*
 * Lists the regular files of a folder that match the pattern set. setPath and setPattern each
 * store their value and call Refresh, which clears the list and reads the folder anew through the
 * path mapper. Each entry shows the name decoded from UTF-8 and keeps the escaped name in
 * Qt::UserRole, which fileName and selectFile use.
 */
#include "core/widgets/FileListBox.h"

#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"

#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <unistd.h>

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
    // With no folder set the list stays empty and nothing is thrown.
    if (path_.isEmpty())
        return;
    const std::filesystem::path folder = paths_.toNative(path_.toStdString());
    std::error_code error;
    // The list is already cleared, so a missing folder leaves it empty when the error is thrown.
    if (!std::filesystem::is_directory(folder, error))
        throw kit::pathNotFound();
    // "*.*" is every file, also one without an extension.
    QList<QRegularExpression> patterns;
    bool programs = false;
    // Pieces are trimmed and empty ones dropped, so "*.ctl; *.prt" gives two patterns. programs
    // records whether any of them is "*.exe".
    for (const QString& piece : pattern_.split(u';', Qt::SkipEmptyParts)) {
        const QString each = piece.trimmed() == u"*.*"_s ? u"*"_s : piece.trimmed();
        patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(each),
                                           QRegularExpression::CaseInsensitiveOption));
        programs = programs || each.compare(u"*.exe"_s, Qt::CaseInsensitive) == 0;
    }

    struct Entry {
        QString name; // as the file's path takes it
        QString shown;
    };
    std::vector<Entry> entries;
    // Read by bytes: a name that is not valid UTF-8 is listed too.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string bytes = it->path().filename().string();
        std::error_code unreadable;
        // Names starting with "." are skipped, as is anything that is not a regular file or whose
        // type cannot be read.
        if (bytes.starts_with('.') || !it->is_regular_file(unreadable))
            continue;
        const QString name = QString::fromStdString(kit::escapedFileName(bytes));
        const bool matches = std::any_of(patterns.begin(), patterns.end(),
                                         [&](const QRegularExpression& pattern) { return pattern.match(name).hasMatch(); });
        // Programs here mostly have no extension: "*.exe" lists them too.
        const bool program = programs && !name.contains(u'.') && ::access(it->path().c_str(), X_OK) == 0;
        if (matches || program)
            entries.push_back({name, QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))});
    }
    // Sorts ignoring case, with exact spelling to break ties: "Readme" comes before "readme",
    // since "R" sorts below "r".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    for (const Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.shown, this);
        item->setData(Qt::UserRole, entry.name);
    }
}

QString FileListBox::fileName() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    // With several entries selected, the first one in selectedItems() is given.
    return selected.isEmpty() ? QString() : nameOf(*selected.first());
}

QString FileListBox::nameOf(const QListWidgetItem& entry)
{
    return entry.data(Qt::UserRole).toString();
}

void FileListBox::selectFile(const QString& name)
{
    clearSelection();
    // Clearing first means an empty name, or one the list lacks, leaves no entry selected or
    // current.
    setCurrentRow(-1);
    if (name.isEmpty())
        return;
    for (int row = 0; row < count(); ++row) {
        if (nameOf(*item(row)) == name) {
            setCurrentRow(row);
            return;
        }
    }
}

}
