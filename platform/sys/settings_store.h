// The per-user settings store: a program's named sections of named keys
// with text values, kept under the user's configuration folder.
//
// Each program (application name) has its own store. Every operation reads
// or writes the store at once; a store that cannot be read or written raises
// the path or file access error.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace sys {

class SettingsStore {
public:
    explicit SettingsStore(const QString& appName);

    // The value of `key` in `section`; nullopt when the key is absent.
    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Deletes the key; an empty key deletes the whole section.
    void remove(const QString& section, const QString& key);
    // The keys of `section` with their values, in the store's order.
    std::vector<std::pair<QString, QString>> section(const QString& section) const;
    QStringList sections() const;

private:
    QString appName_;
};

}  // namespace sys
