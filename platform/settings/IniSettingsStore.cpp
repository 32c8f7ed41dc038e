/*
 * Maps each app to one INI file in the folder and hands section, key and value to the ini helpers
 * as UTF-8. get falls back to the caller's default when the read gives nothing; save makes the
 * folder first.
 */
#include "platform/settings/IniSettingsStore.h"

#include "platform/ini/IniFile.h"

#include <QDir>

namespace kit {

IniSettingsStore::IniSettingsStore(std::filesystem::path folder)
    : folder_(std::move(folder))
{
}

IniSettingsStore IniSettingsStore::forCurrentUser()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored. Example: "cfg" gives the home folder's
    // .config/corvane-kit.
    const QString base = QDir::isAbsolutePath(config) ? config : QDir::homePath() + "/.config";
    return IniSettingsStore(std::filesystem::path(base.toStdString()) / "corvane-kit");
}

std::filesystem::path IniSettingsStore::fileOf(const QString& app) const
{
    // The app name goes into the file name unchanged.
    return folder_ / (app.toStdString() + ".ini");
}

QString IniSettingsStore::get(const QString& app, const QString& section, const QString& key,
                              const QString& defaultValue) const
{
    const auto value = ini::read(fileOf(app), section.toStdString(), key.toStdString());
    return value ? QString::fromStdString(*value) : defaultValue;
}

bool IniSettingsStore::save(const QString& app, const QString& section, const QString& key, const QString& value)
{
    std::error_code ignored; // a folder that cannot be made fails the write below
    std::filesystem::create_directories(folder_, ignored);
    return ini::write(fileOf(app), section.toStdString(), key.toStdString(), ini::protectedValue(value.toStdString()));
}

void IniSettingsStore::remove(const QString& app, const QString& section, const QString& key)
{
    // The outcome of the delete is not passed back to the caller.
    ini::deleteKey(fileOf(app), section.toStdString(), key.toStdString());
}

QString IniSettingsStore::location(const QString& app) const
{
    // The path is given whether or not the file exists yet.
    return QString::fromStdString(fileOf(app).string());
}

}
