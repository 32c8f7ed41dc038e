/*
 * Reads and writes Quilmar's options as text in the settings store, under application Quilmar and
 * section Options. The Boolean and check-box readers convert the stored text through
 * kit::convertValue together with its origin, so a failed conversion carries where the text was
 * read. Every write goes through writeText, which reports a failed save only once for each
 * QuilmarSettings object.
 */
#include "core/state/Settings.h"

#include "core/state/Conversions.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {
const QString application = u"Quilmar"_s;
const QString section = u"Options"_s;
}

QuilmarSettings::QuilmarSettings(kit::SettingsStore& store, kit::Prompter& prompter)
    : store_(store)
    , prompter_(prompter)
{
}

QString QuilmarSettings::readText(const Setting& setting) const
{
    return store_.get(application, section, QString::fromUtf8(setting.key), QString::fromUtf8(setting.defaultValue));
}

kit::ValueOrigin QuilmarSettings::origin(const Setting& setting) const
{
    return {store_.location(application), section, QString::fromUtf8(setting.key), readText(setting)};
}

void QuilmarSettings::writeText(const Setting& setting, const QString& value)
{
    // A successful save returns at once. A failure that was already reported also returns, so a
    // read-only store raises a single box however many writes fail.
    if (store_.save(application, section, QString::fromUtf8(setting.key), value) || notKeptReported_)
        return;
    notKeptReported_ = true;
    prompter_.message(store_.location(application) + u"\n\r"_s + u"Die Einstellungen können nicht gespeichert werden."_s
                          + u"\n\r"_s + u"Geänderte Einstellungen gehen verloren."_s,
                      kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, {});
}

bool QuilmarSettings::readBoolean(const Setting& setting) const
{
    return kit::convertValue(origin(setting), toBoolean);
}

void QuilmarSettings::writeBoolean(const Setting& setting, bool value)
{
    writeText(setting, value ? u"True"_s : u"False"_s);
}

int QuilmarSettings::readCheckBox(const Setting& setting) const
{
    // This reads the text as an integer, so a stored "True" gives -1 and "1" gives 1.
    return kit::convertValue(origin(setting), toInteger);
}

void QuilmarSettings::writeCheckBox(const Setting& setting, bool checked)
{
    writeText(setting, checked ? u"1"_s : u"0"_s);
}

}
