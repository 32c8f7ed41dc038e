/*
 * Keeps every value in one map under a single joined, lower-cased name. A get, save or remove of
 * the same app, section and key therefore meets the same entry whatever its case, and values()
 * lets a test inspect what was saved.
 */
#pragma once

#include "platform/settings/SettingsStore.h"

#include <QMap>
#include <QString>

namespace kit::test {

// A settings store held in memory; keys compare without regard to case, as
// in the per-user store.
class MemorySettingsStore : public SettingsStore {
public:
    QString get(const QString& app, const QString& section, const QString& key, const QString& defaultValue) const override
    {
        // A key never saved, or removed, yields defaultValue.
        return values_.value(name(app, section, key), defaultValue);
    }

    void save(const QString& app, const QString& section, const QString& key, const QString& value) override
    {
        values_.insert(name(app, section, key), value);
    }

    void remove(const QString& app, const QString& section, const QString& key) override
    {
        values_.remove(name(app, section, key));
    }

    const QMap<QString, QString>& values() const { return values_; }

private:
    // "app/section/key", lower-cased.
    static QString name(const QString& app, const QString& section, const QString& key)
    {
        // For example Quilmar, Main, Tip becomes "quilmar/main/tip".
        return (app + u'/' + section + u'/' + key).toLower();
    }

    QMap<QString, QString> values_;
};

}
