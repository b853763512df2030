#include "platform/sys/settings_store.h"

#include <QSettings>

#include "platform/forms/runtime_error.h"

namespace sys {

namespace {

// Every program's store lies in one folder of the user's configuration.
constexpr const char* kOrganisation = "veltrix";

void checkStatus(const QSettings& settings) {
    if (settings.status() != QSettings::NoError) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

struct Store {
    explicit Store(const QString& appName)
        : settings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation), appName) {
        checkStatus(settings);
    }
    void commit() {
        settings.sync();
        checkStatus(settings);
    }
    QSettings settings;
};

}  // namespace

SettingsStore::SettingsStore(const QString& appName) : appName_(appName) {}

std::optional<QString> SettingsStore::value(const QString& section, const QString& key) const {
    Store s(appName_);
    s.settings.beginGroup(section);
    if (!s.settings.contains(key)) return std::nullopt;
    return s.settings.value(key).toString();
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    Store s(appName_);
    s.settings.beginGroup(section);
    s.settings.setValue(key, value);
    s.settings.endGroup();
    s.commit();
}

void SettingsStore::remove(const QString& section, const QString& key) {
    Store s(appName_);
    s.settings.remove(key.isEmpty() ? section : section + QLatin1Char('/') + key);
    s.commit();
}

std::vector<std::pair<QString, QString>> SettingsStore::section(const QString& section) const {
    Store s(appName_);
    s.settings.beginGroup(section);
    std::vector<std::pair<QString, QString>> rows;
    for (const QString& key : s.settings.childKeys()) rows.emplace_back(key, s.settings.value(key).toString());
    return rows;
}

QStringList SettingsStore::sections() const {
    Store s(appName_);
    return s.settings.childGroups();
}

}  // namespace sys
