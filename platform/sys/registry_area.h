// Text values of the two registry areas: the machine-wide area is the
// settings store's system scope (read-only where the user may not write it),
// the user's area its user scope. A key is a backslash-separated path; an
// empty value name stands for the key's default value.
#pragma once

#include <QString>
#include <optional>

namespace sys {

enum class RegistryHive { LocalMachine, CurrentUser };

// The value; nullopt when the key or value is absent or the area unreadable.
std::optional<QString> readRegistryValue(RegistryHive hive, const QString& key, const QString& valueName);

// Writes the value, creating the key; raises the path or file access error
// when the area may not be written.
void writeRegistryValue(RegistryHive hive, const QString& key, const QString& valueName, const QString& value);

}  // namespace sys
