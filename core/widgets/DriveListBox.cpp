/*
 * Fills the drop-down from the path mapper's roots, keeping only those whose prefix is a
 * letter-and-colon pair, sorted by prefix. Each item shows the prefix lower-case, keeps the prefix
 * as its data and shows the native folder as its tooltip.
 */
#include "core/widgets/DriveListBox.h"

#include "platform/text/UpperCase.h"

#include <algorithm>
#include <vector>

namespace quilmar {

DriveListBox::DriveListBox(const kit::PathMapper& paths, QWidget* parent)
    : QComboBox(parent)
{
    std::vector<kit::PathMapper::Root> drives;
    for (const kit::PathMapper::Root& root : paths.roots()) {
        if (root.prefix.size() == 2 && root.prefix[1] == ':')
            drives.push_back(root);
    }
    std::sort(drives.begin(), drives.end(), [](const auto& a, const auto& b) { return a.prefix < b.prefix; });
    for (const kit::PathMapper::Root& root : drives) {
        const QString prefix = QString::fromStdString(root.prefix);
        addItem(prefix.toLower(), prefix);
        setItemData(count() - 1, QString::fromStdString(root.folder.string()), Qt::ToolTipRole);
    }
}

QString DriveListBox::drive() const
{
    return currentData().toString();
}

void DriveListBox::setDrive(const QString& path)
{
    // Matches the upper-cased first two characters against the stored prefixes; no match leaves
    // the current choice as it is.
    const int index = findData(kit::text::upperCase(path.left(2)));
    if (index >= 0)
        setCurrentIndex(index);
}

}
