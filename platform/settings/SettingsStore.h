#pragma once

#include <QString>

namespace kit {

// The per-user settings store: text values keyed by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString get(const QString& app, const QString& section, const QString& key, const QString& defaultValue) const = 0;
    // False when the value could not be kept.
    virtual bool save(const QString& app, const QString& section, const QString& key, const QString& value) = 0;
    virtual void remove(const QString& app, const QString& section, const QString& key) = 0;
    // Where the application's values are kept, as a box names it.
    virtual QString location(const QString& app) const = 0;
};

}
