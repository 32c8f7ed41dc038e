#pragma once

#include "common/errors/StepRunner.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kit {
class FileOperations;
class Prompter;
}

namespace quilmar {

class ToolFolderTable;

// The installation's value of a family's test key: the machine
// configuration's [Quilmar] TestKey_<family> ("TestKey_T_SMA"), empty when
// it has none.
QString configuredTestKey(const QString& family);

// The functions menu's two test key commands on the flash tool's key file
// sgidc.as2: insert the lines of the families T_SMA, T_SMB and T_SMC at the
// end of the file, or take them out. The key values are the installation's
// (the machine configuration); a value of the wrong form is refused before
// the file is touched, and removing needs none. The file is replaced at once,
// so a failed write leaves it as it was; a failing read or write is tried
// once more.
class TestKeys {
public:
    struct Services {
        kit::Prompter& prompter;
        kit::FileOperations& files;
        const ToolFolderTable& tools;
        // The configured value of a family's test key, empty when none is.
        std::function<QString(const QString& family)> configuredValue;
    };

    explicit TestKeys(Services services);

    void TKI_Click();
    void TKR_Click();

    // <flash tool root>\DATA\GDATEN\sgidc.as2
    static const QString keyFileBelowRoot;

private:
    // The existing key file's path; nothing when it is missing.
    std::optional<QString> keyFile() const;
    // The configured values in the families' order; nothing, after a box
    // naming the family, when one has the wrong form.
    std::optional<QStringList> configuredValues();
    std::optional<QStringList> readLines(const QString& path);
    bool writeLines(const QString& path, const QStringList& lines);

    Services services_;
    kit::StepRunner steps_;
};

}
