/*
 * Runs the two test key commands on the key file. Inserting checks every configured value, reads
 * the file, drops its old test key lines and appends one line per family; removing only drops
 * them. Each command stops quietly at the first step that fails, with file access going through
 * the step runner and boxes through the prompter.
 */
#include "tools/testkeys/TestKeys.h"

#include "core/paths/ToolFolder.h"
#include "platform/files/FileOperations.h"
#include "platform/machine/MachineConfig.h"
#include "platform/prompt/Prompter.h"
#include "tools/testkeys/KeyFile.h"
#include "tools/testkeys/TestKeyLines.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

// For "T_SMA" this reads the key TestKey_T_SMA of the section Quilmar.
QString configuredTestKey(const QString& family)
{
    return QString::fromStdString(kit::machineSetting("Quilmar", ("TestKey_" + family).toStdString()));
}

const QString TestKeys::keyFileBelowRoot = u"\\DATA\\GDATEN\\sgidc.as2"_s;

TestKeys::TestKeys(Services services)
    : services_(std::move(services))
    , steps_(services_.prompter)
{
}

// The file's existence is checked before the values, and all values before the file is read, so a
// bad value leaves the file untouched.
void TestKeys::TKI_Click()
{
    const std::optional<QString> path = keyFile();
    if (!path)
        return;
    const std::optional<QStringList> values = configuredValues();
    if (!values)
        return;
    const std::optional<QStringList> lines = readLines(*path);
    if (!lines)
        return;
    // Old test key lines go first, so inserting twice still leaves one line per family.
    QStringList text = testkeys::withoutTestKeys(*lines).lines;
    // The values were appended in the families' order, one per family, so the index pairs each
    // family with its own value.
    for (std::size_t index = 0; index < testkeys::families.size(); ++index)
        text.append(testkeys::testKeyLine(testkeys::families[index], values->at(static_cast<qsizetype>(index))));
    if (!writeLines(*path, text))
        return;
    services_.prompter.message(u"Die Testschlüssel wurden in die SGIDC.AS2 eingefügt!"_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString());
}

void TestKeys::TKR_Click()
{
    const std::optional<QString> path = keyFile();
    if (!path)
        return;
    const std::optional<QStringList> lines = readLines(*path);
    if (!lines)
        return;
    const testkeys::Collected collected = testkeys::withoutTestKeys(*lines);
    if (!writeLines(*path, collected.lines))
        return;
    // The file has been rewritten even when it held no test key, which can drop leading empty
    // lines; only the box differs.
    if (collected.testKeySeen)
        services_.prompter.message(u"Die Testschlüssel wurden aus der SGIDC.AS2 entfernt!"_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString());
    else
        services_.prompter.message(u"Die Testschlüssel sind NICHT in der SGIDC.AS2 enthalten!"_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
}

std::optional<QString> TestKeys::keyFile() const
{
    const ToolPath file = flashToolRootFile(services_.tools, keyFileBelowRoot);
    // An unconfigured path counts as missing without asking the file system.
    if (!file.configured || !services_.files.fileExists(file.path))
        return std::nullopt;
    return file.path;
}

std::optional<QStringList> TestKeys::configuredValues()
{
    QStringList values;
    for (const testkeys::Family& family : testkeys::families) {
        const QString name = QString::fromUtf16(family.name);
        const QString value = services_.configuredValue(name);
        // The first family with a wrong value names itself in the box and ends the check; later
        // families are not looked at.
        if (!testkeys::hasFamilyForm(family, value)) {
            services_.prompter.message(u"Der Testschlüssel "_s + name
                                           + u" ist nicht richtig eingerichtet. Erwartet werden zwei Großbuchstaben und "_s
                                           + QString::number(family.hexDigits) + u" Hexadezimalziffern."_s,
                                       kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
            return std::nullopt;
        }
        values.append(value);
    }
    return values;
}

std::optional<QStringList> TestKeys::readLines(const QString& path)
{
    QStringList lines;
    // When the runner reports failure nothing is returned, and the command ends before writing.
    if (!steps_.runTwice(kit::descriptionForm(), [&] { lines = services_.files.readLines(path); }))
        return std::nullopt;
    return lines;
}

bool TestKeys::writeLines(const QString& path, const QStringList& lines)
{
    return steps_.runTwice(kit::descriptionForm(), [&] { services_.files.writeLines(path, lines); });
}

}
