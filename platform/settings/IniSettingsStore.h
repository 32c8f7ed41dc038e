#pragma once

#include "platform/settings/SettingsStore.h"

#include <filesystem>

namespace kit {

// The settings store as one INI file per application, <folder>/<app>.ini,
// with sections and keys as given. Values are kept as UTF-8 and read back
// exactly as saved (quoted in the file where trimming would change them).
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(std::filesystem::path folder);

    // The current user's store: $XDG_CONFIG_HOME/corvane-kit, else
    // ~/.config/corvane-kit.
    static IniSettingsStore forCurrentUser();

    QString get(const QString& app, const QString& section, const QString& key, const QString& defaultValue) const override;
    bool save(const QString& app, const QString& section, const QString& key, const QString& value) override;
    void remove(const QString& app, const QString& section, const QString& key) override;
    QString location(const QString& app) const override;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path fileOf(const QString& app) const;

    std::filesystem::path folder_;
};

}
